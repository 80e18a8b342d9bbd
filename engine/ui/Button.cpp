/*
 * Pointer clicks other than the left button are dropped; the rest share Press with calls from
 * code.
 */
#include "engine/ui/Button.h"

#include "engine/ui/EventData.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
