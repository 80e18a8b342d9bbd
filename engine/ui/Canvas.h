#pragma once
// The root of a piece of UI. A root canvas sizes its own rect to the screen
// (divided by its scale factor) every frame and places itself: in overlay
// mode its world space is screen pixels and it draws above everything; in
// screen-space-camera mode it fills its camera's view at planeDistance and
// sorts with that camera's other content; in world-space mode it stays where
// it is put. Sorting: sorting layer, then sorting order, then hierarchy.
// A nested canvas with override sorting sorts on its own; without, it draws
// in place inside its parent canvas.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include <cstdint>

#include "engine/ui/Camera.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
public:
  Canvas() = default;
  Canvas(const Canvas& other) = default;

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  Camera* worldCamera() const { return worldCamera_.get(); }
  void SetWorldCamera(Camera* camera) { worldCamera_ = Ref<Camera>(camera); }
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float d) { planeDistance_ = d; }

  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(const std::string& name) { sortingLayerName_ = name; }
  int sortingLayerID() const;
  void SetSortingLayerID(int id);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool v) { overrideSorting_ = v; }

  // Canvas units to screen pixels; a canvas scaler writes it every frame.
  float scaleFactor() const;
  void SetScaleFactor(float f) { scaleFactor_ = f > 1e-4f ? f : 1e-4f; }
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v > 0 ? v : 100; }
  bool pixelPerfect = false;

  // No enabled canvas above it.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The camera a pointer event on this canvas is read with: null for
  // overlay (and camera mode without a camera), else its camera.
  Camera* eventCamera() const;
  // Effective render mode: a camera canvas without a camera acts as overlay.
  RenderMode effectiveRenderMode() const;
  // Sorting on its own (root, or nested with override sorting).
  bool sortsOnItsOwn() const { return isRootCanvas() || overrideSorting_; }
  // The layer and order it sorts with (a nested canvas without override inherits).
  int effectiveSortingLayerValue() const;
  int effectiveSortingOrder() const;

  // Places and sizes the root canvases, runs pending layouts now.
  static void ForceUpdateCanvases();

  // Root canvases on active objects, enabled.
  static std::vector<Canvas*> RootCanvases();
  // Every enabled canvas on an active object.
  static std::vector<Canvas*> AllCanvases();

  // Places this root canvas for the current screen (engine internal).
  void UpdateRootPlacement();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Counts up whenever a canvas appears, goes, or is enabled or disabled, so
  // graphics can keep the canvas they found until the answer may differ.
  static uint64_t hierarchyEpoch();

private:
  struct EpochBump {
    EpochBump();
    EpochBump(const EpochBump&);
    EpochBump& operator=(const EpochBump&) = default;
    ~EpochBump();
  };
  EpochBump epochBump_;
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100;
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1;
  float referencePixelsPerUnit_ = 100;
};

}  // namespace engine
