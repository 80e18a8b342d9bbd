/*
 * Turns clicks into a selection, shows it by switching node pairs, and reports it through events.
 * Items and radio buttons keep no selection of their own: they pass the click to their group,
 * which updates every member. The groups set the back references in Awake, so clicks and the
 * default selection depend on that having run.
 */
#include "ui/widgets/SelectionWidgets.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"

namespace Brantle {

namespace {
// Shows on when active and off otherwise; unset nodes are skipped.
void ShowPair(engine::GameObject* on, engine::GameObject* off, bool active) {
  if (on) on->SetActive(active);
  if (off) off->SetActive(!active);
}
}  // namespace

void ButtonSelectionGroupItem::UpdateSelectionState(bool selecated) {
  ShowPair(selectedNode.get(), normalNode.get(), selecated);
}

void ButtonSelectionGroupItem::OnPointerClick(engine::PointerEventData&) {
  if (ButtonSelectionGroup* g = group.get()) g->OnGroupItemClick(this);
}

void ButtonSelectionGroupItem::Start() {
  if (!defaultSelection) return;
  // Takes the same path as a click, so listeners of OnButtonSelect hear the default choice too and
  // must be connected before Start to get it.
  if (ButtonSelectionGroup* g = group.get()) g->OnGroupItemClick(this);
}

void ButtonSelectionGroup::Awake() {
  for (auto& item : selectionGroupItems) {
    if (item) item->group = engine::Ref<ButtonSelectionGroup>(this);
  }
}

void ButtonSelectionGroup::OnGroupItemClick(ButtonSelectionGroupItem* item) {
  if (!item) return;
  // Listeners run before the nodes change, so they still see the old look. Clicking the selected
  // item again raises the event again.
  OnButtonSelect.Invoke(item->itemKey);
  for (auto& each : selectionGroupItems) {
    if (ButtonSelectionGroupItem* other = each.get()) other->UpdateSelectionState(other == item);
  }
}

void ToggleButton::Show(bool active) { ShowPair(nodeActive.get(), nodeDeactive.get(), active); }

void ToggleButton::ToggleActive() {
  isActive = !isActive;
  // The state and the nodes are already updated when listeners run.
  Show(isActive);
  toggleEvent.Invoke(isActive);
}

void ToggleButton::SetToggleActive(bool active) {
  Show(active);
  isActive = active;
}

void RadioButton::Awake() { button = engine::Ref<engine::Button>(GetComponent<engine::Button>()); }

void RadioButton::SetToggleActive(bool active) { ShowPair(nodeActive.get(), nodeDeactive.get(), active); }

void RadioButton::OnPointerClick(engine::PointerEventData&) {
  if (button && !button->interactable()) return;
  if (RadioButtonGroup* g = group.get()) g->OnRadioButtonSelect(index);
}

void RadioButtonGroup::Awake() {
  // Rebuilt from scratch, so the indices run from 0 without gaps and match the positions in
  // _radioButtons, on which the click path relies.
  _radioButtons.clear();
  int position = 0;
  for (RadioButton* radio : GetComponentsInChildren<RadioButton>(false)) {
    radio->index = position++;
    radio->group = engine::Ref<RadioButtonGroup>(this);
    _radioButtons.emplace_back(radio);
  }
}

void RadioButtonGroup::OnRadioButtonSelect(int index) {
  // With cancleAble, a second click on the selected button clears the choice: if 2 is selected and
  // 2 comes again, index becomes -1, all buttons show off and the event carries -1 with an empty
  // param.
  if (cancleAble && index == _selectedIndex) index = -1;
  _selectedIndex = index;
  UpdateSelectionState(index);
  const bool valid = index >= 0 && index < static_cast<int>(_radioButtons.size()) && _radioButtons[index];
  selectEvent.Invoke(index, valid ? _radioButtons[index]->param : std::string());
}

// Changes the look alone; _selectedIndex stays and no event is raised. An index that matches no
// button, such as -1, shows them all off.
void RadioButtonGroup::UpdateSelectionState(int index) {
  for (size_t i = 0; i < _radioButtons.size(); ++i) {
    if (RadioButton* radio = _radioButtons[i].get()) radio->SetToggleActive(static_cast<int>(i) == index);
  }
}

// With duplicate params the first button wins; -1 means not found.
int RadioButtonGroup::FindParamIndex(const std::string& param) const {
  for (size_t i = 0; i < _radioButtons.size(); ++i) {
    if (_radioButtons[i] && _radioButtons[i]->param == param) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace Brantle
