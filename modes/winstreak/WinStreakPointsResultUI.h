#pragma once
// The points window the win queue opens after a counted win: the multiplier's
// points fly into the bar, the bar fills node by node, the nodes reached pop
// up their rewards (granted at the win, only shown here) and the multiplier
// moves on. It has no close button: it ends through its own flow, and then
// runs the queue's next step.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "modes/winstreak/WinStreakManager.h"
#include "runtime/config/PropData.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
class Tween;
}  // namespace engine
class UIImageAutoSize;

namespace Zelmo {

class WSPointResultView;

class WinStreakPointsResultUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "WinStreakPointsResultUI";

  engine::Ref<engine::Slider> slider_WinStreak;
  engine::Ref<engine::Text> txt_WinStreakStep;
  engine::Ref<engine::Text> _timerText;
  engine::Ref<engine::Image> _rewardImage;
  engine::Ref<UIImageAutoSize> imageAutoSize_Icon;
  engine::Ref<engine::Text> _rewardText;
  engine::Ref<engine::Button> Btn_WinStreak;  // in the template; not wired
  ScriptsCode::PropData _propData;            // in the template; not read
  engine::Ref<WSPointResultView> wsPointResultView;
  float reweardPopDelay = 0.5f;
  float duration = 1;
  std::vector<UI::Window::WinStreakUI::ProgressSegment> _segments;
  int _segmentIndex = 0;
  std::vector<ScriptsCode::PropData> _rewards;
  std::optional<ScriptsCode::PropData> _nextReward;
  bool canMoveToNextRound = false;
  std::function<void()> _onClosedAction;
  std::shared_ptr<engine::Tween> _curTweener;
  float timeCounter = 0;

  void InitWithData(std::function<void()> oncloseAction) { _onClosedAction = std::move(oncloseAction); }

  void Init() override;
  void Update() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;

  void PlayProgressAni();
  // The view's flow ended: close and lead on.
  void FinishFlow();


private:
  void RefreshTimer();
  void ShowStillBar(int points);
  void ShowReward(const ScriptsCode::PropData& reward);
  void SetBar(float visual, int points, int range);
  void PlayNextSegment();
  void OnSegmentComplete();
  void OnSegmentsDone();
  UI::Window::WinStreakUI::WinStreakManager* manager_ = nullptr;
};

}  // namespace Zelmo
