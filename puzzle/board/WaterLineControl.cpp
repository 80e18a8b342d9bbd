/*
 * Runs the pooled columns of falling water for a receiving pipe. A start claims the first inactive
 * item, colours and mirrors it, plays the falling animation and schedules an arrival; the arrival
 * updates the receiver and switches the column to its steady loop. An end plays the closing
 * animation and hides the item. An item is free exactly when its game object is inactive, so
 * hiding it returns it to the pool. Delayed callbacks can outlive the run that made them, so
 * arrivals are matched by serial and ends by a unique id.
 */
#include "puzzle/board/WaterLineControl.h"

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "puzzle/board/BoardAssets.h"
#include "puzzle/board/PipeControl.h"
#include "puzzle/board/SkeletonItemControl.h"

namespace ScriptsCode::UI {

using Pipe::PipeControl;
using Pipe::PipeStatusEnum;

namespace {
const char* StateName(EWaterLineState s) {
  switch (s) {
    case EWaterLineState::None: return "None";
    case EWaterLineState::Starting: return "Starting";
    case EWaterLineState::Keeping: return "Keeping";
    case EWaterLineState::Ending: return "Ending";
    case EWaterLineState::TwoLine: return "TwoLine";
  }
  return "?";
}
}  // namespace

// ------------------------------------------------------------------ item

bool WaterLineItem::IsFree() const { return !gameObject()->activeSelf(); }

// Resets look and state but does not free the item: callers hide the game object themselves. The
// mirroring goes back to 1 here, so a start has to set it after this call.
void WaterLineItem::Clean() {
  isStartPouring = false;
  state = EWaterLineState::None;
  if (!graphic || !graphic->skeleton()) return;
  graphic->skeleton()->scaleX = 1;
  graphic->state()->ClearTracks();
  graphic->skeleton()->SetToSetupPose();
  graphic->Update(0);
}

void WaterLineItem::SetWaterLineColor(int colorIndex) {
  const auto* entry = Pipe::BoardAssets::Get().colors.GetColorAndMat(colorIndex);
  if (!entry) {
    engine::Debug::LogError(engine::Format("获取颜色失败 colorIndex== {0} ", colorIndex));
    return;
  }
  if (!graphic || !graphic->skeleton()) return;
  for (auto& slot : graphic->skeleton()->slots())
    if (slot.name().rfind(RigSlotName::WaterLine_, 0) == 0) slot.color = entry->WaterFaceColor;
}

// Carries scaleX across the pose reset so the column keeps its direction, and applies the colour
// again afterwards because the setup pose brings its own slot colours. The state changes before
// the animation is looked up, so a null result for a missing animation still leaves the new state
// set. The enum's numbers form the animation names and must match the skeleton data.
engine::TrackEntry* WaterLineItem::Play(EWaterLineState lineState, bool loop) {
  if (!graphic || !graphic->state()) return nullptr;
  const float mirror = graphic->skeleton()->scaleX;
  graphic->state()->ClearTracks();
  graphic->skeleton()->SetToSetupPose();
  graphic->skeleton()->scaleX = mirror;
  SetWaterLineColor(waterColor);
  state = lineState;
  const std::string name = RigName + std::to_string(static_cast<int>(lineState));
  if (!graphic->state()->data().FindAnimation(name)) return nullptr;
  return graphic->state()->SetAnimation(0, name, loop);
}

void WaterLineItem::StartPlayWaterUpAnimation(PipeControl& b, int startCount, EDirection dir, int startSerial) {
  // An item ended and restarted during the fall has a newer serial: the arrival of start 4 on an
  // item now at 5 still feeds its own receiver but leaves the column alone.
  const bool mine = startSerial == serial && !IsFree();
  if (mine) isStartPouring = true;
  // WaterCount() is evaluated before the call, so ReachWater gets the count from before the
  // pending layers are moved in.
  WaterLineControl::ReachWater(b, startCount, b.model().WaterCount(), dir);
  const int pourers = static_cast<int>(b.model().allPouringPipes.size());
  if (pourers == 0) {
    engine::Debug::LogWarning(engine::Format("卡顿 倒水逻辑执行顺序不正确  allPouringPipes.Count= {0}  ", pourers));
    return;
  }
  if (!mine || state == EWaterLineState::Ending) {
    engine::Debug::LogWarning(engine::Format("卡顿 倒水逻辑执行顺序不正确，allPouringPipes.Count= {0}  state= {1}", pourers,
                                             StateName(mine ? state : EWaterLineState::Ending)));
    return;
  }
  Play(EWaterLineState::Keeping, true);
  waterLineControl->state = EWaterLineState::Keeping;
  b.BeginRise();
}

// ------------------------------------------------------------------ control

void WaterLineControl::Awake() {
  for (const auto& item : waterLines) item->gameObject()->SetActive(false);
}

int WaterLineControl::ActiveCount() const {
  int n = 0;
  for (const auto& item : waterLines) n += item->IsFree() ? 0 : 1;
  return n;
}

void WaterLineControl::ResetAll() {
  for (const auto& item : waterLines) {
    item->Clean();
    item->gameObject()->SetActive(false);
  }
  state = EWaterLineState::None;
  // End callbacks still pending find their id gone and leave the items alone, even when an item is
  // already in use again.
  waterLineHiddenFlags.clear();
}

void WaterLineControl::ReachWater(PipeControl& b, int startCount, int countNow, EDirection direction) {
  // The pending layers go in first; the status that picks the fill is read only afterwards.
  b.UpdateReadyDate_B();
  switch (b.model().status) {
    case PipeStatusEnum::WaterUping: b.UpdateData_Receive_B(direction); break;
    case PipeStatusEnum::Preparing: b.PlayWaterInAnimation(startCount); break;
    default: b.RePlayRigIn(countNow); break;
  }
}

void WaterLineControl::PlayWaterLineStartAnimation(PipeControl* a, PipeControl* b, int startCount,
                                                   EDirection direction, int waterColor) {
  WaterLineItem* item = nullptr;
  for (const auto& candidate : waterLines)
    if (candidate->IsFree()) {
      item = candidate.get();
      break;
    }
  if (!item) {
    engine::Debug::LogError("没有找到 闲置的水柱。。。。。。。。。。");
    // No column to wait for: the receiver fills as if one had arrived, so it
    // is never left waiting (and busy) for an arrival that cannot come.
    if (b) {
      ReachWater(*b, startCount, b->model().WaterCount(), direction);
      b->BeginRise();
    }
    return;
  }
  item->PipeControl_A = a;
  item->PipeControl_B = b;
  item->PipeBStartWaterCount = startCount;
  item->direction = direction;
  item->waterColor = waterColor;
  item->waterLineControl = this;
  item->Clean();
  item->SetWaterLineColor(waterColor);
  item->gameObject()->SetActive(true);
  if (item->graphic && item->graphic->skeleton()) item->graphic->skeleton()->scaleX = direction == EDirection::right ? -1.f : 1.f;
  auto* entry = item->Play(EWaterLineState::Starting, false);
  // Only the animation runs faster for a Special receiver; the arrival delay stays the same.
  if (entry) entry->SetTimeScale(b && b->model().PipeType == Pipe::EPipeType::Special ? 6.f : 1.6f);
  const int startSerial = ++item->serial;
  engine::Ref<engine::Component> ref(item);
  engine::Ref<engine::Component> receiver(b);
  // The raw pointers are used only while both refs still hold, so a destroyed item or receiver, or
  // a null b, turns the arrival into nothing.
  std::function<void()> arrive = [ref, item, receiver, b, startCount, direction, startSerial] {
    if (ref && receiver) item->StartPlayWaterUpAnimation(*b, startCount, direction, startSerial);
  };
  engine::TweenManager::DelayedCall(WaterLineItem::ArrivalDelay, arrive, true);
  // TwoLine outlasts a further start; any other state becomes Starting.
  if (state != EWaterLineState::TwoLine) state = EWaterLineState::Starting;
  pipeControl_B = b;
}

void WaterLineControl::PlayEndAnimation() {
  state = EWaterLineState::Ending;
  for (const auto& item : waterLines)
    if (!item->IsFree()) {
      SafePlayEndAnimation(item.get());
      return;
    }
  engine::Debug::LogError("waterLineItem = null");
}

void WaterLineControl::SafePlayEndAnimation(WaterLineItem* item) {
  // A counter, not the clock: two ends in one frame must not share a name.
  const std::string id = item->gameObject()->name() + "_" + std::to_string(++endCounter_);
  waterLineHiddenFlags[id] = true;
  auto* entry = item->Play(EWaterLineState::Ending, false);
  if (!entry) {
    engine::Debug::LogWarning("[WaterLineControl] " + item->gameObject()->name() + ": the end animation has no entry; hidden at once");
    SafeHide(item, id, 1);
    return;
  }
  entry->SetTimeScale(1.2f);
  engine::Ref<engine::Component> self(this);
  Pipe::SkeletonItemControl::OnComplete(entry, [self, this, item, id] {
    if (self) SafeHide(item, id, 0);
  });
  // The time scale shortens playback: a 0.6 s animation lasts 0.5 s, so the fallback fires at 0.7
  // s.
  const float fallback = entry->Animation()->duration() / 1.2f + WaterLineEnd_SafetyBuffer;
  std::function<void()> late = [self, this, item, id] {
    if (self) SafeHide(item, id, 2);
  };
  engine::TweenManager::DelayedCall(fallback, late)->SetId(id);
}

// Completion (0), a missing entry (1) and the timer (2) all end here, and the first to arrive
// takes the flag; a later one with the same id finds nothing and returns. This keeps a late
// callback from hiding an item that has since started another run.
void WaterLineControl::SafeHide(WaterLineItem* item, const std::string& id, int kind) {
  engine::TweenManager::Kill(id);
  auto it = waterLineHiddenFlags.find(id);
  if (it == waterLineHiddenFlags.end()) return;
  waterLineHiddenFlags.erase(it);
  if (!item->IsFree()) {
    item->Clean();
    item->gameObject()->SetActive(false);
  }
  UpdateStateAfterHide();
  if (kind == 2)
    engine::Debug::LogWarning("[WaterLineControl] " + item->gameObject()->name() +
                              ": the end animation reported no completion; the timed fallback hid the column");
  if (kind == 1)
    engine::Debug::LogWarning("[WaterLineControl] " + item->gameObject()->name() +
                              ": the end animation had no entry; the column was hidden at once");
}

void WaterLineControl::UpdateStateAfterHide() {
  if (ActiveCount() == 0) state = EWaterLineState::None;
}

}  // namespace ScriptsCode::UI
