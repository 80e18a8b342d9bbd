#pragma once
// The one drawing order of everything: cameras by depth (content a camera
// renders), then overlay canvases above all. Within a camera: sorting layer,
// sorting order, then sorting fudge (lower draws later, as particles use it),
// then hierarchy order. Overlay canvases sort by sorting order, then
// hierarchy. Pointer raycasts pick the hit drawn last, so what the player
// sees on top is what takes the press.
#include <climits>
#include <vector>

#include "engine/object/GameObject.h"

namespace engine {

class Camera;
class Canvas;

struct DrawOrderKey {
  static constexpr int kOverlayPass = INT_MAX;
  int pass = 0;        // camera rank, or kOverlayPass
  int layer = 0;       // sorting layer value
  int order = 0;       // sorting order
  float fudge = 0;     // higher draws earlier
  std::vector<int> hierarchy;
  int sub = 0;         // order inside the item (a graphic's depth in its canvas)
  bool valid = true;   // false: nothing renders it
};

// True when a draws before (below) b.
bool DrawsBefore(const DrawOrderKey& a, const DrawOrderKey& b);

// Scene order, then sibling indices from the root down.
std::vector<int> HierarchyPath(const GameObject* object);
// The camera's place among all cameras sorted by depth (stable); -1 for none.
int CameraPass(const Camera* camera);
// The key of a canvas that sorts on its own (root or override sorting).
DrawOrderKey CanvasOrderKey(const Canvas& sortingCanvas);

}  // namespace engine
