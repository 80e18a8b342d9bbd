#pragma once
// The saved settings. The switches are three-state: Default follows an A/B
// value until the player first taps the switch. A new record (made by the
// root record) leaves vibration at Default; a loaded record that lacks the
// key reads Closed, the constructor's value.
#include "engine/text/Json.h"

namespace ScriptsCode {

enum class SettingStatus : int {
  Default = -1,
  Closed = 0,
  Open = 1,
};

enum class ELanguageType : int {
  None = 0,
  English = 1,
  Chinese = 2,
  Spanish = 3,
  Portuguese = 4,
  Italian = 5,
  French = 6,
  German = 7,
  Russian = 8,
  Japanese = 9,
  Korean = 10,
  Indonesian = 11,
  Thailand = 12,
  Vietnamese = 13,
  Arabic = 14,
  Turkish = 15,
  Max = 16,
};

struct SettingsData {
  bool isOpenedNoAdUI = false;  // kept in the file; nothing reads it
  ELanguageType languageType = ELanguageType::None;
  SettingStatus IsSoundOn = SettingStatus::Open;
  SettingStatus IsMusicOn = SettingStatus::Default;
  SettingStatus IsVibrate = SettingStatus::Closed;
  SettingStatus IsShowMarkWater = SettingStatus::Open;

  // The values of a brand-new record.
  static SettingsData NewRecord() {
    SettingsData data;
    data.Reset();
    return data;
  }
  void Reset() {
    IsSoundOn = SettingStatus::Open;
    IsMusicOn = SettingStatus::Default;
    IsVibrate = SettingStatus::Default;
    IsShowMarkWater = SettingStatus::Open;
  }

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("isOpenedNoAdUI", &SettingsData::isOpenedNoAdUI),
      engine::json::F("languageType", &SettingsData::languageType),
      engine::json::F("IsSoundOn", &SettingsData::IsSoundOn), engine::json::F("IsMusicOn", &SettingsData::IsMusicOn),
      engine::json::F("IsVibrate", &SettingsData::IsVibrate),
      engine::json::F("IsShowMarkWater", &SettingsData::IsShowMarkWater));
};

}  // namespace ScriptsCode
