#pragma once
// Vector arithmetic the engine's small value types leave out, and the
// smoothed normal of a mesh hit, shared by both code bases' helpers.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/extensions/PhysicsTypes.h"
#include "engine/core/Math.h"

namespace core::detail {

inline float Dot(engine::Vector3 a, engine::Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Unit length; the zero vector for a length of 1e-5 or less.
inline engine::Vector3 Normalized(engine::Vector3 v) {
  const float length = v.magnitude();
  return length > 1e-5f ? v / length : engine::Vector3::zero();
}

// A direction from a collider's local space to world space (rotation only).
engine::Vector3 ToWorldDirection(const core::physics::Collider& collider, engine::Vector3 direction);

// The hit's normal, or, on a mesh collider, the barycentric blend of the hit
// triangle's vertex normals. Record has normals and triangles; fill reads a
// mesh into one (for the cached form it runs once per mesh).
template <class Record, class Fill>
engine::Vector3 SmoothedNormalOf(const core::physics::RaycastHit& hit, Fill&& fill) {
  auto* meshCollider = dynamic_cast<const core::physics::MeshCollider*>(hit.collider);
  if (!meshCollider || !meshCollider->sharedMesh) return hit.normal;
  const Record& data = fill(*meshCollider->sharedMesh);
  const int t = hit.triangleIndex;
  const size_t base = static_cast<size_t>(t) * 3;
  if (t < 0 || base + 2 >= data.triangles.size()) return hit.normal;
  const auto& n = data.normals;
  const int i0 = data.triangles[base], i1 = data.triangles[base + 1], i2 = data.triangles[base + 2];
  if (i0 < 0 || i1 < 0 || i2 < 0 || static_cast<size_t>(std::max({i0, i1, i2})) >= n.size()) return hit.normal;
  const engine::Vector3 b = hit.barycentricCoordinate;
  const engine::Vector3 blended = n[i0] * b.x + n[i1] * b.y + n[i2] * b.z;
  return ToWorldDirection(*meshCollider, Normalized(blended));
}

}  // namespace core::detail
