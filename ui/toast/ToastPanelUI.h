#pragma once
// A short message on the top layer: fades in, stays two seconds, fades out
// and closes. Each Show makes a new window, so toasts may stack.
#include <string>

#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace Zelmo {

class ToastPanelUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "ToastPanelUI";

  float openTime = 0.2f;
  float delayTime_Close = 2;
  float closeTime = 0.2f;
  std::string toastText;
  engine::Ref<engine::CanvasGroup> ContentCanvasGroup;
  engine::Ref<engine::Text> Txt_Toast;

  // The text is message, or key when message is empty. Null when the window
  // cannot be made (the text is logged either way).
  static ToastPanelUI* Show(const std::string& message, const std::string& key);
  void InitWithData(const std::string& text, const std::string& key);

  void Init() override { OnShow(); }
  void ClearUIComponents() override;
  std::string GetWindowName() override { return NAME; }
  void OnClose() override { UI_WindowBase::OnClose(); }
  void OnHide() override { UI_WindowBase::OnHide(); }
  void OnShow() override;
  void Update() override;

  // The window's template, registered under its name.
  static void RegisterTemplate();

private:
  float elapsed_ = 0;
};

}  // namespace Zelmo
