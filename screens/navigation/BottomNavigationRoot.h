/*
 * Start runs the whole set-up, so the configuration, container and prefabs must be in place before
 * then. Subclasses supply the page window through CreatePage, and the public selection methods and
 * drag handlers work on the state it leaves in the protected fields.
 */
#pragma once
// The bottom navigation bar: one button per configured tab, a selection
// marker that follows the selected tab, optional divider lines, and the page
// window its subclass makes; selecting a tab moves the pages to it.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/text/Delegate.h"
#include "screens/navigation/NavItem.h"
#include "screens/navigation/NavigationPageBase.h"

namespace engine {
class Transform;
}

namespace ZelmoUITemplate {

class NavigationPageBase;

class BottomNavigationRoot : public engine::Component {
public:
  std::shared_ptr<NavigationConfig> navigationConfig;
  // Parent of the buttons, the divider root and the marker; set-up does nothing without it.
  engine::Ref<engine::Transform> navItemsContainer;
  std::string navItemPrefab;
  std::string lineRootPrefab;
  std::string linePrefab;
  std::string selectedPrefab;
  std::string defaultSelectedId;
  // Marker travel for a drag across the full screen width; 0 keeps the marker still during drags.
  float dragMoveCoefficient = 1;
  // Moves the marker against the finger, as the pages follow it the other way.
  bool isFollowReverse = true;
  bool isLimitBothEnds = false;
  // How far the marker may pass the first or last tab, used only with isLimitBothEnds.
  float dragLimitBothEnds = 0;

  engine::Event<std::string> OnNavItemSelected;
  engine::Event<std::string> OnNavItemClicked;

  // May return null: the bar then works without pages.
  virtual NavigationPageBase* CreatePage() = 0;
  virtual void OnNavItemReselected(const std::string& itemId);

  void SelectNavItem(const std::string& itemId, bool isDefaultSelect);
  void SelectNavItemByIndex(int index);
  void OnNavItemClick(const std::string& itemId);
  void UpdateNavItem(const std::string& itemId, std::shared_ptr<NavItemData> newData);
  void SetNavItemLocked(const std::string& itemId, bool locked, const std::string& lockTip);
  std::shared_ptr<NavItemData> GetNavItemData(const std::string& itemId) const;
  NavItem* GetNavItem(const std::string& itemId) const;
  const std::string& GetCurrentSelectedId() const { return _currentSelectedId; }
  int GetCurrentSelectedIndex(const std::string& itemId) const;
  std::string GetCurrentLeftId() const;
  std::string GetCurrentRightId() const;
  engine::Vector3 GetLeftNavItemPosition() const;
  engine::Vector3 GetRightNavItemPosition() const;

  void OnDragStart();
  void OnSlowDrag(float distance);
  void OnSlowDragSelect();
  void OnSwipeLeft();
  void OnSwipeRight();

  void InitializeNavigation();
  void CreateNavItem(const std::shared_ptr<NavItemData>& itemData);
  void CreateLine();
  void CreateSelectedItem();

  NavigationPageBase* navPage() const { return _navPage.get(); }
  engine::GameObject* selectedMarker() const { return _selectedObj.get(); }

protected:
  void Start() override { InitializeNavigation(); }

  // Lookup by itemId; it has no order, so neighbours are found through the configuration.
  std::unordered_map<std::string, engine::Ref<NavItem>> _navItems;
  // Empty until a first tab is selected.
  std::string _currentSelectedId;
  engine::Ref<engine::GameObject> _selectedObj;
  engine::Ref<engine::GameObject> _lineRoot;
  engine::Ref<NavigationPageBase> _navPage;
  // Marker's local position at the start of the current drag.
  engine::Vector3 _selectStartPosition{};
};

}  // namespace ZelmoUITemplate
