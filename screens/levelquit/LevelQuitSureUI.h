#pragma once
// The plain leave-level confirmation: leave for home or try again.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"

namespace Zelmo {

class LevelQuitSureController;

class LevelQuitSureUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "LevelQuitSureUI";

  engine::Ref<LevelQuitSureController> controller;

  void InitPanelData(std::function<void()> backGameAction);

  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override { controller = {}; }

  static void RegisterTemplate();
};

}  // namespace Zelmo
