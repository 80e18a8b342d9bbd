#pragma once
// Placed by the designers on clickable objects: a click sends the analytics
// button click under the object's track name.
#include <string>

#include "engine/object/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace ScriptsCode {

class UIClickEvent : public engine::Component, public engine::IPointerClickHandler {
public:
  std::string trackName;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  // The click's effect, without the event data.
  void OnClick();
};

}  // namespace ScriptsCode
