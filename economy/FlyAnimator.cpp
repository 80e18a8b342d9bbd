/*
 * Flies a group of icons from one point to another and reports their arrivals. PlayAnimation_Curve
 * packs a request into a shared Flight and starts FlightRoutine, which spawns icons at intervals
 * and hands each to Launch. Launch builds the tween sequence whose final callback plays the burst,
 * returns the icon to the pool and calls Arrive, which counts and fires the callbacks. The Flight
 * is kept alive by the routine and the sequences together, so it outlasts the spawning loop.
 */
#include "economy/FlyAnimator.h"

#include <cmath>
#include <exception>
#include <string>

#include "core/log/LogUtils.h"
#include "economy/FlyItemBase.h"
#include "economy/RewardFeedback.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TransformTweens.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "engine/text/Format.h"
#include "runtime/config/SoundResourcesConfigs.h"

namespace Zelmo {

using ScriptsCode::PropType;

// Arrivals are counted per flight against the icons that were really
// spawned, so a skipped icon never leaves the caller waiting.
struct FlyAnimator::Flight {
  FlyItemData data;
  // Icons planned. Until spawning is done this is the number of arrivals to wait for; afterwards
  // spawned takes its place.
  int count = 0;
  int spawned = 0;
  int arrived = 0;
  bool spawningDone = false;
  // Set just before onLastDelivered runs, since both Arrive and the end of FlightRoutine can find
  // the flight complete.
  bool lastRun = false;
  engine::Action<> onFirstDelivered;
  engine::Action<> onLastDelivered;
  engine::Action<> onDelivered;
};

// Copies the settings only. The pool, the icon list, flyItemData and the destroy flag start fresh,
// because two animators sharing icons would both reuse and destroy them. A new setting must be
// added here by hand.
FlyAnimator::FlyAnimator(const FlyAnimator& other)
    : engine::Component(other),
      itemTemplate(other.itemTemplate),
      itemCount(other.itemCount),
      time_StartAwait(other.time_StartAwait),
      offset_StartMoveDistance(other.offset_StartMoveDistance),
      ease_Start(other.ease_Start),
      time_IntervalSpawn(other.time_IntervalSpawn),
      AnimationDuration_1(other.AnimationDuration_1),
      AnimationDuration_2(other.AnimationDuration_2),
      SpawnRadius(other.SpawnRadius),
      targetObject(other.targetObject),
      iconStart(other.iconStart),
      iconFinish(other.iconFinish),
      positionAnimationCurve(other.positionAnimationCurve),
      scaleAnimationCurve(other.scaleAnimationCurve),
      scaleStartSize(other.scaleStartSize),
      scaleMiddleSize(other.scaleMiddleSize),
      scaleFinishSize(other.scaleFinishSize),
      defaultPosition(other.defaultPosition),
      spawnPosition(other.spawnPosition) {}

void FlyAnimator::PlayAnimation_Curve(const FlyItemData& data, int count, engine::Action<> onFirstDelivered,
                                      engine::Action<> onLastDelivered, engine::Action<> onDelivered) {
  auto flight = std::make_shared<Flight>();
  flight->data = data;
  flight->onFirstDelivered = std::move(onFirstDelivered);
  flight->onLastDelivered = std::move(onLastDelivered);
  flight->onDelivered = std::move(onDelivered);
  if (positionAnimationCurve.empty() || scaleAnimationCurve.empty()) {
    LogUtils::LogWarning(engine::Format("positionAnimationCurve.keys.Length== {0} scaleAnimationCurve.keys.Length ==  {1}",
                                        positionAnimationCurve.length(), scaleAnimationCurve.length()));
    // Callers wait on the last arrival: end the flight that cannot start.
    flight->onFirstDelivered.Invoke();
    flight->onLastDelivered.Invoke();
    return;
  }
  // A count below 1 means the default: 0 with an itemCount of 6 flies six icons.
  flight->count = count < 1 ? itemCount : count;
  // SpawnTemplate passes this member to Init, so it is set before the routine starts.
  flyItemData = data;
  StartCoroutine(FlightRoutine(std::move(flight)));
}

// Both ends are read once, in the target's local space, so moving the start or finish object later
// does not bend a flight under way.
engine::Routine FlyAnimator::FlightRoutine(std::shared_ptr<Flight> flight) {
  engine::RectTransform* target = targetObject.get();
  const engine::Vector3 start =
      target && iconStart ? target->InverseTransformPoint(iconStart->position()) : engine::Vector3{};
  const engine::Vector3 finish =
      target && iconFinish ? target->InverseTransformPoint(iconFinish->position()) : engine::Vector3{};
  const int waitMs = static_cast<int>(time_IntervalSpawn * 1000);
  for (int i = 0; i < flight->count; ++i) {
    // Once the animator is being destroyed the flight stops silently, without calling back.
    if (isOnDestroy) co_return;
    engine::GameObject* icon = SpawnTemplate();
    if (!icon) {
      engine::Debug::LogError("[FlyAnimator] could not spawn a fly icon");
    } else {
      ++flight->spawned;
      Launch(icon, start, finish, flight);
    }
    // No wait follows the last icon: six icons at the default 0.03 s take five waits, about 150
    // ms.
    if (i + 1 < flight->count) co_await engine::Delay(waitMs);
  }
  // From here arrivals are measured against spawned. If one of six icons failed and the other five
  // landed before this point, Arrive was still waiting for six, so the check below has to close
  // the flight. With no icon at all, both callbacks run here because no arrival will ever run
  // them.
  flight->spawningDone = true;
  if (flight->spawned == 0) {
    flight->onFirstDelivered.Invoke();
    flight->onLastDelivered.Invoke();
  } else if (flight->arrived == flight->spawned && !flight->lastRun) {
    flight->lastRun = true;
    flight->onLastDelivered.Invoke();
  }
}

// Timeline with the default durations: growth runs from 0 to 0.2 s and the drift from 0 to 0.3 s,
// the flight starts at 0.5 s and the icon lands at 1.3 s.
void FlyAnimator::Launch(engine::GameObject* icon, engine::Vector3 start, engine::Vector3 finish,
                         const std::shared_ptr<Flight>& flight) {
  engine::Transform* t = icon->transform();
  auto seq = engine::TweenManager::CreateSequence();
  const engine::Vector3 d = spawnPosition - defaultPosition;
  // Both positions start at kNoPosition, so a difference of nearly zero means that
  // SetSpawnPosition has set no point of its own.
  const bool noSpawnPoint = d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
  if (noSpawnPoint) {
    const auto [dx, dy] = engine::Random::insideUnitCircle();
    const engine::Vector3 at = start + engine::Vector3{dx * SpawnRadius, dy * SpawnRadius, 0};
    t->SetLocalPosition(at);
    // The offset is subtracted: {30, 60} drifts the icon 30 towards negative x and 60 towards
    // negative y.
    auto drift = engine::Tweens::LocalMove(
        t, at - engine::Vector3{offset_StartMoveDistance.x, offset_StartMoveDistance.y, 0}, time_StartAwait);
    drift->SetEase(ease_Start);
    seq->Insert(0, drift);
  } else {
    // A set spawn point is taken as a local position and gets no drift, but time_StartAwait still
    // delays the flight.
    t->SetLocalPosition(spawnPosition);
  }
  seq->Insert(0, engine::Tweens::Scale(t, scaleMiddleSize, AnimationDuration_1));
  const float flyAt = AnimationDuration_1 + time_StartAwait;
  auto shrink = engine::Tweens::Scale(t, scaleFinishSize, AnimationDuration_2);
  shrink->SetEase(scaleAnimationCurve);
  auto move = engine::Tweens::LocalMove(t, finish, AnimationDuration_2);
  move->SetEase(positionAnimationCurve);
  seq->Insert(flyAt, shrink);
  seq->Insert(flyAt, move);
  engine::Ref<engine::GameObject> iconRef(icon);
  engine::Ref<FlyAnimator> self(this);
  seq->AppendCallback([iconRef, self, flight] {
    if (!iconRef || !self) return;
    if (auto* item = iconRef->GetComponent<FlyItemBase>()) {
      // The burst takes its parent and position from the icon, so it must come before ToPool moves
      // the icon away.
      item->PlayEndParticle(flight->data.propType == PropType::Gold, -1);
    }
    self->ToPool(iconRef.get());
    // Runs after ToPool, so a callback that starts another flight can already reuse this icon.
    Arrive(flight);
  });
  seq->SetLink(icon);
}

// For a single icon the order is onDelivered, onFirstDelivered, onLastDelivered. While icons are
// still being spawned the planned count is the goal; otherwise two landings out of two spawned so
// far would end a flight of six.
void FlyAnimator::Arrive(const std::shared_ptr<Flight>& flight) {
  ++flight->arrived;
  flight->onDelivered.Invoke();
  if (flight->arrived == 1) flight->onFirstDelivered.Invoke();
  const int expected = flight->spawningDone ? flight->spawned : flight->count;
  if (flight->arrived >= expected && !flight->lastRun) {
    flight->lastRun = true;
    flight->onLastDelivered.Invoke();
  }
}

// propCount only decides whether anything flies. The number of icons is itemCount, and endAction
// runs in either case, at once for a count of zero or less.
void FlyAnimator::PlayPropAnimation(int propCount, PropType propType, engine::ParticleSystem* particleSystem,
                                    engine::Action<> endAction) {
  if (propCount <= 0) {
    endAction.Invoke();
    return;
  }
  engine::Ref<engine::ParticleSystem> ps(particleSystem);
  engine::Action<> onFirst([ps] {
    if (!ps) return;
    // Stopping and clearing first makes the effect start over even if it is still playing.
    ps->Stop(true);
    ps->Clear(true);
    ps->Play();
  });
  engine::Action<> onEach([] { RewardFeedback::PlaySound(RewardFeedback::Sounds().Sound_PropGet); });
  PlayAnimation_Curve(FlyItemData(propType), 0, std::move(onFirst), std::move(endAction), std::move(onEach));
}

// Null ends and a duration of zero or less keep the present values. Launch reads the duration per
// icon, so a change also reaches icons not yet launched.
void FlyAnimator::SetData(engine::RectTransform* startPos, engine::RectTransform* finishPos, float animationDuration) {
  if (startPos) iconStart = engine::Ref<engine::RectTransform>(startPos);
  if (finishPos) iconFinish = engine::Ref<engine::RectTransform>(finishPos);
  if (animationDuration > 0) AnimationDuration_2 = animationDuration;
}

engine::GameObject* FlyAnimator::SpawnTemplate() {
  if (isOnDestroy) return nullptr;
  engine::GameObject* icon = nullptr;
  bool fresh = false;
  // Pooled icons may have been destroyed meanwhile; such empty references are dropped until a live
  // one turns up.
  while (!icon && !_TemplatePool.empty()) {
    icon = _TemplatePool.front().get();
    _TemplatePool.pop_front();
  }
  if (icon) {
    icon->SetActive(true);
  } else if (itemTemplate && targetObject) {
    icon = engine::Instantiate(*itemTemplate, targetObject->gameObject());
    fresh = icon != nullptr;
    if (icon) icon->SetActive(true);
  }
  if (!icon || !icon->parent()) return nullptr;
  try {
    engine::GameObject* target = targetObject ? targetObject->gameObject() : nullptr;
    if (target && target->activeInHierarchy() && icon->activeSelf() && !isOnDestroy) {
      // Pooled icons were parked under the animator and have to return to the target, whose local
      // space the flight uses.
      icon->SetParent(target, false);
      icon->transform()->SetLocalScale(scaleStartSize);
      engine::Ref<engine::GameObject> iconRef(icon);
      engine::Ref<FlyAnimator> self(this);
      engine::TweenManager::DelayedCall(0, [iconRef, self] {
        if (iconRef && self) iconRef->SetAsLastSibling();
      });
    }
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("[FlyAnimator] ") + e.what());
  }
  // Pooled icons are set up again too, as their last flight may have shown another kind.
  if (auto* item = icon->GetComponent<FlyItemBase>()) item->Init(flyItemData);
  // Only new copies are listed, so each icon appears once, however often it is reused.
  if (fresh) itemObjects.emplace_back(icon);
  return icon;
}

void FlyAnimator::ToPool(engine::GameObject* icon) {
  if (!icon) return;
  icon->SetActive(false);
  // The flight left the icon at scaleFinishSize, zero by default.
  icon->transform()->SetLocalScale({1, 1, 1});
  icon->SetParent(gameObject(), false);
  _TemplatePool.emplace_back(icon);
}

// The flag goes up first to stop running routines and further spawning. Icons in flight sit under
// the target and would not go with this object, so they are destroyed through itemObjects; the
// pool merely refers to the same icons.
void FlyAnimator::OnDestroy() {
  isOnDestroy = true;
  for (auto& icon : itemObjects) {
    if (icon) Destroy(icon.get());
  }
  itemObjects.clear();
  _TemplatePool.clear();
}

}  // namespace Zelmo
