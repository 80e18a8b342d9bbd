#pragma once
// The two flights the board's goods fly. The curtain key's tells its key
// when it reaches the neck and when the hover ends; the coin's reports its
// phase ends through callbacks its coin fills before each flight, settles
// its scale as it reaches the neck and bobs a little off the neck.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/text/Delegate.h"
#include "puzzle/board/ThreePhaseFlight.h"

namespace ScriptsCode::Pipe {

class PipeCurtain_KeyControl;
class PipeGoldControl;

class PipeCurtainKeyAnimation : public Flight::ThreePhaseFlight {
public:
  using ArcMode = Flight::ArcMode;
  using RotationMode = Flight::RotationMode;

  engine::Ref<PipeCurtain_KeyControl> keyControl;
  engine::Action<> OnAnimationComplete;  // the flight ended, before the key goes

  void Init(PipeCurtain_KeyControl& owner);

protected:
  void OnPhase1End() override;
  void OnPhase2End() override;
  void OnFlightEnd() override { OnAnimationComplete.Invoke(); }
};

class PipeGoldAnimation : public Flight::ThreePhaseFlight {
public:
  using ArcMode = Flight::ArcMode;
  using RotationMode = Flight::RotationMode;

  float time_Scale = 0.4f;
  engine::Vector3 scaleEnd{1, 1, 1};
  engine::Vector3 hoverOffset{};  // units, from the middle point
  std::function<void()> OnAnimation1Complete;
  std::function<void()> OnAnimation2Complete;
  engine::Action<> OnAnimation3Complete;

  void Init(PipeGoldControl& /*owner*/) {}

protected:
  void OnPhase1End() override;
  void OnPhase2End() override {
    if (OnAnimation2Complete) OnAnimation2Complete();
  }
  void OnFlightEnd() override { OnAnimation3Complete.Invoke(); }
  engine::Vector3 HoverBase() const override { return middlePosition + hoverOffset * unit; }
};

}  // namespace ScriptsCode::Pipe
