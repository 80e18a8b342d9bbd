#pragma once
// Asks before signing out of a platform; confirm signs out and tells the
// account window (OnLogOffFacebookSuccess / OnLogOffGoogleSuccess).
#include <memory>
#include <string>
#include <vector>

#include "screens/account/AccountWindow.h"
#include "ui/components/UIBaseParam.h"

namespace Zelmo {

class LogOffPanelUIParam : public UIBaseParam {
public:
  EPlatform LoginPlatform = EPlatform::None;
};

class LogOffPanelUI : public AccountWindow {
public:
  static constexpr const char* NAME = "LogOffPanelUI";

  engine::Ref<ScriptsCode::UI::UIButton> CloseBtnBtn;
  engine::Ref<ScriptsCode::UI::UIButton> ConfirmBtn;
  engine::Ref<ScriptsCode::UI::UIButton> CancelBtn;
  std::vector<engine::Ref<engine::GameObject>> faceBookState;
  std::vector<engine::Ref<engine::GameObject>> GoogleState;
  std::shared_ptr<LogOffPanelUIParam> param;

  // The opener hands the platform right after creating the window.
  void InitOnOpen(const std::vector<std::shared_ptr<UIBaseParam>>& args);
  void Init() override;
  void OnConfirmBtnClick();
  std::string GetWindowName() override { return NAME; }

  static void RegisterTemplate();
};

}  // namespace Zelmo
