/*
 * Shows one scroll over a row of pipes and plays its roll-back steps. Init binds it to the rules'
 * record and the board and holds the rig on the frame for the current count; SetState places and
 * scales it. PlayUnlockRig then runs one step at a time, and each step ends through FinishStep,
 * which reports to the caller and, after the last one, destroys the object.
 */
#include "puzzle/board/PipeScrollItem.h"

#include "core/rig/RigUtil.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "puzzle/board/BlockerRigUtil.h"
#include "puzzle/board/PipeControl.h"
#include "puzzle/board/PipeManager.h"
#include "puzzle/board/ShortPipeBaseControl.h"
#include "puzzle/model/PipeScrollControl.h"

namespace ScriptsCode::Pipe {

using UI::RigUtil;

namespace {
constexpr float kStepMix = 0.1f;
}

// The count picks the animation: with the default prefix, 3 covered pipes give "unlockState_3".
std::string PipeScrollItem::StateName(int covered) const {
  std::string name = unlockStateName;
  name += std::to_string(covered);
  return name;
}

void PipeScrollItem::Awake() {
  // The scroll's own events call nothing; it listens as its artwork expects.
  if (skeletonGraphic_Scroll && skeletonGraphic_Scroll->state())
    skeletonGraphic_Scroll->state()->Event.Add(this, &PipeScrollItem::OnSkeletonEvent);
}

void PipeScrollItem::OnSkeletonEvent(engine::TrackEntry* /*entry*/, const engine::SkeletonEvent& /*e*/) {}

// Read from the rules' record at each call, so the answer follows that list as it changes; 0
// before Init.
int PipeScrollItem::CoveredCount() const { return data ? static_cast<int>(data->scrollPipeControls.size()) : 0; }

void PipeScrollItem::Init(const PipeScrollItemData& scroll, PipeManager& board) {
  if (isInit) return;
  // Only the address is kept, so the record must stay where it is for as long as this item reads
  // it.
  data = &scroll;
  board_ = engine::Ref<PipeManager>(&board);
  isInit = true;
  if (!skeletonGraphic_Scroll) return;
  RigUtil::InitRig(skeletonGraphic_Scroll.get(), false);
  RigUtil::PlayRig_OnFirstFrame(skeletonGraphic_Scroll.get(), StateName(CoveredCount()), 0);
  engine::Ref<engine::Component> self(this);
  engine::TweenManager::DelayedCall(dealyTimeToStopRig, [self, this] {
    // A step begun within the delay plays on: freezing it would stop its
    // end, and the flagged one's end releases the lose check's hold.
    if (self && !isPlayingUnlcok) RigUtil::StopRig(skeletonGraphic_Scroll.get());
  })->SetLink(this);
}

// With no pipes or no board the scroll stays where it is. Otherwise y is half the scaled height
// below the first pipe's position: at y 200, height 420 and scale 0.5 it is 200 - 105 = 95.
engine::Vector2 PipeScrollItem::GetPosition() const {
  const int n = CoveredCount();
  if (n == 0 || !board_) return {transform()->localPosition().x, transform()->localPosition().y};
  const BoardModel& model = board_->model();
  const PipeModel& first = *data->scrollPipeControls.front();
  const PipeScaleConfig* config = model.GetPipeScaleConfigByPipeCount();
  const float x = first.localPosition.x + (config ? config->scrollConfig.GetTempPosition(n).x : 0);
  if (!first.IsShortPipe()) return {x, first.localPosition.y - 0.5f * first.rectSize.y * first.scale};
  // A short pipe stands low on its base: the row's tall pipes give the height.
  return {x, board_->RowMiddleY(first)};
}

void PipeScrollItem::SetState() {
  const engine::Vector2 p = GetPosition();
  transform()->SetLocalPosition({p.x, p.y, 0});
  const PipeScaleConfig* config = board_ ? board_->model().GetPipeScaleConfigByPipeCount() : nullptr;
  transform()->SetLocalScale(config ? config->scrollConfig.sacle : engine::Vector3{1, 1, 1});
}

void PipeScrollItem::FinishStep() {
  // The callback is taken out and the member cleared before the call, so a step begun from inside
  // it does not find the old one pending and end it twice.
  auto done = std::move(pendingDone_);
  pendingDone_ = nullptr;
  if (done) done();
  if (lastStep_) engine::GameObject::Destroy(gameObject());
}

void PipeScrollItem::PlayUnlockRig(int coveredBefore, PipeModel& released, bool /*isFirst*/,
                                   std::function<void()> done) {
  // A step still running is cut short by the next: its end must not be lost.
  if (pendingDone_) FinishStep();
  // Stays set from the first step on, so the delayed stop from Init leaves the rig alone.
  isPlayingUnlcok = true;
  pendingDone_ = std::move(done);
  // Rolling back from one pipe leaves none covered, so the end of this step also destroys the
  // scroll.
  lastStep_ = coveredBefore <= 1;
  const std::string name = StateName(coveredBefore);
  engine::Debug::Log("[PipeScrollItem] a scroll rolls back from " + std::to_string(coveredBefore) + " pipes");
  engine::Ref<engine::Component> self(this);
  auto end = [self, this] {
    if (self) FinishStep();
  };
  engine::SkeletonGraphic* rig = skeletonGraphic_Scroll.get();
  if (rig && rig->state() && rig->skeleton() && rig->skeleton()->data().FindAnimation(name)) {
    RigUtil::ReStartRig(rig);
    RigUtil::ResetRigToStandState(rig, name);
    if (engine::TrackEntry* entry = RigUtil::PlayRig(rig, 0, name, false)) {
      entry->SetMixDuration(kStepMix);
      RigUtil::OnComplete(entry, engine::Delegate<>(end));
    } else {
      // No track entry means no completion event will come, so the step ends at once and the
      // caller is not left waiting.
      end();
    }
  } else {
    BlockerRigUtil::PlayUnlockOrFinish(rig, kOwner, name, 0, end);
  }
  if (board_)
    if (PipeControl* pipe = board_->GetControl(&released)) pipe->PlayScrollUnlockEffect();
}

}  // namespace ScriptsCode::Pipe
