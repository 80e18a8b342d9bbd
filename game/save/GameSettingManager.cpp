/*
 * Works directly on the settings record it is handed, keeping a pointer and no copy of the stored
 * values. Initialize has to run first, because the getters, setters and switches reach the record
 * through Data(), which requires that pointer. A switch goes from effective state to stored state:
 * the status getter resolves Default, Toggled picks the opposite, and the message, where one is
 * posted, carries the state read back after the store.
 */
#include "game/save/GameSettingManager.h"

#include "core/message/MessageHandler.h"
#include "engine/core/Guard.h"
#include "engine/text/Localization.h"
#include "services/ab/GameABTestManager.h"

namespace ScriptsCode::Manager {
namespace {

using Message::MessageHandler;
using Message::MessageType;

constexpr int kOpen = static_cast<int>(SettingStatus::Open);

// Takes the resolved status, not the stored one: vibration at Default with an A/B value of 1
// becomes Closed on the first tap, with 0 it becomes Open. It never returns Default, so a tapped
// switch stops following the A/B value.
SettingStatus Toggled(int effective) { return effective != kOpen ? SettingStatus::Open : SettingStatus::Closed; }

}  // namespace

SettingsData& GameSettingManager::Data() const { return engine::Require(settingsData, "GameSettingManager.settingsData"); }

void GameSettingManager::Initialize(SettingsData& data) {
  settingsData = &data;
  // Replaces the language the record was loaded with, so a value stored by SetLanguageType lasts
  // only until the next Initialize.
  engine::Localization::SetLanguage("English", "en-US");
  data.languageType = ELanguageType::English;
  UpdateABConfig();
}

void GameSettingManager::UpdateABConfig() {
  auto* ab = Brantle::GameABTestManager::Instance();
  vibrateABCache = ab->IsVibrationEnableByDefault();
  bgmABCache = ab->IsBgmEnableByDefault();
}

int GameSettingManager::VibrateStatus() const {
  const SettingStatus stored = Data().IsVibrate;
  return stored == SettingStatus::Default ? vibrateABCache : static_cast<int>(stored);
}
// Unlike the switch, this posts no message and does not check the range; -1 puts the setting back
// to Default.
void GameSettingManager::SetVibrateStatus(int value) { Data().IsVibrate = static_cast<SettingStatus>(value); }

int GameSettingManager::MusicStatus() const {
  const SettingStatus stored = Data().IsMusicOn;
  // With a cache of 2, Default yields 2: IsMusicSettingOn reads that as off and the next switch
  // stores Open.
  return stored == SettingStatus::Default ? bgmABCache : static_cast<int>(stored);
}
void GameSettingManager::SetMusicStatus(int value) { Data().IsMusicOn = static_cast<SettingStatus>(value); }

int GameSettingManager::AudioStatus() const { return static_cast<int>(Data().IsSoundOn); }
void GameSettingManager::SetAudioStatus(int value) { Data().IsSoundOn = static_cast<SettingStatus>(value); }

int GameSettingManager::MarkWaterStatus() const { return static_cast<int>(Data().IsShowMarkWater); }
void GameSettingManager::SetMarkWaterStatus(int value) { Data().IsShowMarkWater = static_cast<SettingStatus>(value); }

ELanguageType GameSettingManager::LanguageType() const { return Data().languageType; }
void GameSettingManager::SetLanguageType(ELanguageType value) { Data().languageType = value; }

void GameSettingManager::SwitchVibrateStatus() {
  Data().IsVibrate = Toggled(VibrateStatus());
  MessageHandler::Dispatch(MessageType::VibrateSetChange, IsVibrateSettingOn());
}

void GameSettingManager::SwitchAudioStatus() {
  Data().IsSoundOn = Toggled(AudioStatus());
  MessageHandler::Dispatch(MessageType::SoundSetChange, IsAudioSettingOn());
}

void GameSettingManager::SwitchMusicStatus() {
  Data().IsMusicOn = Toggled(MusicStatus());
  MessageHandler::Dispatch(MessageType::MusicSetChange, IsMusicSettingOn());
}

void GameSettingManager::SwitchMarkWaterStatus() { Data().IsShowMarkWater = Toggled(MarkWaterStatus()); }

}  // namespace ScriptsCode::Manager
