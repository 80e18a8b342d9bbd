/*
 * Draws one pipe and turns presses on it into moves, while the rules and the state live in the
 * BoardModel and PipeModel it calls. A press lifts a pipe, and a press on another aims the lifted
 * one (A) at it (B) and starts the pour. A moves over B, its layers change hands in the model as
 * the water column starts, then A goes home while B rises and settles or completes. Bind must come
 * first, as the methods use the manager and model unchecked. Later callbacks are linked to the
 * component or hold a Ref, since it may be destroyed before they fire.
 */
#include "puzzle/board/PipeControl.h"

#include <algorithm>
#include <cmath>

#include "core/message/MessageHandler.h"
#include "engine/anim/Animation.h"
#include "engine/anim/TransformTweens.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "engine/text/Format.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "puzzle/board/BoardAssets.h"
#include "puzzle/board/PipeCheerItem.h"
#include "puzzle/board/PipeManager.h"
#include "puzzle/board/SkeletonItemControl.h"
#include "puzzle/board/SmallAnimalControl.h"
#include "puzzle/board/WaterLineControl.h"

namespace ScriptsCode::Pipe {

using Message::MessageHandler;
using Message::MessageType;
using UI::ETrackIndex;
using UI::EWaterLineState;

namespace {

const PipeAnimationConfigs& Anim() { return BoardAssets::Get().animation; }

// Any one of the four blockers above zero covers the pipe, and OnPress then ignores it.
bool IsCovered(const PipeModel& p) {
  return p.ClothType > 0 || p.PackageType > 0 || p.curtainType > 0 || p.scrollType > 0;
}

}  // namespace

// The model is kept as a bare pointer, so it has to outlive this component's use of it; the
// manager is held through a Ref.
void PipeControl::Bind(PipeManager& manager, PipeModel& model) {
  manager_ = engine::Ref<PipeManager>(&manager);
  model_ = &model;
}

PipeManager& PipeControl::manager() const { return *manager_; }

IBoardHost& PipeControl::Host() const { return manager_->model().host(); }

const SoundResourcesConfigs* PipeControl::Sounds() { return PipeManager::Sounds(); }

bool PipeControl::IsBusyView() const { return manager_->IsPipeBusy(*model_); }

void PipeControl::PlaySoundPath(const std::string& path) { Host().PlaySound(path); }

// ------------------------------------------------------------------ set-up and drawing

void PipeControl::PlaceAtHome() {
  transform()->SetLocalPosition(model_->localPosition);
  transform()->SetLocalScale({model_->scale, model_->scale, 1});
}

// A pipe with neither configuration data nor water is posed empty and frozen at once. Any other is
// posed at its water count, coloured, and waves once after delayTime_PlayWave before it is frozen.
void PipeControl::InitNormalPipe() {
  gameObject()->set_name(engine::Format("Pipe_{0}", model_->ID));
  PlaceAtHome();
  // The inner transform's resting place. Deselecting and pouring both return to it, so it must be
  // read while the pipe is not lifted.
  position_PipeRig = pipeTransform->localPosition();
  if (mainSkeletonControl) mainSkeletonControl->ResetRigState();
  CleanAllPipeColor();
  if (!model_->pipeConfigData && !model_->HasWater()) {
    if (mainSkeletonControl) mainSkeletonControl->PlayAnimation(ETrackIndex::MainState, ERigAnimationState::rig_stand, 0, false, 1);
    UpdatePipeUIMark();
    StopRig();
    return;
  }
  if (mainSkeletonControl)
    mainSkeletonControl->PlayAnimation(ETrackIndex::MainState, ERigAnimationState::rig_stand, model_->WaterCount(), false, 1);
  ResetAllWaterColor();
  engine::Ref<engine::Component> self(this);
  std::function<void()> wave = [self, this] {
    // A pipe already lifted or pouring keeps its own animation.
    if (!self || model_->status != PipeStatusEnum::Normal) return;
    PlayWaveAnimation(ETrackIndex::MainState, [self, this] {
      if (!self) return;
      if (model_->status == PipeStatusEnum::Normal) StopRig();
      manager_->StartGC();
    });
  };
  engine::TweenManager::DelayedCall(delayTime_PlayWave, wave)->SetLink(this);
  UpdatePipeUIMark();
}

void PipeControl::CleanAllPipeColor() {
  if (!mainSkeletonControl || !mainSkeletonControl->skeleton()) return;
  // Stages count from 1 at the bottom up to maxVolume; for a special pipe only stage 1 is cleared.
  const int last = model_->IsSpecialPipe() ? 1 : model_->maxVolume;
  for (int stage = 1; stage <= last; ++stage)
    for (const char* prefix : {UI::RigSlotName::WaterObject, UI::RigSlotName::WaterFace, UI::RigSlotName::WaterLink})
      SkeletonItemControl::SetItemDisable(mainSkeletonControl->GetWaterSlot(prefix, stage));
}

// Only the top layer shows the separate face and link tints; lower layers use the body colour in
// all three slots. An unknown colour id leaves the slots as they were.
void PipeControl::UpdateWaterColor(int colorId, int stage, bool isTopWater) {
  if (!mainSkeletonControl || !mainSkeletonControl->skeleton()) return;
  const ColorAndMat* e = manager_->GetColorAndMat(colorId);
  if (!e) return;
  SkeletonItemControl::SetItemColor(mainSkeletonControl->GetWaterSlot(UI::RigSlotName::WaterObject, stage), e->color);
  SkeletonItemControl::SetItemColor(mainSkeletonControl->GetWaterSlot(UI::RigSlotName::WaterFace, stage),
                                    isTopWater ? e->WaterFaceColor : e->color);
  SkeletonItemControl::SetItemColor(mainSkeletonControl->GetWaterSlot(UI::RigSlotName::WaterLink, stage),
                                    isTopWater ? e->waterLinkColor : e->color);
}

void PipeControl::ResetAllWaterColor() {
  CleanAllPipeColor();
  const auto& layers = model_->Container;
  // Container holds the top layer first, so index 0 is the surface and the loop paints from the
  // bottom up. A marked layer gets the hide colour instead of its own.
  for (int i = static_cast<int>(layers.size()) - 1; i >= 0; --i) {
    const Water& w = layers[i];
    UpdateWaterColor(CheckIsMark(w.stage) ? manager_->GetHideColorId() : w.colorId, w.stage, i == 0);
  }
}

// Unlike ResetAllWaterColor, this paints each layer with the face and link tints of a top one,
// because the rising surface passes through the stages during a fill.
void PipeControl::SetAllWaterColorBeforeFill() {
  CleanAllPipeColor();
  for (const Water& w : model_->Container)
    UpdateWaterColor(CheckIsMark(w.stage) ? manager_->GetHideColorId() : w.colorId, w.stage, true);
}

// Applies the pose once before freezing, so the pipe stands in its latest state and not in an
// older one. ReStartRig undoes the three settings and is needed before an animation that should be
// seen moving.
void PipeControl::StopRig() {
  engine::SkeletonGraphic* g = mainSkeletonControl ? mainSkeletonControl->graphic.get() : nullptr;
  if (!g || !g->IsValid()) return;
  g->ApplyAnimation();
  g->timeScale = 0;
  g->freeze = true;
  g->updateMode = engine::SkeletonUpdateMode::OnlyEventTimelines;
}

void PipeControl::ReStartRig() {
  engine::SkeletonGraphic* g = mainSkeletonControl ? mainSkeletonControl->graphic.get() : nullptr;
  if (!g || !g->IsValid()) return;
  g->freeze = false;
  g->timeScale = 1;
  g->updateMode = engine::SkeletonUpdateMode::FullUpdate;
}

void PipeControl::ResetPipeStandState(int curStage, std::function<void()> callBack) {
  // Clearing the tracks drops an undo's rise before its arrival event, so
  // the rise ends here (a tap prop used on the rising pipe comes this way).
  manager_->model().EndBackRise(*model_);
  SkeletonItemControl* view = ClearToSetupPose();
  // Without a usable skeleton the reset stops here and callBack is not called.
  if (!view) return;
  engine::TrackEntry* entry = view->PlayAnimation(ETrackIndex::MainState, ERigAnimationState::rig_stand, curStage, false, 1);
  FinishStandReset(view, entry, std::move(callBack));
}

// Drops the running tracks, returns the skeleton to its setup pose and puts empty animations on
// tracks 0 and 2. Null means there is nothing to reset. The pose takes the water's slot colours
// with it, which is why FinishStandReset paints them again.
SkeletonItemControl* PipeControl::ClearToSetupPose() {
  SkeletonItemControl* view = mainSkeletonControl.get();
  if (!view || !view->state()) return nullptr;
  view->state()->ClearTracks();
  view->skeleton()->SetToSetupPose();
  if (auto* e = view->state()->SetEmptyAnimation(0, 0)) e->SetTrackTime(0);
  view->state()->SetEmptyAnimation(2, 0);
  return view;
}

void PipeControl::FinishStandReset(SkeletonItemControl* view, engine::TrackEntry* entry, std::function<void()> callBack) {
  ResetAllWaterColor();
  view->graphic->Update(0);
  // A frozen graphic gets its pose applied directly, so the new stand shows without unfreezing the
  // pipe.
  if (view->graphic->freeze) view->graphic->ApplyAnimation();
  SkeletonItemControl::OnComplete(entry, std::move(callBack));
  SetPipeNeckState(false);
}

void PipeControl::RePlayRigIn(int curStage) {
  SkeletonItemControl* view = mainSkeletonControl.get();
  if (!view || !view->state()) return;
  view->state()->ClearTracks();
  view->skeleton()->SetToSetupPose();
  for (int t = 0; t <= 2; ++t) view->state()->SetEmptyAnimation(t, 0);
  // Has to follow SetToSetupPose, which would wipe the colours, and come before the fill starts to
  // show them.
  SetAllWaterColorBeforeFill();
  PlayWaterInAnimation(curStage);
  view->graphic->Update(0);
  SetPipeNeckState(false);
}

// The animation runs from waterCount_Before to the model's present count, so the layers must have
// moved in the model already. The pipe is registered as pouring even when it has no skeleton to
// play.
void PipeControl::PlayWaterInAnimation(int waterCount_Before) {
  manager_->model().AddPouringPipes(*model_);
  if (mainSkeletonControl)
    mainSkeletonControl->PlayWaterInAnimation(waterCount_Before, model_->WaterCount(), model_->TopWaterColorId());
}

void PipeControl::UpdateData_Receive_B(EDirection direction) {
  if (mainSkeletonControl) mainSkeletonControl->UpdateRigData_B(direction);
}

void PipeControl::BeginRise() { manager_->model().BeginRise(*model_); }

void PipeControl::EndRefillRise() { manager_->model().EndRefillRise(*model_); }

// An empty pipe, or one without a skeleton, returns without calling endAction, so callers cannot
// count on it.
void PipeControl::PlayWaveAnimation(ETrackIndex index, std::function<void()> endAction) {
  if (!model_->HasWater() || !mainSkeletonControl) return;
  auto* entry = mainSkeletonControl->PlayAnimation(index, ERigAnimationState::rig_wave, model_->WaterCount(), false, 1);
  SkeletonItemControl::OnComplete(entry, std::move(endAction));
}

void PipeControl::PlayWaveEndAnimation(std::function<void()> endCallback) {
  if (!mainSkeletonControl) return;
  mainSkeletonControl->HideUpWaveSlot();
  auto* entry =
      mainSkeletonControl->PlayAnimation(ETrackIndex::waterWave, ERigAnimationState::rig_wave_end, model_->WaterCount(), false, 1);
  // Without the animation the settling would never end and the pipe would stay busy.
  if (!entry && endCallback) {
    endCallback();
    return;
  }
  SkeletonItemControl::OnComplete(entry, std::move(endCallback));
}

void PipeControl::SetPipeNeckState(bool showRigNeck) {
  if (model_->PipeType != EPipeType::Normal && model_->PipeType != EPipeType::Short) return;
  if (mainSkeletonControl) mainSkeletonControl->SetPipeNeckState(showRigNeck);
}

// Sets the alpha as well as the active flag, since UpdateMarks takes a mark as shown only when
// both say so. An index outside the list or an empty entry is ignored.
void PipeControl::SetMarkState(int index, bool state) {
  if (index < 0 || index >= static_cast<int>(marks.size()) || !marks[index]) return;
  marks[index]->gameObject()->SetActive(state);
  auto c = marks[index]->color();
  c.a = state ? 1.f : 0.f;
  marks[index]->SetColor(c);
}

void PipeControl::UpdatePipeUIMark() {
  for (int i = 0; i < static_cast<int>(marks.size()); ++i) SetMarkState(i, false);
  // Marks are listed from the top of the pipe: with a maxVolume of 4, stage 4 uses mark 0 and
  // stage 1 uses mark 3.
  for (const Water& w : model_->Container)
    if (CheckIsMark(w.stage)) SetMarkState(model_->maxVolume - w.stage, true);
}

void PipeControl::SetMarkRootState(bool state) {
  if (marksRoot) marksRoot->SetActive(state);
}

// Compares the view with the model: a mark still shown whose MarkData entry is no longer set is
// taken away and its layer fades to its real colour. The model must therefore be updated first. If
// nothing fades the pipe is frozen here; otherwise PlayUnLockWaterAni freezes it later.
void PipeControl::UpdateMarks() {
  if (!model_->HasWater()) {
    for (int i = 0; i < static_cast<int>(marks.size()); ++i) SetMarkState(i, false);
    std::fill(model_->MarkData.begin(), model_->MarkData.end(), false);
    StopRig();
    return;
  }
  bool started = false;
  for (int k = 0; k < static_cast<int>(marks.size()); ++k) {
    if (!marks[k] || !marks[k]->gameObject()->activeSelf() || marks[k]->color().a <= 0) continue;
    if (k < static_cast<int>(model_->MarkData.size()) && model_->MarkData[k]) continue;
    SetMarkState(k, false);
    const int stage = model_->maxVolume - k;
    const Water* w = model_->GetWaterByStage(stage);
    if (!w) {
      engine::Debug::LogError(engine::Format("没有找到 water 检查数据 stage=  {0}", stage));
      continue;
    }
    PlayUnLockWaterAni(w->colorId, stage, &model_->Container.front() == w);
    started = true;
  }
  if (!started) StopRig();
}

void PipeControl::PlayUnLockWaterAni(int colorId, int stage, bool isTopWater) {
  const ColorAndMat* hidden = manager_->GetWaterHideColor();
  const ColorAndMat* real = manager_->GetColorAndMat(colorId);
  if (!hidden || !real || !mainSkeletonControl || !mainSkeletonControl->skeleton()) return;
  ReStartRig();
  engine::Ref<engine::Component> self(this);
  auto fade = [&](const char* prefix, engine::Color from, engine::Color to) {
    engine::Slot* slot = mainSkeletonControl->GetWaterSlot(prefix, stage);
    if (!slot) return std::shared_ptr<engine::Tweener<float>>();
    // Copies the slot and colours, because the tween calls this after the method has returned.
    std::function<void(float)> set = [self, slot, from, to](float t) {
      if (self) slot->color = engine::Color::Lerp(from, to, t);
    };
    auto tween = engine::TweenManager::Value(0.f, 1.f, MarkDisableTime, set);
    tween->SetEase(engine::Ease::Linear);
    tween->SetLink(this);
    return tween;
  };
  auto body = fade(UI::RigSlotName::WaterObject, hidden->color, real->color);
  // At the surface the face and link fade along with the body; on a lower layer both slots are
  // switched off instead.
  if (isTopWater) {
    fade(UI::RigSlotName::WaterFace, hidden->WaterFaceColor, real->WaterFaceColor);
    fade(UI::RigSlotName::WaterLink, hidden->waterLinkColor, real->waterLinkColor);
  } else {
    SkeletonItemControl::SetItemDisable(mainSkeletonControl->GetWaterSlot(UI::RigSlotName::WaterFace, stage));
    SkeletonItemControl::SetItemDisable(mainSkeletonControl->GetWaterSlot(UI::RigSlotName::WaterLink, stage));
  }
  if (body) {
    // The freeze comes 0.06 seconds after the fade and only if the pipe is still Normal, so one
    // selected in the meantime keeps moving.
    body->OnComplete([self, this] {
      std::function<void()> freeze = [self, this] {
        if (self && model_->status == PipeStatusEnum::Normal) StopRig();
      };
      engine::TweenManager::DelayedCall(0.06f, freeze)->SetLink(this);
    });
  }
}

void PipeControl::DrawOnTop() { manager_->SetPipeSiblingIndex(*this, manager_->PipeSiblingCount() - 1); }
void PipeControl::DrawBehind() { manager_->SetPipeSiblingIndex(*this, 0); }

// ------------------------------------------------------------------ input and selection

void PipeControl::OnPointerDown(engine::PointerEventData& /*eventData*/) { OnPress(); }

// With the tap prop active a press goes to the prop alone, which needs at least two layers, two
// colours and a pipe not yet completed. Otherwise the status decides: a resting pipe is selected
// or aimed at, a lifted one goes down, and a receiving one may take a further pour.
void PipeControl::OnPress() {
  if (!manager_ || !manager_->IsInteractive()) return;
  if (IsCovered(*model_)) return;
  BoardModel& board = manager_->model();
  if (board.IsUseingTapProp) {
    if (model_->WaterCount() >= 2 && model_->status != PipeStatusEnum::Completed && model_->WaterColorCount() >= 2)
      UseTapProp();
    return;
  }
  switch (model_->status) {
    case PipeStatusEnum::Normal: HandleNormalPipeClick(); break;
    case PipeStatusEnum::Selected: HandleSelectedPipeClick(); break;
    case PipeStatusEnum::PlayingWaveEnd:
      // A settling pipe with no pourers left is handled like a resting one. With pourers still on
      // it, control falls through and it counts as receiving.
      if (model_->allPouringPipes.empty()) {
        if (model_->BaseType != 1 && model_->LinkType != 1) ResetPipeStandState(model_->WaterCount(), nullptr);
        HandleNormalPipeClick();
        break;
      }
      [[fallthrough]];
    case PipeStatusEnum::Preparing:
    case PipeStatusEnum::WaterUping:
      HandleReceivingPipeClick();
      if (auto* selected = manager_->SelectedControl()) selected->ShowTapAin(false);
      break;
    default: break;
  }
  MessageHandler::Dispatch(MessageType::UpdateTeach1Text, true);
}

// With nothing selected, the press selects this pipe if it holds water and may be lifted; a
// special pipe is never lifted here. With a selection, the press tries this pipe as its target.
void PipeControl::HandleNormalPipeClick() {
  BoardModel& board = manager_->model();
  PipeControl* selected = manager_->SelectedControl();
  if (!selected) {
    if (!model_->IsSpecialPipe() && model_->IsCanBeSelected() && model_->HasWater()) {
      ReStartRig();
      PipeSelected();
      PlaySelectSound();
    }
    return;
  }
  if (model_->status == PipeStatusEnum::WaterFillingFull) {
    engine::Debug::LogError("name== " + model_->Name() + "  自动填充水状态，不能倒水");
    return;
  }
  if (board.AimAt(*model_)) {
    selected->ShowTapAin(false);
    ReStartRig();
    if (manager_->StartPouring()) MessageHandler::Dispatch(MessageType::UpdateTeach1Text, false);
    return;
  }
  // The target was refused. If this pipe could be selected itself, the lifted one is put down;
  // otherwise the selection stays as it is.
  if (model_->IsCanBeSelected()) {
    selected->PlaySoundDown();
    selected->ShowTapAin(false);
    selected->PipeCanceled(true);
    StopRig();
    board.ClearTarget();
  }
}

void PipeControl::HandleSelectedPipeClick() {
  ShowTapAin(false);
  engine::Ref<engine::Component> self(this);
  PlayWaveAnimation(ETrackIndex::MainState, [self, this] {
    // The wave outlasts the press, so the status is checked at its end: a pipe lifted again by
    // then must not freeze.
    if (self && model_->status == PipeStatusEnum::Normal) StopRig();
  });
  PipeCanceled(true);
  PlaySoundDown();
}

void PipeControl::HandleReceivingPipeClick() {
  BoardModel& board = manager_->model();
  if (board.DropSelection(*model_)) {
    // The model dropped the selection, so this pipe goes straight to rest. A lift still running
    // would carry it up again and has to be killed first.
    if (selectTween_) selectTween_->Kill();
    pipeTransform->SetLocalPosition(position_PipeRig);
    ShowTapAin(false);
    return;
  }
  PipeControl* selected = manager_->SelectedControl();
  if (!selected) return;
  const bool allowed = board.AimAt(*model_);
  selected->ShowTapAin(false);
  if (allowed && manager_->StartPouring()) return;
  // Only a refused target puts the selected pipe down. When the target was allowed but the pour
  // did not start, both selection and target are left alone.
  if (!allowed) {
    selected->PipeCanceled(true);
    board.ClearTarget();
  }
}

void PipeControl::PipeSelected() {
  manager_->PipeSelectedEvent.Invoke(*this);  // tutorial: finger or marks, before the state changes
  manager_->model().Select(*model_);
  if (selectTween_) selectTween_->Kill();
  const engine::Vector3 lifted = pipeTransform->localPosition() + engine::Vector3{0, Anim().Up_Hight, 0};
  ShowTapAin(true);
  DrawOnTop();
  if (pourMoveTween_) pourMoveTween_->Kill();
  auto tween = engine::Tweens::LocalMove(pipeTransform.get(), lifted, Anim().Up_Time);
  if (Anim().Up_Curve) tween->SetEase(*Anim().Up_Curve);
  engine::Ref<engine::Component> self(this);
  tween->SetUpdate(true).OnComplete([self, this, lifted] {
    if (!self) return;
    PlayWaveAnimation(ETrackIndex::MainState, nullptr);
    pipeTransform->SetLocalPosition(lifted);
  });
  selectTween_ = tween;
}

void PipeControl::PipeCanceled(bool anim) {
  BoardModel& board = manager_->model();
  // Only this pipe's own selection ends: a pipe rising back from an undo
  // must not drop one the player made meanwhile.
  if (board.Deselect(*model_)) manager_->HideCanPourHints();
  if (selectTween_) selectTween_->Kill();
  // Both branches end at position_PipeRig and raise PipeBackInPlace: without animation within this
  // call, otherwise when the tween completes.
  if (anim) {
    if (pourMoveTween_) pourMoveTween_->Kill();
    const engine::Vector3 rest = position_PipeRig;
    auto tween = engine::Tweens::LocalMove(pipeTransform.get(), rest, Anim().Down_Time);
    tween->SetEase(engine::Ease::OutQuad);
    engine::Ref<engine::Component> self(this);
    tween->SetUpdate(true).OnComplete([self, this, rest] {
      if (!self) return;
      pipeTransform->SetLocalPosition(rest);
      manager_->PipeBackInPlace.Invoke();  // tutorial: back in place
    });
    selectTween_ = tween;
  } else {
    pipeTransform->SetLocalPosition(position_PipeRig);
    manager_->PipeBackInPlace.Invoke();  // tutorial: back in place
  }
  DrawBehind();
}

void PipeControl::ShowTapAin(bool isShow) {
  if (tapState) tapState->SetActive(isShow);
}

void PipeControl::PlaySelectSound() {
  auto* sounds = Sounds();
  // -1 means not chosen yet. After the first random pick the variants take turns, since k % 3 + 1
  // turns 1 into 2, 2 into 3 and 3 into 1. The layer count in the sound's name is capped at 3.
  if (soundUp_random == -1) soundUp_random = engine::Random::Range(1, 4);
  const int k = soundUp_random;
  soundUp_random = k % 3 + 1;
  if (sounds) PlaySoundPath(engine::Format(sounds->Sound_pingzi_up, std::min(model_->WaterCount(), 3), k));
}

void PipeControl::PlaySoundDown() {
  if (auto* sounds = Sounds())
    PlaySoundPath(engine::Format(sounds->Sound_pingzi_down, std::min(model_->WaterCount(), 3)));
}

void PipeControl::SetUseTapState(bool isUseing) {
  if (model_->PipeType == EPipeType::Normal && useTapState) useTapState->SetActive(isUseing);
}

// Moves the bottom run of one colour to the top. From top to bottom, red, blue, green, green loses
// its two greens at the back of Container and gets them again at the front: green, green, red,
// blue, with stages renumbered 4, 3, 2, 1. The moved layers lose their mark. The model changes at
// once; the drawing follows after the shake.
void PipeControl::UseTapProp() {
  const std::vector<Water> run = model_->GetBottomAllWaters();  // bottom layer first
  ReStartRig();
  auto& layers = model_->Container;
  layers.erase(layers.end() - static_cast<long>(run.size()), layers.end());
  for (Water w : run) {
    w.IsMark = false;
    layers.insert(layers.begin(), w);
  }
  const int n = model_->WaterCount();
  for (int i = 0; i < n; ++i) layers[i].stage = n - i;
  if (!model_->MarkData.empty()) {
    // Entry k belongs to stage maxVolume - k. The entries are rebuilt from the layers in their new
    // order, and a stage without water counts as unmarked.
    for (int k = 0; k < static_cast<int>(model_->MarkData.size()); ++k) {
      const Water* w = model_->GetWaterByStage(model_->maxVolume - k);
      model_->MarkData[k] = w && w->IsMark;
    }
    if (!model_->tempMarkData.empty()) model_->tempMarkData = model_->MarkData;
  }
  StartCoroutine(TapShakeRoutine(0.5f));
}

// Input stays off for the whole shake, because the model already holds the new order while the old
// one is still drawn. ResetPipeStandState and UpdatePipeUIMark then bring the view up to date.
engine::Routine PipeControl::TapShakeRoutine(float length) {
  manager_->SetInteractiveState(false);
  // Six legs there and back: with a length of 0.5 each takes about 0.083 seconds, and the even
  // number ends where it began.
  auto shake = engine::Tweens::LocalRotate(pipeTransform.get(), {0, 0, 7}, length / 6);
  shake->SetLoops(6, engine::LoopType::Yoyo).SetLink(this);
  co_await engine::WaitSeconds(length);
  pipeTransform->SetLocalEulerAngles({0, 0, 0});
  manager_->SetInteractiveState(true);
  ResetPipeStandState(model_->WaterCount(), nullptr);
  UpdatePipeUIMark();
  manager_->model().IsUseingTapProp = false;
  StopRig();
  MessageHandler::Dispatch(MessageType::UseTapPropEnd);
}

// ------------------------------------------------------------------ the pour

EDirection PipeControl::GetDirection() const {
  const PipeModel* b = model_->target;
  if (!b) return EDirection::left;
  // Only x counts; a target straight above or below, like no target at all, gives left.
  return b->localPosition.x > model_->localPosition.x ? EDirection::right : EDirection::left;
}

engine::Vector3 PipeControl::GetPipePourOffsetPosition() const {
  const PipePositionConfig* config = manager_->model().GetPipePositionConfig(model_->IsShortPipe());
  if (!config) return {};
  const auto& list = model_->direction_PourWater == EDirection::left ? config->pourWaterOffsets_Left
                                                                      : config->pourWaterOffsets_Right;
  // The offsets are listed by layers held, so a pipe with three layers reads entry 2. An empty
  // pipe or too short a list gives a zero offset.
  const int index = model_->WaterCount() - 1;
  if (index < 0 || index >= static_cast<int>(list.size())) return {};
  return {list[index].x, list[index].y, 0};
}

float PipeControl::GetMoveToTargetTime() const {
  const PipeControl* b = model_->target ? manager_->GetControl(model_->target) : nullptr;
  if (!b) return Anim().minTime_Move;
  const engine::Vector3 d = transform()->localPosition() - b->transform()->localPosition();
  const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (distance <= tempDistance) return Anim().minTime_Move;
  // Beyond tempDistance each further 1000 units add rate_MoveTime to the shortest time: with a
  // rate of 0.5, a distance 400 over the limit adds 0.2 seconds.
  return Anim().minTime_Move + Anim().rate_MoveTime / 1000.f * (distance - tempDistance);
}

void PipeControl::PourWater(int pourCount) {
  PipeControl* b = model_->target ? manager_->GetControl(model_->target) : nullptr;
  if (!b) return;
  // Presses pass this pipe by until OnPlayBackRigAniEnd lets them in again.
  if (uiGroup) uiGroup->SetBlocksRaycasts(false);
  SetShortPipeBaseParent(true);  // its base waits in its place
  if (selectTween_) selectTween_->Kill();
  DrawOnTop();
  // Puts the receiver just below its pourers: with ten siblings and two pourers it goes to index
  // 10 - 1 - 2 = 7, leaving the last two places above it. A receiver whose LinkType is not 0 keeps
  // its place.
  if (b->model().LinkType == 0) {
    const int n = manager_->PipeSiblingCount();
    const int p = static_cast<int>(b->model().allPouringPipes.size());
    manager_->SetPipeSiblingIndex(*b, std::max(0, n - 1 - p));
  }
  // The lift moves from the inner transform to the pipe itself.
  transform()->SetLocalPosition(transform()->localPosition() + engine::Vector3{0, Anim().Up_Hight, 0});
  pipeTransform->SetLocalPosition(position_PipeRig);

  const engine::Vector3 offset = GetPipePourOffsetPosition();
  const engine::Vector3 bPos = b->transform()->localPosition();
  const engine::Vector3 pourPos{bPos.x + offset.x, bPos.y + offset.y, bPos.z};
  // An earlier move is stopped first, or two tweens would pull on the same transform.
  engine::TweenManager::KillTarget(transform());
  pourMoveTween_ = engine::Tweens::LocalMove(transform(), pourPos, GetMoveToTargetTime() - 0.02f);
  engine::Ref<engine::Component> self(this);
  pourMoveTween_->SetUpdate(true).OnComplete([self, this, pourPos] {
    if (self) transform()->SetLocalPosition(pourPos);
  });
  SetMarkRootState(false);
  // The model still holds the layers to be poured, so the animation's end count is worked out from
  // pourCount.
  const int begin = model_->WaterCount();
  if (mainSkeletonControl)
    mainSkeletonControl->PlayWaterOutAnimation(begin, begin - pourCount, model_->TopWaterColorId(),
                                               model_->direction_PourWater);
}

// The state of B's water column decides two things. The result says whether a new column is to be
// started for this pour. The layers either move now or are marked ready and wait for
// UpdateReadyDate_B, which is the case while B is already rising or settling from an earlier pour.
bool PipeControl::CheckIsPlayWaterLineAniAndUpdatePipeData_A() {
  PipeControl* b = manager_->GetControl(model_->target);
  if (!b || !b->waterLineControl_B) {
    // With no column to wait for, the layers move at once.
    UpdateDateAndRefresh_A();
    return false;
  }
  BoardModel& board = manager_->model();
  const PipeStatusEnum bs = b->model().status;
  const bool filling = bs == PipeStatusEnum::WaterUping || bs == PipeStatusEnum::PlayingWaveEnd;
  auto& line = *b->waterLineControl_B;
  switch (line.state) {
    case EWaterLineState::None:
      if (bs == PipeStatusEnum::Preparing) UpdateDateAndRefresh_A();
      else if (filling) board.MarkPourReady(*model_);
      return true;
    case EWaterLineState::Starting:
      if (bs == PipeStatusEnum::Preparing) UpdateDataAndSetPipeBRigSpeed_A();
      else if (filling) board.MarkPourReady(*model_);
      return false;
    case EWaterLineState::Keeping:
      // B's column is already steady, so this pour joins it: its layers move now, B's animation is
      // told the direction, and no second column starts.
      UpdateDateAndRefresh_A();
      b->UpdateData_Receive_B(model_->direction_PourWater);
      return false;
    case EWaterLineState::Ending:
      if (bs == PipeStatusEnum::Preparing) {
        UpdateDataAndSetPipeBRigSpeed_A();
        engine::Debug::LogError("特殊情况 执行， 检测表现是否正常。。。");
      } else if (bs == PipeStatusEnum::PlayingWaveEnd) {
        board.MarkPourReady(*model_);
      } else if (bs == PipeStatusEnum::WaterUping) {
        board.MarkPourReady(*model_);
        // The old column is still leaving as the new one comes. In this state further pours are
        // only marked ready and start no column of their own.
        line.state = EWaterLineState::TwoLine;
      }
      return true;
    case EWaterLineState::TwoLine:
      board.MarkPourReady(*model_);
      return false;
  }
  return false;
}

void PipeControl::TryPlayWaterLineAniAndUpdateData_A(EDirection direction, int colorIndex) {
  PipeControl* b = manager_->GetControl(model_->target);
  if (!b) return;
  // Counted before the check below, which may move the layers into B and change the number.
  const int startCount = b->model().WaterCount();
  if (mainSkeletonControl) mainSkeletonControl->SetWaterLineStartColor(direction);
  if (CheckIsPlayWaterLineAniAndUpdatePipeData_A() && b->waterLineControl_B)
    b->waterLineControl_B->PlayWaterLineStartAnimation(this, b, startCount, direction, colorIndex);
}

void PipeControl::OnPourStart() {
  manager_->model().OnPourStart(*model_);
  const int n = model_->pourCount;
  auto* sounds = Sounds();
  // One to three layers each have their own sound in a random variant; four to eleven share
  // variant 1 of the short one, and other counts stay silent.
  if (!sounds || n < 1 || n > 11) return;
  if (n <= 3) {
    const std::string& base = n == 1 ? sounds->Sound_Short : n == 2 ? sounds->Sound_mid : sounds->Sound_long;
    PlaySoundPath(engine::Format("{0}{1}", base, engine::Random::Range(1, 6)));
  } else {
    PlaySoundPath(engine::Format("{0}{1}", sounds->Sound_Short, 1));
  }
}

void PipeControl::UpdateDateAndRefresh_A() {
  // Makes the layers move once per pour, although both the column and the end of the pour may ask
  // for it.
  if (model_->pouringPipeData_A.pipeDataState == EPipeDataState::Updated) return;
  manager_->model().UpdateDateAndRefresh_A(*model_);
  if (PipeControl* b = manager_->GetControl(model_->target)) b->SetAllWaterColorBeforeFill();
}

void PipeControl::UpdateDataAndSetPipeBRigSpeed_A() {
  UpdateDateAndRefresh_A();
  PipeControl* b = manager_->GetControl(model_->target);
  if (!b || !b->mainSkeletonControl || !mainSkeletonControl) return;
  int longest = 0, total = 0;
  for (const PipeModel* p : b->model().allPouringPipes) {
    longest = std::max(longest, p->pourCount);
    total += p->pourCount;
  }
  // B's filling is paced to take as long as the longest pour into it. With pours of 2 and 1 layers
  // the total is 3; if one layer takes 0.4 seconds and the pour of two 0.8, the speed is 0.4 * 3 /
  // 0.8 = 1.5.
  const float longestTime = mainSkeletonControl->GetPourTime_Config(longest);
  b->mainSkeletonControl->In_Speed_B = SkeletonItemControl::Time_PourOneWater() * total / longestTime;
  b->mainSkeletonControl->in_timeLeft_B = longestTime;
}

void PipeControl::UpdateReadyDate_B() {
  // Walks a copy, since updating a pourer goes through the model, which may change the list
  // meanwhile.
  const auto pourers = model_->allPouringPipes;
  for (PipeModel* p : pourers)
    if (p->pouringPipeData_A.pipeDataState == EPipeDataState::Ready)
      if (PipeControl* a = manager_->GetControl(p)) a->UpdateDateAndRefresh_A();
}

void PipeControl::TryPlayBackAnimation() {
  if (model_->target && model_->pouringPipeData_A.pipeDataState != EPipeDataState::Updated) {
    // The column has not reached the receiver yet (a long frame, a fast
    // clock): the layers move now, before the record is cleared.
    engine::Debug::LogWarning("[PipeControl] " + model_->Name() + ": pour ended before its layers moved");
    UpdateDateAndRefresh_A();
  }
  manager_->model().TryPlayBackAnimation(*model_);
  ResetAllWaterColor();
  engine::TweenManager::KillTarget(transform());
  if (selectTween_) selectTween_->Kill();
  const int s = std::min(model_->WaterCount(), 3);
  engine::TrackEntry* entry = nullptr;
  if (mainSkeletonControl)
    entry = mainSkeletonControl->PlayAnimation(ETrackIndex::MainState,
                                               model_->direction_PourWater == EDirection::right
                                                   ? ERigAnimationState::rig_out_right_p
                                                   : ERigAnimationState::rig_out_left_p,
                                               s, false, Time_BackRate);
  engine::Ref<engine::Component> self(this);
  std::function<void()> atRest = [self, this, s] {
    if (self) OnPlayBackRigAniEnd(s);
  };
  if (entry) {
    SkeletonItemControl::OnComplete(entry, atRest);
  } else {
    atRest();  // no return animation: at rest now, not busy for good
  }
  // The way home has two ends that may come in either order: the skeleton's in OnPlayBackRigAniEnd
  // and the movement's in OnBackMovePositionAniEnd. The model is told of each on its own.
  MoveHome();
}

void PipeControl::MoveHome() {
  const engine::Vector3 home = model_->position_Origion;
  pourMoveTween_ = engine::Tweens::LocalMove(transform(), home, RigBackTime);
  pourMoveTween_->SetEase(engine::Ease::OutQuad);
  engine::Ref<engine::Component> self(this);
  pourMoveTween_->OnComplete([self, this, home] {
    if (!self) return;
    transform()->SetLocalPosition(home);
    OnBackMovePositionAniEnd();
  });
}

// True once none of the target's pourers is still in Pouring, so the shared column may go; also
// true without a target.
bool PipeControl::CheckIsPlayWaterDisableAni() const {
  const PipeModel* b = model_->target;
  if (!b) return true;
  return std::none_of(b->allPouringPipes.begin(), b->allPouringPipes.end(),
                      [](const PipeModel* p) { return p->status == PipeStatusEnum::Pouring; });
}

void PipeControl::PlayWaterLineEndAni() {
  if (mainSkeletonControl) mainSkeletonControl->HideWaterLineStart(model_->direction_PourWater);
  PipeControl* b = manager_->GetControl(model_->target);
  if (b && b->waterLineControl_B) b->waterLineControl_B->PlayEndAnimation();
}

void PipeControl::OnPlayBackRigAniEnd(int stage) {
  if (uiGroup) uiGroup->SetBlocksRaycasts(true);
  ResetPipeStandState(stage, nullptr);
  manager_->model().OnPlayBackRigAniEnd(*model_);
  SetMarkRootState(true);
  // Has to follow the stand reset, because it starts the fades or freezes the pipe, and a reset
  // afterwards would repaint the fading layers.
  UpdateMarks();
  if (!model_->IsShortPipe()) DrawBehind();
  if (manager_->model().NeedsLimitedTimeSelfFill(*model_)) StartCoroutine(TryFillPipe_LimitedTimeLevel());
}

void PipeControl::OnBackMovePositionAniEnd() {
  manager_->model().OnBackMovePositionAniEnd(*model_);
  manager_->PipeBackHome.Invoke(*this);  // tutorial: waiting marks show
  if (manager_->model().host().gameMode() == GameMode::Normal && cheerItem && model_->IsPlayCheerAnimation)
    engine::TweenManager::DelayedCall(Time_DelayPlayCheer, [this] { TryPlayCheer(); }, true)->SetLink(this);
}

void PipeControl::TryPlayCheer() {
  // Asked only now, after the delay, because the pipe may have been put to other use since the
  // cheer was planned.
  if (!cheerItem || !manager_->model().TryAllowCheer(*model_)) return;
  // Over its neighbours while it cheers, under them again after.
  manager_->SetPipeSiblingIndex(*this, manager_->PipeSiblingCount() - 1);
  engine::Debug::Log("[PipeControl] " + model_->Name() + " cheers");
  engine::Ref<PipeControl> self(this);
  cheerItem->PlayCheerAnimation(*model_, [self] {
    if (self) self->manager_->SetPipeSiblingIndex(*self, 0);
  });
}

// ------------------------------------------------------------------ filling, completion and the win

void PipeControl::OnPipeWaterRisingEnd() {
  BoardModel& board = manager_->model();
  // Read before the model handles the rise, so only the pipe whose completion wins the level
  // passes on wonNow. One that completes after the win plays its effects and no more.
  const bool wasWon = board.IsWon();
  const bool completed = board.OnPipeWaterRisingEnd(*model_);
  if (completed) {
    OnPipeFull(false, !wasWon && board.IsWon());
  } else if (model_->status == PipeStatusEnum::PlayingWaveEnd) {
    engine::Ref<engine::Component> self(this);
    PlayWaveEndAnimation([self, this] {
      // A press may have ended the settling early, as OnPress does; the pipe then has another
      // status, and this late callback must not reset it.
      if (!self || model_->status != PipeStatusEnum::PlayingWaveEnd) return;
      ResetPipeStandState(model_->WaterCount(), nullptr);
      SetNormalState();
    });
  }
  if (!model_->IsSpecialPipe()) DrawBehind();
}

void PipeControl::SetNormalState() {
  manager_->model().SetNormalState(*model_);
  // The model decides whether the pipe really comes to rest, so it is frozen only if its status
  // says so.
  if (model_->status == PipeStatusEnum::Normal) StopRig();
}

void PipeControl::OnPipeFull(bool isHideMask, bool wonNow) {
  StartCoroutine(CompletionRoutine(isHideMask, wonNow));
}

void PipeControl::PlayFullEffect() {
  if (!fullParticle) return;
  if (Host().IsShowFullEffectColor()) {
    // Set before Play, since a start colour reaches only particles emitted after it. A water
    // colour with no entry keeps the colours the particles already have.
    if (const FullColor* full = BoardAssets::Get().colors.GetFullColor(model_->TopWaterColorId())) {
      for (auto& line : fullLineParticles)
        if (line) line->main.startColor = full->lineColor;
      for (auto& lizi : fullLiziParticles)
        if (lizi) lizi->main.startColor = full->liziColor;
    }
  }
  fullParticle->SetActive(true);
  if (auto* system = fullParticle->GetComponent<engine::ParticleSystem>()) system->Play(true);
}

engine::Routine PipeControl::CompletionRoutine(bool isHideMask, bool wonNow) {
  engine::Ref<engine::Component> self(this);
  IBoardHost* host = &Host();  // the board's, which outlives its pipes' tweens
  std::function<void()> vibrate = [host] { host->PlayVibrateDefault(); };
  engine::TweenManager::DelayedCall(delayTime_PlayFullVibration, vibrate)->SetLink(this);
  ResetAllWaterColor();
  if (auto* sounds = Sounds()) {
    const int index = Host().GetBottleFullSoundIndex();
    PlaySoundPath(engine::Format(sounds->Sound_pingzi_full, index <= 0 ? std::string() : std::to_string(index)));
  }
  if (isHideMask) {
    ReStartRig();
  } else {
    PlayWaveEndAnimation(nullptr);
  }
  PlayFullEffect();
  // Only the normal mode waits before the neck changes. The delay is cut to whole milliseconds, so
  // 1.2345 becomes 1.234.
  if (manager_->model().host().gameMode() == GameMode::Normal)
    co_await engine::WaitSeconds(static_cast<int>(delayTime_PlayCompleteAni * 1000) / 1000.0);
  SetPipeNeckState(true);
  if (model_->PipeType == EPipeType::Normal && mainSkeletonControl) {
    auto* entry = mainSkeletonControl->PlayAnimation(ETrackIndex::MainState, ERigAnimationState::rig_full, -1, false, 1);
    if (corkEffect && Host().IsNormalLevelShowCorkEffect()) {
      engine::Ref<engine::GameObject> cork = corkEffect;
      std::function<void()> showCork = [self, cork] {
        if (!self || !cork) return;
        cork->SetActive(true);
        if (auto* clip = cork->GetComponent<engine::Animation>()) clip->Play(kCorkClip);
      };
      engine::TweenManager::DelayedCall(corkEffectDelay, showCork, true)->SetLink(this);
    }
    const bool limitedTime = manager_->model().host().gameMode() == GameMode::SpecialLevel_LimitedTime;
    // What follows the full animation: a limited-time pipe goes on to its scoring, while any other
    // is frozen in its last pose.
    std::function<void()> full = [self, this, limitedTime] {
      if (!self) return;
      if (limitedTime) {
        StartCoroutine(PipeCompleted_LimitedTime());
      } else {
        StopRig();
      }
    };
    if (entry) {
      SkeletonItemControl::OnComplete(entry, full);
    } else if (limitedTime) {
      full();  // no full animation to wait for: it scores now
    }
  }
  // Only the pipe that won the level goes past this point.
  if (!wonNow) co_return;
  // The rest of the won level is the flow's; it runs inside this routine.
  IBoardHost::WonLevelView won;
  won.pourTimes = manager_->model().pourTimes_CurLevel;
  won.teachFinishDelay = static_cast<int>(delayTime_TeachFinish * 1000) / 1000.0;
  won.finishDelay = static_cast<int>(delayTime_Finish * 1000) / 1000.0;
  won.specialPipe = model_->IsSpecialPipe();
  // A daily challenge's animal leaves as the result comes.
  if (manager_->model().host().gameMode() == GameMode::DailyChallenge && mainSkeletonControl &&
      mainSkeletonControl->smallAnimalControl)
    mainSkeletonControl->smallAnimalControl->gameObject()->SetActive(false);
  // False when the pipe or its skeleton is gone by the time the flow asks; `done` is then not
  // passed on, so the flow has to go by the result.
  won.playJump = [self, this](std::function<void()> done) {
    return self && mainSkeletonControl && mainSkeletonControl->PlayJumpAnimation(std::move(done));
  };
  co_await Host().OnWinFeedbackDone(std::move(won));
}

}  // namespace ScriptsCode::Pipe
