/*
 * Rotates a local direction into world space about the z axis only, so at 90 degrees (1, 0, 0)
 * becomes about (0, 1, 0).
 */
#include "core/extensions/Geometry.h"

namespace core::detail {

engine::Vector3 ToWorldDirection(const core::physics::Collider& collider, engine::Vector3 direction) {
  if (!collider.transform) return direction;
  const float radians = collider.transform->eulerZ() * engine::Mathf::PI / 180.0f;
  const float c = std::cos(radians), s = std::sin(radians);
  return {direction.x * c - direction.y * s, direction.x * s + direction.y * c, direction.z};
}

}  // namespace core::detail
