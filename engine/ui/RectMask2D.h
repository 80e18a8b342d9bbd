#pragma once
// Clips the drawing of everything below it (not its own graphic) and the
// pointer hits of it and everything below it to its rect, shrunk by
// padding (left, bottom, right, top; in its local units). Nested masks
// intersect.
#include "engine/object/Component.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectMask2D : public Component, public ICanvasRaycastFilter {
public:
  RectMask2D() = default;
  RectMask2D(const RectMask2D& other) = default;

  Vector4 padding() const { return padding_; }
  void SetPadding(Vector4 p) { padding_ = p; }
  // The clipping rect in local space.
  Rect canvasRect() const;

  bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

private:
  Vector4 padding_;
};

// A mask shaped by its own graphic. Drawn here as a clip to its rect (the
// games' masks are rectangles); the mask graphic shows only with
// showMaskGraphic.
class Mask : public Component, public ICanvasRaycastFilter {
public:
  Mask() = default;
  Mask(const Mask& other) = default;
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }
  bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine
