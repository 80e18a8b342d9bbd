// One pour as rule steps, completion and the unlock cascade, and the
// blockers that wait for their animations (curtain keys, scrolls, short pipes).
#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "puzzle/level/RecordText.h"
#include "puzzle/model/BoardModel.h"

namespace ScriptsCode::Pipe {

namespace tx = Data::text;

// ---------------------------------------------------------------- the pour

bool BoardModel::StartPouring() {
  if (!SelectedPipe) {
    engine::Debug::LogWarning("没有选中的管道，无法开始倒水");
    return false;
  }
  // GetPourCount reads SelectedPipe and TargetPipe, so the count is already cut to the target's
  // room: three movable layers and room for two give 2.
  const int count = GetPourCount();
  if (count <= 0) {  // never start a pour that moves nothing
    engine::Debug::LogWarning(tx::Format("[BoardModel] {0}: pour of 0 layers refused", SelectedPipe->Name()));
    SelectedPipe = nullptr;
    TargetPipe = nullptr;
    return false;
  }
  PourWater(*SelectedPipe, count);
  return true;
}

// Overwrites an earlier selection without touching that pipe's status, so a caller that switches
// pipes has to deselect the old one itself.
void BoardModel::Select(PipeModel& pipe) {
  pipe.status = PipeStatusEnum::Selected;
  SelectedPipe = &pipe;
}

// The status goes back to Normal even when another pipe is selected; the result tells which case
// it was. TargetPipe is left as it is.
bool BoardModel::Deselect(PipeModel& pipe) {
  const bool wasSelected = SelectedPipe == &pipe;
  if (wasSelected) SelectedPipe = nullptr;
  pipe.status = PipeStatusEnum::Normal;
  return wasSelected;
}

// Unlike Deselect, this leaves the pipe's status alone. It clears the target just when the pipe
// was aimed at itself.
bool BoardModel::DropSelection(PipeModel& pipe) {
  if (SelectedPipe != &pipe) return false;
  SelectedPipe = nullptr;
  if (TargetPipe == &pipe) TargetPipe = nullptr;
  return true;
}

// TargetPipe stays set even when the answer is false, so a refusal here does not undo the aim.
// StartPour is the variant that clears both pointers.
bool BoardModel::AimAt(PipeModel& target) {
  TargetPipe = &target;
  return CheckCanPour(SelectedPipe, &target);
}

// The status test keeps a late animation end from resetting a pipe that has moved on to another
// state.
void BoardModel::EndBackRise(PipeModel& pipe) {
  if (pipe.status == PipeStatusEnum::BackWaterUping) pipe.status = PipeStatusEnum::Normal;
}

bool BoardModel::StartPour(PipeModel& from, PipeModel& to) {
  // Both pointers are set before the check because StartPouring and GetPourCount take their pipes
  // from these members, not from arguments.
  SelectedPipe = &from;
  TargetPipe = &to;
  if (!CheckCanPour(&from, &to)) {
    SelectedPipe = nullptr;
    TargetPipe = nullptr;
    return false;
  }
  return StartPouring();
}

// Books the move without moving any layer: it links the two pipes, reserves the room and marks
// them busy. UpdateDateAndRefresh_A transfers the layers later.
void BoardModel::PourWater(PipeModel& pourer, int count) {
  if (!TargetPipe) {
    engine::Debug::LogError(tx::Format("[BoardModel] {0}: pour without a target", pourer.Name()));
    return;
  }
  // The reference is taken now because TargetPipe is cleared a few lines below.
  PipeModel& receiver = *TargetPipe;
  pourer.pourCount = count;
  pourer.target = &receiver;
  host().PushMove(pourer.ID, receiver.ID, count, false);
  // The selection is free for the next tap from here on; the later steps find the receiver through
  // pourer.target.
  SelectedPipe = nullptr;
  TargetPipe = nullptr;
  pourer.status = PipeStatusEnum::Preparing;
  // A receiver that is already rising from another pour keeps its status.
  if (receiver.status == PipeStatusEnum::Normal) receiver.status = PipeStatusEnum::Preparing;
  // Being listed reserves the room: GetTargetPipeLeftWaterCount subtracts pourCount for a listed
  // pourer whose layers have not landed. With volume 4, total 1 and a pour of 2, the next pour
  // sees room 1.
  receiver.allPouringPipes.push_back(&pourer);
  // TryCheckIsLost returns early while this list has entries, so the board is not judged in the
  // middle of a pour.
  AddPouringPipes(pourer);
  // Equal x positions fall to the left side.
  pourer.direction_PourWater =
      receiver.localPosition.x > pourer.localPosition.x ? EDirection::right : EDirection::left;
  // A new move re-arms the loss report, so a board that dies again after it is reported again.
  lostReported_ = false;
}

void BoardModel::OnPourStart(PipeModel& pourer) {
  pourer.status = PipeStatusEnum::Pouring;
  ++pourTimes_CurLevel;
}

void BoardModel::UpdateDateAndRefresh_A(PipeModel& pourer) {
  // Several steps may ask for the transfer; the Updated state makes it happen once per pour.
  if (pourer.pouringPipeData_A.pipeDataState == EPipeDataState::Updated) return;
  if (PipeModel* receiver = pourer.target) {
    // Index 0 is the top layer, so the layers go over from the top down. The receiver's WaterCount
    // is read again for each one, which gives a receiver holding one layer the stage 2 for the
    // first arrival.
    for (int i = 0; i < pourer.pourCount && i < pourer.WaterCount(); ++i)
      receiver->AddContainData(Water(pourer.Container[i].colorId, receiver->WaterCount() + 1, 1), true);
    if (pourer.pourCount > pourer.WaterCount())
      engine::Debug::LogError(tx::Format("清除所有倒水水槽 , 越界 {0}   {1} name= {2} ", pourer.pourCount,
                                         pourer.WaterCount(), pourer.Name()));
    // Clipped like the loop above, so as many layers leave as were copied: a pourCount of 3 with
    // two layers held moves and erases two.
    const int removed = std::min(pourer.pourCount, pourer.WaterCount());
    pourer.Container.erase(pourer.Container.begin(), pourer.Container.begin() + removed);
  }
  // Updated also ends the reservation: the layers now count in the receiver's own total and must
  // not be subtracted from its room again.
  pourer.pouringPipeData_A.pipeDataState = EPipeDataState::Updated;
}

void BoardModel::MarkPourReady(PipeModel& pourer) {
  // An Updated record must not fall back to Ready, or UpdateReadyDate_B would transfer layers a
  // second time.
  if (pourer.pouringPipeData_A.pipeDataState != EPipeDataState::Updated)
    pourer.pouringPipeData_A.pipeDataState = EPipeDataState::Ready;
}

void BoardModel::UpdateReadyDate_B(PipeModel& receiver) {
  // The loop walks a copy, so it does not depend on the receiver's own list staying unchanged
  // while layers land.
  const auto pourers = receiver.allPouringPipes;
  for (auto* p : pourers)
    if (p->pouringPipeData_A.pipeDataState == EPipeDataState::Ready) UpdateDateAndRefresh_A(*p);
}

void BoardModel::OnReceiveStart(PipeModel& receiver) {
  BeginRise(receiver);
  // The receiver holds the lose check too, until OnPipeWaterRisingEnd takes it off. A second pour
  // into the same pipe adds no second entry.
  AddPouringPipes(receiver);
}

void BoardModel::BeginRise(PipeModel& receiver) {
  if (receiver.status != PipeStatusEnum::Completed) receiver.status = PipeStatusEnum::WaterUping;
}

void BoardModel::EndRefillRise(PipeModel& pipe) {
  if (pipe.status != PipeStatusEnum::WaterFillingFull) return;
  // A short pipe that still has no water stays in the refill state; FinishShortPipeRefill returns
  // it to Normal.
  if (!pipe.IsShortPipe() || pipe.IsHaveWater_ShortPipe()) pipe.status = PipeStatusEnum::Normal;
}

void BoardModel::TryPlayBackAnimation(PipeModel& pourer) {
  PipeModel* receiver = pourer.target;
  // A move still waiting for its column (a long frame, a fast clock) lands
  // now: the record is cleared below and the layers would never move.
  if (receiver && pourer.pouringPipeData_A.pipeDataState != EPipeDataState::Updated) {
    engine::Debug::LogWarning(tx::Format("[BoardModel] {0}: pour ended before its layers moved", pourer.Name()));
    UpdateDateAndRefresh_A(pourer);
  }
  pourer.status = PipeStatusEnum::Returning;

  bool undoUsable = true;
  // This test needs the layers in place, which is why it follows the forced transfer above. A pour
  // that fills the receiver, or goes into the special pipe, cannot be undone.
  if (receiver && (pourer.CheckCurPipeIsFull(receiver) || receiver->IsSpecialPipe())) undoUsable = false;
  // A short pipe with colours still in store refills after the pour, so undo is shut off for it as
  // well.
  if (pourer.IsShortPipe() && pourer.shortPipeData && !pourer.shortPipeData->IsEmpty()) undoUsable = false;
  SetBackPropIsAbleUse(undoUsable);

  pourer.pouringPipeData_A.CleanData();
  if (receiver) {
    // The pourer leaves the list together with its record; left listed in a state other than
    // Updated, it would reserve room for layers that have already landed.
    auto& list = receiver->allPouringPipes;
    list.erase(std::remove(list.begin(), list.end(), &pourer), list.end());
  }
  RemoveReceivePipes(pourer);

  // Each key that will fly holds the lose check until its curtain has opened.
  // Keys fly only in normal levels, so elsewhere nothing is held.
  if (host().gameMode() == GameMode::Normal) {
    for (const auto& key : pourer.curtainKeyControls) {
      if (!pourer.IsUnlockGoods_CurLayer(key.waterLayer)) continue;
      auto& released = pourer.releasedCurtainKeyIds;
      // An id already on the list is skipped, so that each recorded key has one hold and
      // FlyReleasedCurtainKeys gives one back per id.
      if (std::find(released.begin(), released.end(), key.keyId) != released.end()) continue;
      released.push_back(key.keyId);
      SetWaitCheckLostStates(EWaitCheckLostState::unlockCutainAinimation);
    }
  }
  // Taken here, before the refill starts, and given back at the end of FinishShortPipeRefill.
  if (pourer.IsShortPipe()) SetWaitCheckLostStates(EWaitCheckLostState::ShortPipe);

  pourer.UpdateMarkDatas();
  pourer.TryUnlockCurtain();
}

bool BoardModel::OnPipeWaterRisingEnd(PipeModel& receiver) {
  bool completed = false;
  // A pipe completed earlier is not completed again, so its unlock cascade runs once.
  if (receiver.status != PipeStatusEnum::Completed && receiver.CheckCurPipeIsFull(&receiver)) {
    OnPipeFull(receiver, false);
    completed = true;
  } else if (receiver.status != PipeStatusEnum::Completed) {
    // An unfilled receiver waits in this state until SetNormalState releases it.
    receiver.status = PipeStatusEnum::PlayingWaveEnd;
  }
  // Must come before the lose check, which does nothing while any pipe is listed. If other pours
  // are running, the last of them brings the check.
  RemoveReceivePipes(receiver);
  TryCheckIsLost();
  return completed;
}

void BoardModel::SetNormalState(PipeModel& receiver) {
  // With another pourer still attached the receiver keeps its state; the call after the last pour
  // frees it.
  if (receiver.allPouringPipes.empty() && receiver.status != PipeStatusEnum::Completed)
    receiver.status = PipeStatusEnum::Normal;
}

void BoardModel::OnPlayBackRigAniEnd(PipeModel& pourer) {
  pourer.status = PipeStatusEnum::Normal;
  pourer.UpdateTempMarkDatas();
  pourer.target = nullptr;
  if (!pourer.IsShortPipe()) return;

  // The short pipe refills from its base.
  pourer.status = PipeStatusEnum::WaterFillingFull;
  // Zero stands for "no layer entered" and is read that way by FinishShortPipeRefill.
  int colorId = 0;
  if (pourer.shortPipeData && !pourer.shortPipeData->IsEmpty() && !pourer.HasWater()) {
    colorId = pourer.shortPipeData->GetColorId();
    pourer.AddContainData(Water(colorId, pourer.WaterCount() + 1, 1), true);
  }
  // The callback holds the pipe by reference, so the pipe must outlive the refill animation.
  auto done = MakeDone([this, &pourer, colorId] { FinishShortPipeRefill(pourer, colorId); });
  if (view_) {
    view_->PlayShortPipeRefill(pourer, colorId, done);
  } else {
    done();
  }
}

void BoardModel::FinishShortPipeRefill(PipeModel& pipe, int colorId) {
  // The count drops just when a layer came in. With a count of 2 it becomes 1 and the view shows
  // the new number; with a count of 1 it becomes 0 and the base breaks below.
  if (colorId != 0) --pipe.shortPipeBaseCount;
  // The base breaks when its count runs out, and also when nothing is left
  // to enter: a base that never breaks would keep the pipe busy for good.
  if (!pipe.shortPipeBaseBroken && (pipe.shortPipeBaseCount <= 0 || colorId == 0)) {
    pipe.shortPipeBaseBroken = true;
    // Zero means not worked out yet; the scaled height is then kept for later use.
    if (pipe.shortPipeBaseHeightCache == 0) pipe.shortPipeBaseHeightCache = templates.shortPipeBaseHeight * pipe.scale;
    pipe.localPosition.y -= pipe.shortPipeBaseHeightCache;
    // The origin moves along with the pipe, so a later return to the origin ends at the lowered
    // place.
    pipe.position_Origion = pipe.localPosition;
    if (view_) view_->OnShortPipeBaseBreak(pipe);
  } else if (colorId != 0 && !pipe.shortPipeBaseBroken && view_) {
    view_->OnShortPipeBaseCountChanged(pipe);
  }
  if (pipe.status == PipeStatusEnum::WaterFillingFull) pipe.status = PipeStatusEnum::Normal;
  // Last, so that the lose check sees the final base, position and status.
  DelayCheckLost(EWaitCheckLostState::ShortPipe);
}

void BoardModel::OnBackMovePositionAniEnd(PipeModel& pourer) {
  // A coin level collects its coins and nothing more.
  if (host().gameMode() == GameMode::SpecialLevel_Gold) {
    TryGainGold(pourer);
    return;
  }
  // No curtain keys are held in the other modes, so leaving here strands no hold.
  if (host().gameMode() != GameMode::Normal) return;
  FlyReleasedCurtainKeys(pourer);
  TryUnlockMagicPotionKey(pourer, false);
}

void BoardModel::FlyReleasedCurtainKeys(PipeModel& pipe) {
  // Taking the list out first means a repeated call finds nothing to fly. The clear is needed
  // because a moved-from container has no guaranteed content.
  const auto released = std::move(pipe.releasedCurtainKeyIds);
  pipe.releasedCurtainKeyIds.clear();
  for (int keyId : released) {
    auto& keys = pipe.curtainKeyControls;
    auto it = std::find_if(keys.begin(), keys.end(), [keyId](const auto& k) { return k.keyId == keyId; });
    if (it == keys.end()) {
      // The key is gone, but its hold was taken in TryPlayBackAnimation and would block the lose
      // check for good.
      DelayCheckLost(EWaitCheckLostState::unlockCutainAinimation);
      continue;
    }
    // Copied before the erase, which invalidates the iterator; the log and the view still need the
    // data.
    const PipeCurtainKeyData key = *it;
    keys.erase(it);
    // The order matters: the pipes are reached through the curtain item, so they are freed before
    // it is removed, and the lose check comes last to see them open.
    auto opened = MakeDone([this, keyId] {
      UpdatePipeCurtainTypeByKeyId(keyId);
      RemovePipeCurtainItemByKeyId(keyId);
      DelayCheckLost(EWaitCheckLostState::unlockCutainAinimation);
    });
    if (!GetPipeCurtainItemByKeyId(keyId)) {
      engine::Debug::LogError("没有找到对应的 帘子， 钥匙数据=  " + key.DataString() + " ");
      opened();  // nothing to open, but the hold goes
      continue;
    }
    if (view_) {
      view_->PlayCurtainKeyFlight(pipe, key, opened);
    } else {
      opened();
    }
  }
}

// Runs the animated pour's steps back to back in the order the view would trigger them. Nothing is
// changed by the later steps when StartPour refuses.
bool BoardModel::PourInstant(PipeModel& from, PipeModel& to) {
  if (!StartPour(from, to)) return false;
  OnPourStart(from);
  UpdateDateAndRefresh_A(from);
  OnReceiveStart(to);
  TryPlayBackAnimation(from);
  OnPipeWaterRisingEnd(to);
  if (to.status == PipeStatusEnum::PlayingWaveEnd) SetNormalState(to);
  OnPlayBackRigAniEnd(from);
  OnBackMovePositionAniEnd(from);
  return true;
}

// ---------------------------------------------------------------- completion

bool BoardModel::OnPipeFull(PipeModel& pipe, bool /*isHideMask*/) {
  // A completed pipe shows every layer: its potion keys go, poured or not.
  TryUnlockMagicPotionKey(pipe, true);
  // Set before the cascade and the win test, since CheckNormalLevelWin counts a filled pipe as
  // unfinished until it has this status.
  pipe.status = PipeStatusEnum::Completed;
  host().UpdateTeach();
  host().CleanMoveStack();
  const int color = pipe.TopWaterColorId();
  UnlockPackage(pipe.ID);
  pipe.TryUnLockBasePipe();
  TryUnLockCloth(CompletePipeData{pipe.ID, color, false});
  TryUnlockLinkPipes(pipe);
  if (TryUnLockPipeScroll()) SetWaitCheckLostStates(EWaitCheckLostState::ScrollUnlockAnimation);
  TryUnlockPipeLabel(color, pipe.ID);
  const bool won = CheckIsLevelWin(pipe);
  // After the win test, as the quests expect: the winning pipe counts too.
  if (pipe.status == PipeStatusEnum::Completed) host().OnPipeCompletedFull(color);
  return won;
}

void BoardModel::UnlockPackage(int pipeId) {
  const PipeModel* completed = GetPipeById(pipeId);
  if (!completed) return;
  for (auto& p : Pipes) {
    if (p.get() == completed || p->PackageType <= 0 || p->PipeRow != completed->PipeRow) continue;
    // Direct neighbours in the same row open: completing index 2 reaches indexes 1 and 3.
    if (std::abs(p->PipeIndex_Row - completed->PipeIndex_Row) == 1) p->UnlockPackage();
  }
}

void BoardModel::TryUnLockCloth(const CompletePipeData& data) {
  for (auto& p : Pipes) p->UpdateCloth(data);
}

void BoardModel::TryUnlockLinkPipes(PipeModel& pipe) {
  if (!pipeLinkControl) return;
  std::shared_ptr<UI::PipeLinkItemData> last;
  // A copy of the list, so the walk does not depend on the control's list while the view is being
  // told.
  const auto items = pipeLinkControl->pipeLinkItemDatas;
  for (const auto& item : items) {
    if (!item->Contains(pipe.ID)) continue;
    for (auto* p : item->linkPipeControls) p->LinkType = 0;
    if (view_) view_->OnLinkUnlock(*item);
    last = item;
  }
  if (last) CleanPipeLinkData(last.get());
}

void BoardModel::CleanPipeLinkData(const UI::PipeLinkItemData* item) {
  if (!pipeLinkControl) return;
  auto& list = pipeLinkControl->pipeLinkItemDatas;
  list.erase(std::remove_if(list.begin(), list.end(), [item](const auto& p) { return p.get() == item; }), list.end());
}

// Works in three passes: note what each scroll covers, advance them all, then play the steps. The
// result tells whether any scroll had something to give.
bool BoardModel::TryUnLockPipeScroll() {
  if (!pipeScrollControl) return false;
  struct Step {
    std::shared_ptr<PipeScrollItemData> item;
    int coveredBefore;
    PipeModel* released;
    bool isFirst;
  };
  std::vector<Step> steps;
  for (const auto& item : pipeScrollControl->PipeScrollItemDatas) {
    if (item->scrollPipeControls.empty()) continue;
    // The first scroll that plays in the pass releases the pass's hold, even
    // when the first listed one has nothing left to give.
    steps.push_back({item, static_cast<int>(item->scrollPipeControls.size()), item->scrollPipeControls.back(),
                     steps.empty()});
  }
  UpdatePipeScrollData();
  for (auto& step : steps) {
    // The callback shares ownership of the item, so it stays valid after leaving the control's
    // list. An emptied scroll is removed when its own step has ended.
    auto done = MakeDone([this, item = step.item, isFirst = step.isFirst] {
      if (isFirst) DelayCheckLost(EWaitCheckLostState::ScrollUnlockAnimation);
      if (item->scrollPipeControls.empty()) RemovePipeScrollItem(item.get());
    });
    if (view_) {
      view_->PlayScrollStep(*step.item, step.coveredBefore, *step.released, step.isFirst, done);
    } else {
      done();
    }
  }
  return !steps.empty();
}

void BoardModel::UpdatePipeScrollData() {
  if (!pipeScrollControl) return;
  for (auto& item : pipeScrollControl->PipeScrollItemDatas) item->UpdateData();
}

void BoardModel::RemovePipeScrollItem(const PipeScrollItemData* item) {
  if (!pipeScrollControl) return;
  auto& list = pipeScrollControl->PipeScrollItemDatas;
  list.erase(std::remove_if(list.begin(), list.end(), [item](const auto& p) { return p.get() == item; }), list.end());
}

bool BoardModel::IsHavePipeScroll() const {
  if (!pipeScrollControl) return false;
  // A listed scroll with no pipes left does not count; it may just be waiting for its animation to
  // end.
  for (const auto& item : pipeScrollControl->PipeScrollItemDatas)
    if (!item->scrollPipeControls.empty()) return true;
  return false;
}

void BoardModel::TryUnlockPipeLabel(int colorId, int pipeID) {
  if (!commomLevelData || !Data::NewLevelData::HasText(commomLevelData->labelData)) return;
  for (auto& p : Pipes) p->TryUnlockLabel(colorId, pipeID);
}

// The pointer is owned by the control's list and is good until that item is removed. Null means no
// curtain has this key.
UI::PipeCurtainItemData* BoardModel::GetPipeCurtainItemByKeyId(int keyId) const {
  if (!pipeCurtainControl) return nullptr;
  for (const auto& item : pipeCurtainControl->pipeCurtianItemDatas)
    if (item->keyId == keyId) return item.get();
  return nullptr;
}

void BoardModel::UpdatePipeCurtainTypeByKeyId(int keyId) {
  if (auto* item = GetPipeCurtainItemByKeyId(keyId))
    for (auto* p : item->curtainPipeControls) p->curtainType = 0;
}

void BoardModel::RemovePipeCurtainItemByKeyId(int keyId) {
  if (!pipeCurtainControl) return;
  auto& items = pipeCurtainControl->pipeCurtianItemDatas;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if ((*it)->keyId == keyId) {
      // A reverse iterator's base lies one element further on, hence the step before base(). For
      // ids 5, 7, 5 and key 5 the last entry goes and the first stays.
      items.erase(std::next(it).base());
      break;
    }
  }
  // The key records are a list of their own, so the same search runs again there.
  auto& keys = pipeCurtainControl->pipeCurtainKeyDatas;
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    if (it->keyId == keyId) {
      keys.erase(std::next(it).base());
      break;
    }
  }
}

}  // namespace ScriptsCode::Pipe
