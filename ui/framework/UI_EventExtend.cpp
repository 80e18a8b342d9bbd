/*
 * Pointer events are gated by the limit component and then served from a delegate and an action
 * description. Enter, exit, down and up share Forward, which calls the delegate before any action;
 * a click instead holds its delegate back until the action sequence ends. Start looks up the
 * components that the gate and the action check read.
 */
#include "ui/framework/UI_EventExtend.h"

#include "engine/ui/EventData.h"
#include "engine/ui/Selectable.h"
#include "runtime/actions/GameActionManager.h"

namespace ZelmoCoreEx {

void UI_EventExtend::Start() {
  mSelectable_ = engine::Ref<engine::Selectable>(GetComponent<engine::Selectable>());
  mLimitCom_ = engine::Ref<UI_EventExtendLimitBase>(GetComponent<UI_EventExtendLimitBase>());
}

// Without a limit component nothing is blocked. IsApply is asked again on each event, so its
// answer can change at run time.
bool UI_EventExtend::Gated() {
  UI_EventExtendLimitBase* limit = mLimitCom_.get();
  return limit && !limit->IsApply();
}

bool UI_EventExtend::IsActionValid(const std::string& description) const {
  if (description.empty()) return false;
  // Only the control's own flag counts, not a canvas group above it.
  if (const engine::Selectable* selectable = mSelectable_.get(); selectable && !selectable->interactable()) return false;
  GameActionManager* registry = GameActionManager::GetInstance();
  // The registry's answer is negative, hence the negation; a missing registry counts as invalid,
  // so a click then calls OnClick at once.
  return registry && !registry->IsActionDescriptionNotRegisted(description);
}

void UI_EventExtend::OnPointerClick(engine::PointerEventData& eventData) {
  if (Gated()) return;
  if (isEnterActionVaild()) {
    if (ActionSequence* root = PlayableActionRoot(mClickActionDescription_)) {
      // The toolkit's event data does not outlive the click: the delegate gets a copy.
      auto copy = std::make_shared<engine::PointerEventData>(eventData);
      // The sequence may end after this component is gone; the Ref lets the callback find that out
      // instead of using a dead this.
      engine::Ref<UI_EventExtend> self(this);
      root->Run(gameObject(), nullptr, nullptr, [self, copy] {
        if (self && self->OnClick) self->OnClick(*copy);
      });
      return;
    }
  }
  if (OnClick) OnClick(eventData);
}

void UI_EventExtend::Forward(engine::PointerEventData& eventData, const DragDelegate& delegate,
                             const std::string& description, bool valid) {
  if (Gated()) return;
  // The delegate runs even when no action can play; mUseExMode_ concerns the action alone.
  if (delegate) delegate(eventData);
  if (!mUseExMode_ || !valid) return;
  if (ActionSequence* root = PlayableActionRoot(description)) root->Run(gameObject(), nullptr, nullptr, nullptr);
}

void UI_EventExtend::OnPointerEnter(engine::PointerEventData& e) {
  Forward(e, OnPointerEnterDelegate, mPointerEnterActionDescription_, isPointerEnterActionVaild());
}
void UI_EventExtend::OnPointerExit(engine::PointerEventData& e) {
  Forward(e, OnPointerExitDelegate, mPointerExitActionDescription_, isPointerExitActionVaild());
}
void UI_EventExtend::OnPointerDown(engine::PointerEventData& e) {
  Forward(e, OnPointerDownDelegate, mPointerDownActionDescription_, isPointerDownActionVaild());
}
void UI_EventExtend::OnPointerUp(engine::PointerEventData& e) {
  Forward(e, OnPointerUpDelegate, mPointerUpActionDescription_, isPointerUpActionVaild());
}

std::vector<std::string> UI_EventExtend::GetActionsDescription() {
  GameActionManager* registry = GameActionManager::GetInstance();
  return registry ? registry->GetAllActionsDescription() : std::vector<std::string>{};
}

}  // namespace ZelmoCoreEx
