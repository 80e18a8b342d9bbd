#pragma once
// The UI rect model: anchors (fractions of the parent rect), pivot (fraction
// of this rect), anchored position (pivot relative to the anchor reference
// point) and size delta (size beyond the anchors' span). The local position
// is derived from these, so setting either keeps the two in step.
#include <array>

#include "engine/object/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
  RectTransform() = default;
  RectTransform(const RectTransform& other) = default;

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  float anchoredZ() const { return z_; }
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  void SetAnchors(Vector2 min, Vector2 max) { anchorMin_ = min; anchorMax_ = max; }
  void SetPivot(Vector2 v) { pivot_ = v; }
  void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }

  // Edges relative to the anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Stretches to fill the parent: anchors 0..1, offsets zero.
  void StretchToParent();

  enum class Axis { Horizontal = 0, Vertical = 1 };
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rect in local space (pivot at the origin).
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  // Bottom-left, top-left, top-right, bottom-right, in world space.
  std::array<Vector3, 4> GetWorldCorners() const;
  std::array<Vector3, 4> GetLocalCorners() const;
  // The parent's rect; a zero rect at the origin when the parent is not a
  // RectTransform (a canvas sizes its own root rect to the screen).
  Rect ParentRect() const;

  Vector3 localPosition() const override;
  void SetLocalPosition(Vector3 p) override;

private:
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100, 100};
  float z_ = 0;
};

}  // namespace engine
