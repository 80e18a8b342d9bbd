#pragma once
// The framework's static vibration switch; nothing in the game reads it.
namespace ZelmoCoreEx {

struct VibrationHelper {
  static inline bool sVibrationEnable_ = true;
  static inline bool sAmplitudesSupport_ = true;
  static void GlobleInit() {}
  static bool AmplitudesSupport() { return sAmplitudesSupport_; }
  static void SetVibrationEnable(bool e) { sVibrationEnable_ = e; }
};

}  // namespace ZelmoCoreEx
