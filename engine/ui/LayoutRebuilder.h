#pragma once
// When layouts run. A change marks the topmost layout root above the changed
// rect; the marked roots are rebuilt once a frame before drawing (and before
// pointer raycasts). ForceRebuildLayoutImmediate rebuilds a subtree now, for
// code that reads sizes right after changing content. Layout groups and
// content fitters also notice changes of their own inputs (children added,
// shown or hidden, preferred sizes) once a frame, so a forgotten mark only
// delays a layout by nothing.
#include "engine/object/RectTransform.h"

namespace engine {

class LayoutRebuilder {
public:
  static void MarkLayoutForRebuild(RectTransform* rect);
  static void ForceRebuildLayoutImmediate(RectTransform* root);
  // Rebuilds what was marked and what changed (engine internal).
  static void RebuildPending();
  static bool HasPending();
  static void ResetForTests();
};

namespace detail {
// Layout groups and fitters register here when enabled, for change tracking.
void TrackLayoutController(Component* controller);
}  // namespace detail

class LayoutUtility {
public:
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetMinWidth(const RectTransform* rect);
  static float GetPreferredWidth(const RectTransform* rect);
  static float GetFlexibleWidth(const RectTransform* rect);
  static float GetMinHeight(const RectTransform* rect);
  static float GetPreferredHeight(const RectTransform* rect);
  static float GetFlexibleHeight(const RectTransform* rect);

  struct Sizes {
    float min = 0, preferred = 0, flexible = 0;
  };
  // The three sizes along an axis in one pass over the components (what
  // layout groups read per child, so it is the hot path of a relayout).
  static Sizes GetSizes(const RectTransform* rect, int axis);
};

}  // namespace engine
