#pragma once
// A finger played by clip animation that shows a drag from one point to
// another, again and again, for the big-pipe first level. The level screen
// holds one; nothing starts it yet.
#include <memory>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animation;
class GameObject;
class Tween;
}  // namespace engine

namespace Zelmo {

class SpecialLevel1TeachFingerController : public engine::Component {
public:
  // Far outside the screen: where the finger waits between gestures.
  static constexpr engine::Vector3 kHiddenLocalPosition{5000, 0, 0};

  engine::Ref<engine::Animation> _fingerAni;
  engine::Ref<engine::GameObject> _finger;
  float _fingerMoveDuration = 0.5f;
  engine::Ease _fingerMoveEase = engine::Ease::OutCubic;
  float _firstWaitTime = 5;
  float _loopWaitTime = 10;
  std::string _fingerAniName = "finger4";
  engine::RoutineHandle _teachCoroutine;
  engine::Vector3 _sourcePos;
  engine::Vector3 _targetPos;
  std::shared_ptr<engine::Tween> _fingerMoveTween;

  void TryPlayFingerTeach(engine::Vector3 sourcePos, engine::Vector3 targetPos);
  void RestartTeach();
  // Ends the guide for good: the finger object is destroyed.
  void StopFingerTeach();
  void ResetFingerTeach();
  void PlayFingerTeach(engine::Vector3 sourcePos, engine::Vector3 targetPos);
  float GetAniClipDuration() const;

  void Awake() override { ResetFingerTeach(); }

private:
  void StopLoop();
  engine::Routine TeachLoop();
};

}  // namespace Zelmo
