/*
 * Turns the screen's size or dpi into one scale factor and writes it to the root canvas on the
 * same object. Apply chooses the pixel size and ComputeScaleFactor maps it by the scale mode.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::SetReferenceResolution(Vector2 r) {
  // A zero axis would divide by zero below.
  referenceResolution_ = {r.x > 1e-3f ? r.x : 1e-3f, r.y > 1e-3f ? r.y : 1e-3f};
}

CanvasScaler* CanvasScaler::AddFitting(GameObject& object, Vector2 reference) {
  auto* scaler = object.AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
  scaler->SetScreenMatchMode(ScreenMatchMode::Expand);
  scaler->SetReferenceResolution(reference);
  return scaler;
}

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
  switch (uiScaleMode_) {
    case ScaleMode::ConstantPixelSize:
      return scaleFactor_;
    case ScaleMode::ConstantPhysicalSize: {
      float dpi = Screen::dpi() > 0 ? Screen::dpi() : fallbackScreenDPI;
      return dpi / (defaultSpriteDPI > 0 ? defaultSpriteDPI : 96);
    }
    case ScaleMode::ScaleWithScreenSize:
      break;
  }
  float rw = referenceResolution_.x, rh = referenceResolution_.y;
  // Keeps the logarithms below finite when a window reports a zero size.
  w = std::max(w, 1.f);
  h = std::max(h, 1.f);
  switch (screenMatchMode_) {
    case ScreenMatchMode::Expand:
      // A 1080 by 1920 reference on a 1080 by 2400 screen has ratios 1 and 1.25, so Expand gives 1
      // and Shrink 1.25.
      return std::min(w / rw, h / rh);
    case ScreenMatchMode::Shrink:
      return std::max(w / rw, h / rh);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // In log space opposite ratios cancel: 2 and 0.5 at weight 0.5 give logs 1 and -1, so the factor
  // is 1, where a plain average gives 1.25.
  float logW = std::log2(w / rw), logH = std::log2(h / rh);
  return std::pow(2.f, Mathf::LerpUnclamped(logW, logH, matchWidthOrHeight_));
}

void CanvasScaler::Apply() {
  auto* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->isRootCanvas()) return;
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // The camera's pixel rect may cover less than the screen, so it replaces the screen size.
  if (canvas->effectiveRenderMode() == RenderMode::ScreenSpaceCamera && canvas->worldCamera()) {
    Rect r = canvas->worldCamera()->pixelRect();
    w = r.width;
    h = r.height;
  }
  if (canvas->effectiveRenderMode() == RenderMode::WorldSpace) {
    canvas->SetScaleFactor(1);
    return;
  }
  canvas->SetScaleFactor(ComputeScaleFactor(w, h));
  canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
}

}  // namespace engine
