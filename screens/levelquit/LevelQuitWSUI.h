#pragma once
// The quit-or-restart dialog with the ladder panels: what the restart or the
// quit would break plays above the card. The banner advertisement hides
// while it is open.
#include <string>

#include "screens/levelquit/LevelQuitUI.h"

namespace Zelmo {

class LevelQuitPanelController;

class LevelQuitWSUI : public LevelQuitUI {
public:
  static constexpr const char* NAME = "LevelQuitWSUI";

  void Init() override;
  void OnClose() override;
  std::string GetWindowName() override { return NAME; }

  static void RegisterTemplate();
  // The panel strip above a ladder dialog's card, bound to its controller.
  static void BuildPanels(engine::GameObject& root, engine::GameObject* card, LevelQuitPanelController* control);
};

}  // namespace Zelmo
