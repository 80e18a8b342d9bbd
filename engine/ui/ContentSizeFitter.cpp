/*
 * Resizes the object's own rect to the min or preferred size that LayoutUtility reports. SetDirty
 * just marks the rect for a rebuild; Fit does the resizing, one axis per call.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void ContentSizeFitter::SetDirty() {
  if (isActiveAndEnabled()) detail::TrackLayoutController(this);
  // Marked whether or not the fitter is enabled, so disabling it also asks for a rebuild.
  if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void ContentSizeFitter::Fit(int axis) {
  auto* rt = rectTransform();
  if (!rt) return;
  FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
  if (mode == FitMode::Unconstrained) return;
  float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
