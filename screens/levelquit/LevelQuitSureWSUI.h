#pragma once
// The leave-level confirmation with the ladder panels of the style it is
// handed; the banner advertisement hides while it is open.
#include <functional>
#include <string>

#include "screens/levelquit/LevelQuitSureUI.h"
#include "screens/levelquit/LevelQuitTypes.h"

namespace Zelmo {

class LevelQuitSureWSUI : public LevelQuitSureUI {
public:
  static constexpr const char* NAME = "LevelQuitSureWSUI";

  void InitPanelData(ELevelQuitWindowStyle style, std::function<void()> backGameAction);
  void Init() override;
  void OnClose() override;
  std::string GetWindowName() override { return NAME; }

  static void RegisterTemplate();
};

}  // namespace Zelmo
