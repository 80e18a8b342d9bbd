#pragma once
// The score token of a limited-time level: it pops "+N" beside the pipe
// that completed, flies on a bent curve to the score bar's icon while it
// shrinks, and pays the score when it lands, so the bar grows only as
// tokens arrive. One flight per token; it goes on landing.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "puzzle/board/ThreePhaseFlight.h"

namespace engine {
class SkeletonGraphic;
}

namespace ScriptsCode::Pipe {

class IBoardLimitedTimePanel;
class PipeManager;

struct PipeScoreFlyItemData {
  engine::Vector3 startPosition;  // world: the pipe's neck
  engine::Vector3 endPosition;    // world: the score icon, at the start's z
  int score = 0;
  IBoardLimitedTimePanel* gameUI = nullptr;
  // The HUD object behind gameUI: once it is gone, nothing is paid.
  engine::Ref<engine::Object> gameUIOwner;
};

class PipeScoreFlyItemControl : public engine::Component {
public:
  using ArcMode = Flight::ArcMode;

  std::string rigName = "get";
  engine::Vector3 scaleStart{1, 1, 1};
  engine::Vector3 scaleEnd{0.7f, 0.7f, 0.7f};
  engine::Vector3 flyTextOffset{60, 0, 0};  // units
  engine::Ref<engine::SkeletonGraphic> skeletonControl;
  float curveMoveSpeed = 3;  // units a second
  float minMoveToEndTime = 0.5f;
  float maxMoveToEndTime = 3;
  float curveArcIntensity = 0.8f;
  float curveArcHeight = 1.5f;  // units
  ArcMode arcMode = ArcMode::UseIntensity;
  bool useCustomControlPoint = false;
  engine::Vector3 customControlPoint{};
  bool destroyOnComplete = true;
  bool disableOnComplete = true;
  std::function<void()> OnAnimation1Complete, OnAnimation2Complete, OnAnimationComplete;  // never invoked

  engine::Vector3 startPosition{}, endPosition{};
  bool isPlaying = false;
  float actualMoveToEndTime = 0;
  PipeScoreFlyItemData data;
  // One unit in world space; 0 reads it from the board's canvas.
  float unit = 0;
  // The board whose host plays the sounds and the "+N" (the live board when unset).
  engine::Ref<PipeManager> board;

  void PlayAnimation(const PipeScoreFlyItemData& flight);
  void StopAnimation();
  void ClearData() {}
  static float EaseInOutCubic(float t) { return Flight::EaseInOutCubic(t); }
  engine::Vector3 CalculateControlPoint(engine::Vector3 from, engine::Vector3 to) const;

private:
  engine::Routine FlightRoutine();
  PipeManager* Board() const;
  void PlaySound(const std::string& path) const;
  engine::RoutineHandle flight_;
  bool ownerTracked_ = false;
};

}  // namespace ScriptsCode::Pipe
