#pragma once
// A tab button of the home bar: the template's button plus a red dot and a
// teaching hand.
#include <vector>

#include "screens/navigation/NavItem.h"

namespace engine {
class Animation;
}

namespace Zelmo {

class NavItemExtend : public ZelmoUITemplate::NavItem {
public:
  engine::Ref<engine::Image> image_NormalIcon;
  engine::Ref<engine::Image> image_SelectIcon;
  std::vector<engine::Ref<engine::GameObject>> redTips;
  engine::Ref<engine::GameObject> animation;

  void UpdateRedTips(bool isShow);
  void PlayTeachHand();
  void HideTeachHand();

  void Start() override;
};

}  // namespace Zelmo
