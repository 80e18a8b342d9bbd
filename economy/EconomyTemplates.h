#pragma once
// Registers the templates of the reward screens: the reward box window, the
// fly icon, the landing bursts and the floating text. Called once by the
// start-up (and by tests) before anything opens them.
namespace Zelmo {

class EconomyTemplates {
public:
  static constexpr const char* kFlyItemPath = "UI/Prefeb/FlyItem";
  static void Register();
};

}  // namespace Zelmo
