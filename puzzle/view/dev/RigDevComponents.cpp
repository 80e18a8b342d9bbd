/*
 * Development components that play skeleton animations on separate tracks and put bones back to
 * their setup pose between plays. Two of them fetch and re-initialise the UI skeleton in Awake;
 * one clears a track before each play, the other also follows start and complete events to know
 * which tracks are busy, so that a reset leaves those alone. The last two are small scripted
 * sequences that play fixed stand and move animations with a wait in between and write to the log
 * as they go.
 */
#include "puzzle/view/dev/RigDevComponents.h"

#include <algorithm>

#include "core/rig/RigUtil.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Waits.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/text/Format.h"

namespace ScriptsCode::Dev {

namespace {

// The UI skeleton on the component's object, initialised afresh; none (logged) without one.
engine::Ref<engine::SkeletonGraphic> TakeUiSkeleton(engine::Component& owner, const char* who) {
  auto* graphic = owner.GetComponent<engine::SkeletonGraphic>();
  if (!graphic) {
    engine::Debug::LogError(std::string("[") + who + "] no UI skeleton component on " + owner.gameObject()->name());
    return {};
  }
  graphic->Initialize(true);
  return engine::Ref<engine::SkeletonGraphic>(graphic);
}

}  // namespace

// ------------------------------------------------------------------ MultiTrackRigPlayer

void MultiTrackRigPlayer::Awake() {
  graphic_ = TakeUiSkeleton(*this, "MultiTrackRigPlayer");
  if (!graphic_) return;
  state_ = graphic_->state();
  // With no default mix, a change of animation cuts at once unless the entry is given its own mix
  // duration.
  if (state_) state_->SetDefaultMix(0);
}

// Uses state_ unchecked, so callers test IsReady first. The empty animation takes the cleared
// track's place with no mix time, at full alpha, so nothing of the former animation is left to
// blend from.
void MultiTrackRigPlayer::ClearTrackResidue(int trackIndex) {
  state_->ClearTrack(trackIndex);
  if (auto* empty = state_->SetEmptyAnimation(trackIndex, 0)) {
    empty->SetTrackTime(0);
    empty->SetAlpha(1);
  }
}

// Every check comes before the track is touched, so a refused call leaves the running animation as
// it was. The range check also guards the trackDefaultMix lookup below.
engine::TrackEntry* MultiTrackRigPlayer::PlayAnimationOnTrack(int trackIndex, const std::string& animName, bool loop,
                                                             float mixDuration) {
  if (!IsReady()) {
    engine::Debug::LogError("[MultiTrackRigPlayer] not ready: no skeleton to play on");
    return nullptr;
  }
  if (trackIndex < 0 || trackIndex >= kTracks) {
    engine::Debug::LogError(engine::Format("轨道索引超出范围（0-4），当前传入：{0}", trackIndex));
    return nullptr;
  }
  if (animName.empty()) {
    engine::Debug::LogError("动画名称不能为空！");
    return nullptr;
  }
  if (!state_->data().FindAnimation(animName)) {
    engine::Debug::LogError("未找到动画：" + animName);
    return nullptr;
  }
  ClearTrackResidue(trackIndex);
  // A negative duration asks for the track's own default: -1 on track 2 takes trackDefaultMix[2],
  // while 0 is kept as a real "no mix".
  const float mix = mixDuration < 0 ? trackDefaultMix[trackIndex] : mixDuration;
  engine::TrackEntry* entry = state_->SetAnimation(trackIndex, animName, loop);
  if (entry) {
    entry->SetTrackTime(0);
    entry->SetMixDuration(mix);
    entry->SetMixBlend(engine::MixBlend::Replace);
  }
  engine::Debug::Log(engine::Format("轨道{0}开始播放动画【{1}】，循环：{2}，混合时长：{3}", trackIndex, animName,
                                    loop ? "True" : "False", mix));
  return entry;
}

// Stops the track first, since an animation still applied there would move the bones again after
// the reset. Names the skeleton does not know are skipped.
void MultiTrackRigPlayer::ResetTrackBones(int trackIndex, const std::vector<std::string>& boneNames) {
  if (!IsReady() || trackIndex < 0 || trackIndex >= kTracks) return;
  ClearTrackResidue(trackIndex);
  engine::Skeleton* skeleton = graphic_->skeleton();
  for (const auto& name : boneNames)
    if (engine::Bone* bone = skeleton ? skeleton->FindBone(name) : nullptr) bone->SetToSetupPose();
}

void MultiTrackRigPlayer::TestPlayAnimation() { PlayAnimationOnTrack(testTrackIndex, testAnimName, testLoop, -1); }

// ------------------------------------------------------------------ RigSetupPoseFix

void RigSetupPoseFix::Awake() {
  graphic_ = TakeUiSkeleton(*this, "RigSetupPoseFix");
  if (!graphic_) return;
  // Without these two handlers activeTracks would stay empty, and SafeGlobalSetupPose would reset
  // the whole skeleton in the middle of an animation.
  if (auto* state = graphic_->state()) {
    state->Start.Add(this, &RigSetupPoseFix::OnTrackStart);
    state->Complete.Add(this, &RigSetupPoseFix::OnTrackComplete);
  }
}

// Empty animations are left out here and in OnTrackComplete, as they only fill a track and must
// not make it count as busy.
void RigSetupPoseFix::OnTrackStart(engine::TrackEntry* entry) {
  if (!entry || entry->IsEmptyAnimation()) return;
  activeTracks.insert(entry->TrackIndex());
  engine::Debug::Log(engine::Format("轨道{0}动画开始，标记为活跃", entry->TrackIndex()));
}

void RigSetupPoseFix::OnTrackComplete(engine::TrackEntry* entry) {
  if (!entry || entry->IsEmptyAnimation()) return;
  activeTracks.erase(entry->TrackIndex());
  engine::Debug::Log(engine::Format("轨道{0}动画完成，取消活跃标记", entry->TrackIndex()));
}

// Resets only what trackBoneMap assigns to this track, so tracks with other bones keep their pose.
// A track without an entry is warned about and left alone.
void RigSetupPoseFix::ResetTrackBones(int track) {
  auto it = trackBoneMap.find(track);
  if (it == trackBoneMap.end()) {
    engine::Debug::LogWarning(engine::Format("未配置轨道{0}的骨骼映射", track));
    return;
  }
  engine::Skeleton* skeleton = graphic_ ? graphic_->skeleton() : nullptr;
  if (!skeleton) return;
  const auto& names = it->second;
  for (const auto& name : names)
    if (engine::Bone* bone = skeleton->FindBone(name)) bone->SetToSetupPose();
  // Setting a bone to its setup pose does not cover the slots on it, so their colour and
  // attachment are put back here for slots whose bone is in the list.
  for (engine::Slot& slot : skeleton->slots()) {
    const std::string& bone = slot.bone().data().name;
    if (std::find(names.begin(), names.end(), bone) == names.end()) continue;
    slot.color = slot.data().color;
    skeleton->SetAttachment(slot.name(), slot.data().attachmentName);
  }
}

void RigSetupPoseFix::PlayTrackAnimation(int track, const std::string& name, bool loop) {
  auto* state = graphic_ ? graphic_->state() : nullptr;
  if (!state) return;
  // The reset comes before the new animation, so bones and slots that it does not key start from
  // the setup pose instead of where the last one left them. An unmapped track still plays, only
  // without the reset.
  ResetTrackBones(track);
  state->ClearTrack(track);
  if (auto* entry = state->SetAnimation(track, name, loop)) {
    entry->SetTrackTime(0);
    entry->SetMixDuration(0);
  }
}

// With tracks 0, 1 and 2 mapped and 1 active, only the bones of 0 and 2 are reset. A bone listed
// under both an idle and an active track is reset too, so the lists should not overlap.
void RigSetupPoseFix::ResetAfterAllAnimationComplete() {
  for (const auto& [track, bones] : trackBoneMap)
    if (!activeTracks.count(track)) ResetTrackBones(track);
  engine::Debug::Log("整套动画播放完成，已重置所有非活跃轨道的骨骼到初始态");
}

// A full reset would also hit bones in use, so while a track is active this falls back to
// resetting the idle mapped tracks.
void RigSetupPoseFix::SafeGlobalSetupPose() {
  if (!activeTracks.empty()) {
    engine::Debug::LogWarning("有活跃轨道，跳过全局重置，改用精准轨道重置");
    ResetAfterAllAnimationComplete();
    return;
  }
  if (engine::Skeleton* skeleton = graphic_ ? graphic_->skeleton() : nullptr) skeleton->SetToSetupPose();
  engine::Debug::Log("[RigSetupPoseFix] the whole skeleton is back in its setup pose");
}

// ------------------------------------------------------------------ TestClass

void TestClass::Awake() {
  graphic_ = engine::Ref<engine::SkeletonGraphic>(GetComponent<engine::SkeletonGraphic>());
  if (graphic_ && graphic_->state()) graphic_->state()->Event.Add(this, &TestClass::OnEvent);
}

void TestClass::OnEvent(engine::TrackEntry*, const engine::SkeletonEvent& e) {
  engine::Debug::LogError("eventName=  " + e.name());
}

void TestClass::Start() { StartCoroutine(Play()); }

engine::Routine TestClass::Play() {
  if (!graphic_ || !graphic_->state()) co_return;
  graphic_->state()->ClearTracks();
  graphic_->timeScale = 1;
  engine::Debug::LogError("播放动画 、、、");
  graphic_->state()->SetAnimation(0, "rig_stand4", false);
  co_await engine::WaitSeconds(2);
  // The skeleton is tested again because it may have gone during the two-second wait.
  if (graphic_ && graphic_->state()) graphic_->state()->SetAnimation(0, "rig_out_right", false);
}

// ------------------------------------------------------------------ testCode

void testCode::Start() { StartCoroutine(Play()); }

engine::Routine testCode::Play() {
  engine::Debug::LogError("start");
  PlayAnimation(0, "rig_stand0", false);
  co_await engine::WaitSeconds(1);
  // The tint is written straight to the slot, after the stand animation has had a second to run.
  if (engine::Slot* body = GetSlot("WaterObject_1")) body->color = engine::Color{1, 0, 0, 1};
  PlayAnimation(0, "rig_in", false);
}

// Gives null when no skeleton is assigned, so the sequence runs through without one. Clearing the
// track first leaves no earlier entry to mix from.
engine::TrackEntry* testCode::PlayAnimation(int track, const std::string& name, bool loop) {
  auto* state = mainSkeletonControl ? mainSkeletonControl->state() : nullptr;
  if (!state) return nullptr;
  state->ClearTrack(track);
  return state->SetAnimation(track, name, loop);
}

engine::Slot* testCode::GetSlot(const std::string& name) const {
  engine::Skeleton* skeleton = mainSkeletonControl ? mainSkeletonControl->skeleton() : nullptr;
  return skeleton ? skeleton->FindSlot(name) : nullptr;
}

void testCode::ResetRigState() {
  if (mainSkeletonControl) UI::RigUtil::InitRig(mainSkeletonControl.get(), false);
}

// The stage number completes the animation name: stage 3 plays "rig_stand3". The rig is reset
// first so that the stand does not build on an earlier pose.
void testCode::ResetStandState(int stage) {
  ResetRigState();
  PlayAnimation(0, "rig_stand" + std::to_string(stage), false);
}

// Hides the first layer's three slots through alpha alone, so their colour and attachment stay;
// slots that are not found are skipped.
void testCode::CleanStageOne() {
  for (const char* prefix : {"WaterObject_", "WaterFace_", "WaterLink_"})
    if (engine::Slot* slot = GetSlot(std::string(prefix) + "1")) slot->color.a = 0;
}

}  // namespace ScriptsCode::Dev
