#pragma once
// The game's haptic feedback: one short impact of three strengths, allowed
// by the player's vibration setting (kept in step through the bus), with the
// common strength and the reward impact chosen by A/B values read on every
// call.
#include <functional>

namespace Vibrate {

enum class VibrateType { Light = 0, Middle = 1, Heavy = 2 };

class VibrateManager {
public:
  // The two A/B values, read anew on every call. They stand at 0 (medium
  // strength, no reward impact) until the A/B manager is wired in.
  struct ABValues {
    std::function<int()> GetVibrationLevel;
    std::function<int()> Get_VibrationType_GetReward;
  };
  static void SetABValues(ABValues values);

  VibrateManager() = default;
  ~VibrateManager();
  VibrateManager(const VibrateManager&) = delete;
  VibrateManager& operator=(const VibrateManager&) = delete;

  // Stores the setting and follows VibrateSetChange from now on.
  void Initialize(bool _isOn);
  void OnVibrateSetChange(bool on) { isOn = on; }

  // Nothing while off or for a type outside Light..Heavy.
  void PlayVibrate(VibrateType type);
  // Heavy at A/B level 2, else medium.
  void PlayVibrateDefault();
  // Medium only when the A/B reward type is 1.
  void PlayVibrateReward();

  bool IsOn() const { return isOn; }

private:
  bool isOn = false;
  bool subscribed_ = false;
};

}  // namespace Vibrate
