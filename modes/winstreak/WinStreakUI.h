#pragma once
// The ladder window: the round's reward nodes in a scrolling list (the first
// node at the bottom), the bar of the current node with its reward, and the
// round's countdown; it closes itself when the round ends while it is open.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "modes/winstreak/WinStreakManager.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine
class UIImageAutoSize;
namespace UI::Window::WinStreakUI {
class WinStreakListView;
}

namespace Zelmo {

class WinStreakUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "WinStreakUI";
  static constexpr const char* kRowTemplate = "UI/WinStreak/WSRewardCell";

  engine::Ref<engine::Button> Btn_Close;
  engine::Ref<engine::Button> Btn_Info;
  engine::Ref<engine::Slider> Slider_Point;
  engine::Ref<engine::Text> Txt_Progress;
  engine::Ref<engine::Text> txt_LeftTime;
  engine::Ref<engine::Image> _rewardImage;
  engine::Ref<UIImageAutoSize> imageAutoSize_Icon;
  engine::Ref<engine::Text> _rewardText;
  engine::Ref<engine::Text> Txt_Rewardnumber;  // in the template; not written
  engine::Ref<UI::Window::WinStreakUI::WinStreakListView> NodeListView;
  float showScrollDelay = 1;
  float scrollDuration = 1.5f;
  std::vector<UI::Window::WinStreakUI::WSRewardNodeData> _allNodeData;
  std::function<void()> _closeAction;
  float _timeCounter = 0;

  void InitWithData(std::function<void()> closeAction) { _closeAction = std::move(closeAction); }

  void Init() override;
  void Update() override;
  void OnClose() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;

private:
  void RefreshUIImmediate();
  void RefreshCountdown();
  int64_t firstEnd_ = -1;
};

}  // namespace Zelmo
