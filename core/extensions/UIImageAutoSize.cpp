/*
 * Passes the image on its own object to EngineExten::SetFitSize, either on request or on being
 * enabled.
 */
#include "core/extensions/UIImageAutoSize.h"

#include "core/extensions/EngineExten.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"

void UIImageAutoSize::SetFitSize() {
  if (auto* image = GetComponent<engine::Image>()) EngineExten::SetFitSize(image);
}

void UIImageAutoSize::OnEnable() {
  if (isAutoFitSize) SetFitSize();
}
