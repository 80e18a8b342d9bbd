/*
 * Gives the screens one place to read configuration, save records and localised text and to play
 * sounds. The configuration getters ask Hub on each call and fall back to a static set of defaults
 * when it is null, so they can return a reference either way.
 */
#include "screens/ScreenData.h"

#include "economy/PropManager.h"
#include "economy/RewardFeedback.h"
#include "engine/core/Clock.h"
#include "engine/text/Localization.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameRecords.h"
#include "game/state/GameManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/audio/GameSoundManager.h"
#include "runtime/config/GameCommonConfigs.h"

namespace Zelmo::screendata {

::GameCommonConfigs* Hub() { return gamedata::Hub(); }

const ::GameConstConfigs& Consts() {
  static const ::GameConstConfigs defaults{};
  auto* hub = Hub();
  // This section sits behind a pointer in the hub, unlike its neighbours, so a loaded hub must
  // have it set.
  return hub ? *hub->GameConstConfigs : defaults;
}

const ::LevelResultConfig& LevelResult() {
  static const ::LevelResultConfig defaults{};
  auto* hub = Hub();
  // Do not keep the reference: one taken before the hub loads goes on showing defaults afterwards.
  return hub ? hub->LevelResultConfig : defaults;
}

const Zelmo::FunctionOpenConfigs& FunctionOpen() {
  static const Zelmo::FunctionOpenConfigs defaults{};
  auto* hub = Hub();
  return hub ? hub->functionOpenConfigs : defaults;
}

const Zelmo::GameLanguageConfigs& Language() { return gamedata::Language(); }

const ScriptsCode::SoundResourcesConfigs& Sounds() {
  static const ScriptsCode::SoundResourcesConfigs defaults{};
  auto* hub = Hub();
  return hub ? hub->soundResourcesConfigs : defaults;
}

ScriptsCode::UserStoreData* User() { return gamedata::User(); }

ScriptsCode::PlayData* Play() { return gamedata::Play(); }

ScriptsCode::Manager::PropManager& Props() { return ScriptsCode::Manager::PropManager::Get(); }

void PlaySound(const std::string& path) {
  if (path.empty()) return;
  // The game's sound manager comes first, and returning after it keeps a sound from playing twice.
  if (auto* sound = GameManager::Instance()->GameSoundManager.get()) {
    sound->PlaySound(path);
    return;
  }
  // No sound manager (tests, tools): the feedback sinks hear it.
  Zelmo::RewardFeedback::PlaySound(path);
}

std::string Text(const std::string& term) { return engine::Localization::Get(term); }

long long NowTicks() { return engine::Clock::Now().Ticks(); }

}  // namespace Zelmo::screendata
