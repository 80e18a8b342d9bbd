#pragma once
// Where drawables other than UI graphics and mesh renderers plug into the
// one sorted draw list, so neither side waits for the other: world sources
// (particles, world-space skeletons) list their items with their sorting
// layer, order and fudge; canvas drawers draw components found inside
// canvases (canvas skeletons) in the canvas's own order.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Material.h"
#include "engine/ui/Texture2D.h"

namespace engine {

class Component;
class GameObject;
struct UiNode;

// Draw calls in a drawable's own space; the context maps to the screen.
class DrawContext {
public:
  DrawContext(DrawList& list, Matrix2D toScreen, float alpha = 1, bool clipped = false, Rect clip = {})
      : list_(list), toScreen_(toScreen), alpha_(alpha), clipped_(clipped), clip_(clip) {}

  // Starts a batch with a texture (null: white) and a material (null: default).
  void Begin(std::shared_ptr<Texture2D> texture, const MaterialPtr& material = nullptr,
             const PropertySheet* overrides = nullptr, const GameObject* source = nullptr);
  uint32_t Vertex(Vector2 local, Vector2 uv, Color32 color);
  void Triangle(uint32_t a, uint32_t b, uint32_t c) { list_.AddTriangle(a, b, c); }
  // A textured quad from four corners (bottom left, top left, top right, bottom right).
  void Quad(const Vector2 corners[4], const Vector2 uvs[4], Color32 color);
  void End() { list_.End(); }
  const Matrix2D& toScreen() const { return toScreen_; }
  void SetToScreen(const Matrix2D& m) { toScreen_ = m; }

private:
  DrawList& list_;
  Matrix2D toScreen_;
  float alpha_;
  bool clipped_;
  Rect clip_;
  Color32 tint_{255, 255, 255, 255};
};

struct WorldDrawable {
  const GameObject* object = nullptr;  // for hierarchy order and the camera's layer mask
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  float sortingFudge = 0;
  // Draws in world space (the context maps world to screen).
  std::function<void(DrawContext&)> draw;
};

class RenderSources {
public:
  using WorldSource = std::function<void(std::vector<WorldDrawable>&)>;
  // Draws the component when it is one the drawer knows; false otherwise.
  using CanvasDrawer = std::function<bool(Component& component, const UiNode& node, DrawContext& context)>;

  static int AddWorldSource(WorldSource source);
  static int AddCanvasDrawer(CanvasDrawer drawer);
  static void Remove(int id);

  static void CollectWorld(std::vector<WorldDrawable>& out);
  static bool DrawInCanvas(Component& component, const UiNode& node, DrawContext& context);
  static bool HasCanvasDrawers();
};

}  // namespace engine
