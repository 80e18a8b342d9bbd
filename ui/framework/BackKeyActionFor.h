#pragma once
// What the back key does for a window's settings or a back-key register:
// both carry the same choice, other-window name and custom callback. The
// owner is held weakly; an owner gone by the time the key comes does nothing.
#include <functional>

#include "engine/core/Ref.h"
#include "ui/framework/UI_Manager.h"
#include "ui/framework/UI_Window.h"
#include "ui/framework/UI_WindowBase.h"

namespace ZelmoCoreEx::detail {

template <class Owner, class RunOut>
std::function<void()> BackKeyActionFor(Owner* owner, UI_Window::UIWindowBackKeyEventType type,
                                       const char* otherWindowLayer, RunOut runOut) {
  using Type = UI_Window::UIWindowBackKeyEventType;
  engine::Ref<Owner> self(owner);
  switch (type) {
    case Type::eDoNoThing:
      // Still an entry: it keeps the entries below it from running.
      return [] {};
    case Type::eCloseDirect:
      return [self] {
        if (!self) return;
        if (auto* window = self->template GetComponent<UI_WindowBase>()) window->Close(false);
      };
    case Type::eCloseWithOutAction:
      return [self, runOut] {
        if (self) runOut(*self);
      };
    case Type::eCreateOtherWindow:
      return [self, otherWindowLayer] {
        if (!self || self->mUIWindowBackKeyEventCreateOtherWindowName_.empty()) return;
        UI_Manager::GetInstance()->CreateAndAddWindowObject(self->mUIWindowBackKeyEventCreateOtherWindowName_,
                                                            otherWindowLayer, UI_Manager::UIAddType::eSuperposition,
                                                            "");
      };
    case Type::eCallCustomFunction:
      return [self] {
        if (self) self->mCustomCallback.Invoke(nullptr);
      };
  }
  return nullptr;
}

}  // namespace ZelmoCoreEx::detail
