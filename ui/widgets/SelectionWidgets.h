#pragma once
// The studio's selection widgets: a group of buttons of which the clicked one
// shows selected, radio buttons (optionally cancelable), and a two-state
// toggle button. Their events are what the screens connect to.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/text/Delegate.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Button;
}

namespace Brantle {

class ButtonSelectionGroup;

class ButtonSelectionGroupItem : public engine::Component, public engine::IPointerClickHandler {
public:
  engine::Ref<engine::GameObject> selectedNode;
  engine::Ref<engine::GameObject> normalNode;
  std::string itemKey;
  bool defaultSelection = false;
  engine::Ref<ButtonSelectionGroup> group;

  void UpdateSelectionState(bool selecated);
  void OnPointerClick(engine::PointerEventData&) override;
  // A default item selects itself on its first frame.
  void Start() override;
};

class ButtonSelectionGroup : public engine::Component {
public:
  std::vector<engine::Ref<ButtonSelectionGroupItem>> selectionGroupItems;
  engine::Event<const std::string&> OnButtonSelect;

  void OnGroupItemClick(ButtonSelectionGroupItem* item);
  void Awake() override;
};

// Shows one node while on and another while off; a click flips it and
// raises toggleEvent, SetToggleActive sets it quietly.
class ToggleButton : public engine::Component, public engine::IPointerClickHandler {
public:
  engine::Ref<engine::GameObject> nodeActive;
  engine::Ref<engine::GameObject> nodeDeactive;
  engine::Event<bool> toggleEvent;
  bool isActive = false;

  void ToggleActive();
  void SetToggleActive(bool active);
  void OnPointerClick(engine::PointerEventData&) override { ToggleActive(); }

private:
  void Show(bool active);
};

class RadioButtonGroup;

class RadioButton : public engine::Component, public engine::IPointerClickHandler {
public:
  engine::Ref<engine::GameObject> nodeActive;
  engine::Ref<engine::GameObject> nodeDeactive;
  std::string param;
  int index = 0;
  engine::Ref<RadioButtonGroup> group;
  engine::Ref<engine::Button> button;

  void SetToggleActive(bool active);
  void OnPointerClick(engine::PointerEventData&) override;
  void Awake() override;
};

class RadioButtonGroup : public engine::Component {
public:
  bool cancleAble = false;
  engine::Event<int, const std::string&> selectEvent;

  const std::vector<engine::Ref<RadioButton>>& radioButtons() const { return _radioButtons; }
  int selectedIndex() const { return _selectedIndex; }

  void OnRadioButtonSelect(int index);
  void UpdateSelectionState(int index);
  int FindParamIndex(const std::string& param) const;
  void Awake() override;

private:
  std::vector<engine::Ref<RadioButton>> _radioButtons;
  int _selectedIndex = -1;
};

}  // namespace Brantle
