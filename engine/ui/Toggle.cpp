/*
 * Carries a change of on/off state from a click or a setter through the group's rule to the
 * graphic's fade and the listeners. Set stores the state, lets the group refuse a switch-off or
 * turn the siblings off, then fades and notifies. Turning a sibling off enters Set again for that
 * sibling, so the state has to be stored before the group is told. Enabling puts a toggle in its
 * group's list and disabling takes it out.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/EventData.h"

namespace engine {

Toggle::Toggle(const Toggle& o)
    : Selectable(o), toggleTransition(o.toggleTransition), onValueChanged(o.onValueChanged), isOn_(o.isOn_),
      group_(o.group_), graphic_(o.graphic_) {}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  group_ = Ref<ToggleGroup>(g);
  if (g && isActiveAndEnabled()) {
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) {
    g->RegisterToggle(this);
    if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(this);
  }
  PlayEffect(true);
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::Set(bool value, bool sendCallback) {
  if (isOn_ == value) return;
  isOn_ = value;
  ToggleGroup* g = group_.get();
  if (g && g->isActiveAndEnabled() && IsActive()) {
    // The last toggle on may not go off unless the group allows it: with A alone on, clicking A
    // stores false, AnyTogglesOn finds none, and A goes back to true.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->NotifyToggleOn(this, sendCallback);
    }
  }
  PlayEffect(toggleTransition == ToggleTransition::None);
  if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
  Graphic* g = graphic_.get();
  if (!g) return;
  g->CrossFadeAlpha(isOn_ ? 1.f : 0.f, instant ? 0.f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
  if (!t) return;
  for (auto& r : toggles_) {
    if (r.get() == t) return;
  }
  toggles_.push_back(Ref<Toggle>(t));
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  // Dead references are dropped along the way.
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool sendCallback) {
  RegisterToggle(t);
  // Goes over a copy, since listeners run by SetIsOn may register or unregister toggles and so
  // change toggles_.
  auto list = toggles_;
  for (auto& r : list) {
    Toggle* other = r.get();
    if (!other || other == t) continue;
    if (sendCallback) {
      other->SetIsOn(false);
    } else {
      other->SetIsOnWithoutNotify(false);
    }
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (auto& r : toggles_) {
    if (r && r->isOn()) return true;
  }
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_) {
    if (r && r->isOn()) out.push_back(r.get());
  }
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool old = allowSwitchOff;
  // Otherwise Set would turn the last toggle straight back on.
  allowSwitchOff = true;
  auto list = toggles_;
  for (auto& r : list) {
    if (!r) continue;
    if (sendCallback) {
      r->SetIsOn(false);
    } else {
      r->SetIsOnWithoutNotify(false);
    }
  }
  allowSwitchOff = old;
}

}  // namespace engine
