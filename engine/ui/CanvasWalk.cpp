/*
 * Walks a canvas's active subtree depth first and hands each node to the visitor with its
 * placement, alpha, clip and sorting canvas worked out. WalkCanvas seeds the first node from the
 * object's real transform. Children then derives each child from its parent's node, and Decorate
 * folds in the object's own components. State passes down by value, so siblings share nothing but
 * the depth counter.
 */
#include "engine/ui/CanvasWalk.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentCast.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

struct Walker {
  const std::function<bool(const UiNode&)>& visit;

  static Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Disjoint boxes give an empty rect, not a negative one: x spans 0 to 10 and 20 to 30 give x
    // 20, width 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }

  static Rect WorldBox(const Matrix2D& m, Rect r) { return RectTransformUtility::TransformedBounds(m, r); }

  // Applies the node's own components to the inherited state.
  void Decorate(UiNode& node, int* depthCounter) {
    // The children's clip starts as a copy of the node's own, and masks found below narrow just
    // the copy.
    node.childClipped = node.clipped;
    node.childClip = node.clip;
    for (auto& owned : node.object->components()) {
      Component* c = owned.get();
      if (auto* g = ComponentCast<CanvasGroup>(c)) {
        if (!g->enabled()) continue;
        if (g->ignoreParentGroups()) {
          // Replaces the inherited values, along with those of a group listed earlier on this
          // object.
          node.alpha = g->alpha();
          node.blocksRaycasts = g->blocksRaycasts();
        } else {
          node.alpha *= g->alpha();
          node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts();
        }
      } else if (auto* m = ComponentCast<RectMask2D>(c)) {
        if (!m->enabled() || !node.rect) continue;
        Rect box = WorldBox(node.localToWorld, m->canvasRect());
        node.childClip = node.childClipped ? Intersect(node.childClip, box) : box;
        node.childClipped = true;
      } else if (auto* mk = ComponentCast<Mask>(c)) {
        if (!mk->enabled() || !node.rect) continue;
        Rect box = WorldBox(node.localToWorld, node.localRect);
        node.childClip = node.childClipped ? Intersect(node.childClip, box) : box;
        node.childClipped = true;
        node.hideGraphic = !mk->showMaskGraphic();
      }
    }
    // Numbers nodes in visit order: a parent 0, its first child 1, that child's child 2, then the
    // next sibling 3.
    node.batchDepth = (*depthCounter)++;
  }

  void Children(const UiNode& parent, int* depthCounter) {
    const Rect& pr = parent.localRect;
    for (auto& owned : parent.object->children()) {
      GameObject* go = owned.get();
      if (!go->activeSelf()) continue;
      UiNode node;
      node.object = go;
      node.alpha = parent.alpha;
      node.blocksRaycasts = parent.blocksRaycasts;
      node.clipped = parent.childClipped;
      node.clip = parent.childClip;
      node.batch = parent.batch;
      Transform* t = go->transform();
      Vector3 lp;
      if (auto* rt = dynamic_cast<RectTransform*>(t)) {
        node.rect = rt;
        Vector2 amin = rt->anchorMin(), amax = rt->anchorMax(), pivot = rt->pivot(), sd = rt->sizeDelta();
        // Anchors give a share of the parent and sizeDelta adds to it: anchors 0 to 1 in a parent
        // 200 wide with sizeDelta -20 give 180.
        Vector2 size{pr.width * (amax.x - amin.x) + sd.x, pr.height * (amax.y - amin.y) + sd.y};
        // The pivot is the local origin, so width 180 with pivot 0.5 starts at x -90.
        node.localRect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        Vector2 ap = rt->anchoredPosition();
        // Parent x -100, width 200, anchors 0 to 1 and pivot 0.5 give 0, to which the anchored
        // offset is added.
        lp = {pr.x + pr.width * Mathf::LerpUnclamped(amin.x, amax.x, pivot.x) + ap.x,
              pr.y + pr.height * Mathf::LerpUnclamped(amin.y, amax.y, pivot.y) + ap.y, rt->anchoredZ()};
      } else {
        lp = t->localPosition();
      }
      Vector3 s = t->localScale();
      node.localToWorld = parent.localToWorld * Matrix2D::TRS({lp.x, lp.y}, t->localEulerAngles().z, {s.x, s.y});
      node.worldZ = parent.worldZ + lp.z;

      int* counter = depthCounter;
      int nestedCounter = 0;
      for (auto& owned : go->components()) {
        auto* c = ComponentCast<Canvas>(owned.get());
        if (c && c->enabled() && c->overrideSorting()) {
          node.batch = c;
          // Depth restarts at 0 for this subtree, and the outer canvas's count does not advance.
          counter = &nestedCounter;
        }
      }
      Decorate(node, counter);
      if (visit(node)) Children(node, counter);
    }
  }
};

}  // namespace

void WalkCanvas(Canvas& root, const std::function<bool(const UiNode&)>& visit) {
  GameObject* go = root.gameObject();
  if (!go || !go->activeInHierarchy()) return;
  Walker w{visit};
  UiNode node;
  node.object = go;
  node.rect = go->rectTransform();
  node.localRect = node.rect ? node.rect->rect() : Rect{};
  node.localToWorld = go->transform()->localToWorldMatrix();
  node.worldZ = go->transform()->position().z;
  // Starts at the parent because Decorate applies the object's own group; including it here would
  // count its alpha twice.
  node.alpha = CanvasGroup::AlphaAbove(go->parent());
  node.batch = &root;
  int counter = 0;
  w.Decorate(node, &counter);
  if (visit(node)) w.Children(node, &counter);
}

}  // namespace engine
