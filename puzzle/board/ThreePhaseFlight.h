#pragma once
// A flight in three phases: an eased straight move to a middle point, a
// short bob there, and an eased sweep along a bent curve to the end while
// turning about z; then its object goes. The curtain key, the coin and the
// limited-time score fly-out all fly this way, so the maths is one copy and
// the components only differ in whom they tell.
//
// Lengths are world units (a 0.2 bob, 3 units a second); the component turns
// them into world space with the board's unit (BoardUnits.h), so a bob shows
// and a flight across the board takes a second or two, whatever the screen.
#include <functional>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace ScriptsCode::Pipe::Flight {

enum class ArcMode { UseIntensity = 0, UseHeight = 1, UseCustom = 2 };
enum class RotationMode { SpecifiedAngle = 0, RotateByTurns = 1, RandomAngle = 2, AnimationCurve = 3 };

struct Settings {
  float moveToMiddleTime = 1;
  float hoverTime = 0.8f;
  float curveMoveSpeed = 3;  // units a second: sets phase 3's time
  float minMoveToEndTime = 0.5f;
  float maxMoveToEndTime = 3;
  bool enableRotation = true;
  float targetRotationZ = 360;
  RotationMode rotationMode = RotationMode::SpecifiedAngle;
  float rotationTurns = 1;
  engine::AnimationCurve rotationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float hoverAmplitude = 0.2f;  // units
  float hoverFrequency = 2;     // cycles a second
  float curveArcIntensity = 0.8f;
  float curveArcHeight = 1.5f;  // units
  ArcMode arcMode = ArcMode::UseIntensity;
  bool useCustomControlPoint = false;
  engine::Vector3 customControlPoint{};  // world
  bool autoPlay = true;
  bool destroyOnComplete = true;
  bool disableOnComplete = false;
};

float EaseOutCubic(float t);
float EaseInOutCubic(float t);
engine::Vector3 Bezier(engine::Vector3 from, engine::Vector3 control, engine::Vector3 to, float t);
// (1, 0, 0) for a mostly vertical direction, else (0, 1, 0).
engine::Vector3 GetPerpendicularDirection(engine::Vector3 direction);
// `unit`: one world unit in world space.
engine::Vector3 CalculateControlPoint(const Settings& s, engine::Vector3 from, engine::Vector3 to, float unit);
// Phase 3's seconds: the middle-to-end distance at curveMoveSpeed, clamped.
float CalculateMoveToEndTime(const Settings& s, engine::Vector3 middle, engine::Vector3 end, float unit);
// The turn of phase 3 in degrees; `random` draws the RandomAngle once.
float CalculateTargetAngle(const Settings& s, const std::function<float()>& random);
// The turn an interpolation along the shorter arc makes for `degrees` (360 is none).
float ShorterArc(float degrees);

// The flight on a scene object. The owner sets the three points (world)
// and calls PlayAnimation; phase ends reach the owner through the hooks.
class ThreePhaseFlight : public engine::Component {
public:
  Settings settings;
  engine::Vector3 startPosition{}, middlePosition{}, endPosition{};
  bool isPlaying = false;
  float actualMoveToEndTime = 0;
  float startRotation = 0, targetRotation = 0;  // world z, degrees
  // One unit in world space; 0 reads it from the board's canvas at the start.
  float unit = 0;

  void PlayAnimation();
  void StopAnimation();

protected:
  void Start() override;
  virtual void OnPhase1End() {}
  virtual void OnPhase2End() {}
  virtual void OnFlightEnd() {}
  virtual engine::Vector3 HoverBase() const { return middlePosition; }

private:
  engine::Routine AnimationSequence();
  engine::Routine MoveLinear(engine::Vector3 from, engine::Vector3 to, float duration);
  engine::Routine HoverAtPosition(engine::Vector3 base, float duration);
  engine::Routine MoveBezierCurveWithRotation(engine::Vector3 from, engine::Vector3 to, float duration);
  // The shared frame loop: pose(elapsed) each frame, end() once elapsed reached duration.
  engine::Routine Mover(float duration, std::function<void(float)> pose, std::function<void()> end);
  void UpdateRotation(float t);
  engine::RoutineHandle sequence_;
  float turn_ = 0;
};

}  // namespace ScriptsCode::Pipe::Flight
