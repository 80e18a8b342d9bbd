#pragma once
// Sets its canvas's scale factor from the screen every frame: a constant
// factor, or scaled with the screen size from a reference resolution with a
// width-or-height match weight (0 width decides, 1 height decides, in log
// space between), or expand/shrink to fit.
#include "engine/core/Math.h"
#include "engine/object/Component.h"

namespace engine {

class Canvas;
class GameObject;

class CanvasScaler : public Component {
public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  CanvasScaler() = default;
  CanvasScaler(const CanvasScaler& other) = default;

  ScaleMode uiScaleMode() const { return uiScaleMode_; }
  void SetUiScaleMode(ScaleMode m) { uiScaleMode_ = m; }
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 r);
  ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
  void SetScreenMatchMode(ScreenMatchMode m) { screenMatchMode_ = m; }
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float m) { matchWidthOrHeight_ = Mathf::Clamp01(m); }
  // For ConstantPixelSize.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float f) { scaleFactor_ = f > 1e-4f ? f : 1e-4f; }
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v > 0 ? v : 100; }
  // For ConstantPhysicalSize: the dpi a canvas unit is designed for.
  float defaultSpriteDPI = 96;
  float fallbackScreenDPI = 96;

  // Adds a scaler to a root canvas's object that scales with the screen so a
  // layout made for `reference` always fits whole (expand), at any window size.
  static CanvasScaler* AddFitting(GameObject& object, Vector2 reference);

  // The factor for a screen of that many pixels.
  float ComputeScaleFactor(float screenWidth, float screenHeight) const;
  // Writes the factor to the canvas on this object (root canvases only).
  void Apply();

private:
  ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
  Vector2 referenceResolution_{1080, 1920};
  ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0;
  float scaleFactor_ = 1;
  float referencePixelsPerUnit_ = 100;
};

}  // namespace engine
