#pragma once
// The UI's per-frame pass, before drawing: root canvases take the screen's
// size and their scale factor, then pending layouts run. Pointer raycasts
// run it too, so a hit test never sees last frame's layout.
namespace engine {

class CanvasUpdate {
public:
  // Once per frame; force runs it again (tests, ForceUpdateCanvases).
  static void PerformUpdate(bool force = false);
  // Adds the Render-phase frame hook (again after an App reset).
  static void Install();
};

}  // namespace engine
