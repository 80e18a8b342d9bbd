/*
 * At start, finds the scaler beside it and sets its mode, reference size and matching; without a
 * scaler it changes nothing.
 */
#include "ui/widgets/UIAdapter.h"

#include "engine/ui/CanvasScaler.h"

void UIAdapter::Start() {
  canvasScaler = engine::Ref<engine::CanvasScaler>(GetComponent<engine::CanvasScaler>());
  engine::CanvasScaler* scaler = canvasScaler.get();
  if (!scaler) return;
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1920, 1080});
  scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
  scaler->SetMatchWidthOrHeight(1);
}
