#pragma once
// Confirms a successful platform sign-in, with the mark of the platform now
// signed in; continue or close leaves it.
#include <string>
#include <vector>

#include "screens/account/AccountWindow.h"

namespace Zelmo {

class LoginSuccessfulPanelUI : public AccountWindow {
public:
  static constexpr const char* NAME = "LoginSuccessfulPanelUI";

  engine::Ref<ScriptsCode::UI::UIButton> CloseBtnBtn;
  engine::Ref<ScriptsCode::UI::UIButton> ContinueBtn;
  std::vector<engine::Ref<engine::GameObject>> faceBookState;
  std::vector<engine::Ref<engine::GameObject>> GoogleState;

  void Init() override;
  std::string GetWindowName() override { return NAME; }

  static void RegisterTemplate();
};

}  // namespace Zelmo
