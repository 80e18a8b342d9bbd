/*
 * Runs the option once, straight from Start or from the Update in which the frame delay ends.
 */
#include "ui/framework/UI_CanvasSortingLayerOption.h"

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/UI_Manager.h"

namespace ZelmoCoreEx {

void UI_CanvasSortingLayerOption::Start() {
  if (mDelayDoLogic_ && delay_.Arm(mDelayDoLogicFrames_)) return;
  DoOptionLogic();
}

void UI_CanvasSortingLayerOption::Update() {
  if (delay_.Tick()) DoOptionLogic();
}

void UI_CanvasSortingLayerOption::DoOptionLogic() {
  if (!mTargetCanvas_) mTargetCanvas_ = engine::Ref<engine::Canvas>(GetComponent<engine::Canvas>());
  engine::Canvas* target = mTargetCanvas_.get();
  engine::Canvas* source = mSrcCanvas_.get();
  // Without both canvases nothing changes, the manager's counter included.
  if (!target || !source) return;
  target->SetSortingLayerName(source->sortingLayerName());
  target->SetSortingOrder(source->sortingOrder() + mChangeValue_);
  // With a source order of 5 and a change of 1 the target gets 6 and the manager 7.
  if (mSyncUIManagerSortingOrder_) UI_Manager::GetInstance()->ResetWindowsSortingOder(target->sortingOrder() + 1);
}

}  // namespace ZelmoCoreEx
