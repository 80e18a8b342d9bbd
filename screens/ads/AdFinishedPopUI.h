#pragma once
// The notice after an interstitial: a small reward to claim. The claim
// grants the configured rewards once, shows them in the reward boxes and
// closes the window.
#include <string>

#include "engine/core/Ref.h"
#include "runtime/config/features/InterstitialAdBehaviorConfig.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Zelmo {

class AdFinishedPopUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "AdFinishedPopUI";

  InterstitialAdBehaviorConfig _config;
  engine::Ref<engine::Text> Txt_ClaimCoinNumber;
  engine::Ref<engine::Button> Btn_Claim;

  void Init() override;
  void ClearUIComponents() override;
  std::string GetWindowName() override { return NAME; }
  void OnClose() override { UI_WindowBase::OnClose(); }
  void OnHide() override { UI_WindowBase::OnHide(); }
  void OnShow() override;

  void RefreshUI();
  void OnClaimBtnClicked();
  static void ShowLog(const std::string& content);

  // The window's template, registered under its name.
  static void RegisterTemplate();

private:
  bool claimed_ = false;
};

}  // namespace Zelmo
