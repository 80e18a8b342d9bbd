#pragma once
// The logic of the leave-level confirmation: the coins at stake and the
// level, then leave (the life was already spent) or try again.
#include <functional>

#include "engine/core/Ref.h"
#include "screens/levelquit/LevelQuitPanelController.h"
#include "screens/levelquit/LevelQuitTypes.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace ZelmoCoreEx {
class UI_WindowBase;
}

namespace Zelmo {

class LevelQuitSureController : public LevelQuitPanelController {
public:
  std::function<void()> BackGameAction;
  int goldNum = 0;
  engine::Ref<engine::Button> Btn_Close;
  engine::Ref<engine::Button> Btn_TryAgain;
  engine::Ref<engine::GameObject> hardbg;
  engine::Ref<engine::Text> text_head;
  engine::Ref<engine::Text> Rewardnumber;
  engine::Ref<ZelmoCoreEx::UI_WindowBase> ui;

  void InitPanelData(ELevelQuitWindowStyle windowStyle, ZelmoCoreEx::UI_WindowBase* window,
                     std::function<void()> backGameAction);
  void OnClickConfirmLeave();
  void OnClickTryAgain();

  void Start() override;
};

}  // namespace Zelmo
