#pragma once
// A mesh's normals and triangles read once, kept by the caller in a map from
// mesh to record (SmoothedNormalWithCacheMNT). The game's and the studio's
// records are one type, so both helpers share one cache and one body.
#include <vector>

#include "engine/core/Math.h"

struct MeshDataChche {
  std::vector<engine::Vector3> normals;
  std::vector<int> triangles;
};

namespace Brantle {
using MeshDataChche = ::MeshDataChche;
}  // namespace Brantle
