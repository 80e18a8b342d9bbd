/*
 * Flies an object from startPosition by way of middlePosition to endPosition, and holds the
 * easing, curve and angle maths for it. PlayAnimation settles the unit and phase 3's time, then
 * starts AnimationSequence, which awaits the three phases in turn and calls a hook after each.
 * Every phase hands Mover a pose function and an end function that sets the exact final pose. The
 * points must be set before PlayAnimation, which means before Start when autoPlay is on.
 */
#include "puzzle/board/ThreePhaseFlight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Canvas.h"
#include "puzzle/board/BoardUnits.h"

namespace ScriptsCode::Pipe {

float WorldUnit(const engine::Transform* onBoard) {
  if (!onBoard) return kPixelsPerUnit;
  const engine::Canvas* canvas = onBoard->gameObject()->GetComponentInParent<engine::Canvas>(true);
  if (canvas) canvas = canvas->rootCanvas();
  if (!canvas) return kPixelsPerUnit;
  const float scale = std::fabs(canvas->transform()->lossyScale().x);
  // A root canvas scaled to 0.5 halves the unit. A scale of almost zero counts as 1, so lengths
  // and speeds don't collapse to nothing.
  return kPixelsPerUnit * (scale > 1e-6f ? scale : 1);
}

}  // namespace ScriptsCode::Pipe

namespace ScriptsCode::Pipe::Flight {

using engine::Vector3;

namespace {
constexpr float kPi = 3.14159265358979f;

float Length(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
}  // namespace

float EaseOutCubic(float t) { return 1 - std::pow(1 - t, 3.f); }

// The two halves meet at 0.5: an input of 0.25 gives 0.0625 and 0.75 gives 0.9375, so the motion
// is slow at both ends.
float EaseInOutCubic(float t) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2; }

Vector3 Bezier(Vector3 from, Vector3 control, Vector3 to, float t) {
  const float u = 1 - t;
  // The weights add up to 1. At t = 0.5 they are 1/4, 1/2 and 1/4, so the path gets only halfway
  // from the chord's midpoint to the control point.
  return from * (u * u) + control * (2 * u * t) + to * (t * t);
}

Vector3 GetPerpendicularDirection(Vector3 direction) {
  return std::fabs(direction.y) > 0.9f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
}

Vector3 CalculateControlPoint(const Settings& s, Vector3 from, Vector3 to, float unit) {
  const float d = Length(to - from);
  // Points that almost coincide keep a zero direction, which avoids dividing by zero.
  const Vector3 dir = d > 0.00001f ? (to - from) * (1 / d) : Vector3{};
  const Vector3 mid = (from + to) * 0.5f;
  switch (s.arcMode) {
    // The bend grows with the distance: for a level flight of 10 at intensity 0.8 the control
    // point sits 4 above the midpoint, and the path itself rises 2.
    case ArcMode::UseIntensity: return mid + GetPerpendicularDirection(dir) * (d * 0.5f * s.curveArcIntensity);
    case ArcMode::UseHeight: return mid + Vector3{0, s.curveArcHeight * unit, 0};
    case ArcMode::UseCustom: return mid + Vector3{0, unit, 0};
  }
  return mid;
}

float CalculateMoveToEndTime(const Settings& s, Vector3 middle, Vector3 end, float unit) {
  const float speed = s.curveMoveSpeed * unit;
  const float seconds = speed > 0 ? Length(end - middle) / speed : s.maxMoveToEndTime;
  // With a unit of 100 and the default settings the speed is 300: a distance of 600 takes 2
  // seconds, 90 is raised from 0.3 to 0.5, and 1200 is cut from 4 to 3. The inner max keeps the
  // upper bound from falling below the lower one, which std::clamp requires.
  return std::clamp(seconds, s.minMoveToEndTime, std::max(s.minMoveToEndTime, s.maxMoveToEndTime));
}

float CalculateTargetAngle(const Settings& s, const std::function<float()>& random) {
  switch (s.rotationMode) {
    case RotationMode::SpecifiedAngle:
    case RotationMode::AnimationCurve: return s.targetRotationZ;
    case RotationMode::RotateByTurns: return s.rotationTurns * 360;
    case RotationMode::RandomAngle: return random ? random() : 0;
  }
  return 0;
}

float ShorterArc(float degrees) {
  // fmod keeps the sign, so both sides need folding: 270 becomes -90 and -270 becomes 90, while
  // 180 stays as it is.
  float d = std::fmod(degrees, 360.f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// ------------------------------------------------------------------ the component

void ThreePhaseFlight::Start() {
  if (settings.autoPlay) PlayAnimation();
}

void ThreePhaseFlight::PlayAnimation() {
  if (isPlaying) {
    engine::Debug::LogWarning("动画正在播放中，请勿重复调用");
    return;
  }
  // A unit set by the owner is kept; otherwise it is read once and reused by later flights.
  if (unit <= 0) unit = WorldUnit(transform());
  transform()->SetPosition(startPosition);
  actualMoveToEndTime = CalculateMoveToEndTime(settings, middlePosition, endPosition, unit);
  isPlaying = true;
  sequence_ = StartCoroutine(AnimationSequence());
}

void ThreePhaseFlight::StopAnimation() {
  if (sequence_) StopCoroutine(sequence_);
  sequence_ = {};
  isPlaying = false;
}

engine::Routine ThreePhaseFlight::AnimationSequence() {
  isPlaying = true;
  co_await MoveLinear(startPosition, middlePosition, settings.moveToMiddleTime);
  OnPhase1End();
  // HoverBase is asked after OnPhase1End, so an override can use what that hook set. Phase 3 still
  // starts from middlePosition, so a base elsewhere makes the object jump.
  co_await HoverAtPosition(HoverBase(), settings.hoverTime);
  OnPhase2End();
  co_await MoveBezierCurveWithRotation(middlePosition, endPosition, actualMoveToEndTime);
  // Cleared before OnFlightEnd, so the hook already sees the flight as over.
  isPlaying = false;
  sequence_ = {};
  OnFlightEnd();
  if (settings.destroyOnComplete) {
    engine::GameObject::Destroy(gameObject());
  } else if (settings.disableOnComplete) {
    SetEnabled(false);
  }
}

engine::Routine ThreePhaseFlight::Mover(float duration, std::function<void(float)> pose, std::function<void()> end) {
  float elapsed = 0;
  for (;;) {
    // Tested before the step, so a zero duration runs end at once without a pose. The last pose
    // can get an elapsed time beyond the duration, which is why callers clamp their progress.
    if (elapsed >= duration) {
      end();
      co_return;
    }
    elapsed += engine::Time::deltaTime();
    pose(elapsed);
    co_await engine::NextFrame();
  }
}

engine::Routine ThreePhaseFlight::MoveLinear(Vector3 from, Vector3 to, float duration) {
  engine::Transform* t = transform();
  co_await Mover(
      duration,
      [=](float elapsed) {
        const float p = std::clamp(duration > 0 ? elapsed / duration : 1.f, 0.f, 1.f);
        t->SetPosition(from + (to - from) * EaseOutCubic(p));
      },
      [=] { t->SetPosition(to); });
}

engine::Routine ThreePhaseFlight::HoverAtPosition(Vector3 base, float duration) {
  engine::Transform* t = transform();
  const float amplitude = settings.hoverAmplitude * unit, frequency = settings.hoverFrequency;
  co_await Mover(
      duration,
      [=](float elapsed) {
        // Only y moves. The default 0.8 seconds at 2 cycles a second make 1.6 cycles, which stop
        // away from the base, so the end function puts the object back on it.
        t->SetPosition({base.x, base.y + amplitude * std::sin(2 * kPi * frequency * elapsed), base.z});
      },
      [=] { t->SetPosition(base); });
}

engine::Routine ThreePhaseFlight::MoveBezierCurveWithRotation(Vector3 from, Vector3 to, float duration) {
  engine::Transform* t = transform();
  const Vector3 control =
      settings.useCustomControlPoint ? settings.customControlPoint : CalculateControlPoint(settings, from, to, unit);
  if (settings.enableRotation) {
    startRotation = t->eulerZ();
    turn_ = ShorterArc(CalculateTargetAngle(settings, [] { return engine::Random::Range(0.f, 360.f); }));
    // Starting at 30 degrees with an angle of 270, the turn is -90 and the target -60.
    targetRotation = startRotation + turn_;
  }
  co_await Mover(
      duration,
      [=, this](float elapsed) {
        // The position eases this progress, while the rotation gets it uneased and shapes it with
        // its own curve.
        const float p = std::clamp(duration > 0 ? elapsed / duration : 1.f, 0.f, 1.f);
        t->SetPosition(Bezier(from, control, to, EaseInOutCubic(p)));
        if (settings.enableRotation) UpdateRotation(p);
      },
      [=, this] {
        t->SetPosition(to);
        if (settings.enableRotation) t->SetEulerZ(targetRotation);
      });
}

void ThreePhaseFlight::UpdateRotation(float t) {
  // The curve's value is a share of the turn; phase 3's end sets targetRotation even if the curve
  // doesn't finish at 1.
  transform()->SetEulerZ(startRotation + turn_ * settings.rotationCurve.Evaluate(t));
}

}  // namespace ScriptsCode::Pipe::Flight
