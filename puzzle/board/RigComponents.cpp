/*
 * Copies one skeleton slot's alpha to a canvas group every frame and, separately, poses a skeleton
 * on a chosen track 0 clip at start.
 */
#include "puzzle/board/RigComponents.h"

namespace ScriptsCode::UI {

void SyncSlotAlphaGraphic::Start() {
  if (!skeletonGraphic || slotName.empty() || !skeletonGraphic->skeleton()) return;
  slot_ = skeletonGraphic->skeleton()->FindSlot(slotName);
}

void SyncSlotAlphaGraphic::LateUpdate() {
  // Skeletons apply before LateUpdate, so this is the frame's own alpha.
  if (slot_ && canvasGroup) canvasGroup->SetAlpha(slot_->color.a);
}

void RigAnimationController::Start() {
  if (!skeletonAnimation || !skeletonAnimation->state() || startAnimationName.empty()) return;
  skeletonAnimation->state()->SetAnimation(0, startAnimationName, false);
  skeletonAnimation->state()->Update(0);
  // Reset before applying, so whatever the clip does not key stands at its setup pose.
  skeletonAnimation->skeleton()->SetToSetupPose();
  skeletonAnimation->skeleton()->SetBonesToSetupPose();
  skeletonAnimation->ApplyAnimation();
}

}  // namespace ScriptsCode::UI
