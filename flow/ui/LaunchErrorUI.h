#pragma once
// Shown instead of the game when the launch could not bring up a usable
// save or the level files: a short message and a quit button.
#include "ui/framework/UI_WindowBase.h"

namespace Zelmo {

class LaunchErrorUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "LaunchErrorUI";
  static constexpr const char* kTemplatePath = "UI/LaunchErrorUI";
  static constexpr const char* kMessage = "The game could not start. Please restart it.";

  std::string GetWindowName() override { return NAME; }
  void OnClickQuit();

  static void RegisterTemplate();
};

}  // namespace Zelmo
