#pragma once
// The plain quit-or-restart dialog: a restart button or a go-home button,
// never both.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "screens/levelquit/LevelQuitTypes.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class GameObject;
class Text;
}

namespace Zelmo {

class LevelQuitController;

class LevelQuitUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "LevelQuitUI";

  engine::Ref<LevelQuitController> controller;
  engine::Ref<engine::Text> Txt_Title;
  engine::Ref<engine::Text> Txt_Tips;

  void InitPanelData(ELevelQuitWindowStyle style, LevelQuitType quitType, std::function<void()> backGameAction);

  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;

  static void RegisterTemplate();
  // The dialog's card on a window root; the ladder variant builds on it.
  static engine::GameObject* BuildCard(engine::GameObject& root, LevelQuitUI* ui, LevelQuitController* control);
};

}  // namespace Zelmo
