#include "collections/card/CardPanelController.h"

#include "collections/card/CardManager.h"
#include "collections/card/view/CardPanel.h"

namespace Card::Logic {

CardPanelController::CardPanelController(CardManager* manager, View::CardPanel* view) : _manager(manager), _view(view) {}

void CardPanelController::RefreshPanel() {
  if (!_manager || !_view) return;
  if (auto data = _manager->GetCardDisplayData()) _view->RefreshUI(*data);
}

}  // namespace Card::Logic
