#pragma once
// The rate-us prompt: one to five stars. Any choice marks the player as
// having answered (the prompt never comes back); only the full five stars
// lead, after a short pause, to the store's rating page, and close the
// window. The opener's close action runs once, however the window goes.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class GameObject;
}
namespace ScriptsCode::UI {
class UIButton;
}

namespace Zelmo {

class ReviewUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "ReviewUI";

  float delayTime_Close = 0.6f;
  engine::Ref<ScriptsCode::UI::UIButton> starBtn1, starBtn2, starBtn3, starBtn4, starBtn5;
  std::vector<engine::Ref<engine::GameObject>> starImages;  // the lit stars; the full score is their count
  std::vector<engine::Ref<engine::GameObject>> emoImages;   // one face per star count
  std::function<void()> closeAction;
  int selectStar = 0;
  bool isLock = false;
  engine::Ref<ScriptsCode::UI::UIButton> Btn_Close;

  void InitWithData(std::function<void()> closeAction);
  void Init() override;
  void OnShow() override;
  void OnHide() override { UI_WindowBase::OnHide(); }
  void OnClose() override { UI_WindowBase::OnClose(); }
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override { Btn_Close = {}; }

  void RefreshUI();
  void OnClickStarBtn(int star);
  void OnClickSubmitBtn();
  void CloseUI();

  static void RegisterTemplate();

private:
  bool bound_ = false;
};

}  // namespace Zelmo
