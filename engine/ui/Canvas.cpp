/*
 * Lists the enabled canvases, finds the root above a nested one, and fits root canvases to the
 * screen or to their camera's view. Scale, render mode and event camera are answered by the
 * outermost enabled canvas, whatever a nested canvas stores itself, while sorting stops at the
 * nearest canvas that sorts on its own. A shared counter tells callers when a canvas lookup they
 * kept may be out of date.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/StateReset.h"
#include "engine/input/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/SortingLayer.h"

namespace engine {

namespace {
std::vector<Ref<Canvas>>& Registered() {
  static std::vector<Ref<Canvas>> list;
  return list;
}
const bool kResetRegistered = [] {
  StateReset::Add("Canvas", [] { Registered().clear(); });
  return true;
}();
uint64_t g_epoch = 1;
void Unregister(Canvas* c) {
  std::erase_if(Registered(), [c](const Ref<Canvas>& r) { return !r || r.get() == c; });
  // Counts even when nothing was removed; OnEnable relies on this, as it has no increment of its
  // own.
  ++g_epoch;
}
}  // namespace

// Each Canvas holds one of these as a member, so constructing, copying or destroying a canvas
// moves the epoch without code in Canvas itself.
Canvas::EpochBump::EpochBump() { ++g_epoch; }
Canvas::EpochBump::EpochBump(const EpochBump&) { ++g_epoch; }
Canvas::EpochBump::~EpochBump() { ++g_epoch; }
uint64_t Canvas::hierarchyEpoch() { return g_epoch; }

void Canvas::OnEnable() {
  Unregister(this);
  Registered().push_back(Ref<Canvas>(this));
}
void Canvas::OnDisable() { Unregister(this); }
void Canvas::OnDestroy() { Unregister(this); }

std::vector<Canvas*> Canvas::AllCanvases() {
  std::vector<Canvas*> out;
  for (auto& r : Registered()) {
    Canvas* c = r.get();
    if (c && !c->destroying() && c->isActiveAndEnabled()) out.push_back(c);
  }
  return out;
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : AllCanvases()) {
    if (c->isRootCanvas()) out.push_back(c);
  }
  return out;
}

int Canvas::sortingLayerID() const { return SortingLayer::NameToID(sortingLayerName_); }
void Canvas::SetSortingLayerID(int id) { sortingLayerName_ = SortingLayer::IDToName(id); }

bool Canvas::isRootCanvas() const {
  for (GameObject* p = gameObject() ? gameObject()->parent() : nullptr; p; p = p->parent()) {
    for (Canvas* c : p->GetComponents<Canvas>()) {
      if (c->enabled()) return false;
    }
  }
  return true;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (GameObject* p = gameObject() ? gameObject()->parent() : nullptr; p; p = p->parent()) {
    for (Canvas* c : p->GetComponents<Canvas>()) {
      // No early exit: each enabled canvas higher up replaces the last, so the outermost wins.
      if (c->enabled()) root = c;
    }
  }
  return const_cast<Canvas*>(root);
}

float Canvas::scaleFactor() const {
  Canvas* root = rootCanvas();
  // Recurses once at most, since the root's own rootCanvas is itself.
  return root == this ? scaleFactor_ : root->scaleFactor();
}

RenderMode Canvas::effectiveRenderMode() const {
  Canvas* root = rootCanvas();
  if (root != this) return root->effectiveRenderMode();
  if (renderMode_ == RenderMode::ScreenSpaceCamera && !worldCamera_) return RenderMode::ScreenSpaceOverlay;
  return renderMode_;
}

Camera* Canvas::eventCamera() const {
  Canvas* root = rootCanvas();
  if (root != this) return root->eventCamera();
  if (renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (renderMode_ == RenderMode::ScreenSpaceCamera) return worldCamera_.get();
  // A world-space canvas without its own camera falls back to the main one, which may also be
  // null.
  return worldCamera_ ? worldCamera_.get() : Camera::main();
}

int Canvas::effectiveSortingLayerValue() const {
  for (const Canvas* c = this; c;) {
    if (c->sortsOnItsOwn()) return SortingLayer::GetLayerValueFromName(c->sortingLayerName_);
    GameObject* p = c->gameObject()->parent();
    c = p ? p->GetComponentInParent<Canvas>() : nullptr;
  }
  return 0;
}

int Canvas::effectiveSortingOrder() const {
  for (const Canvas* c = this; c;) {
    if (c->sortsOnItsOwn()) return c->sortingOrder_;
    GameObject* p = c->gameObject()->parent();
    c = p ? p->GetComponentInParent<Canvas>() : nullptr;
  }
  return 0;
}

void Canvas::UpdateRootPlacement() {
  // Must come before scaleFactor_ is read below, so that this pass uses the scaler's new value.
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaler->Apply();
  RenderMode mode = effectiveRenderMode();
  if (mode == RenderMode::WorldSpace) return;
  auto* rt = rectTransform();
  if (!rt) return;
  float s = scaleFactor_;
  Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  Vector3 centre;
  float worldPerCanvasUnit = s;
  if (mode == RenderMode::ScreenSpaceCamera) {
    // Not null for a root canvas: effectiveRenderMode reports overlay when its camera is missing.
    Camera* cam = worldCamera_.get();
    screen = cam->pixelRect();
    Vector3 c = cam->ScreenToWorldPoint({screen.x + screen.width / 2, screen.y + screen.height / 2, planeDistance_});
    centre = c;
    // With s 2, camera size 5 and a 1080-pixel view this is 20 / 1080 world units. The rect is 540
    // canvas units tall, so it covers 10 world units, the full view.
    worldPerCanvasUnit = s * 2 * cam->orthographicSize() / std::max(1.f, screen.height);
  } else {
    centre = {screen.width / 2, screen.height / 2, 0};
  }
  // Centred so that SetPosition below puts the rect's middle, not a corner, on the centre point.
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, screen.width / s);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, screen.height / s);
  Vector3 parentScale{1, 1, 1};
  if (Transform* p = rt->parent()) parentScale = p->lossyScale();
  auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-9f ? a : a / b; };
  // Dividing by the parent's scale cancels it, so the canvas keeps the wanted world size; a parent
  // scale near zero is left out of the division.
  rt->SetLocalScale({safeDiv(worldPerCanvasUnit, parentScale.x), safeDiv(worldPerCanvasUnit, parentScale.y), 1});
  rt->SetEulerZ(0);
  rt->SetPosition(centre);
}

void Canvas::ForceUpdateCanvases() { CanvasUpdate::PerformUpdate(true); }

}  // namespace engine
