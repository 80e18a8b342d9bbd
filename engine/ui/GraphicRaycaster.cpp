/*
 * Keeps a list of enabled raycasters and tests a screen point against the graphics of one canvas.
 * Raycast first rejects points outside the view, then walks the canvas nodes, turning the point
 * into each graphic's local space for the rect test before it asks the graphic's filters. Hits are
 * appended to the caller's list with the keys needed to order them against hits from other
 * canvases.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/StateReset.h"
#include "engine/input/Screen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/ComponentCast.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
std::vector<Ref<GraphicRaycaster>>& Registered() {
  // A local static is built on first use, so the list is ready whichever file's statics are
  // initialised first.
  static std::vector<Ref<GraphicRaycaster>> list;
  return list;
}
const bool kResetRegistered = [] {
  StateReset::Add("GraphicRaycaster", [] { Registered().clear(); });
  return true;
}();
void Unregister(GraphicRaycaster* r) {
  // Empty references are swept out in the same pass.
  std::erase_if(Registered(), [r](const Ref<GraphicRaycaster>& x) { return !x || x.get() == r; });
}
}  // namespace

void GraphicRaycaster::OnEnable() {
  // Removing first keeps one entry per raycaster; enabling it again moves it to the end.
  Unregister(this);
  Registered().push_back(Ref<GraphicRaycaster>(this));
}
void GraphicRaycaster::OnDisable() { Unregister(this); }
void GraphicRaycaster::OnDestroy() { Unregister(this); }

std::vector<GraphicRaycaster*> GraphicRaycaster::Active() {
  std::vector<GraphicRaycaster*> out;
  for (auto& r : Registered()) {
    if (r && !r->destroying() && r->isActiveAndEnabled()) out.push_back(r.get());
  }
  return out;
}

Camera* GraphicRaycaster::eventCamera() const {
  Canvas* c = GetComponent<Canvas>();
  return c ? c->eventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
  Canvas* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->isActiveAndEnabled()) return;
  Camera* cam = canvas->eventCamera();
  RenderMode mode = canvas->effectiveRenderMode();
  // An overlay canvas can do without a camera; the other modes have no way to map the point.
  if (mode != RenderMode::ScreenSpaceOverlay && !cam) return;
  Vector2 sp = data.position;
  if (cam) {
    Rect pr = cam->pixelRect();
    if (!pr.Contains(sp)) return;
  } else if (sp.x < 0 || sp.y < 0 || sp.x > Screen::width() || sp.y > Screen::height()) {
    return;
  }
  Matrix2D worldToScreen = RectTransformUtility::WorldToScreen(cam);
  float camZ = cam ? cam->transform()->position().z : 0;
  WalkCanvas(*canvas, [&](const UiNode& node) {
    if (node.object != canvas->gameObject()) {
      // A nested canvas with its own raycaster answers for itself.
      for (auto* r : node.object->GetComponents<GraphicRaycaster>()) {
        // The node is left out only if it has a canvas as well as another enabled raycaster.
        if (r != this && r->enabled() && node.object->GetComponent<Canvas>()) return false;
      }
    }
    for (auto& owned : node.object->components()) {
      auto* g = ComponentCast<Graphic>(owned.get());
      if (!g || !g->raycastTarget() || !g->isActiveAndEnabled() || !node.rect) continue;
      if (auto* cr = g->GetComponent<CanvasRenderer>(); cr && cr->cull) continue;
      Matrix2D toScreen = worldToScreen * node.localToWorld;
      float det = toScreen.a * toScreen.d - toScreen.b * toScreen.c;
      // An object scaled to zero on an axis has no inverse matrix, and no area to hit.
      if (std::fabs(det) < 1e-12f) continue;
      Vector2 local = toScreen.Inverse().MultiplyPoint(sp);
      const Rect& r = node.localRect;
      Vector4 pad = g->raycastPadding;
      // Left and bottom padding move the low edges down, right and top move the high edges up:
      // with a left padding of 10, a rect starting at x = 0 is hit from -10.
      if (local.x < r.x - pad.x || local.x > r.x + r.width + pad.z || local.y < r.y - pad.y ||
          local.y > r.y + r.height + pad.w) {
        continue;
      }
      if (!g->Raycast(sp, cam)) continue;
      float distance = cam ? node.worldZ - camZ : 0;
      // Behind the camera. With the camera at z = -10, a graphic at z = 0 is at distance 10, and
      // one at z = -15 gives -5 and is dropped.
      if (cam && distance < 0) continue;
      RaycastResult hit;
      hit.gameObject = Ref<GameObject>(node.object);
      hit.module = Ref<GraphicRaycaster>(this);
      hit.distance = distance;
      hit.depth = node.batchDepth;
      hit.sortingLayer = node.batch->sortingLayerID();
      hit.sortingOrder = node.batch->sortingOrder();
      hit.screenPosition = sp;
      Vector2 w = node.localToWorld.MultiplyPoint(local);
      hit.worldPosition = {w.x, w.y, node.worldZ};
      hit.order = CanvasOrderKey(*node.batch);
      // The batch's key is shared by its nodes; the node's own depth tells them apart.
      hit.order.sub = node.batchDepth;
      results.push_back(std::move(hit));
    }
    return true;
  });
}

}  // namespace engine
