/*
 * Stores triangle lists by sub-mesh and raises the version when they are set or cleared.
 */
#include "engine/render/Mesh.h"

namespace engine {

void Mesh::SetTriangles(const std::vector<int>& triangles, int subMesh) {
  if (subMesh < 0) return;
  if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
  subMeshes_[static_cast<size_t>(subMesh)] = triangles;
  ++version_;
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
  // One shared empty list, so an index out of range still yields a reference that stays valid.
  static const std::vector<int> empty;
  return subMesh >= 0 && subMesh < subMeshCount() ? subMeshes_[static_cast<size_t>(subMesh)] : empty;
}

void Mesh::Clear() {
  vertices.clear();
  uv.clear();
  colors.clear();
  subMeshes_.clear();
  ++version_;
}

}  // namespace engine
