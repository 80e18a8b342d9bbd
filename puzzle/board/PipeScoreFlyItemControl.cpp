/*
 * Flies one score token along a curve and pays its score on landing. PlayAnimation takes the
 * flight's data, places the token, works out a duration and starts FlightRoutine, which moves it
 * frame by frame. The score reaches the panel only at the end of that routine, so a flight halted
 * by StopAnimation pays nothing.
 */
#include "puzzle/board/PipeScoreFlyItemControl.h"

#include <algorithm>
#include <cmath>

#include "core/rig/RigUtil.h"
#include "engine/anim/TransformTweens.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Waits.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "puzzle/board/BoardHud.h"
#include "puzzle/board/BoardUnits.h"
#include "puzzle/board/PipeManager.h"
#include "runtime/config/SoundResourcesConfigs.h"

namespace ScriptsCode::Pipe {

PipeManager* PipeScoreFlyItemControl::Board() const { return board ? board.get() : PipeManager::I(); }

void PipeScoreFlyItemControl::PlaySound(const std::string& path) const {
  if (PipeManager* b = Board()) b->model().host().PlaySound(path);
}

// The token's own tuning fields are copied into a settings record, so the curve itself is worked
// out in Flight; unit goes along to turn unit lengths into world ones.
engine::Vector3 PipeScoreFlyItemControl::CalculateControlPoint(engine::Vector3 from, engine::Vector3 to) const {
  Flight::Settings s;
  s.arcMode = arcMode;
  s.curveArcIntensity = curveArcIntensity;
  s.curveArcHeight = curveArcHeight;
  s.useCustomControlPoint = useCustomControlPoint;
  s.customControlPoint = customControlPoint;
  return Flight::CalculateControlPoint(s, from, to, unit);
}

void PipeScoreFlyItemControl::PlayAnimation(const PipeScoreFlyItemData& flight) {
  data = flight;
  ownerTracked_ = static_cast<bool>(flight.gameUIOwner);
  startPosition = flight.startPosition;
  endPosition = flight.endPosition;
  const SoundResourcesConfigs* sounds = PipeManager::Sounds();
  if (sounds) PlaySound(sounds->ScoreStart_LimitedTime);
  if (isPlaying) {
    engine::Debug::LogWarning("动画正在播放中，请勿重复调用");
    return;
  }
  // A unit preset above 0 is kept. It must be positive before the text offset and the distance
  // below use it.
  if (unit <= 0) unit = WorldUnit(Board() ? Board()->transform() : transform());
  if (skeletonControl) {
    UI::RigUtil::InitRig(skeletonControl.get(), false);
    UI::RigUtil::PlayRig(skeletonControl.get(), rigName, 0, false, {}, 1);
  }
  transform()->SetLocalScale(scaleStart);
  transform()->SetPosition(startPosition);
  if (PipeManager* b = Board())
    b->model().host().PlayFlyText("+" + std::to_string(data.score), startPosition + flyTextOffset * unit, b->transform());
  // Distance is counted in units, so the speed holds at any board scale. With the defaults, 6
  // units take 2 s, 1 unit is raised from 0.33 s to 0.5 s, and 12 units are cut from 4 s to 3 s.
  const float distance = (endPosition - startPosition).magnitude() / unit;
  actualMoveToEndTime = std::clamp(distance / curveMoveSpeed, minMoveToEndTime, maxMoveToEndTime);
  engine::Tweens::Scale(transform(), scaleEnd, actualMoveToEndTime)->SetLink(this);
  flight_ = StartCoroutine(FlightRoutine());
}

void PipeScoreFlyItemControl::StopAnimation() {
  StopCoroutine(flight_);
  isPlaying = false;
}

engine::Routine PipeScoreFlyItemControl::FlightRoutine() {
  isPlaying = true;
  const engine::Vector3 from = startPosition, to = endPosition;
  const engine::Vector3 control = useCustomControlPoint ? customControlPoint : CalculateControlPoint(from, to);
  const float duration = actualMoveToEndTime;
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += engine::Time::deltaTime();
    // The last frame usually overshoots the duration; the clamp keeps the token from running past
    // the end of the curve.
    const float t = std::clamp(elapsed / duration, 0.f, 1.f);
    transform()->SetPosition(Flight::Bezier(from, control, to, EaseInOutCubic(t)));
    co_await engine::NextFrame();
  }
  transform()->SetPosition(to);
  isPlaying = false;
  if (const SoundResourcesConfigs* sounds = PipeManager::Sounds()) PlaySound(sounds->ScoreEnd_LimitedTime);
  // A flight given no owner is judged by the panel pointer alone. One that had an owner needs it
  // still alive, since the raw pointer cannot tell that its object is gone.
  const bool hudAlive = data.gameUI && (!ownerTracked_ || data.gameUIOwner);
  if (hudAlive) data.gameUI->AddLimitedTimeLevelScore(data.score);
  // Whatever the template's settings, a landed token goes.
  engine::GameObject::Destroy(gameObject());
}

}  // namespace ScriptsCode::Pipe
