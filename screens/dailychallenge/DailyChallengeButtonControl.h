#pragma once
// The home page's challenge button: "coming soon" with a lock in the levels
// before the challenge opens, then this month's days done out of its days.
// It shakes when tapped too early; a red dot shows a day or a step waiting.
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

class DailyChallengeButtonControl : public engine::Component {
public:
  static constexpr const char* kLockClip = "DailyChallengeLockShake";

  std::vector<engine::Ref<engine::GameObject>> ReadyStates;
  std::vector<engine::Ref<engine::GameObject>> openStates;
  engine::Ref<engine::Text> text_Progress;
  engine::Ref<engine::Animation> lockAnimation;

  // At each home refresh: shown while coming soon or open.
  void Init();
  void PlayLockAnimation();

  // The widget (DaliyChallenge, with Btn_DaliyChallenge and img_redpoint)
  // under parent at position.
  static DailyChallengeButtonControl* Build(engine::GameObject* parent, engine::Vector2 position,
                                            engine::Button** button, engine::GameObject** redDot);
};

}  // namespace Zelmo
