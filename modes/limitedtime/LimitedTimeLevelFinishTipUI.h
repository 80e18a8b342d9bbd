#pragma once
// A "level finished" notice that, a moment after it shows, gives way to the
// limited-time result. Nothing in the game opens it; the win opens the
// result directly.
#include <string>

#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Button;
}

namespace Zelmo {

class LimitedTimeLevelFinishTipUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "LimitedTimeLevelFinishTipUI";

  float delayTime_Hide = 1;
  engine::Ref<engine::Button> Btn_Close;  // not wired

  void Init() override;
  void OnShow() override;
  void OnHide() override { UI_WindowBase::OnHide(); }
  void OnClose() override { UI_WindowBase::OnClose(); }
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override { Btn_Close = {}; }
  void ShowLog(const std::string& content);
};

}  // namespace Zelmo
