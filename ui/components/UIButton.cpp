/*
 * Sends taps and clicks from code through the same checks in Click before Press runs.
 */
#include "ui/components/UIButton.h"

#include "engine/core/Time.h"
#include "engine/ui/EventData.h"

namespace ScriptsCode::UI {

void UIButton::OnPointerClick(engine::PointerEventData& eventData) {
  if (eventData.button != engine::PointerEventData::InputButton::Left) return;
  Click();
}

bool UIButton::Click() {
  if (!IsActive() || !IsInteractable() || !isAbleToUse) return false;
  const float now = engine::Time::unscaledTime();
  // With a gap of 1, a click accepted at 10.0 blocks one at 10.6 but not one at 11.0; refused
  // clicks do not extend the gap.
  if (clickTime > 0 && now - clickTime < clickGapTime) return false;
  clickTime = now;
  Press();
  return true;
}

}  // namespace ScriptsCode::UI
