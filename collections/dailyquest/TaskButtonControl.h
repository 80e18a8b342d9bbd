#pragma once
// The home page's quest button: "coming soon" with a lock before quests
// open, then the time left in the day, with a mark while the final box
// waits and another once it was taken. It shakes when tapped too early.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Zelmo {

class TaskButtonControl : public engine::Component {
public:
  static constexpr const char* kLockClip = "TaskLockShake";

  std::vector<engine::Ref<engine::GameObject>> ReadyStates;
  std::vector<engine::Ref<engine::GameObject>> openStates;
  std::vector<engine::Ref<engine::GameObject>> commonStates;
  std::vector<engine::Ref<engine::GameObject>> rewardStates;
  std::vector<engine::Ref<engine::GameObject>> noRewardStates;
  engine::Ref<engine::Text> text_Time;
  engine::Ref<engine::Animation> lockAnimation;
  float timeCounter = 0;

  void UpdateTaskState();
  void PlayLockAnimation();
  void Update() override;

  // The button (TaskRoot, with Btn_Task) under parent at position.
  static TaskButtonControl* Build(engine::GameObject* parent, engine::Vector2 position, engine::Button** button);

private:
  void RefreshTime();
  bool ready_ = false;
};

}  // namespace Zelmo
