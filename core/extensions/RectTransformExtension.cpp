/*
 * Builds world-space rectangles from a transform's rect, scale and position, and tests points
 * against them. WordSize feeds WordRect, which both GetRect and InRect start from. Rotation plays
 * no part, so the rectangles stay axis-aligned.
 */
#include "core/extensions/RectTransformExtension.h"

#include "engine/object/RectTransform.h"
#include "engine/ui/Camera.h"

namespace ScriptsCode::Extension {

engine::Vector2 RectTransformExtension::WordSize(const engine::RectTransform& self) {
  const engine::Rect r = self.rect();
  const engine::Vector3 scale = self.lossyScale();
  return {r.width * scale.x, r.height * scale.y};
}

engine::Rect RectTransformExtension::WordRect(const engine::RectTransform& self) {
  const engine::Vector2 size = WordSize(self);
  const engine::Vector3 p = self.position();
  // The position is taken as the centre: at x 10 with width 4 the rectangle starts at 8.
  return {p.x - size.x / 2, p.y - size.y / 2, size.x, size.y};
}

engine::Rect RectTransformExtension::GetRect(const engine::RectTransform& self, float rectScale) {
  const engine::Rect r = WordRect(self);
  const engine::Vector2 c = r.center();
  const float w = r.width * rectScale, h = r.height * rectScale;
  // Width 4 centred on 10 with rectScale 2 gives width 8 starting at 6.
  return {c.x - w / 2, c.y - h / 2, w, h};
}

bool RectTransformExtension::InRect(const engine::RectTransform& self, engine::Vector3 position, bool worldSpace,
                                    float /*rectScale*/) {
  if (!worldSpace) {
    if (engine::Camera* camera = engine::Camera::main()) {
      // ScreenToWorldPoint takes z as the distance from the camera, hence the difference.
      const float depth = self.position().z - camera->transform()->position().z;
      position = camera->ScreenToWorldPoint({position.x, position.y, depth});
    }
  }
  const engine::Rect r = WordRect(self);
  // A zero or negative width or height contains no point.
  return position.x >= r.x && position.x < r.x + r.width && position.y >= r.y && position.y < r.y + r.height;
}

bool RectTransformExtension::InRect(const engine::Transform* self, engine::Vector3 position, bool worldSpace) {
  auto* rect = dynamic_cast<const engine::RectTransform*>(self);
  // A null self fails the cast too and gives false.
  return rect && InRect(*rect, position, worldSpace, 1);
}

}  // namespace ScriptsCode::Extension
