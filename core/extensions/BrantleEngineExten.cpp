/*
 * Forwards layers and smoothed normals to the global EngineExten, so both classes give the same
 * results, and computes the line/plane intersection itself.
 */
#include "core/extensions/BrantleEngineExten.h"

#include "core/extensions/EngineExten.h"
#include "core/extensions/Geometry.h"

namespace Brantle {

// The leading :: is needed: inside this namespace plain EngineExten is this class, and the call
// would recurse without end.
void EngineExten::SetLayer(engine::GameObject* gameObject, int layer, bool includeChildren) {
  ::EngineExten::SetLayer(gameObject, layer, includeChildren);
}

engine::Vector3 EngineExten::SmoothedNormal(const core::physics::RaycastHit& hit) { return ::EngineExten::SmoothedNormal(hit); }

engine::Vector3 EngineExten::SmoothedNormalWithCacheMNT(const core::physics::RaycastHit& hit,
                                                       std::unordered_map<const core::physics::Mesh*, MeshDataChche>& cache) {
  return ::EngineExten::SmoothedNormalWithCacheMNT(hit, cache);
}

engine::Vector3 EngineExten::GetIntersectWithLineAndPlane(engine::Vector3 point, engine::Vector3 direct,
                                                         engine::Vector3 planeNormal, engine::Vector3 planePoint) {
  const engine::Vector3 d = core::detail::Normalized(direct);
  // From (0,5,0) along (0,-2,0) to the plane y = 0, d is (0,-1,0) and t is -5 / -1 = 5, giving the
  // origin. The normal's length cancels out.
  const float t = core::detail::Dot(planeNormal, planePoint - point) / core::detail::Dot(planeNormal, d);
  return point + d * t;
}

}  // namespace Brantle
