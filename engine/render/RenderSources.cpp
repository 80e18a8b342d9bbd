/*
 * Keeps one process-wide list of drawing callbacks and implements the DrawContext they draw
 * through. World sources and canvas drawers share that list and one id sequence, so a single
 * Remove serves both. A callback calls Begin, adds vertices and triangles, then calls End; Begin
 * also computes the tint that later vertices are multiplied by, so it has to come first.
 */
#include "engine/render/RenderSources.h"

#include <algorithm>

namespace engine {

namespace {
struct Entry {
  int id;
  RenderSources::WorldSource world;
  RenderSources::CanvasDrawer canvas;
};
std::vector<Entry>& Entries() {
  static std::vector<Entry> e;
  return e;
}
int g_nextId = 1;
}  // namespace

void DrawContext::Begin(std::shared_ptr<Texture2D> texture, const MaterialPtr& material, const PropertySheet* overrides,
                        const GameObject* source) {
  DrawBatch b;
  b.texture = std::move(texture);
  const MaterialPtr& m = material ? material : Material::defaultUI();
  b.shader = m->shader();
  b.properties = m->properties();
  // Overrides go in before the colour is read below, so an overridden colour also drives the tint.
  if (overrides) {
    for (auto& [id, v] : overrides->values()) b.properties.SetVector(id, v);
  }
  Color c = b.properties.GetColor(Material::ColorId());
  c.a *= alpha_;
  tint_ = Color32::From(c);
  b.clipped = clipped_;
  b.clip = clip_;
  b.source = source;
  list_.Begin(b);
}

uint32_t DrawContext::Vertex(Vector2 local, Vector2 uv, Color32 color) {
  // The negative effect coordinate keeps the rasteriser's shine path off for these vertices.
  return list_.AddVertex({toScreen_.MultiplyPoint(local), uv, color * tint_, {-1, -1}});
}

void DrawContext::Quad(const Vector2 c[4], const Vector2 uv[4], Color32 color) {
  uint32_t a = Vertex(c[0], uv[0], color), b = Vertex(c[1], uv[1], color), d = Vertex(c[2], uv[2], color),
           e = Vertex(c[3], uv[3], color);
  Triangle(a, b, d);
  Triangle(d, e, a);
}

int RenderSources::AddWorldSource(WorldSource source) {
  Entries().push_back({g_nextId, std::move(source), nullptr});
  return g_nextId++;
}

int RenderSources::AddCanvasDrawer(CanvasDrawer drawer) {
  Entries().push_back({g_nextId, nullptr, std::move(drawer)});
  return g_nextId++;
}

void RenderSources::Remove(int id) {
  std::erase_if(Entries(), [id](const Entry& e) { return e.id == id; });
}

void RenderSources::CollectWorld(std::vector<WorldDrawable>& out) {
  // A source must not add or remove registrations while it runs, as that would invalidate this
  // loop's iterators.
  for (auto& e : Entries()) {
    if (e.world) e.world(out);
  }
}

bool RenderSources::DrawInCanvas(Component& component, const UiNode& node, DrawContext& context) {
  // Drawers are asked in registration order, and the first to return true ends the search.
  for (auto& e : Entries()) {
    if (e.canvas && e.canvas(component, node, context)) return true;
  }
  return false;
}

bool RenderSources::HasCanvasDrawers() {
  return std::any_of(Entries().begin(), Entries().end(), [](const Entry& e) { return static_cast<bool>(e.canvas); });
}

}  // namespace engine
