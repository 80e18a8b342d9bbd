/*
 * Shows one tab and turns clicks on it into a callback with its id. Initialize and UpdateData
 * store the record, and UpdateDisplay redraws from that record and the selected flag.
 */
#include "screens/navigation/NavItem.h"

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ZelmoUITemplate {

void NavItem::Initialize(std::shared_ptr<NavItemData> data, std::function<void(const std::string&)> onClickCallback) {
  _data = std::move(data);
  _onClickCallback = std::move(onClickCallback);
  if (_data) {
    if (normalObj) normalObj->SetSprite(_data->normalIcon);
    if (selectedObj) selectedObj->SetSprite(_data->selectedIcon);
    if (nameText) nameText->SetText(_data->itemName);
  }
  UpdateDisplay();
}

// Redraws the state that can change later: selection, lock and tip. Sprites and name are set in
// Initialize alone. Parts that are not assigned are skipped.
void NavItem::UpdateDisplay() {
  if (normalObj) normalObj->gameObject()->SetActive(!_isSelected);
  if (selectedObj) selectedObj->gameObject()->SetActive(_isSelected);
  if (selectedIndicator) selectedIndicator->SetActive(_isSelected);
  if (lockIcon) lockIcon->SetActive(_data && _data->isLocked);
  if (lockTipText) lockTipText->SetText(_data ? _data->lockTip : std::string());
}

void NavItem::SetSelected(bool selected) {
  _isSelected = selected;
  UpdateDisplay();
}

void NavItem::UpdateData(std::shared_ptr<NavItemData> newData) {
  _data = std::move(newData);
  UpdateDisplay();
}

void NavItem::OnPointerClick(engine::PointerEventData&) {
  if (!_data) return;
  // A locked tab stops here, so the bar never hears of the click.
  if (_data->isLocked) {
    engine::Debug::LogError("功能锁定: " + _data->lockTip);
    return;
  }
  if (_onClickCallback) _onClickCallback(_data->itemId);
}

}  // namespace ZelmoUITemplate
