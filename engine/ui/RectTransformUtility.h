#pragma once
// Screen points and rects: whether a screen point lies in a rect, a screen
// point as a local point of a rect, and world points to screen. The camera
// is the canvas's event camera: null for overlay canvases, whose world
// space is screen pixels.
#include "engine/core/Math.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Camera;

class RectTransformUtility {
public:
  // padding grows the rect (left, bottom, right, top) in local units;
  // negative values shrink it.
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera = nullptr,
                                           Vector4 padding = {});
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector2& localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector3& worldPoint);
  static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
  // The world-to-screen map of a camera (identity for none).
  static Matrix2D WorldToScreen(const Camera* camera);
  // The rect's world corners on screen, as an axis-aligned box.
  static Rect ScreenRect(const RectTransform* rect, const Camera* camera);
  // The axis-aligned box around r after m (rotations and skews widen it).
  static Rect TransformedBounds(const Matrix2D& m, Rect r);
};

}  // namespace engine
