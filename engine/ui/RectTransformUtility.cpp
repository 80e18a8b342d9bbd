/*
 * Converts between screen, world and a rect's local space by building one local-to-screen matrix
 * and running it forwards or inverted. The hit test and the world-point lookup both go through
 * ScreenPointToLocalPointInRectangle, so they fail in the same cases.
 */
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

#include "engine/ui/Camera.h"

namespace engine {

Matrix2D RectTransformUtility::WorldToScreen(const Camera* camera) {
  return camera ? camera->WorldToScreenMatrix() : Matrix2D{};
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
  if (!camera) return {world.x, world.y};
  Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 sp, const Camera* camera,
                                                              Vector2& local) {
  local = {};
  if (!rect) return false;
  Matrix2D toScreen = WorldToScreen(camera) * rect->localToWorldMatrix();
  float det = toScreen.a * toScreen.d - toScreen.b * toScreen.c;
  // A rect scaled to zero on an axis, or seen edge-on, flattens to a line on screen and has no
  // inverse. The call then fails with local left at zero.
  if (std::fabs(det) < 1e-12f) return false;
  local = toScreen.Inverse().MultiplyPoint(sp);
  return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 sp, const Camera* camera,
                                                              Vector3& world) {
  world = {};
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, sp, camera, local)) return false;
  world = rect->TransformPoint({local.x, local.y, 0});
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 sp, const Camera* camera,
                                                        Vector4 padding) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, sp, camera, local)) return false;
  Rect r = rect->rect();
  // The test runs in local space, so a rotated rect is matched by its true shape and not by its
  // screen box. Edges count as inside on all four sides.
  return local.x >= r.x - padding.x && local.x <= r.x + r.width + padding.z && local.y >= r.y - padding.y &&
         local.y <= r.y + r.height + padding.w;
}

Rect RectTransformUtility::ScreenRect(const RectTransform* rect, const Camera* camera) {
  if (!rect) return {};
  Matrix2D toScreen = WorldToScreen(camera) * rect->localToWorldMatrix();
  return TransformedBounds(toScreen, rect->rect());
}

Rect RectTransformUtility::TransformedBounds(const Matrix2D& m, Rect r) {
  // All four corners are needed, since after a rotation any of them may be the extreme one: a unit
  // square turned 45 degrees gives a box about 1.41 wide.
  Vector2 c[4] = {m.MultiplyPoint({r.x, r.y}), m.MultiplyPoint({r.x, r.y + r.height}),
                  m.MultiplyPoint({r.x + r.width, r.y + r.height}), m.MultiplyPoint({r.x + r.width, r.y})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
