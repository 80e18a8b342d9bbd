#pragma once
// The studio library's engine-object helpers: flat distances, enum names and
// language keys, layers, get-or-add, smoothed normals and a line/plane
// intersection.
#include <cmath>
#include <string>
#include <unordered_map>

#include "core/extensions/MeshDataChche.h"
#include "core/extensions/PhysicsTypes.h"
#include "engine/core/Math.h"
#include "engine/object/GameObject.h"
#include "engine/text/EnumTable.h"

namespace Brantle {

class EngineExten {
public:
  // Distance in the horizontal (x, z) plane.
  static float FlatDisWith(engine::Vector3 v0, engine::Vector3 v1) {
    const float dx = v0.x - v1.x, dz = v0.z - v1.z;
    return std::sqrt(dx * dx + dz * dz);
  }
  static engine::Vector3 GetFlat(engine::Vector3 v0) { return {v0.x, 0, v0.z}; }

  // The value's declared name; empty for a value without one.
  template <class E>
  static std::string ToEnumStr(E e) {
    for (const auto& entry : engine::EnumEntries<E>()) {
      if (entry.value == e) return std::string(entry.name);
    }
    return std::string();
  }
  // "enum_" + the name: the localisation key of an enum value.
  template <class E>
  static std::string ToLanguageKey(E e) {
    return "enum_" + ToEnumStr(e);
  }

  static void SetLayer(engine::GameObject* gameObject, int layer, bool includeChildren);

  template <class T>
  static T* GetOrAddComponent(engine::GameObject* gameObject) {
    if (!gameObject) return nullptr;
    return gameObject->GetOrAddComponent<T>();
  }

  static engine::Vector3 SmoothedNormal(const core::physics::RaycastHit& hit);
  static engine::Vector3 SmoothedNormalWithCacheMNT(const core::physics::RaycastHit& hit,
                                                    std::unordered_map<const core::physics::Mesh*, MeshDataChche>& cache);

  // point + t * direct (normalised) on the plane. A line parallel to the
  // plane gives non-finite coordinates, as the platform's division does.
  static engine::Vector3 GetIntersectWithLineAndPlane(engine::Vector3 point, engine::Vector3 direct,
                                                      engine::Vector3 planeNormal, engine::Vector3 planePoint);
};

}  // namespace Brantle
