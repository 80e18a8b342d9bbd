#pragma once
// The plain leave-level confirmation: leave for home or try again.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class GameObject;
}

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
  // The dialog's card on a window root; the ladder variant builds on it.
  static engine::GameObject* BuildCard(engine::GameObject& root, LevelQuitSureUI* ui, LevelQuitSureController* control);
};

}  // namespace Zelmo
