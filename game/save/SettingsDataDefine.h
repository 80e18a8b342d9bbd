#pragma once
// Setting constants. The two conversions are kept as they shipped: they
// answer false and Closed whatever they are given, and nothing calls them.
#include "game/save/SettingsData.h"

namespace ScriptsCode {

struct SettingsDataDefine {
  static constexpr int IsVibrateDefault = 1;
  static constexpr int IsAudioDefault = 1;
  static constexpr int IsMusicDefault = 0;
  static constexpr int IsMusicDefault2 = 1;
  static constexpr int IsHighlightTilesDefault = 0;

  static constexpr bool IsOpen(SettingStatus /*status*/, int /*defaultStatus*/) { return false; }
  static constexpr SettingStatus ToStatus(bool /*isOpen*/) { return SettingStatus::Closed; }
};

}  // namespace ScriptsCode
