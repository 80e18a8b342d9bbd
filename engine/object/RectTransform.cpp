/*
 * Works out a UI rect's size and local position on demand from anchors, pivot, anchored position
 * and size delta; no result is cached. A read climbs through ParentRect() and the parent's rect()
 * until a parent has no RectTransform, so a change high up shows in the next read below. The
 * setters run the same formulas backwards and store only anchored position, size delta and z.
 */
#include "engine/object/RectTransform.h"

#include "engine/object/GameObject.h"

namespace engine {

Rect RectTransform::ParentRect() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  if (p) {
    if (auto* rt = dynamic_cast<RectTransform*>(p->transform())) return rt->rect();
  }
  return {};
}

Rect RectTransform::rect() const {
  Vector2 parentSize = ParentRect().size();
  Vector2 size{parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
               parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  // The pivot is the local origin, so the corner lies at minus pivot times size: size 100 x 50
  // with pivot (0.5, 0) gives x -50, y 0.
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector3 RectTransform::localPosition() const {
  Rect pr = ParentRect();
  // The reference point lies between the anchors at the pivot's fraction: parent x -100, width
  // 200, anchors 0 to 1 and pivot 0.25 give -50. SetLocalPosition must use the same formula to
  // stay its inverse.
  Vector2 anchorRef{pr.x + pr.width * Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
                    pr.y + pr.height * Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
  return {anchorRef.x + anchoredPosition_.x, anchorRef.y + anchoredPosition_.y, z_};
}

void RectTransform::SetLocalPosition(Vector3 p) {
  Rect pr = ParentRect();
  Vector2 anchorRef{pr.x + pr.width * Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
                    pr.y + pr.height * Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
  anchoredPosition_ = {p.x - anchorRef.x, p.y - anchorRef.y};
  z_ = p.z;
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2{1 - pivot_.x, 1 - pivot_.y});
}

// Moves the lower-left edges and leaves offsetMax alone. With pivot 0.5, size delta 100 and
// position 0, going from -50 to -30 gives size delta 80 and position 10, so offsetMax stays 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 delta = v - offsetMin();
  sizeDelta_ -= delta;
  anchoredPosition_ += Vector2::Scale(delta, Vector2{1 - pivot_.x, 1 - pivot_.y});
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 delta = v - offsetMax();
  sizeDelta_ += delta;
  anchoredPosition_ += Vector2::Scale(delta, pivot_);
}

void RectTransform::StretchToParent() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  anchoredPosition_ = {0, 0};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vector2 parentSize = ParentRect().size();
  if (axis == Axis::Horizontal) {
    // Takes off what the anchors already span: size 300 in a parent 400 wide with anchors 0 to 1
    // stores -100.
    sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  } else {
    sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  }
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.y + r.height, 0}, Vector3{r.x + r.width, r.y + r.height, 0},
          Vector3{r.x + r.width, r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto corners = GetLocalCorners();
  Matrix2D m = localToWorldMatrix();
  float z = position().z;
  for (auto& c : corners) {
    Vector2 w = m.MultiplyPoint({c.x, c.y});
    c = {w.x, w.y, z};
  }
  return corners;
}

}  // namespace engine
