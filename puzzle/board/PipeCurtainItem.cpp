/*
 * Shows a curtain over its run of pipes, from idle to opening to removal. Init copies the data,
 * plays the idle and stops the rigs after a delay; SetState places and scales the curtain from its
 * pipes' positions in the model. PlayUnlockRig wakes the rigs, plays the opening and makes the
 * covered pipes jump, then at the end calls the given callback and destroys the curtain. The
 * isPlayingUnlcok flag links the two halves: once set, the delayed stop from Init does nothing.
 */
#include "puzzle/board/PipeCurtainItem.h"

#include "core/rig/RigUtil.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/routine/Waits.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/text/Format.h"
#include "puzzle/board/PipeControl.h"
#include "puzzle/board/PipeManager.h"
#include "runtime/config/SoundResourcesConfigs.h"

namespace ScriptsCode::Pipe {

using UI::RigUtil;

// The rig has one animation per width, so the suffix is the number of covered pipes: three pipes
// turn "unlockState_" into "unlockState_3".
std::string PipeCurtainItem::Name(const std::string& prefix) const {
  std::string name = prefix;
  name += std::to_string(static_cast<int>(data.curtainPipeControls.size()));
  return name;
}

void PipeCurtainItem::Awake() {
  if (skeletonGraphic_Curtian && skeletonGraphic_Curtian->state())
    skeletonGraphic_Curtian->state()->Event.Add(this, &PipeCurtainItem::OnSkeletonEvent_Break);
}

void PipeCurtainItem::OnSkeletonEvent_Break(engine::TrackEntry* /*entry*/, const engine::SkeletonEvent& e) {
  // rfind from position 0 is a prefix test: an event named "curtainUnlock_" plus any ending plays
  // the sound, others are ignored.
  if (e.name().rfind("curtainUnlock_", 0) != 0 || !board_) return;
  if (const auto* sounds = PipeManager::Sounds()) board_->model().host().PlaySound(sounds->CurtainBreak);
}

void PipeCurtainItem::Init(const UI::PipeCurtainItemData& curtain, PipeManager& board) {
  // Later calls are ignored whole, their data included, so a curtain keeps the key and pipes it
  // was first given.
  if (isInit) return;
  data = curtain;
  board_ = engine::Ref<PipeManager>(&board);
  engine::SkeletonGraphic* rig = skeletonGraphic_Curtian.get();
  if (rig) {
    engine::SkeletonGraphic* bg = skeletonGraphic_CurtianBg.get();
    RigUtil::InitRig(rig, false);
    RigUtil::InitRig(bg, false);
    RigUtil::PlayRig(rig, 0, Name(normalStateName), false);
    RigUtil::PlayRig(bg, 0, Name(normalStateName), false);
    if (auto color = board.model().GetContainKeyColor(data.keyId)) RigUtil::ChangeSkin(rig, *color);
  }
  isInit = true;
  engine::Ref<engine::Component> self(this);
  engine::TweenManager::DelayedCall(dealyTimeToStopRig, [self, this] {
    // An opening begun within the delay plays on: its end is what frees the lose check.
    if (!self || isPlayingUnlcok) return;
    RigUtil::StopRig(skeletonGraphic_Curtian.get());
    RigUtil::StopRig(skeletonGraphic_CurtianBg.get());
  })->SetLink(this);
}

engine::Vector2 PipeCurtainItem::GetPosition() const {
  const auto& pipes = data.curtainPipeControls;
  if (pipes.empty() || !board_) return {transform()->localPosition().x, transform()->localPosition().y};
  const BoardModel& model = board_->model();
  const PipeModel& first = *pipes.front();
  const PipeModel& last = *pipes.back();
  const PipeScaleConfig* config = model.GetPipeScaleConfigByPipeCount();
  const float offset = config ? config->curtainConfigs.tempPosition.x : 0;
  // A single pipe is followed exactly and ignores the layout's offset. A wider run takes the
  // middle of its first and last pipes plus the offset: pipes at 40 and 240 with offset 5 give
  // 145. This relies on the list running from one end of the row to the other.
  const float x = pipes.size() == 1 ? first.localPosition.x : offset + (first.localPosition.x + last.localPosition.x) * 0.5f;
  return {x, board_->RowMiddleY(first)};
}

void PipeCurtainItem::SetState() {
  const engine::Vector2 p = GetPosition();
  transform()->SetLocalPosition({p.x, p.y, 0});
  const PipeScaleConfig* config = board_ ? board_->model().GetPipeScaleConfigByPipeCount() : nullptr;
  transform()->SetLocalScale(config ? config->curtainConfigs.scale : engine::Vector3{1, 1, 1});
}

engine::Routine PipeCurtainItem::PlayUnlockRig(std::function<void()> opened) {
  // Set before anything plays, so the stop still pending from Init cannot freeze the opening.
  isPlayingUnlcok = true;
  engine::SkeletonGraphic* rig = skeletonGraphic_Curtian.get();
  engine::SkeletonGraphic* bg = skeletonGraphic_CurtianBg.get();
  const std::string name = Name(unlockStateName);
  const char* why = !rig || !rig->state() || !rig->skeleton()             ? "has no skeleton"
                    : !rig->skeleton()->data().FindAnimation(name) ? "has no animation"
                                                                            : nullptr;
  if (why) {
    // Only the opening's end lets the lose check go: it must come.
    engine::Debug::LogError(engine::Format("[PipeCurtainItem] curtain of key {0} {1} \"{2}\"; it opens at once",
                                           data.keyId, why, name));
    if (opened) opened();
    Clear();
    co_return;
  }
  // The delayed stop from Init may have halted both rigs; they must run again or the opening would
  // never reach its end.
  RigUtil::ReStartRig(rig);
  RigUtil::ReStartRig(bg);
  if (curtainBg && board_ && board_->curtainBgRoot) {
    const engine::Vector3 scale = transform()->localScale();
    // The glow leaves the curtain's hierarchy but keeps its world position. The next line then
    // gives it the curtain's own local scale in place of whatever the move left.
    curtainBg->transform()->SetParent(board_->curtainBgRoot->transform(), true);
    curtainBg->transform()->SetLocalScale(scale);
  }
  engine::TrackEntry* entry = RigUtil::PlayRig(rig, 0, name, false);
  if (bg && bg->skeleton() && bg->skeleton()->data().FindAnimation(name)) RigUtil::PlayRig(bg, 0, name, false);
  engine::Ref<engine::Component> self(this);
  // The callback runs even if the curtain has been destroyed by then; only the clean-up needs it
  // alive. The front rig alone decides the end, the background's animation is not waited for.
  auto end = [self, this, opened] {
    if (opened) opened();
    if (self) Clear();
  };
  if (entry) {
    RigUtil::OnComplete(entry, engine::Delegate<>(end));
  } else {
    end();
  }
  engine::Debug::Log(engine::Format("[PipeCurtainItem] the curtain of key {0} opens", data.keyId));
  if (board_)
    for (PipeModel* p : data.curtainPipeControls)
      if (PipeControl* c = board_->GetControl(p)) c->PlayJumpAin();
  // The routine ends a frame later, well before the opening may be over; the end arrives through
  // the completion callback instead.
  co_await engine::NextFrame();
}

void PipeCurtainItem::Clear() {
  // Once the opening has moved the glow to another parent, destroying the curtain no longer takes
  // it along, so it is destroyed by itself.
  if (curtainBg) engine::GameObject::Destroy(curtainBg.get());
  engine::GameObject::Destroy(gameObject());
}

}  // namespace ScriptsCode::Pipe
