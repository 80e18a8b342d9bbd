#pragma once
// A close control for window templates: removes the window holding it,
// then runs that window's OnClose. With two windows of one name open the
// manager removes the older one, so keep it off windows that open twice.
#include "engine/object/Component.h"

namespace UI {

class ControlPanel : public engine::Component {
public:
  ControlPanel() = default;
  ControlPanel(const ControlPanel&) = default;
  void ClosePanel();
};

}  // namespace UI
