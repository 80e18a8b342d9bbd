#pragma once
// The countdown before an interstitial: counts the configured seconds down
// on game time and, when it reaches 0, closes itself, which starts the ad.
// It has no close button, so the ad always follows.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Text;
}

namespace Zelmo {

class AdPreviewPopUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "AdPreviewPopUI";

  int _countdown = 0;
  // The tips text as designed, holding {0}.
  std::string _template;
  std::function<void()> _closeAction;
  float timeCount = 0;
  engine::Ref<engine::Text> Txt_tips;

  void InitWithData(std::function<void()> closeAction) { _closeAction = std::move(closeAction); }

  void Init() override;
  void ClearUIComponents() override { Txt_tips = {}; }
  std::string GetWindowName() override { return NAME; }
  void OnClose() override;
  void OnHide() override { UI_WindowBase::OnHide(); }
  void OnShow() override;
  void Update() override;

  // The window's template, registered under its name.
  static void RegisterTemplate();

private:
  void ShowCount();
};

}  // namespace Zelmo
