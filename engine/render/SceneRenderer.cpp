/*
 * Turns canvases, mesh renderers and world drawables into one sorted draw list and presents it
 * through the current backend. BuildOnce gathers everything as items with a sort key, sorts them,
 * and only then emits vertices, so batches land in the list in final drawing order. BuildDrawList
 * repeats that while the glyph atlas keeps changing. Install hooks RenderFrame into the Render
 * phase; the backend is shared state that falls back to a null one.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StateReset.h"
#include "engine/input/Screen.h"
#include "engine/object/App.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/ParticleDrawer.h"
#include "engine/render/RenderSources.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/ComponentCast.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/SortingLayer.h"
#include "engine/ui/text/Font.h"

namespace engine {

namespace {

std::shared_ptr<RenderBackend>& Backend() {
  static std::shared_ptr<RenderBackend> b = std::make_shared<NullBackend>();
  return b;
}
// Registers during static initialisation. The reset drops this reference to the current backend
// and puts a fresh null one in its place, so backend() still has something to return.
const bool kResetRegistered = [] {
  StateReset::Add("SceneRenderer", [] { Backend() = std::make_shared<NullBackend>(); });
  return true;
}();

// A component to draw with its own copy of the walk's node, since emission happens after the walk
// and the sort.
struct Entry {
  Component* component;  // a Graphic, or a component a canvas drawer knows
  bool graphic;
  UiNode node;
};

// One unit of sorting. A canvas item lists indices into the entries vector, which stay valid while
// that vector grows; a mesh item uses renderer, and a world item uses world as its index into the
// collected drawables.
struct Item {
  enum class Kind { Canvas, Mesh, World };
  Kind kind = Kind::Canvas;
  DrawOrderKey key;
  Camera* camera = nullptr;  // null: overlay (world space is screen pixels)
  std::vector<size_t> entries;
  Renderer* renderer = nullptr;
  size_t world = 0;
};

Rect ScreenBox(const Matrix2D& m, Rect r) { return RectTransformUtility::TransformedBounds(m, r); }

Matrix2D WorldToScreen(const Camera* cam) { return cam ? cam->WorldToScreenMatrix() : Matrix2D{}; }

void EmitGraphic(DrawList& out, Graphic& g, const UiNode& node, const Camera* cam, int& depth) {
  const UiMesh& mesh = g.GetMesh();
  // Depth is assigned before the early returns, so a graphic that draws nothing still takes a
  // number.
  g.SetDepthInternal(depth++);
  if (mesh.indices.empty() || node.hideGraphic) return;
  Color tint = g.CurrentTint();
  tint.a *= node.alpha;
  MaterialPtr mat = g.materialForRendering();
  if (!mat) mat = Material::defaultUI();
  Color mc = mat->color();
  Color32 t32 = Color32::From({tint.r * mc.r, tint.g * mc.g, tint.b * mc.b, tint.a * mc.a});
  if (t32.a == 0 && mat->shader() != ShaderKind::StencilWrite) return;
  // A clear graphic (an input catcher) draws nothing: every shader but these two
  // scales what it adds by the vertex alpha, so skip the work.
  if (mat->shader() != ShaderKind::StencilWrite && mat->shader() != ShaderKind::Additive &&
      std::all_of(mesh.vertices.begin(), mesh.vertices.end(), [](const UIVertex& v) { return v.color.a == 0; })) {
    return;
  }
  Matrix2D w2s = WorldToScreen(cam);
  Matrix2D m = w2s * node.localToWorld;
  DrawBatch b;
  b.texture = g.mainTexture();
  b.shader = mat->shader();
  b.properties = mat->properties();
  b.source = g.gameObject();
  // The clip rectangle is already in world space, so only the camera's matrix applies. A rotated
  // result is widened to its axis-aligned bounds.
  if (node.clipped) {
    b.clipped = true;
    b.clip = ScreenBox(w2s, node.clip);
  }
  // The inverse takes a screen point back to local space, and the left matrix scales the rectangle
  // to 0..1. With x = -50 and width 100, local x 0 becomes 0/100 + 50/100 = 0.5. The tiny minimum
  // size avoids dividing by zero.
  if (b.shader == ShaderKind::Spotlight) {
    const Rect& r = node.localRect;
    float w = std::max(1e-6f, r.width), h = std::max(1e-6f, r.height);
    b.screenToRect = Matrix2D{1 / w, 0, 0, 1 / h, -r.x / w, -r.y / h} * m.Inverse();
  }
  if (auto* shiny = FindComponent<UIShiny>(*g.gameObject()); shiny && shiny->isActiveAndEnabled()) {
    b.shine = true;
    b.shineParams = shiny->params();
  }
  out.Begin(std::move(b));
  // Mesh indices count from the mesh's own first vertex, so they are shifted by what the list
  // already holds: with 100 vertices there, index 2 becomes 102.
  uint32_t base = static_cast<uint32_t>(out.vertices.size());
  for (const UIVertex& v : mesh.vertices) {
    out.vertices.push_back({m.MultiplyPoint({v.position.x, v.position.y}), v.uv0, v.color * t32, v.uv1});
  }
  // Leftover indices that do not make a full triangle are ignored, and a triangle pointing outside
  // the mesh is skipped on its own.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    uint32_t a = mesh.indices[i], c = mesh.indices[i + 1], d = mesh.indices[i + 2];
    if (a >= mesh.vertices.size() || c >= mesh.vertices.size() || d >= mesh.vertices.size()) continue;
    out.AddTriangle(base + a, base + c, base + d);
  }
  out.End();
}

// Emits one batch per sub-mesh with at least one triangle. Each batch appends the whole vertex
// array again, because sub-meshes index into the shared array and the tint baked into the vertices
// depends on the sub-mesh's material.
void EmitMesh(DrawList& out, Renderer& r, const Camera* cam) {
  auto* filter = r.GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return;
  const Mesh& mesh = *filter->mesh;
  if (mesh.vertices.empty()) return;
  Matrix2D m = WorldToScreen(cam) * r.transform()->localToWorldMatrix();
  const auto& mats = r.sharedMaterials();
  // UVs and colours count only when there is one per vertex; otherwise the defaults below stand
  // in, which also keeps the indexing in range.
  bool hasUv = mesh.uv.size() == mesh.vertices.size();
  bool hasColor = mesh.colors.size() == mesh.vertices.size();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const auto& tris = mesh.GetTriangles(s);
    if (tris.size() < 3) continue;
    // With two materials, sub-mesh 2 takes min(2, 1) = 1, the last one. An empty list or a null
    // slot falls through to the default material.
    MaterialPtr mat = mats.empty() ? nullptr : mats[std::min(static_cast<size_t>(s), mats.size() - 1)];
    if (!mat) mat = Material::defaultUI();
    DrawBatch b;
    b.texture = mat->mainTexture;
    b.shader = mat->shader();
    b.properties = mat->properties();
    // The renderer's block is applied over the material's values and before the tint is read, so a
    // colour set there wins.
    for (auto& [id, v] : r.propertyBlock().values()) b.properties.SetVector(id, v);
    b.source = r.gameObject();
    Color32 tint = Color32::From(b.properties.GetColor(Material::ColorId()));
    out.Begin(b);
    uint32_t base = static_cast<uint32_t>(out.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      const Vector3& p = mesh.vertices[i];
      out.vertices.push_back({m.MultiplyPoint({p.x, p.y}), hasUv ? mesh.uv[i] : Vector2{},
                              (hasColor ? mesh.colors[i] : Color32{}) * tint, {-1, -1}});
    }
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      // These indices are signed, so negative ones are rejected as well as those past the end.
      int a = tris[i], c = tris[i + 1], d = tris[i + 2];
      int n = static_cast<int>(mesh.vertices.size());
      if (a < 0 || c < 0 || d < 0 || a >= n || c >= n || d >= n) continue;
      out.AddTriangle(base + a, base + c, base + d);
    }
    out.End();
  }
}

}  // namespace

void SceneRenderer::SetBackend(std::shared_ptr<RenderBackend> backend) {
  Backend() = backend ? std::move(backend) : std::make_shared<NullBackend>();
}
RenderBackend& SceneRenderer::backend() { return *Backend(); }

void SceneRenderer::BuildDrawList(DrawList& out) {
  // A text drawn late in the list may grow or refill the glyph atlas, which
  // moves the glyphs of texts already drawn: draw again until it holds still.
  for (int pass = 0; pass < 3; ++pass) {
    // Read before the build, so an equal version afterwards means the atlas held still for the
    // whole pass. If three passes all see a change, the last list is left in place and a warning
    // is logged.
    const uint64_t glyphs = Font::SharedAtlasVersion();
    BuildOnce(out);
    if (Font::SharedAtlasVersion() == glyphs) return;
  }
  Debug::LogWarning("[SceneRenderer] the glyph atlas kept changing while the frame was drawn");
}

void SceneRenderer::BuildOnce(DrawList& out) {
  CanvasUpdate::PerformUpdate();
  out.Clear();
  out.width = Screen::width();
  out.height = Screen::height();
  auto cams = Camera::allCameras();
  // Position in this order becomes the pass number of mesh and world items below. The stable sort
  // keeps cameras of equal depth in their given order.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  out.clearColor = Color::black();
  // Only the camera with the lowest depth can set the background; without one, or with other clear
  // flags, it stays black.
  if (!cams.empty() && cams[0]->clearFlags() == CameraClearFlags::SolidColor) out.clearColor = cams[0]->backgroundColor();

  std::vector<Entry> entries;
  std::vector<Item> items;
  // Maps each batching canvas to its item, so all nodes that share a batch canvas are sorted as
  // one unit.
  std::unordered_map<const Canvas*, size_t> batchItem;
  bool drawers = RenderSources::HasCanvasDrawers();
  for (Canvas* root : Canvas::RootCanvases()) {
    RenderMode mode = root->effectiveRenderMode();
    Camera* cam = mode == RenderMode::ScreenSpaceOverlay ? nullptr : root->eventCamera();
    // A canvas that needs a camera but has none is left out of the frame.
    if (mode != RenderMode::ScreenSpaceOverlay && !cam) continue;
    WalkCanvas(*root, [&](const UiNode& node) {
      size_t itemIndex;
      auto it = batchItem.find(node.batch);
      if (it == batchItem.end()) {
        Item item;
        item.key = CanvasOrderKey(*node.batch);
        item.camera = cam;
        // Leaves before the item is stored, so a canvas with an invalid key adds nothing to the
        // list.
        if (!item.key.valid) return false;
        itemIndex = items.size();
        items.push_back(std::move(item));
        batchItem.emplace(node.batch, itemIndex);
      } else {
        itemIndex = it->second;
      }
      for (auto& owned : node.object->components()) {
        Component* c = owned.get();
        if (auto* g = ComponentCast<Graphic>(c)) {
          if (!g->isActiveAndEnabled()) continue;
          // The current size is the index the entry pushed next will get, so the two pushes must
          // stay in this order.
          items[itemIndex].entries.push_back(entries.size());
          // Other enabled components are recorded without knowing whether a drawer handles them;
          // DrawInCanvas finds out at emission. With no drawers registered they are skipped here.
          entries.push_back({g, true, node});
        } else if (drawers && c->isActiveAndEnabled()) {
          items[itemIndex].entries.push_back(entries.size());
          entries.push_back({c, false, node});
        }
      }
      return true;
    });
  }
  for (size_t ci = 0; ci < cams.size(); ++ci) {
    Camera* cam = cams[ci];
    // A renderer gets one item for each camera that shows its layer, so it may be drawn several
    // times in a frame.
    for (Renderer* r : Renderer::Active()) {
      if (!dynamic_cast<MeshRenderer*>(r) || !cam->IsVisibleLayer(r->gameObject()->layer)) continue;
      Item item;
      item.kind = Item::Kind::Mesh;
      item.camera = cam;
      item.renderer = r;
      item.key.pass = static_cast<int>(ci);
      item.key.layer = SortingLayer::GetLayerValueFromName(r->sortingLayerName());
      item.key.order = r->sortingOrder();
      item.key.fudge = r->sortingFudge();
      item.key.hierarchy = HierarchyPath(r->gameObject());
      items.push_back(std::move(item));
    }
  }
  std::vector<WorldDrawable> world;
  RenderSources::CollectWorld(world);
  for (size_t wi = 0; wi < world.size(); ++wi) {
    for (size_t ci = 0; ci < cams.size(); ++ci) {
      Camera* cam = cams[ci];
      // A drawable without an object has no layer to test and goes to every camera.
      if (world[wi].object && !cam->IsVisibleLayer(world[wi].object->layer)) continue;
      Item item;
      item.kind = Item::Kind::World;
      item.camera = cam;
      item.world = wi;
      item.key.pass = static_cast<int>(ci);
      item.key.layer = SortingLayer::GetLayerValueFromName(world[wi].sortingLayerName);
      item.key.order = world[wi].sortingOrder;
      item.key.fudge = world[wi].sortingFudge;
      item.key.hierarchy = HierarchyPath(world[wi].object);
      items.push_back(std::move(item));
    }
  }
  // Items whose keys tie keep the order they were gathered in: canvases, then meshes, then world
  // drawables.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return DrawsBefore(a.key, b.key); });

  for (auto& item : items) {
    switch (item.kind) {
      case Item::Kind::Canvas: {
        // Depth restarts at 0 for each canvas item and advances for graphics only, not for
        // components that drawers handle.
        int depth = 0;
        for (size_t e : item.entries) {
          Entry& entry = entries[e];
          if (entry.graphic) {
            EmitGraphic(out, *static_cast<Graphic*>(entry.component), entry.node, item.camera, depth);
          } else {
            Matrix2D w2s = WorldToScreen(item.camera);
            Rect clip = entry.node.clipped ? ScreenBox(w2s, entry.node.clip) : Rect{};
            DrawContext ctx(out, w2s * entry.node.localToWorld, entry.node.alpha, entry.node.clipped, clip);
            RenderSources::DrawInCanvas(*entry.component, entry.node, ctx);
          }
        }
        break;
      }
      case Item::Kind::Mesh:
        EmitMesh(out, *item.renderer, item.camera);
        break;
      case Item::Kind::World: {
        // World drawables get the context's defaults: full alpha and no clip.
        DrawContext ctx(out, WorldToScreen(item.camera));
        if (world[item.world].draw) world[item.world].draw(ctx);
        break;
      }
    }
  }
}

void SceneRenderer::RenderFrame() {
  RenderBackend& b = backend();
  // A backend that wants no frames is still presented an empty list, which lets NullBackend count
  // frames without the cost of a build.
  if (!b.wantsFrames()) {
    b.Present(DrawList{});
    return;
  }
  // The list is reused and rebuilt by the next call, so a backend that needs the frame after
  // Present returns must copy it.
  static DrawList frame;
  BuildDrawList(frame);
  b.Present(frame);
}

void SceneRenderer::Install() {
  InstallParticleDrawer();
  static int hook = 0;
  // Dropping the hook from an earlier Install first keeps a repeated call from rendering each
  // frame twice.
  App::RemoveFrameHook(hook);
  hook = App::AddFrameHook(FramePhase::Render, [] { RenderFrame(); });
}

}  // namespace engine
