#pragma once
// What the geometry helpers read of a physics hit. The engine has no physics
// (the game casts no rays), so these hold just those fields; a physics part
// would fill them in.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/object/Transform.h"

namespace core::physics {

struct Mesh {
  std::vector<engine::Vector3> normals;  // one per vertex
  std::vector<int> triangles;            // three vertex indices per triangle
};

struct Collider {
  virtual ~Collider() = default;
  engine::Transform* transform = nullptr;  // its local space; null: world space
};

struct MeshCollider : Collider {
  std::shared_ptr<const Mesh> sharedMesh;
};

struct Collider2D {
  virtual ~Collider2D() = default;
  engine::Transform* transform = nullptr;
};

struct RaycastHit {
  engine::Vector3 point;
  engine::Vector3 normal;
  engine::Vector3 barycentricCoordinate;
  int triangleIndex = -1;
  float distance = 0;
  const Collider* collider = nullptr;
};

struct RaycastHit2D {
  engine::Vector2 point;
  engine::Vector2 normal;
  float distance = 0;
  const Collider2D* collider = nullptr;
};

struct Ray {
  engine::Vector3 origin;
  engine::Vector3 direction;
};

}  // namespace core::physics
