/*
 * Routes each reward sound or vibration to an installed sink, or else to the game's manager, and
 * drops it when neither exists. The sinks are shared by the whole process, replaced as a set by
 * SetSinks and emptied again by the engine's state reset.
 */
#include "economy/RewardFeedback.h"

#include "engine/core/StateReset.h"
#include "game/state/GameManager.h"
#include "runtime/audio/GameSoundManager.h"
#include "runtime/audio/VibrateManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/SoundResourcesConfigs.h"

namespace Zelmo {

namespace {

RewardFeedback::Sinks& TheSinks() {
  static RewardFeedback::Sinks sinks;
  // The static initialiser registers the reset once, however often TheSinks is called.
  static const bool registered = [] {
    engine::StateReset::Add("RewardFeedback", [] { TheSinks() = {}; });
    return true;
  }();
  (void)registered;
  return sinks;
}

}  // namespace

void RewardFeedback::SetSinks(Sinks sinks) { TheSinks() = std::move(sinks); }

void RewardFeedback::PlaySound(const std::string& path) {
  if (path.empty()) return;
  if (auto& play = TheSinks().playSound) {
    play(path);
  } else if (auto* sound = GameManager::Instance()->GameSoundManager.get()) {
    sound->PlaySound(path);
  }
}

void RewardFeedback::PlayVibrateReward() {
  if (auto& vibrate = TheSinks().playVibrateReward) {
    vibrate();
  } else if (auto& haptics = GameManager::Instance()->VibrateManager) {
    haptics->PlayVibrateReward();
  }
}

const ScriptsCode::SoundResourcesConfigs& RewardFeedback::Sounds() {
  // Static, so the returned reference stays valid while the hub is not loaded.
  static const ScriptsCode::SoundResourcesConfigs fallback;
  auto* resources = GameResourceManager::I();
  if (!resources || !resources->GameCommonConfigs) return fallback;
  return resources->GameCommonConfigs->soundResourcesConfigs;
}

}  // namespace Zelmo
