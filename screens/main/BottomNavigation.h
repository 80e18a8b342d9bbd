#pragma once
// The home bar: makes the page container and reacts to tab selection and clicks.
#include <string>

#include "ui/framework/EUIPanelName.h"
#include "screens/navigation/BottomNavigationRoot.h"

namespace Zelmo {

class NavItemExtend;

class BottomNavigation : public ZelmoUITemplate::BottomNavigationRoot {
public:
  ZelmoUITemplate::NavigationPageBase* CreatePage() override;
  NavItemExtend* GetNavItem(int navType) const;

  void OnNavItemSelectedAction(std::string itemId);
  void OnOnNavItemClicked(std::string itemId);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Zelmo
