#pragma once
// The quest window: today's four quests as rows (incomplete ones first), the
// count of completed ones on a bar that leads to the final box, what the
// box holds, and the time left until the next day's quests. Opened from
// the home page's quest button and, with the bar's rise played, by the
// result screen when all four are done; it pays the box once.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace Zelmo {

class DailyTaskItem;
class RewardTipsView;

class TaskUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "TaskUI";

  engine::Ref<engine::Button> Btn_Close;
  engine::Ref<engine::Button> Btn_CloseBoxTips;
  engine::Ref<engine::Button> Btn_boxLock;
  engine::Ref<engine::Slider> slider_TaskStep;
  engine::Ref<engine::Text> txt_TaskStep;
  engine::Ref<engine::Text> txt_LeftTime;
  engine::Ref<DailyTaskItem> itemTemplate;
  engine::Ref<RewardTipsView> rewardTipsView;
  std::vector<engine::Ref<engine::GameObject>> unCompletedStates;
  std::vector<engine::Ref<engine::GameObject>> completedStates;
  float _progressRaiseTime = 0.5f;
  float progressDelay = 0.5f;
  float rowPitch = 214;

  // Before the first frame. closeUI runs at every close; showNext after the
  // close button's close; isPlayFinishedAni plays the bar's last step.
  void InitWithData(std::function<void()> closeUI, std::function<void()> showNext, bool isPlayFinishedAni);
  // Opens the window on "PopupUI" with its data; null when it cannot be made.
  static TaskUI* Open(std::function<void()> closeUI, std::function<void()> showNext, bool isPlayFinishedAni);

  void Init() override;
  void OnClose() override;
  void OnDestroy() override;
  void Update() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;

  // Pays the final box when one waits and opens the box window.
  void TryGetLastReward();
  void ShowBoxTips();
  void HideBoxTips();
  // The rows made for today's quests.
  const std::vector<engine::Ref<DailyTaskItem>>& rows() const { return rows_; }

  static void RegisterTemplate();

private:
  void ShowRows();
  void ShowProgress();
  void ShowBoxState(bool taken);
  void SetStep(float value, int shown);
  void RefreshLeftTime();
  void OnDayChange(int days);
  void OnClickClose();

  std::function<void()> closeUI_;
  std::function<void()> showNext_;
  bool isPlayFinishedAni_ = false;
  std::vector<engine::Ref<DailyTaskItem>> rows_;
  float timeCounter_ = 0;
  bool subscribed_ = false;
};

}  // namespace Zelmo
