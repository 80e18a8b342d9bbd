/*
 * Initialize gives a button its record and click callback; the bar then drives it through
 * SetSelected and UpdateData, and reads order and options from NavigationConfig.
 */
#pragma once
// The bottom bar's records and tab button. A tab record is shared with the
// configuration (not copied), so a lock change lasts for the run.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace ZelmoUITemplate {

struct NavItemData {
  // Key for button lookup and selection, so it should be unique and not empty.
  std::string itemId;
  std::string itemName;
  engine::SpritePtr normalIcon;
  engine::SpritePtr selectedIcon;
  bool isLocked = false;
  std::string lockTip;
};

struct NavigationConfig {
  // List order is both the tab order and the page order.
  std::vector<std::shared_ptr<NavItemData>> navItems;
  bool needSpawnLine = false;
  bool needSpawnSelect = false;
  bool playSelectMoveAni = false;
  // Duration of the marker's slide, used only with playSelectMoveAni.
  float playSelectMoveAniTime = 0.2f;
  // Destroys the children already in the container before the buttons are built.
  bool clearNowItem = true;
};

class NavItem : public engine::Component, public engine::IPointerClickHandler {
public:
  // Shown while the tab is not selected; selectedObj takes its place when it is.
  engine::Ref<engine::Image> normalObj;
  engine::Ref<engine::Image> selectedObj;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::GameObject> selectedIndicator;
  engine::Ref<engine::GameObject> lockIcon;
  engine::Ref<engine::Text> lockTipText;

  void Initialize(std::shared_ptr<NavItemData> data, std::function<void(const std::string&)> onClickCallback);
  void UpdateDisplay();
  void SetSelected(bool selected);
  void UpdateData(std::shared_ptr<NavItemData> newData);
  void OnPointerClick(engine::PointerEventData& eventData) override;

  const std::shared_ptr<NavItemData>& data() const { return _data; }
  bool isSelected() const { return _isSelected; }

protected:
  // May be null: the button then shows no lock and ignores clicks.
  std::shared_ptr<NavItemData> _data;
  std::function<void(const std::string&)> _onClickCallback;
  bool _isSelected = false;
};

}  // namespace ZelmoUITemplate
