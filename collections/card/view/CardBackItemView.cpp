/*
 * Shows one of two objects and hides the other by star count, skipping an unset one.
 */
#include "collections/card/view/CardBackItemView.h"

#include "engine/object/GameObject.h"

namespace Card::View {

void GoldOrSilverView::RefreshUI(int stars) {
  const bool gold = stars >= 4;
  if (_cardBackGold) _cardBackGold->SetActive(gold);
  if (_cardSilverBack) _cardSilverBack->SetActive(!gold);
}

}  // namespace Card::View
