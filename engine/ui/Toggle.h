#pragma once
// A two-state control: a click flips isOn; a group keeps at most one of its
// toggles on (exactly one unless it allows switching off). The graphic (a
// check mark) shows while on.
#include <vector>

#include "engine/text/Delegate.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
  enum class ToggleTransition { None = 0, Fade = 1 };

  Toggle() = default;
  Toggle(const Toggle& other);

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* g);
  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* g) { graphic_ = Ref<Graphic>(g); PlayEffect(true); }
  ToggleTransition toggleTransition = ToggleTransition::Fade;
  Event<bool> onValueChanged;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void Set(bool value, bool sendCallback);
  void PlayEffect(bool instant);
  bool isOn_ = true;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
  friend class ToggleGroup;
};

class ToggleGroup : public Component {
public:
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup& other) : Component(other), allowSwitchOff(other.allowSwitchOff) {}

  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  // Turns every other toggle off.
  void NotifyToggleOn(Toggle* t, bool sendCallback = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool sendCallback = true);

private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
