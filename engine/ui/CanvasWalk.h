#pragma once
// One walk over a canvas's active subtree that the renderer, the raycaster
// and the tests share: every node's local rect and world matrix (computed
// top down, without the per-call parent recursion of RectTransform), the
// group alpha, the mask clip and the canvas it sorts with.
#include <functional>

#include "engine/core/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"

namespace engine {

class Canvas;

struct UiNode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;  // null for a plain transform
  Rect localRect;                 // zero for a plain transform
  Matrix2D localToWorld;
  float worldZ = 0;
  float alpha = 1;        // canvas-group alpha, multiplied down
  bool blocksRaycasts = true;
  bool clipped = false;   // inside a rect mask (a mask clips what is below it, not itself)
  Rect clip;              // the mask's box in world space
  bool childClipped = false;  // what this node's children inherit
  Rect childClip;
  Canvas* batch = nullptr;  // the canvas it sorts with
  int batchDepth = 0;       // order of visit within that canvas
  bool hideGraphic = false;  // a mask that does not show its own graphic
};

// Visits the root canvas's object and its active descendants, parents first.
// The visitor returns false to skip a node's children.
void WalkCanvas(Canvas& root, const std::function<bool(const UiNode&)>& visit);

}  // namespace engine
