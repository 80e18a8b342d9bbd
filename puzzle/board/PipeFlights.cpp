#include "puzzle/board/PipeFlights.h"

#include "engine/anim/TransformTweens.h"
#include "puzzle/board/PipeCurtainKeyControl.h"

namespace ScriptsCode::Pipe {

void PipeCurtainKeyAnimation::Init(PipeCurtain_KeyControl& owner) { keyControl = &owner; }

void PipeCurtainKeyAnimation::OnPhase1End() {
  if (keyControl) keyControl->OnAnimation1Complete();
}

void PipeCurtainKeyAnimation::OnPhase2End() {
  if (keyControl) keyControl->OnAnimation2Complete();
}

void PipeGoldAnimation::OnPhase1End() {
  // The coin settles to its size in its new parent as it bobs.
  engine::Tweens::Scale(transform(), scaleEnd, time_Scale)->SetLink(this);
  if (OnAnimation1Complete) OnAnimation1Complete();
}

}  // namespace ScriptsCode::Pipe
