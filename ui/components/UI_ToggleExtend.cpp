/*
 * Keeps an object's active state in step with a toggle: Awake subscribes and Start applies the
 * current value once.
 */
#include "ui/components/UI_ToggleExtend.h"

#include "engine/object/GameObject.h"

void UI_ToggleExtend::Awake() {
  if (!mToggle_) return;
  mToggle_->onValueChanged.Add(engine::Ref<UI_ToggleExtend>(this), &UI_ToggleExtend::ToggleValueChanged);
  subscribed_ = true;
}

void UI_ToggleExtend::Start() {
  if (mToggle_) ToggleValueChanged(mToggle_->isOn());
}

void UI_ToggleExtend::ToggleValueChanged(bool b) { gameObject()->SetActive(mSaveCheck_ != b); }

// Unsubscribing waits for destruction, not for hiding, because the subscription is what shows a
// hidden object again.
void UI_ToggleExtend::OnDestroy() {
  if (subscribed_ && mToggle_) {
    mToggle_->onValueChanged.Remove(engine::Ref<UI_ToggleExtend>(this), &UI_ToggleExtend::ToggleValueChanged);
  }
}
