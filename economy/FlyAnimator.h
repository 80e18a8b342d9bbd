#pragma once
// The icon flyer of a screen: spawns pooled icons at a start point, lets
// them grow and drift, flies them along designer curves to a destination,
// plays a landing burst there and reports the first, each and the last
// arrival. Flights are fire-and-forget and die with the animator.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "economy/FlyItemData.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "engine/text/Delegate.h"

namespace engine {
class GameObject;
class ParticleSystem;
class RectTransform;
}  // namespace engine

namespace Zelmo {

class FlyAnimator : public engine::Component {
public:
  static constexpr float kNoPosition = -1000000.f;

  // A live icon object (kept inactive) copied for every new icon; carries FlyItemBase.
  engine::Ref<engine::GameObject> itemTemplate;
  int itemCount = 1;
  float time_StartAwait = 0.3f;
  engine::Vector2 offset_StartMoveDistance{30, 60};
  engine::Ease ease_Start = engine::Ease::Linear;
  float time_IntervalSpawn = 0.03f;
  float AnimationDuration_1 = 0.2f;
  float AnimationDuration_2 = 0.8f;
  float SpawnRadius = 0;
  engine::Ref<engine::RectTransform> targetObject;
  engine::Ref<engine::RectTransform> iconStart;
  engine::Ref<engine::RectTransform> iconFinish;
  engine::AnimationCurve positionAnimationCurve;
  engine::AnimationCurve scaleAnimationCurve;
  engine::Vector3 scaleStartSize{1, 1, 1};
  engine::Vector3 scaleMiddleSize{1, 1, 1};
  engine::Vector3 scaleFinishSize{0, 0, 0};
  engine::Vector3 defaultPosition{kNoPosition, kNoPosition, kNoPosition};
  engine::Vector3 spawnPosition{kNoPosition, kNoPosition, kNoPosition};

  FlyItemData flyItemData;
  std::deque<engine::Ref<engine::GameObject>> _TemplatePool;
  std::vector<engine::Ref<engine::GameObject>> itemObjects;
  bool isOnDestroy = false;

  FlyAnimator() = default;
  FlyAnimator(const FlyAnimator& other);

  void PlayAnimation_Curve(const FlyItemData& data, int count, engine::Action<> onFirstDelivered,
                           engine::Action<> onLastDelivered, engine::Action<> onDelivered);
  void PlayPropAnimation(int propCount, ScriptsCode::PropType propType, engine::ParticleSystem* particleSystem,
                         engine::Action<> endAction);
  void SetData(engine::RectTransform* startPos, engine::RectTransform* finishPos, float animationDuration);
  void SetSpawnPosition(engine::Vector3 position) { spawnPosition = position; }

  engine::GameObject* SpawnTemplate();
  void ToPool(engine::GameObject* icon);

  void OnDestroy() override;

private:
  struct Flight;
  engine::Routine FlightRoutine(std::shared_ptr<Flight> flight);
  void Launch(engine::GameObject* icon, engine::Vector3 start, engine::Vector3 finish,
              const std::shared_ptr<Flight>& flight);
  static void Arrive(const std::shared_ptr<Flight>& flight);
};

}  // namespace Zelmo
