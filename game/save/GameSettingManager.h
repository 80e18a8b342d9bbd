#pragma once
// The one place that answers whether sound, music, vibration and hidden-
// layer drawing are on, and that flips them when the player taps a switch.
// Vibration and music left at Default follow their A/B value; sound and
// hidden-layer drawing count only a stored Open. The manager never saves:
// the changed record reaches the disk at the next save point.
#include "game/save/SettingsData.h"
#include "runtime/audio/IGameSettingManager.h"

namespace ScriptsCode::Manager {

class GameSettingManager : public IGameSettingManager {
public:
  // Keeps the record, forces English and reads the A/B defaults once.
  void Initialize(SettingsData& settingsData);

  bool IsVibrateSettingOn() const { return VibrateStatus() == static_cast<int>(SettingStatus::Open); }
  int VibrateStatus() const;
  void SetVibrateStatus(int value);
  bool IsMusicSettingOn() const override { return MusicStatus() == static_cast<int>(SettingStatus::Open); }
  int MusicStatus() const;
  void SetMusicStatus(int value);
  bool IsAudioSettingOn() const override { return AudioStatus() == static_cast<int>(SettingStatus::Open); }
  int AudioStatus() const;
  void SetAudioStatus(int value);
  bool IsMarkWaterSettingOn() const { return MarkWaterStatus() == static_cast<int>(SettingStatus::Open); }
  int MarkWaterStatus() const;
  void SetMarkWaterStatus(int value);
  ELanguageType LanguageType() const;
  void SetLanguageType(ELanguageType value);

  // Each stores Open unless the effective state is Open (then Closed), and
  // posts the new state: VibrateSetChange, SoundSetChange, MusicSetChange.
  // Hidden-layer drawing posts nothing.
  void SwitchVibrateStatus();
  void SwitchAudioStatus();
  void SwitchMusicStatus();
  void SwitchMarkWaterStatus();

  // Re-reads the vibration and music A/B defaults.
  void UpdateABConfig();

  int vibrateABCache = 0;  // 1 when the vibration A/B value is non-zero
  int bgmABCache = 0;      // the music A/B value as it is: only 1 is on
  // Kept at 0; nothing reads them.
  int autoCompleteStartLevelABCache = 0;
  int breakthroughStartLevelABCache = 0;
  int autoMergeABCache = 0;
  int autoCompleteABCache = 0;
  int cardLightABCache = 0;
  int removeADLevelABCache = 0;

private:
  SettingsData& Data() const;

  // The root record owns the settings for the whole run.
  SettingsData* settingsData = nullptr;
};

}  // namespace ScriptsCode::Manager
