/*
 * Switches a wall slot between two looks by turning one object on and the other off.
 */
#include "collections/magicpotion/view/MagicPotionSectionView.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace MagicPotion {

void MagicPotionSectionView::SetHighlightedState(bool on) {
  if (!_normalState || !_highlightedState) return;
  _highlightedState->SetActive(on);
  _normalState->SetActive(!on);
}

engine::Transform* MagicPotionSectionView::BottomRoot() const { return _bottomRoot.get(); }

// Follows the hierarchy, so a highlighted slot under an inactive parent reports false.
bool MagicPotionSectionView::IsHighlighted() const { return _highlightedState && _highlightedState->activeInHierarchy(); }

}  // namespace MagicPotion
