#pragma once
// The ladder panels both quit dialogs share: the style's bits pick the
// panels (win streak, race, tower, in that order); each is prepared and
// played in turn, the next sliding in over the previous one.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "screens/levelquit/LevelQuitTypes.h"

namespace engine {
class Animation;
class GameObject;
class Transform;
}  // namespace engine

namespace Zelmo {

class TCLoseRankController;
class TowerFallController;
class WSRateUIController;

class LevelQuitPanelController : public engine::Component {
public:
  ELevelQuitWindowStyle style = ELevelQuitWindowStyle::None;
  engine::Ref<WSRateUIController> rateUIController;
  engine::Ref<TCLoseRankController> tcLoseRankController;
  engine::Ref<TowerFallController> towerFallController;
  engine::Ref<engine::Animation> uiMoveAni;
  float timedChallengeAniDelay = 1;
  float towerFallAniDelay = 1;
  std::string uiMoveAniName = "UI_move";
  engine::Ref<engine::GameObject> WinStreak;
  engine::Ref<engine::GameObject> TimedChallenge;
  engine::Ref<engine::GameObject> TowerClimb;
  engine::Ref<engine::Transform> firstRoot;
  engine::Ref<engine::Transform> secondRoot;
  std::vector<engine::Ref<engine::GameObject>> componentList;
  int componentIndex = 0;

  void SetWindowStyle(ELevelQuitWindowStyle windowStyle);

private:
  void Prepare(engine::GameObject* panel);
  void Play(engine::GameObject* panel, std::function<void()> done);
  void OnPanelFinished();
};

}  // namespace Zelmo
