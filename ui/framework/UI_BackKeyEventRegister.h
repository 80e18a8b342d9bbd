#pragma once
// Gives any object a back-key entry while it is enabled: pushed on enable,
// its own entry popped on disable.
#include <string>

#include "engine/object/Component.h"
#include "engine/text/Delegate.h"
#include "ui/framework/UI_Window.h"

namespace engine {
class BaseEventData;
}

namespace ZelmoCoreEx {

class UI_Base;

class UI_BackKeyEventRegister : public engine::Component {
public:
  enum class TriggerType { eNone = 0, eEnableAndDisable = 1 };
  // The layer this component's eCreateOtherWindow opens on.
  static constexpr const char* kCreateOtherWindowLayer = "UI_PopUp";

  UI_BackKeyEventRegister() = default;
  UI_BackKeyEventRegister(const UI_BackKeyEventRegister& other);

  bool mRegisterBackKeyEvent_ = false;
  TriggerType mTriggerType_ = TriggerType::eNone;
  UI_Window::UIWindowBackKeyEventType mUIWindowBackKeyEventType_ = UI_Window::UIWindowBackKeyEventType::eDoNoThing;
  engine::Ref<UI_Base> mRunOutActionNode_;
  std::string mUIWindowBackKeyEventCreateOtherWindowName_;
  engine::Event<engine::BaseEventData*> mCustomCallback;

  void OnEnable() override;
  void OnDisable() override;

private:
  int token_ = 0;
};

}  // namespace ZelmoCoreEx
