/*
 * Computes the clip rect left after padding, and accepts or rejects pointer hits for both mask
 * types by testing the point against the object's own rect.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Rect RectMask2D::canvasRect() const {
  auto* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->rect();
  return {r.x + padding_.x, r.y + padding_.y, r.width - padding_.x - padding_.z, r.height - padding_.y - padding_.w};
}

bool RectMask2D::IsRaycastLocationValid(Vector2 sp, Camera* camera) {
  auto* rt = rectTransform();
  if (!rt) return true;
  // RectangleContainsScreenPoint grows a rect by its padding, so the signs flip: 10 on the left
  // becomes -10 and moves that edge 10 units inward.
  Vector4 inward{-padding_.x, -padding_.y, -padding_.z, -padding_.w};
  return RectTransformUtility::RectangleContainsScreenPoint(rt, sp, camera, inward);
}

bool Mask::IsRaycastLocationValid(Vector2 sp, Camera* camera) {
  auto* rt = rectTransform();
  if (!rt) return true;
  return RectTransformUtility::RectangleContainsScreenPoint(rt, sp, camera);
}

}  // namespace engine
