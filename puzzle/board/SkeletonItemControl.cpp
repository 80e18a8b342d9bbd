/*
 * Plays a pipe's pour and fill clips on its skeleton and turns their events into board actions.
 * Speed is steered through the track's time scale, chosen so that the stages take the configured
 * time, and a scale of 0 holds the pose when the target is reached. Events starting with "p" mark
 * the stages of a tilt, and those starting with "s" the stages of a fill. The Out_ and In_ fields
 * carry the current pour or fill from its start to those events, so they must be set before the
 * clip plays.
 */
#include "puzzle/board/SkeletonItemControl.h"

#include "puzzle/board/SmallAnimalControl.h"

#include <cmath>

#include "core/rig/RigUtil.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "puzzle/board/BoardAssets.h"
#include "puzzle/board/PipeControl.h"
#include "puzzle/board/PipeManager.h"

namespace ScriptsCode::Pipe {

using UI::RigSlotName;
using UI::ETrackIndex;

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

int TrackOf(ETrackIndex t) { return static_cast<int>(t); }

}  // namespace

void SkeletonItemControl::Awake() {
  if (!graphic) graphic = gameObject()->GetComponent<engine::SkeletonGraphic>();
  if (!graphic) engine::Debug::LogWarning("[SkeletonItemControl] no skeleton component found; check the pipe's set-up");
}

void SkeletonItemControl::Init(PipeControl& pipe) {
  pipeControl = &pipe;
  Subscribe();
  pipe.SetPipeNeckState(false);
}

void SkeletonItemControl::OnDestroy() {
  ClearWaterOutStartBoundary();
  Unsubscribe();
}

// Follows the graphic's current animation state. Repeating the call costs one comparison while the
// state is unchanged; when it differs, the old handlers are dropped before new ones are added, so
// no event is handled twice.
void SkeletonItemControl::Subscribe() {
  auto* st = state();
  if (st == subscribed_) return;
  Unsubscribe();
  if (!st) return;
  st->BeforeApply.Add(this, &SkeletonItemControl::BeforeApplyWaterOut);
  st->Event.Add(this, &SkeletonItemControl::OnSkeletonEvent);
  subscribed_ = st;
}

void SkeletonItemControl::Unsubscribe() {
  if (!subscribed_ || subscribed_ != state()) {
    subscribed_ = nullptr;  // the state it belonged to is gone with its handlers
    return;
  }
  subscribed_->BeforeApply.Remove(engine::Delegate<engine::AnimationState*>(this, &SkeletonItemControl::BeforeApplyWaterOut));
  subscribed_->Event.Remove(
      engine::Delegate<engine::TrackEntry*, const engine::SkeletonEvent&>(this, &SkeletonItemControl::OnSkeletonEvent));
  subscribed_ = nullptr;
}

void SkeletonItemControl::Update() {
  // Checked every frame because the state may be created or replaced after Init; without this the
  // new one would play with no pour or fill events reaching the pipe.
  Subscribe();
  if (in_timeLeft_B > 0) in_timeLeft_B = std::max(0.f, in_timeLeft_B - engine::Time::deltaTime());
}

const PipeAnimationConfigs& SkeletonItemControl::Config() const { return BoardAssets::Get().animation; }

const ColorAndMat* SkeletonItemControl::Color(int colorId) const {
  return BoardAssets::Get().colors.GetColorAndMat(colorId);
}

// ------------------------------------------------------------------ plain operations

void SkeletonItemControl::ResetRigState() {
  auto* st = state();
  auto* sk = skeleton();
  if (!st || !sk) return;
  st->ClearTracks();
  sk->SetToSetupPose();
  // Covers the main, water line and wave tracks. The zero-length update that follows refreshes the
  // graphic without moving time on.
  for (int t = 0; t <= 2; ++t) st->SetEmptyAnimation(t, 0);
  graphic->Update(0);
}

// Starts a clip from time 0 at full alpha and without mixing, so callers can set the time and
// scale on the returned entry. When the clip is missing it logs, returns null and leaves the track
// as it was.
engine::TrackEntry* SkeletonItemControl::PlayAnimation(ETrackIndex track, ERigAnimationState rigState, int stage,
                                                       bool loop, float timeScale) {
  const std::string name = RigAnimationName(rigState, stage);
  auto* st = state();
  engine::TrackEntry* entry = nullptr;
  if (st && st->data().FindAnimation(name)) {
    if (st->GetCurrent(TrackOf(track))) st->SetEmptyAnimation(TrackOf(track), 0);
    entry = st->SetAnimation(TrackOf(track), name, loop);
  }
  if (!entry) {
    engine::Debug::LogError(engine::Format("播放动画失败，trackIndex= {0}  stateName= {1}  stage= {2}  isLoop= {3}  tiemScale= {4}",
                                           TrackOf(track), RigStateName(rigState), stage, loop, timeScale));
    return nullptr;
  }
  entry->SetTimeScale(timeScale);
  entry->SetTrackTime(0);
  entry->SetAlpha(1);
  entry->SetMixBlend(engine::MixBlend::Replace);
  entry->SetMixDuration(0);
  return entry;
}

void SkeletonItemControl::OnComplete(engine::TrackEntry* entry, std::function<void()> fn) {
  if (!entry || !fn) return;
  auto once = std::make_shared<std::function<void()>>(std::move(fn));
  entry->Complete.Add([once](engine::TrackEntry*) {
    // The function is emptied before it runs, so later completions of a looping entry, or one
    // raised from inside the callback, do nothing.
    if (!*once) return;
    auto run = std::move(*once);
    *once = nullptr;
    run();
  });
}

engine::Slot* SkeletonItemControl::GetWaterSlot(const std::string& prefix, int stage) const {
  auto* sk = skeleton();
  if (!sk) return nullptr;
  // The numbered slot wins and the bare prefix is the fallback: "WaterObject_" at stage 3 looks
  // for "WaterObject_3", then for "WaterObject_".
  if (auto* slot = sk->FindSlot(prefix + std::to_string(stage))) return slot;
  if (auto* slot = sk->FindSlot(prefix)) return slot;
  engine::Debug::LogError(engine::Format("没有找到 slot  slotName= {0}  stage= {1}", prefix, stage));
  return nullptr;
}

void SkeletonItemControl::SetItemColor(engine::Slot* slot, engine::Color color) {
  if (slot) slot->color = color;
}

void SkeletonItemControl::SetItemDisable(engine::Slot* slot) {
  if (slot) slot->color.a = 0;
}

void SkeletonItemControl::SetWaterFaceColor(int stage, int colorId) {
  // A marked layer takes the manager's hide colour whatever the caller passed, so its real colour
  // does not show.
  if (pipeControl && pipeControl->CheckIsMark(stage)) colorId = pipeControl->manager().GetHideColorId();
  const ColorAndMat* entry = Color(colorId);
  if (!entry || !skeleton()) return;
  for (const auto& [prefix, color] : {std::pair{RigSlotName::WaterLink, entry->waterLinkColor},
                                      std::pair{RigSlotName::WaterFace, entry->WaterFaceColor}}) {
    const std::string name = prefix + std::to_string(stage);
    if (auto* slot = skeleton()->FindSlot(name)) {
      slot->color = color;
    } else {
      engine::Debug::LogError("找不到 槽位 " + name);
    }
  }
}

void SkeletonItemControl::UpdateSprayColor(int colorId) {
  const ColorAndMat* entry = Color(colorId);
  if (!entry || !skeleton()) return;
  // The whole colour is assigned, alpha included, so slots that HideUpWaveSlot had set to 0 take
  // the entry's alpha again.
  for (auto& slot : skeleton()->slots())
    if (StartsWith(slot.name(), RigSlotName::WaterWave)) slot.color = entry->WaterFaceColor;
}

void SkeletonItemControl::HideUpWaveSlot() {
  if (!skeleton()) return;
  // Slots with "end" in their name, such as WaterWave_end, keep their alpha.
  for (auto& slot : skeleton()->slots())
    if (StartsWith(slot.name(), RigSlotName::WaterWave) && slot.name().find("end") == std::string::npos)
      slot.color.a = 0;
}

void SkeletonItemControl::SetPipeNeckState(bool on) {
  if (!skeleton()) return;
  if (auto* slot = skeleton()->FindSlot(RigSlotName::pipeNeck)) slot->color.a = on ? 1.f : 0.f;
}

engine::Slot* SkeletonItemControl::GetWaterLineStartSlot(EDirection dir) const {
  if (!skeleton()) return nullptr;
  return skeleton()->FindSlot(dir == EDirection::left ? RigSlotName::WaterStart_left : RigSlotName::WaterStart_right);
}

void SkeletonItemControl::HideWaterLineStart(EDirection dir) { SetItemDisable(GetWaterLineStartSlot(dir)); }

void SkeletonItemControl::HideAllWaterLineStart() {
  HideWaterLineStart(EDirection::right);
  HideWaterLineStart(EDirection::left);
}

// Uses the colour of the current pour, so PlayWaterOutAnimation has to store it first.
void SkeletonItemControl::SetWaterLineStartColor(EDirection dir) {
  const ColorAndMat* entry = Color(Out_colorIndex);
  if (entry) SetItemColor(GetWaterLineStartSlot(dir), entry->WaterFaceColor);
}

engine::TrackEntry* SkeletonItemControl::UpdateSpecialPipeStandState(int stage) {
  const std::string name = RigStateName(ERigAnimationState::rig_stand);
  if (!state() || !state()->data().FindAnimation(name)) {
    engine::Debug::LogError("找不到 " + name);
    return nullptr;
  }
  auto* entry = PlayAnimation(ETrackIndex::MainState, ERigAnimationState::rig_stand, -1, false, 1);
  if (!entry) return nullptr;
  // The clip serves as a scale of water levels: its time picks the level and the zero time scale
  // freezes it there. Stage 3 is frame 45, which is 1.5 seconds.
  entry->SetTrackTime(Rig::FrameToTime(stage * Rig::FrameNumber_OneAnimation));
  entry->SetTimeScale(0);
  return entry;
}

// False means the jump did not start and onComplete will not be called from here, so the caller
// has to go on by itself.
bool SkeletonItemControl::PlayJumpAnimation(std::function<void()> onComplete) {
  if (!smallAnimalControl) return false;
  engine::TrackEntry* entry = smallAnimalControl->PlayAnimation(ESmallAnimalState::Jump, false, 1);
  if (!entry) return false;
  UI::RigUtil::OnComplete(entry, engine::Delegate<>(std::move(onComplete)));
  return true;
}

// ------------------------------------------------------------------ timing

float SkeletonItemControl::GetPourTime_Config(int n) const {
  const auto& c = Config();
  switch (n) {
    case 1: return c.Time_Pour_1;
    case 2: return c.Time_Pour_2;
    case 3: return c.Time_Pour_3;
    case 4: return c.Time_Pour_4;
    default: return 0.5f;
  }
}

float SkeletonItemControl::GetTimeScale_PourWater(int n) const {
  const float t = GetPourTime_Config(n);
  // Clip time divided by wanted time. With a stage worth 0.5 seconds of clip, two layers
  // configured at 0.4 seconds run at 2 x 0.5 / 0.4 = 2.5.
  return t > 0 ? static_cast<float>(n) * Time_PourOneWater() / t : 1.f;
}

std::string SkeletonItemControl::MoveUpTag() const {
  // The object's address makes the tag differ between pipes, so stopping one pipe's tween leaves
  // the others moving.
  return std::string(Tween_MoveDownID) + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
}

// Speeds up the tilt so that it reaches its pour event as the pipe's move ends. A normal pipe that
// is not full starts pouring later in the clip, half a second for each missing stage: from stage
// 2, with 0.333 of base time and a move of 0.23, the scale is 1.333 / 0.23, about 5.8.
float SkeletonItemControl::GetTimeScale_MoveToTarget() const {
  const float move = pipeControl ? pipeControl->GetMoveToTargetTime() : 0.23f;
  float a = pipeControl ? pipeControl->RigToTime : 0.333f;
  if (pipeControl && pipeControl->model().PipeType == EPipeType::Normal) {
    if (Out_startStage == 1) a += 1.5f;
    else if (Out_startStage == 2) a += 1.0f;
    else if (Out_startStage == 3) a += 0.5f;
  }
  return move > 0 ? a / move : 1.f;
}

void SkeletonItemControl::PlayWaterOutAnimation(int beginStage, int targetStage, int colorIndex, EDirection dir) {
  // A graphic at time scale 0 has been stopped, so the pipe is asked to restart it before a new
  // clip is set.
  if (graphic && graphic->timeScale == 0 && pipeControl) pipeControl->ReStartRig();
  if (beginStage < 0) {
    engine::Debug::LogWarning(engine::Format("无效的动画参数: begin={0}, target={1}", beginStage, targetStage));
    return;
  }
  Out_targetStage = targetStage;
  Out_colorIndex = colorIndex;
  // The number of layers leaving: from stage 4 down to 1 it is 3. The pour speed and the length of
  // the up and down move are both taken from it.
  Out_stageLength = beginStage - targetStage;
  direction = dir;
  Out_startStage = beginStage;
  HideAllWaterLineStart();
  auto* entry = PlayAnimation(ETrackIndex::MainState,
                              dir == EDirection::right ? ERigAnimationState::rig_out_right : ERigAnimationState::rig_out_left,
                              -1, false, 1);
  if (pipeControl) pipeControl->SetPipeNeckState(true);
  if (!entry) return;
  // This speed covers only the tilt up to the pour event, where OnSkeletonEvent_Out changes to the
  // pour speed.
  entry->SetTimeScale(GetTimeScale_MoveToTarget());
  PrepareWaterOutStartBoundary(entry);
}

void SkeletonItemControl::ClearWaterOutStartBoundary() {
  boundaryEntry_ = nullptr;
  boundaryTime_ = 0;
}

// Finds when the event "p" plus the start stage falls and arms the limit that BeforeApplyWaterOut
// enforces. Out_startStage must already be set. If the event is not found, an error is logged and
// nothing is armed.
void SkeletonItemControl::PrepareWaterOutStartBoundary(engine::TrackEntry* entry) {
  ClearWaterOutStartBoundary();
  std::string wanted = "p";  // appended: GCC 12 misreads "p" + std::to_string as an overlapping copy
  wanted += std::to_string(Out_startStage);
  for (const auto& timeline : entry->Animation()->timelines()) {
    if (timeline.type() != engine::TimelineType::Event) continue;
    for (const auto& key : timeline.events()) {
      if (key.name() != wanted) continue;
      boundaryEntry_ = engine::Ref<engine::TrackEntry>(entry);  // reads null once the entry is disposed
      // Key times count from the start of the animation data, so the entry's own start is taken
      // off to compare with its track time.
      boundaryTime_ = key.time - entry->AnimationStart();
      return;
    }
  }
  engine::Debug::LogError("倒出动画 " + entry->Animation()->name() + " 未找到开始出水事件 " + wanted);
}

void SkeletonItemControl::BeforeApplyWaterOut(engine::AnimationState* st) {
  engine::TrackEntry* armed = boundaryEntry_.get();
  if (!armed) return;
  if (st->GetCurrent(0) != armed) {
    ClearWaterOutStartBoundary();
    return;
  }
  if (armed->TrackTime() > boundaryTime_) armed->SetTrackTime(boundaryTime_);
}

void SkeletonItemControl::OnSkeletonEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e) {
  const std::string& name = e.name();
  if (StartsWith(name, "p") || name.find("bianse") != std::string::npos) OnSkeletonEvent_Out(entry, name);
  if (StartsWith(name, "s")) OnSkeletonEvent_In(entry, name);
}

void SkeletonItemControl::OnSkeletonEvent_Out(engine::TrackEntry* entry, const std::string& name) {
  if (!pipeControl) return;
  if (StartsWith(name, "p")) {
    const int k = UI::RigUtil::GetEventStage(name);
    if (k >= 0) {
      // Only stages strictly between the two ends are recoloured: a pour from 4 to 1 touches 3 and
      // 2, while 4 starts the pour and 1 ends it.
      if (Out_targetStage < k && k < Out_startStage) SetWaterFaceColor(k, Out_colorIndex);
      if (k == Out_startStage && graphic && graphic->timeScale > 0) {
        // Released before the time is nudged forward; while still armed, the next BeforeApply
        // would pull the track back to the event.
        if (boundaryEntry_.get() == entry) ClearWaterOutStartBoundary();
        // A tenth of a millisecond past the start pose: the track time is summed
        // frame by frame in floats, and the end event lying exactly whole
        // frames away could otherwise come a frame late.
        entry->SetTrackTime(entry->TrackTime() + 1e-4f);
        entry->SetTimeScale(GetTimeScale_PourWater(Out_stageLength));
        pipeControl->TryPlayWaterLineAniAndUpdateData_A(direction, Out_colorIndex);
        pipeControl->OnPourStart();
        UpDownMovePipe();
      }
      if (k == Out_targetStage) PourWaterEnd(entry);
    }
  }
  if (name.find("bianse") != std::string::npos) {
    const char last = name.back();
    const int k = last >= '0' && last <= '9' ? last - '0' : -1;
    // The stage above the target is the last one to leave, so a digit of 1 with target 1 fades
    // stage 2. A pour down to 0 skips the fade.
    if (k >= 0 && Out_targetStage != 0 && k == Out_targetStage) DisableLastWater(k + 1);
  }
}

void SkeletonItemControl::UpDownMovePipe() {
  if (!pipeControl || pipeControl->model().PipeType == EPipeType::Short) return;
  engine::Transform* t = pipeControl->transform();
  const float y = t->localPosition().y;
  const auto& c = Config();
  // The rise gets what the dip leaves of the pour time, less a hundredth of a second so that it
  // finishes just before the pour: 0.5 in all with a dip of 0.1 leaves 0.39.
  const float upTime = GetPourTime_Config(Out_stageLength) - c.A_Time_MoveDown - 0.01f;
  // Measured from the height before the dip, not from its lowest point.
  const float upY = y + c.A_distance_Up;
  const std::string tag = MoveUpTag();
  std::function<void()> up = [t, upY, upTime, tag] {
    engine::Tweens::LocalMoveAxis(t, engine::Tweens::Axis::Y, upY, upTime)->SetId(tag);
  };
  engine::Tweens::LocalMoveAxis(t, engine::Tweens::Axis::Y, y - c.A_distance_Down, c.A_Time_MoveDown)->OnComplete(up);
}

void SkeletonItemControl::PourWaterEnd(engine::TrackEntry* entry) {
  // Holds the tilt at the target's water level while the return begins. The caller has already
  // checked pipeControl, which is used here without a test.
  entry->SetTimeScale(0);
  engine::TweenManager::Kill(MoveUpTag());
  pipeControl->TryPlayBackAnimation();
  if (pipeControl->CheckIsPlayWaterDisableAni()) {
    pipeControl->PlayWaterLineEndAni();
  } else {
    HideAllWaterLineStart();
  }
  pipeControl->TryUnlockCurtain();
}

// Fades out the object, link and face slots of one stage, then gives the layer below its own
// surface colour, since that layer is now the top one.
void SkeletonItemControl::DisableLastWater(int stage) {
  auto* sk = skeleton();
  if (!sk || !pipeControl) return;
  std::vector<engine::Slot*> slots;
  for (const char* prefix : {RigSlotName::WaterObject, RigSlotName::WaterLink, RigSlotName::WaterFace})
    if (auto* s = sk->FindSlot(prefix + std::to_string(stage))) slots.push_back(s);
  // The tween can outlast this component. The Ref then reads null, and the captured slot pointers
  // are not touched.
  engine::Ref<engine::Component> self(this);
  std::function<void(float)> set = [slots, self](float v) {
    if (!self) return;
    for (auto* s : slots) s->color.a = v;
  };
  engine::TweenManager::Value(1.f, 0.f, pipeControl->pourLastWaterDisTime, set)->SetEase(engine::Ease::Linear);
  const Water* below = pipeControl->model().GetWaterByStage(stage - 1);
  // A marked layer keeps its present look, so the pour does not reveal its colour here.
  if (!below || below->IsMark) return;
  const int colorId = pipeControl->model().GetColorIndex(stage - 1);
  if (colorId >= 0) SetWaterFaceColor(stage - 1, colorId);
}

void SkeletonItemControl::PlayWaterInAnimation(int begin, int target, int colorId) {
  if (graphic && graphic->timeScale == 0 && pipeControl) pipeControl->ReStartRig();
  // The big pipe's animal pours along with some of its fills (daily challenge).
  if (smallAnimalControl) smallAnimalControl->TryPlayPourAnimation(ESmallAnimalState::Pour_Pipe);
  In_startPosition = begin;
  In_targetPosition = target;
  In_colorId = colorId;
  In_TotalAddWaterCount = target - begin;
  UpdateSprayColor(colorId);
  if (target == begin) {
    // Nothing to climb: "rig_in" held still would never reach its event.
    in_timeLeft_B = 0;
    FillArrived(nullptr);
    return;
  }
  // A fill starts where the present water stands: with two layers inside it begins at frame 30,
  // the place of "s2".
  PlayRigIn(begin * Rig::FrameNumber_OneAnimation);
}

void SkeletonItemControl::PlayRigIn(int startFrame) {
  if (!state() || !state()->data().FindAnimation(RigStateName(ERigAnimationState::rig_in))) return;
  auto* entry = PlayAnimation(ETrackIndex::MainState, ERigAnimationState::rig_in, -1, false, 1);
  if (!entry) return;
  entry->SetTrackTime(Rig::FrameToTime(startFrame));
  // A preset speed above 1 is used for one fill and then cleared. That path leaves in_timeLeft_B
  // alone; the normal one sets it to the full pour time, which Update counts down for
  // UpdateRigData_B.
  if (In_Speed_B > 1) {
    entry->SetTimeScale(In_Speed_B);
    In_Speed_B = 0;
  } else {
    in_timeLeft_B = GetPourTime_Config(In_TotalAddWaterCount);
    entry->SetTimeScale(GetTimeScale_PourWater(In_TotalAddWaterCount));
  }
}

// Stretches a running fill when more water has joined it. The target is read again from the model
// and the rest of the clip is spread over the new time. Say 0.1 seconds remain, one added layer is
// configured at 0.4, the target is now 2 and the clip is at frame 12: the time becomes 0.4 + 0.2 =
// 0.6, the 18 frames left are 0.6 seconds of clip, and the scale is 1.
void SkeletonItemControl::UpdateRigData_B(EDirection /*dir*/) {
  if (!pipeControl) return;
  const int old = In_TotalAddWaterCount;
  In_targetPosition = pipeControl->model().WaterCount();
  In_TotalAddWaterCount = In_targetPosition - In_startPosition;
  const int added = In_TotalAddWaterCount - old;
  const float need = std::max(GetPourTime_Config(added), in_timeLeft_B) + 0.2f;
  in_timeLeft_B = need;
  auto* entry = state() ? state()->GetCurrent(0) : nullptr;
  if (!entry) return;
  const int frame = static_cast<int>(std::floor(entry->TrackTime() * Rig::FrameNumber_OneSecond));
  const float remaining = static_cast<float>(In_targetPosition * Rig::FrameNumber_OneAnimation - frame) /
                          Rig::FrameNumber_OneSecond;
  // A clip already past the target would give a negative scale; the clamp holds it still instead.
  entry->SetTimeScale(std::max(0.f, remaining) / need);
}

void SkeletonItemControl::OnSkeletonEvent_In(engine::TrackEntry* entry, const std::string& name) {
  if (!pipeControl) return;
  const int k = UI::RigUtil::GetEventStage(name);
  if (k < 0) return;
  // During a full refill the layers can differ in colour, so on reaching stage k the spray takes
  // the colour of layer k + 1, the next to rise. Past the top there may be no such colour, and the
  // spray keeps its last one.
  if (k > 0 && pipeControl->model().status == PipeStatusEnum::WaterFillingFull) {
    const int id = pipeControl->model().GetWaterColorIdByState(k + 1);
    if (id > 0) UpdateSprayColor(id);
  }
  // Compared with the current target, which UpdateRigData_B may have raised since the clip began;
  // the event of the old target then passes without ending the fill.
  if (k == In_targetPosition) FillArrived(entry);
}

// Ends a fill. The entry is null when there was nothing to climb, as no clip was started then.
void SkeletonItemControl::FillArrived(engine::TrackEntry* entry) {
  in_timeLeft_B = 0;
  if (entry) entry->SetTimeScale(0);
  PipeControl& pipe = *pipeControl;
  const auto status = pipe.model().status;
  // The two refill states settle into the standing pose, with the wave handed over as a callback,
  // and then end the refill's rise. Other fills report to the pipe through OnPipeWaterRisingEnd.
  if (status == PipeStatusEnum::WaterFillingFull || status == PipeStatusEnum::BackWaterUping) {
    if (status == PipeStatusEnum::BackWaterUping) pipe.PipeCanceled(false);
    PipeControl* p = &pipe;
    pipe.ResetPipeStandState(In_targetPosition, [p] { p->PlayWaveAnimation(UI::ETrackIndex::MainState, nullptr); });
    pipe.EndRefillRise();
    return;
  }
  pipe.OnPipeWaterRisingEnd();
}

}  // namespace ScriptsCode::Pipe
