#include "puzzle/board/SpecialPipeControl.h"

#include "engine/core/Log.h"
#include "engine/object/RectTransform.h"
#include "puzzle/board/PipeManager.h"
#include "puzzle/board/SkeletonItemControl.h"

namespace ScriptsCode::Pipe {

void SpecialPipeControl::InitNormalPipe() {
  // The board built this pipe from its record; a board built otherwise (a
  // test's) gives the record the model was made from.
  const auto& record = manager().builtBigPipeRecord();
  InitPipe(record ? *record : levelData);
}

void SpecialPipeControl::InitPipe(const Data::DailyChallengeLevelData& data) {
  levelData = data;
  // The model clamped the capacity and the start; its layers are laid top
  // down already, the first at stage startValue with its surface.
  gameObject()->set_name(kObjectName);
  PlaceAtHome();
  position_PipeRig = pipeTransform->localPosition();
  if (mainSkeletonControl) mainSkeletonControl->ResetRigState();
  // Its foot a hair lower than a normal pipe's top-centre pivot would put it.
  if (auto* rt = gameObject()->rectTransform()) rt->SetPivot({0.5f, 0.99f});
  PaintSpecialColor();
  UpdateStandState(model().WaterCount());
  StopRig();
}

engine::TrackEntry* SpecialPipeControl::UpdateStandState(int stage) {
  return mainSkeletonControl ? mainSkeletonControl->UpdateSpecialPipeStandState(stage) : nullptr;
}

void SpecialPipeControl::PaintSpecialColor() {
  // One set of water slots for every stage: coloured through stage 0.
  CleanAllPipeColor();
  if (model().HasWater()) UpdateWaterColor(model().specialColorId, 0, true);
}

void SpecialPipeControl::ResetAllWaterColor() { PaintSpecialColor(); }

void SpecialPipeControl::SetAllWaterColorBeforeFill() { PaintSpecialColor(); }

void SpecialPipeControl::ResetPipeStandState(int curStage, std::function<void()> callBack) {
  SkeletonItemControl* view = ClearToSetupPose();
  if (!view) return;
  FinishStandReset(view, UpdateStandState(curStage), std::move(callBack));
}

void SpecialPipeControl::SpecialPipeSelected() {
  manager().model().Select(model());
  engine::Debug::Log("Name== " + gameObject()->name());
}

}  // namespace ScriptsCode::Pipe
