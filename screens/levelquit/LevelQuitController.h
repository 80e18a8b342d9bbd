#pragma once
// The logic of the quit-or-restart dialog: restart the level or go home,
// both at the cost of a life, or close and play on.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "screens/levelquit/LevelQuitPanelController.h"
#include "screens/levelquit/LevelQuitTypes.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace ZelmoCoreEx {
class UI_WindowBase;
}

namespace Zelmo {

class LevelQuitController : public LevelQuitPanelController {
public:
  std::function<void()> BackGameAction;
  LevelQuitType quitType = LevelQuitType::Restart;
  engine::Ref<engine::Button> Btn_Close;
  engine::Ref<engine::Button> Btn_homeQuit;
  engine::Ref<engine::Button> Btn_restart;
  engine::Ref<ZelmoCoreEx::UI_WindowBase> ui;

  void InitWithData(ZelmoCoreEx::UI_WindowBase* window, ELevelQuitWindowStyle windowStyle, LevelQuitType type,
                    std::function<void()> backGameAction);
  void OnClickRestart();
  void OnClickHomeQuit();
  void OnClickClose();

  void Start() override;

private:
  void CloseDialog();
};

}  // namespace Zelmo
