#pragma once
// One frame's drawing, in drawing order: textured, coloured triangles in
// screen pixels (origin bottom left) grouped in batches that share a
// texture, a shader kind and its properties, and a clip rect. Backends
// only ever see this; nothing here refers back to scene objects except as
// a label for tests.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Material.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class GameObject;

struct DrawVertex {
  Vector2 position;  // screen pixels
  Vector2 uv;
  Color32 color;
  Vector2 effect{-1, -1};  // shine path coordinate (x >= 0 on shine triangles)
};

struct DrawBatch {
  std::shared_ptr<Texture2D> texture;  // null: plain white
  ShaderKind shader = ShaderKind::Default;
  PropertySheet properties;  // the material's, then the renderer's overrides
  bool clipped = false;
  Rect clip;                 // screen pixels
  // Screen pixels to the graphic's rect as 0..1 (for the spotlight).
  Matrix2D screenToRect;
  bool shine = false;
  UIShiny::Params shineParams;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  const GameObject* source = nullptr;  // who drew it (for tests and debugging)
};

class DrawList {
public:
  int width = 0;
  int height = 0;
  Color clearColor = Color::black();
  std::vector<DrawVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<DrawBatch> batches;

  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
  // Opens a batch; vertices and triangles added next belong to it.
  DrawBatch& Begin(const DrawBatch& settings);
  DrawBatch& Begin(DrawBatch&& settings);
  uint32_t AddVertex(const DrawVertex& v) {
    vertices.push_back(v);
    return static_cast<uint32_t>(vertices.size() - 1);
  }
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
    batches.back().indexCount += 3;
  }
  // Drops the last batch if it got no triangles.
  void End();
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  // A hash of everything that decides the picture (texture contents by
  // their version), so a backend can skip drawing a frame it just drew.
  uint64_t Fingerprint() const;
  // A hash of what batch i draws: its settings and the vertices of its
  // triangles (by content, wherever they sit in the list).
  uint64_t BatchKey(size_t i) const;
};

}  // namespace engine
