/*
 * Builds a tab bar from a configuration and keeps its buttons, marker and pages on the same tab.
 * InitializeNavigation makes the buttons and the page window first, then picks the default tab,
 * and leaves the dividers and the marker to delayed steps that read button positions. Taps, swipes
 * and released drags end in SelectNavItem, which updates the button states, the marker and the
 * page window before it announces the change. Tab order comes from navigationConfig->navItems,
 * while _navItems finds a button by its id.
 */
#include "screens/navigation/BottomNavigationRoot.h"

#include <algorithm>
#include <stdexcept>

#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "screens/navigation/DelayInvoke.h"
#include "screens/navigation/NavigationPageBase.h"
#include "screens/navigation/UIDragManager.h"

namespace ZelmoUITemplate {

void BottomNavigationRoot::OnNavItemReselected(const std::string& itemId) {
  engine::Debug::Log("Nav item reselected: " + itemId);
}

void BottomNavigationRoot::InitializeNavigation() {
  if (!navigationConfig || !navItemsContainer) return;
  if (navigationConfig->clearNowItem) {
    // Counts down because DestroyImmediate takes a child out at once: counting up would skip the
    // neighbour that moves into its place. With three children the indexes are 2, 1, 0, and an
    // empty container runs no pass.
    for (std::size_t i = navItemsContainer->childCount(); i-- > 0;) {
      engine::Component::DestroyImmediate(navItemsContainer->GetChild(i)->gameObject());
    }
  }
  _navItems.clear();
  for (const auto& record : navigationConfig->navItems) CreateNavItem(record);
  NavigationPageBase* page = CreatePage();
  // The page window is stored and told its page count before the default selection, because
  // SelectNavItem reaches it through _navPage.
  _navPage = page;
  if (page) page->SetPageNumber(static_cast<int>(navigationConfig->navItems.size()));
  // An empty or unknown default id leaves no tab selected. The marker does not exist yet, so this
  // call sets the button and the page, and CreateSelectedItem places the marker later.
  if (!defaultSelectedId.empty() && _navItems.count(defaultSelectedId)) SelectNavItem(defaultSelectedId, true);
  engine::Ref<BottomNavigationRoot> self(this);
  // The 0.01 second wait passes through at least one NextFrame, so button positions are read after
  // the frame that created the buttons. The line step is queued ahead of the marker step because
  // the marker's sibling index depends on _lineRoot.
  if (navigationConfig->needSpawnLine) {
    DelayInvoke::DelayDo([self] {
      if (self) self->CreateLine();
    }, 0.01f, false, {});
  }
  if (navigationConfig->needSpawnSelect) {
    DelayInvoke::DelayDo([self] {
      if (self) self->CreateSelectedItem();
    }, 0.01f, false, {});
  }
}

void BottomNavigationRoot::CreateNavItem(const std::shared_ptr<NavItemData>& itemData) {
  if (!itemData) return;
  engine::GameObject* go = engine::Templates::Instantiate(navItemPrefab, navItemsContainer->gameObject());
  if (!go) return;
  go->set_name(itemData->itemName);
  if (auto* item = go->GetComponent<NavItem>()) {
    // The callback tests self when the click arrives, since the bar may be gone by then.
    engine::Ref<BottomNavigationRoot> self(this);
    item->Initialize(itemData, [self](const std::string& id) {
      if (self) self->OnNavItemClick(id);
    });
    // Ids should be unique: a second record with the same id replaces the first button in this
    // map.
    _navItems[itemData->itemId] = item;
  }
}

void BottomNavigationRoot::CreateLine() {
  engine::GameObject* root = engine::Templates::Instantiate(lineRootPrefab, navItemsContainer->gameObject());
  if (!root) return;
  // The dividers become the first child so that they come before the buttons in sibling order.
  root->transform()->SetAsFirstSibling();
  _lineRoot = root;
  const auto& items = navigationConfig->navItems;
  // One divider per neighbouring pair, so four tabs give three. Writing i + 1 < size() instead of
  // i < size() - 1 keeps an empty list from wrapping the unsigned size.
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    NavItem* a = GetNavItem(items[i]->itemId);
    NavItem* b = GetNavItem(items[i + 1]->itemId);
    engine::GameObject* line = engine::Templates::Instantiate(linePrefab, root);
    if (!line || !a || !b) continue;
    const engine::Vector3 pa = a->transform()->position();
    const engine::Vector3 pb = b->transform()->position();
    // Halfway between the two buttons in x, at the height of the left one: buttons at 100 and 300
    // put the divider at 200.
    line->transform()->SetPosition({pa.x + (pb.x - pa.x) * 0.5f, pa.y, pa.z});
  }
}

void BottomNavigationRoot::CreateSelectedItem() {
  engine::GameObject* marker = engine::Templates::Instantiate(selectedPrefab, navItemsContainer->gameObject());
  if (!marker) return;
  // Index 1 keeps the marker just after the divider root; without dividers it takes index 0.
  marker->transform()->SetSiblingIndex(_lineRoot ? 1 : 0);
  _selectedObj = marker;
  NavItem* selected = GetNavItem(_currentSelectedId);
  // Without a selected tab there is nowhere to put the marker: the drag paging stays unwired.
  if (!selected) throw std::runtime_error("no selected navigation item for the marker");
  marker->transform()->SetPosition(selected->transform()->position());
  NavigationPageBase* page = _navPage.get();
  if (!page || !page->useDragMoveMode || !page->dragManager) return;
  UIDragManager* drag = page->dragManager.get();
  // Removing each handler before adding it keeps it registered once if this step runs again for
  // the same drag manager. The bar's drag handlers are attached only here, so they need the marker
  // step and a page whose dragManager is already set.
  drag->onSlowDragSelectEvent.Remove(this, &BottomNavigationRoot::OnSlowDragSelect);
  drag->onSlowDragSelectEvent.Add(this, &BottomNavigationRoot::OnSlowDragSelect);
  drag->onSwipeLeftEvent.Remove(this, &BottomNavigationRoot::OnSwipeLeft);
  drag->onSwipeLeftEvent.Add(this, &BottomNavigationRoot::OnSwipeLeft);
  drag->onSwipeRightEvent.Remove(this, &BottomNavigationRoot::OnSwipeRight);
  drag->onSwipeRightEvent.Add(this, &BottomNavigationRoot::OnSwipeRight);
  drag->onSlowDragEvent.Remove(this, &BottomNavigationRoot::OnSlowDrag);
  drag->onSlowDragEvent.Add(this, &BottomNavigationRoot::OnSlowDrag);
  drag->onDragStartEvent.Remove(this, &BottomNavigationRoot::OnDragStart);
  drag->onDragStartEvent.Add(this, &BottomNavigationRoot::OnDragStart);
}

// Makes itemId the selected tab; an unknown id changes nothing. Selecting the current tab again is
// allowed and useful: after a drag that ends on the same tab, it slides the page and the marker
// back into place.
void BottomNavigationRoot::SelectNavItem(const std::string& itemId, bool isDefaultSelect) {
  auto it = _navItems.find(itemId);
  if (it == _navItems.end() || !it->second) return;
  if (!_currentSelectedId.empty()) {
    if (NavItem* old = GetNavItem(_currentSelectedId)) old->SetSelected(false);
  }
  _currentSelectedId = itemId;
  NavItem* item = it->second.get();
  item->SetSelected(true);
  if (auto* marker = _selectedObj.get()) {
    // Stops a marker slide left from an earlier selection, which would otherwise keep pulling
    // towards the old tab. It finds that slide through the SetTarget call below, so the two must
    // name the same transform.
    engine::TweenManager::KillTarget(marker->transform());
    const engine::Vector3 to = item->transform()->position();
    if (navigationConfig && navigationConfig->playSelectMoveAni) {
      engine::Tweens::MoveAxis(marker->transform(), engine::Tweens::Axis::X, to.x,
                               navigationConfig->playSelectMoveAniTime)
          ->SetTarget(marker->transform());
    } else {
      marker->transform()->SetPosition(to);
    }
  }
  if (NavigationPageBase* page = _navPage.get()) {
    const int index = GetCurrentSelectedIndex(itemId);
    // The default selection jumps, while later ones slide.
    if (isDefaultSelect) {
      page->OnPageSwitchToTarget(index);
    } else {
      page->DoPageMoveAnimation(index);
    }
  }
  // Raised last, so listeners already see the new id and button states.
  OnNavItemSelected.Invoke(itemId);
}

void BottomNavigationRoot::SelectNavItemByIndex(int index) {
  if (!navigationConfig || index < 0 || index >= static_cast<int>(navigationConfig->navItems.size())) return;
  SelectNavItem(navigationConfig->navItems[static_cast<std::size_t>(index)]->itemId, false);
}

void BottomNavigationRoot::OnNavItemClick(const std::string& itemId) {
  // Raised for repeated taps too, before the id is checked.
  OnNavItemClicked.Invoke(itemId);
  if (!_navItems.count(itemId)) return;
  if (itemId == _currentSelectedId) {
    OnNavItemReselected(itemId);
    return;
  }
  SelectNavItem(itemId, false);
}

void BottomNavigationRoot::UpdateNavItem(const std::string& itemId, std::shared_ptr<NavItemData> newData) {
  // Hands the record to the button only; the configuration list keeps its own entry.
  if (NavItem* item = GetNavItem(itemId)) item->UpdateData(std::move(newData));
}

void BottomNavigationRoot::SetNavItemLocked(const std::string& itemId, bool locked, const std::string& lockTip) {
  if (!_navItems.count(itemId)) return;
  auto record = GetNavItemData(itemId);
  if (!record) return;
  // The record is shared with the configuration and normally with the button, so the change is
  // stored here and UpdateNavItem mainly redraws it. An empty lockTip keeps the previous text.
  record->isLocked = locked;
  if (!lockTip.empty()) record->lockTip = lockTip;
  UpdateNavItem(itemId, record);
}

std::shared_ptr<NavItemData> BottomNavigationRoot::GetNavItemData(const std::string& itemId) const {
  if (!navigationConfig) return nullptr;
  for (const auto& record : navigationConfig->navItems) {
    if (record && record->itemId == itemId) return record;
  }
  return nullptr;
}

NavItem* BottomNavigationRoot::GetNavItem(const std::string& itemId) const {
  auto it = _navItems.find(itemId);
  return it == _navItems.end() ? nullptr : it->second.get();
}

// Position of the tab in the configuration, which is also its page number. An id that is not found
// gives 0, the same answer as the first tab, so callers that need to tell them apart must check
// the id first.
int BottomNavigationRoot::GetCurrentSelectedIndex(const std::string& itemId) const {
  if (!navigationConfig) return 0;
  const auto& items = navigationConfig->navItems;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] && items[i]->itemId == itemId) return static_cast<int>(i);
  }
  return 0;
}

std::string BottomNavigationRoot::GetCurrentLeftId() const {
  if (!navigationConfig) return _currentSelectedId;
  const int index = GetCurrentSelectedIndex(_currentSelectedId);
  // The first tab has no left neighbour and returns itself, so a swipe there selects the same tab
  // again.
  return index > 0 ? navigationConfig->navItems[static_cast<std::size_t>(index - 1)]->itemId : _currentSelectedId;
}

std::string BottomNavigationRoot::GetCurrentRightId() const {
  if (!navigationConfig) return _currentSelectedId;
  const int index = GetCurrentSelectedIndex(_currentSelectedId);
  // With three tabs last is 2, so index 1 moves on to 2 and index 2 stays. An empty list gives -1
  // and returns the current id.
  const int last = static_cast<int>(navigationConfig->navItems.size()) - 1;
  return index < last ? navigationConfig->navItems[static_cast<std::size_t>(index + 1)]->itemId : _currentSelectedId;
}

engine::Vector3 BottomNavigationRoot::GetLeftNavItemPosition() const {
  if (!navigationConfig || navigationConfig->navItems.empty()) return {};
  NavItem* item = GetNavItem(navigationConfig->navItems.front()->itemId);
  // Local coordinates, to match the marker's local position in OnSlowDrag; both are created under
  // navItemsContainer.
  return item ? item->transform()->localPosition() : engine::Vector3{};
}

engine::Vector3 BottomNavigationRoot::GetRightNavItemPosition() const {
  if (!navigationConfig || navigationConfig->navItems.empty()) return {};
  NavItem* item = GetNavItem(navigationConfig->navItems.back()->itemId);
  return item ? item->transform()->localPosition() : engine::Vector3{};
}

void BottomNavigationRoot::OnDragStart() {
  // OnSlowDrag measures from this point, so it has to be recorded before the first drag distance
  // arrives.
  if (_selectedObj) _selectStartPosition = _selectedObj->transform()->localPosition();
}

void BottomNavigationRoot::OnSlowDrag(float distance) {
  auto* marker = _selectedObj.get();
  if (!marker || !navigationConfig || !navigationConfig->needSpawnSelect || dragMoveCoefficient == 0) return;
  // distance is the pointer's travel as a fraction of the screen width. From a start of 50, a
  // coefficient of 400 and a distance of 0.25 give -50 when reversed and 150 when not.
  float target = _selectStartPosition.x + dragMoveCoefficient * (isFollowReverse ? -distance : distance);
  if (isLimitBothEnds) {
    // std::clamp needs its lower bound not above the upper one, so the first tab must lie left of
    // the last.
    target = std::clamp(target, GetLeftNavItemPosition().x - dragLimitBothEnds,
                        GetRightNavItemPosition().x + dragLimitBothEnds);
  }
  const engine::Vector3 current = marker->transform()->localPosition();
  // Covers a tenth of the remaining way per call, so the marker trails the finger: from 50 towards
  // -50 it goes to 40, then 31.
  marker->transform()->SetLocalPosition({current.x + (target - current.x) * 0.1f,
                                         current.y + (_selectStartPosition.y - current.y) * 0.1f,
                                         current.z + (_selectStartPosition.z - current.z) * 0.1f});
}

void BottomNavigationRoot::OnSlowDragSelect() {
  if (!navigationConfig || !_navPage) return;
  // The page nearest to the window decides, which may be the current one.
  const int index = _navPage->GetAdjacentIndex();
  if (index < 0 || index >= static_cast<int>(navigationConfig->navItems.size())) return;
  SelectNavItem(navigationConfig->navItems[static_cast<std::size_t>(index)]->itemId, false);
}

// A finger moving left brings in the page on the right, hence the right neighbour.
void BottomNavigationRoot::OnSwipeLeft() { SelectNavItem(GetCurrentRightId(), false); }

void BottomNavigationRoot::OnSwipeRight() { SelectNavItem(GetCurrentLeftId(), false); }

}  // namespace ZelmoUITemplate
