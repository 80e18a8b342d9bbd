#pragma once
// A mesh for world-space renderers: vertices, texture coordinates, colours
// and one triangle list per sub-mesh (each drawn with its own material).
// Shared between a mesh filter and whoever fills it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Mesh {
public:
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Color32> colors;

  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  void SetSubMeshCount(int n) { subMeshes_.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
  void SetTriangles(const std::vector<int>& triangles, int subMesh);
  const std::vector<int>& GetTriangles(int subMesh) const;
  void Clear();
  // Counts up on every change, for anyone caching derived data.
  uint64_t version() const { return version_; }
  void MarkChanged() { ++version_; }

private:
  std::vector<std::vector<int>> subMeshes_;
  uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
