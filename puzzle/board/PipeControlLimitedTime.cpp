// A pipe in a limited-time level: the first row refills itself when
// emptied, and every other pipe that completes pays its score with a
// fly-out and slides off the board and back, empty. Then the pipe's
// development aids.
#include "engine/anim/Animation.h"
#include "engine/anim/TransformTweens.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "puzzle/board/BoardHud.h"
#include "puzzle/board/PipeControl.h"
#include "puzzle/board/PipeManager.h"
#include "puzzle/board/PipeScoreFlyItemControl.h"
#include "puzzle/board/SkeletonItemControl.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "ui/components/LinkAnimationComponent.h"

namespace ScriptsCode::Pipe {

using UI::ETrackIndex;

// The model is told of the refill before the 0.1 s wait and given its water after it. When
// FillSelf refuses the colours, the rig woken for the rise is stopped again and nothing plays.
engine::Routine PipeControl::TryFillPipe_LimitedTimeLevel() {
  BoardModel& board = manager_->model();
  board.BeginSelfFill(*model_);
  co_await engine::WaitSeconds(0.1);
  ReStartRig();
  if (!board.FillSelf(*model_, Host().GetWaterColors_OnePipe())) {
    StopRig();
    co_return;
  }
  if (mainSkeletonControl) {
    mainSkeletonControl->PlayAnimation(ETrackIndex::MainState, ERigAnimationState::rig_stand, 0, false, 1);
    // FillSelf has already put the new layers in the model, so the count and the back layer's
    // colour read below are those of the refill, not of the emptied pipe.
    SetAllWaterColorBeforeFill();
    // The new water rises in its bottom layer's colour.
    mainSkeletonControl->PlayWaterInAnimation(0, model_->WaterCount(), model_->Container.back().colorId);
  } else {
    board.EndRefillRise(*model_);  // nothing to watch rise: refilled now
  }
  if (auto* sounds = Sounds()) PlaySoundPath(sounds->waterBack);
}

engine::Routine PipeControl::PipeCompleted_LimitedTime() {
  // Read before any wait: once the slide starts the pipe leaves its place, and the score must fly
  // from where the pipe stood when it completed.
  const engine::Vector3 neck = pipeNeck ? pipeNeck->transform()->position() : transform()->position();
  Host().CheckIsGetHighestScore(0);
  // Taps stay off for the whole slide; OnPipeMoveBackAnimationEnd_LimitedTimeLevel turns them on
  // again, so each way out of the slide has to reach it.
  if (uiGroup) uiGroup->SetBlocksRaycasts(false);
  co_await engine::WaitSeconds(0.1);
  // The side comes from the pipe's home: one at local x 0 slides right, one at -10 or -200 slides
  // left.
  PlayAddPipeAnimation_LimitedTimeLevel(model_->localPosition.x > -10 ? EDirection::right : EDirection::left);
  // This delay counts from the start of the slide, not from its end, so the score can leave while
  // the pipe is still moving.
  co_await engine::WaitSeconds(delayTime_GenerateScore);
  PlayScoreFlyAnimation(neck);
}

// One clip, named by its base name plus L or R, carries the pipe out and back. Both moments come
// through the same callback slot: the first call empties the pipe and puts the move-back handler
// in the slot, the second restores taps and clears it. The slot is filled before Play so that the
// first moment finds its handler.
void PipeControl::PlayAddPipeAnimation_LimitedTimeLevel(EDirection direction) {
  DrawOnTop();
  const std::string clip = addPipeAniName_LimitedTimeLevel + (direction == EDirection::left ? "L" : "R");
  if (auto* sounds = Sounds()) PlaySoundPath(sounds->pipeMoveOut_LimitedTime);
  engine::Ref<PipeControl> self(this);
  if (linkAnimation_AddPipe_LimitedTimeLevel)
    linkAnimation_AddPipe_LimitedTimeLevel->SetAnimationCallback([self] {
      if (self) self->OnPipeMoveOutAnimationEnd_LimitedTimeLevel();
    });
  if (!aimation_Pipe || !aimation_Pipe->Play(clip)) {
    // Without its slide the pipe would stay full and untappable for the level.
    engine::Debug::LogError("[PipeControl] " + model_->Name() + ": no clip " + clip + "; emptied in place");
    // Both ends run here in their usual order, so the model is emptied and taps return even with
    // no clip to call them.
    OnPipeMoveOutAnimationEnd_LimitedTimeLevel();
    OnPipeMoveBackAnimationEnd_LimitedTimeLevel();
  }
}

void PipeControl::OnPipeMoveOutAnimationEnd_LimitedTimeLevel() {
  // The water goes at the far end of the slide, so the pipe comes back already empty; the model is
  // reset before the stand pose is set for zero layers.
  CleanAllPipeColor();
  manager_->model().ResetAfterMoveOut(*model_);
  ResetPipeStandState(0, nullptr);
  engine::Ref<PipeControl> self(this);
  // Replaces the handler now running: the clip's next call must finish the slide, not empty the
  // pipe a second time.
  if (linkAnimation_AddPipe_LimitedTimeLevel)
    linkAnimation_AddPipe_LimitedTimeLevel->SetAnimationCallback([self] {
      if (self) self->OnPipeMoveBackAnimationEnd_LimitedTimeLevel();
    });
}

void PipeControl::OnPipeMoveBackAnimationEnd_LimitedTimeLevel() {
  // Emptying the slot keeps a later call from this component from running the end of the slide
  // again.
  if (linkAnimation_AddPipe_LimitedTimeLevel) linkAnimation_AddPipe_LimitedTimeLevel->SetAnimationCallback(nullptr);
  PlayAddPipeEffect();
  StopRig();
  if (uiGroup) uiGroup->SetBlocksRaycasts(true);
  DrawBehind();
  if (auto* sounds = Sounds()) PlaySoundPath(sounds->pipeMoveIn_LimitedTime);
}

void PipeControl::PlayScoreFlyAnimation(engine::Vector3 startPosition) {
  IBoardHud* hud = manager_->Hud();
  IBoardLimitedTimePanel* panel = hud ? hud->LimitedTimePanel() : nullptr;
  const int score = Host().LimitedTimeScore();
  engine::Transform* icon = panel ? panel->GetTargetIcon_LimitedTimeLevelUI() : nullptr;
  // Each step depends on the one before: no HUD gives no panel, no panel no icon, and without both
  // no token is asked for. Any gap ends in the branch that pays without a flight.
  engine::GameObject* token = panel && icon ? Host().SwapPipeScoreFlyItemControl(panel->poolRoot()) : nullptr;
  auto* fly = token ? token->GetComponent<PipeScoreFlyItemControl>() : nullptr;
  if (!fly) {
    // The time-up waits for the top score to land: pay it now rather than lose it.
    engine::Debug::LogError("[PipeControl] " + model_->Name() + ": no score token to fly; the score " +
                            std::to_string(score) + " is paid at once");
    // A token without its fly component never starts a flight, so it is destroyed here.
    if (token) engine::GameObject::Destroy(token);
    if (panel) panel->AddLimitedTimeLevelScore(score);
    return;
  }
  token->SetActive(true);
  engine::Vector3 end = icon->position();
  // The icon's depth is replaced by the pipe's, so the token flies in one plane.
  end.z = startPosition.z;
  PipeScoreFlyItemData data;
  data.startPosition = startPosition;
  data.endPosition = end;
  data.score = score;
  data.gameUI = panel;
  // The panel is passed as a plain pointer; the HUD object behind it goes along as a Ref, empty if
  // the HUD is not an engine object.
  data.gameUIOwner = engine::Ref<engine::Object>(dynamic_cast<engine::Object*>(hud));
  fly->board = manager_;
  fly->PlayAnimation(data);
}

// ------------------------------------------------------------------ development aids

void PipeControl::SetPipeHintAnim(bool show) {
  // The old bob is killed and the rig put back at rest first; a new one started from a half-raised
  // pose would take that pose as its low point.
  if (hintTween_) hintTween_->Kill();
  hintTween_.reset();
  if (!pipeTransform) return;
  pipeTransform->SetLocalPosition(position_PipeRig);
  if (!show) return;
  // A slow bob above its rest, looping.
  hintTween_ = engine::Tweens::LocalMove(pipeTransform.get(), position_PipeRig + pipeHintOffset_, 0.5f);
  // Yoyo runs each 0.5 s move forwards and then backwards, so a full bob takes one second; -1
  // repeats it until it is killed or the pipe goes.
  hintTween_->SetLoops(-1, engine::LoopType::Yoyo).SetLink(this);
}

void PipeControl::testUpdateWaterColor(int colorId, int stage) { UpdateWaterColor(colorId, stage, true); }

void PipeControl::ReadyUpdateData_A() { model_->pouringPipeData_A.pipeDataState = EPipeDataState::Ready; }

void PipeControl::SetWaterLineStartColor_A(EDirection direction) {
  if (mainSkeletonControl) mainSkeletonControl->SetWaterLineStartColor(direction);
}

}  // namespace ScriptsCode::Pipe
