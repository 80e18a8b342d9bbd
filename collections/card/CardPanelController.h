#pragma once
// Binds the card manager to the Card page's panel: a refresh hands the panel
// the page's display record.
#include "engine/core/Ref.h"

namespace Card::View {
class CardPanel;
}

namespace Card::Logic {

class CardManager;

class CardPanelController {
public:
  CardPanelController(CardManager* manager, View::CardPanel* view);
  void RefreshPanel();

private:
  CardManager* _manager;
  engine::Ref<View::CardPanel> _view;
};

}  // namespace Card::Logic
