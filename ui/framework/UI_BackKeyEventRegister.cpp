/*
 * Turns the component's settings into an action on enable, pushes it on the back-key stack and
 * keeps the token for the matching disable. A token of 0 means that nothing is pushed.
 */
#include "ui/framework/UI_BackKeyEventRegister.h"

#include "ui/framework/BackKeyActionFor.h"
#include "ui/framework/GameBackKeyManager.h"
#include "ui/framework/UI_Base.h"
#include "ui/framework/UI_Manager.h"
#include "ui/framework/UI_WindowBase.h"

namespace ZelmoCoreEx {

// token_ is left out: a copy starts at 0 and pushes its own entry, so it can't pop the source's.
UI_BackKeyEventRegister::UI_BackKeyEventRegister(const UI_BackKeyEventRegister& other)
    : engine::Component(other),
      mRegisterBackKeyEvent_(other.mRegisterBackKeyEvent_),
      mTriggerType_(other.mTriggerType_),
      mUIWindowBackKeyEventType_(other.mUIWindowBackKeyEventType_),
      mRunOutActionNode_(other.mRunOutActionNode_),
      mUIWindowBackKeyEventCreateOtherWindowName_(other.mUIWindowBackKeyEventCreateOtherWindowName_),
      mCustomCallback(other.mCustomCallback) {}

void UI_BackKeyEventRegister::OnEnable() {
  if (!mRegisterBackKeyEvent_ || mTriggerType_ != TriggerType::eEnableAndDisable) return;
  std::function<void()> action = detail::BackKeyActionFor(
      this, mUIWindowBackKeyEventType_, kCreateOtherWindowLayer, [](UI_BackKeyEventRegister& self) {
        // The assigned node plays its exit animation; without one, the UI_Base on this object
        // does, if present.
        UI_Base* node = self.mRunOutActionNode_.get();
        if (!node) node = self.GetComponent<UI_Base>();
        if (node) node->RunOutAction(false);
      });
  // With no action token_ stays 0, and OnDisable then has nothing to pop.
  if (!action) return;
  token_ = GameBackKeyManager::GetInstance()->PushBackKeyAction(gameObject(), std::move(action));
}

void UI_BackKeyEventRegister::OnDisable() {
  if (!mRegisterBackKeyEvent_ || mTriggerType_ != TriggerType::eEnableAndDisable) return;
  if (token_ == 0 || !GameBackKeyManager::IsInstantiated()) return;
  GameBackKeyManager::GetInstance()->PopBackKeyAction(token_);
  token_ = 0;
}

}  // namespace ZelmoCoreEx
