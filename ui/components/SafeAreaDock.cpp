/*
 * Lays a bar along the top or bottom safe edge, converting screen pixels to canvas units. Attach
 * does this at once, and LateUpdate repeats it when the screen version or canvas scale differs
 * from the last applied one. Changing edge, height or margin alone triggers no new layout.
 */
#include "ui/components/SafeAreaDock.h"

#include "engine/input/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "ui/components/SafeArea.h"

namespace Brantle::GameUI::Notch {

namespace {

float CanvasScale(engine::GameObject& go) {
  engine::Canvas* canvas = go.GetComponentInParent<engine::Canvas>(true);
  engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
  return root ? root->scaleFactor() : 1.f;
}

}  // namespace

SafeAreaDock* SafeAreaDock::Attach(engine::GameObject& bar, Edge edge, float height, float margin) {
  auto* dock = bar.AddComponent<SafeAreaDock>();
  dock->edge = edge;
  dock->height = height;
  dock->margin = margin;
  // Apply reads the three fields, so they have to be set first.
  dock->Apply();
  return dock;
}

void SafeAreaDock::LateUpdate() {
  // Cheap to ask every frame; the layout changes only with the screen.
  if (engine::Screen::sizeVersion() != appliedScreen_ || CanvasScale(*gameObject()) != appliedScale_) Apply();
}

void SafeAreaDock::Apply() {
  engine::RectTransform* rt = gameObject()->rectTransform();
  if (!rt) return;
  const float scale = CanvasScale(*gameObject());
  appliedScreen_ = engine::Screen::sizeVersion();
  appliedScale_ = scale;
  const engine::Rect safe = UIPanelAdapterBase::ComputeSafeArea();
  // A canvas scale near zero would blow up the divisions below, so 1 stands in for it.
  const float s = scale > 1e-4f ? scale : 1.f;
  if (edge == Edge::Bottom) {
    rt->SetAnchors({0, 0}, {1, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetAnchoredPosition({0, safe.y / s + margin});
  } else {
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    // A screen of 2400 with safe y 60 and height 2240 leaves a notch of 100; at scale 2 and margin
    // 10 the bar sits at -60.
    const float notch = static_cast<float>(engine::Screen::height()) - safe.y - safe.height;
    rt->SetAnchoredPosition({0, -(notch / s + margin)});
  }
  rt->SetSizeDelta({0, height});
}

}  // namespace Brantle::GameUI::Notch
