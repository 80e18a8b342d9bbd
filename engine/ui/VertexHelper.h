#pragma once
// Builds a graphic's mesh: vertices (position in the graphic's local space,
// colour, texture coordinate) and triangles. Mesh effects (outline, shadow,
// gradient) rewrite it before it is kept.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiTypes.h"

namespace engine {

struct UIVertex {
  Vector3 position;
  Color32 color;
  Vector2 uv0;
  // Effect channel: x >= 0 marks a shine-pass vertex (x is its place along
  // the shine band's path, 0..1); ordinary vertices keep -1.
  Vector2 uv1{-1, -1};
};

struct UiMesh {
  std::vector<UIVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

class VertexHelper {
public:
  VertexHelper() = default;
  explicit VertexHelper(UiMesh& target) : mesh_(&target) {}

  void Clear() { mesh().Clear(); }
  int currentVertCount() const { return static_cast<int>(mesh().vertices.size()); }
  int currentIndexCount() const { return static_cast<int>(mesh().indices.size()); }

  void AddVert(Vector3 position, Color32 color, Vector2 uv0) { mesh().vertices.push_back({position, color, uv0, {-1, -1}}); }
  void AddVert(const UIVertex& v) { mesh().vertices.push_back(v); }
  void AddTriangle(int a, int b, int c);
  // Four corners in order (bottom left, top left, top right, bottom right).
  void AddUIVertexQuad(const UIVertex quad[4]);
  void PopulateUIVertex(UIVertex& out, int index) const { out = mesh().vertices[index]; }
  void SetUIVertex(const UIVertex& v, int index) { mesh().vertices[index] = v; }

  // The triangles as a flat list, three vertices each; and back.
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

  UiMesh& mesh() { return mesh_ ? *mesh_ : own_; }
  const UiMesh& mesh() const { return mesh_ ? *mesh_ : own_; }

private:
  UiMesh* mesh_ = nullptr;
  UiMesh own_;
};

}  // namespace engine
