/*
 * Sets every listed object active when enabled and inactive through On(), passing over entries
 * whose reference is empty.
 */
#include "runtime/actions/GameObjectVisibleLink.h"

namespace ZelmoCoreEx {

void GameObjectVisibleLink::On() { SetAll(false); }

void GameObjectVisibleLink::OnEnable() { SetAll(true); }

void GameObjectVisibleLink::SetAll(bool active) {
  for (const auto& linked : mLinkedObjectList_) {
    if (linked) linked->SetActive(active);
  }
}

}  // namespace ZelmoCoreEx
