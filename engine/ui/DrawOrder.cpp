/*
 * Builds and compares the keys that order drawing. CanvasOrderKey takes the pass from the root
 * canvas and the layer, order and path from the canvas itself; DrawsBefore lets the first
 * differing field decide.
 */
#include "engine/ui/DrawOrder.h"

#include <algorithm>

#include "engine/object/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SortingLayer.h"

namespace engine {

bool DrawsBefore(const DrawOrderKey& a, const DrawOrderKey& b) {
  if (a.pass != b.pass) return a.pass < b.pass;
  if (a.pass != DrawOrderKey::kOverlayPass && a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (a.fudge != b.fudge) return a.fudge > b.fudge;
  // Vectors compare element by element and a prefix is smaller, so a parent at {0, 2} draws before
  // its child at {0, 2, 0}, and that child before the sibling at {0, 3}.
  if (a.hierarchy != b.hierarchy) return a.hierarchy < b.hierarchy;
  return a.sub < b.sub;
}

std::vector<int> HierarchyPath(const GameObject* object) {
  std::vector<int> path;
  if (!object) return path;
  const GameObject* root = object;
  for (const GameObject* o = object; o; o = o->parent()) {
    path.push_back(o->GetSiblingIndex());
    root = o;
  }
  int sceneIndex = 0;
  auto scenes = SceneManager::LoadedScenes();
  for (size_t i = 0; i < scenes.size(); ++i) {
    if (scenes[i] == root->scene()) sceneIndex = static_cast<int>(i);
  }
  path.push_back(sceneIndex);
  // The path was gathered from the object upward with the scene last, so it has to be turned
  // round.
  std::reverse(path.begin(), path.end());
  return path;
}

int CameraPass(const Camera* camera) {
  if (!camera) return -1;
  auto cams = Camera::allCameras();
  // Depths 5, -1, 5 get passes 1, 0, 2; equal depths keep their listed order.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  for (size_t i = 0; i < cams.size(); ++i) {
    if (cams[i] == camera) return static_cast<int>(i);
  }
  return -1;
}

DrawOrderKey CanvasOrderKey(const Canvas& canvas) {
  DrawOrderKey key;
  Canvas* root = canvas.rootCanvas();
  RenderMode mode = root->effectiveRenderMode();
  if (mode == RenderMode::ScreenSpaceOverlay) {
    key.pass = DrawOrderKey::kOverlayPass;
  } else {
    key.pass = CameraPass(root->eventCamera());
    key.valid = key.pass >= 0;
  }
  key.layer = SortingLayer::GetLayerValueFromName(canvas.sortingLayerName());
  key.order = canvas.sortingOrder();
  key.hierarchy = HierarchyPath(canvas.gameObject());
  return key;
}

}  // namespace engine
