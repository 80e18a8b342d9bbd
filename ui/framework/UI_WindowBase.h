#pragma once
// The base of every game window: one class per window, whose class name is
// also its registered name. Callers hand data in right after creation; the
// window initialises on its own first frame (never inside the create call);
// every close destroys it, and a second close does nothing.
#include <string>

#include "engine/object/Component.h"
#include "engine/text/Delegate.h"
#include "ui/framework/IWindow.h"

namespace ZelmoCoreEx {

class UI_Window;

class UI_WindowBase : public engine::Component, public IWindow {
public:
  UI_WindowBase() = default;
  UI_WindowBase(const UI_WindowBase& other) : engine::Component(other), InputControlTag(other.InputControlTag) {}

  // Runs when the window object is destroyed. One slot shared by the window
  // and its opener: add to it, never replace what is there.
  engine::Action<> OnDestroyCallBack;
  // Raise the input-shield refresh events on the first frame and at destruction.
  bool InputControlTag = true;

  engine::Transform* Transform() const override { return transform(); }
  // The UI_Window on the same object (cached); null when there is none.
  UI_Window* GetUIWindowComponent();

  void Init() override {}
  void Show() final;
  void Hide() final;
  // Pops the back-key entry, runs OnClose, unlists and destroys the window.
  void Close(bool destroy = false) final;
  void ClearUIComponents() override {}
  bool IsClosed() const { return closed_; }

  virtual std::string GetWindowName() { return std::string(); }
  virtual void OnClose() {}
  virtual void OnHide() {}
  virtual void OnShow() {}

  void Start() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  static constexpr const char* kShieldAllInputGroup = "ShieldAllInput";

private:
  engine::Ref<UI_Window> mUI_WindowCom_;
  bool closed_ = false;
};

}  // namespace ZelmoCoreEx
