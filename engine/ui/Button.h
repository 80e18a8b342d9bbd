#pragma once
// A control that raises onClick when clicked while active and interactable.
#include "engine/text/Delegate.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
  Button() = default;
  Button(const Button& other) = default;

  Event<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  // Clicks from code (the same checks as a tap).
  void Press();
};

}  // namespace engine
