#pragma once
// Sound and haptics of the reward screens, through the game's sound and
// vibration managers (dropped while they do not exist). Tests install sinks
// to hear them. Paths come from the hub's sound table.
#include <functional>
#include <string>

namespace ScriptsCode {
struct SoundResourcesConfigs;
}

namespace Zelmo {

class RewardFeedback {
public:
  struct Sinks {
    std::function<void(const std::string& path)> playSound;
    std::function<void()> playVibrateReward;
  };
  static void SetSinks(Sinks sinks);

  static void PlaySound(const std::string& path);
  static void PlayVibrateReward();
  // The hub's sound table (its defaults before the hub is loaded).
  static const ScriptsCode::SoundResourcesConfigs& Sounds();
};

}  // namespace Zelmo
