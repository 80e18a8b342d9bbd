/*
 * Appends triangles to a mesh and converts it to a flat vertex list and back. Writing a list back
 * adds to what is there, so a caller replacing the mesh clears it first.
 */
#include "engine/ui/VertexHelper.h"

namespace engine {

void VertexHelper::AddTriangle(int a, int b, int c) {
  auto& idx = mesh().indices;
  idx.push_back(static_cast<uint32_t>(a));
  idx.push_back(static_cast<uint32_t>(b));
  idx.push_back(static_cast<uint32_t>(c));
}

void VertexHelper::AddUIVertexQuad(const UIVertex quad[4]) {
  int start = currentVertCount();
  for (int i = 0; i < 4; ++i) AddVert(quad[i]);
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  const auto& m = mesh();
  stream.reserve(m.indices.size());
  for (uint32_t i : m.indices) {
    if (i < m.vertices.size()) stream.push_back(m.vertices[i]);
  }
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  // Vertices are not shared again: six in the stream give six vertices and six indices. One or two
  // left over are dropped.
  for (size_t i = 0; i + 2 < stream.size(); i += 3) {
    int start = currentVertCount();
    AddVert(stream[i]);
    AddVert(stream[i + 1]);
    AddVert(stream[i + 2]);
    AddTriangle(start, start + 1, start + 2);
  }
}

}  // namespace engine
