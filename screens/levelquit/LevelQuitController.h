#pragma once
// The logic of the quit-or-restart dialog: restart the level or go home,
// both at the cost of a life, or close and play on.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "screens/levelquit/LevelQuitTypes.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace ZelmoCoreEx {
class UI_WindowBase;
}

namespace Zelmo {

class LevelQuitController : public engine::Component {
public:
  std::function<void()> BackGameAction;
  LevelQuitType quitType = LevelQuitType::Restart;
  ELevelQuitWindowStyle style = ELevelQuitWindowStyle::None;
  // The ladder panels; the ladders are later features, so none is shown yet.
  engine::Ref<engine::GameObject> WinStreak;
  engine::Ref<engine::GameObject> TimedChallenge;
  engine::Ref<engine::GameObject> TowerClimb;
  std::vector<engine::Ref<engine::GameObject>> componentList;
  int componentIndex = 0;
  engine::Ref<engine::Button> Btn_Close;
  engine::Ref<engine::Button> Btn_homeQuit;
  engine::Ref<engine::Button> Btn_restart;
  engine::Ref<ZelmoCoreEx::UI_WindowBase> ui;

  void InitWithData(ZelmoCoreEx::UI_WindowBase* window, ELevelQuitWindowStyle windowStyle, LevelQuitType type,
                    std::function<void()> backGameAction);
  void SetWindowStyle(ELevelQuitWindowStyle windowStyle);
  void OnClickRestart();
  void OnClickHomeQuit();
  void OnClickClose();

  void Start() override;

private:
  void CloseDialog();
};

}  // namespace Zelmo
