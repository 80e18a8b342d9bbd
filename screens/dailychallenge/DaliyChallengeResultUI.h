#pragma once
// The win window of a challenge day: the day is recorded as it opens, the
// day's coins fly to the counter, the cup pops in and waits; Next leads on
// to the calendar, which plays the completion. Next waits for the quest
// window when the quests' final box is due.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class PlayableDirector;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace Zelmo {

class CoinUIComponent;
class FlyAnimator;

class DaliyChallengeResultUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "DaliyChallengeResultUI";
  static constexpr const char* kWinSkeleton = "Spine/DailyWin";
  static constexpr float delayTimeOpenPopupUI = 1;
  static constexpr float waitStartStateEndTime = 1.9f;
  static constexpr const char* winAnimationName = "vin";
  static constexpr const char* winLoopAnimationName = "vin_loop";

  // Next is ignored while set.
  bool isLock = false;
  // 1 while the win clip plays, 2 once it loops.
  int boxState = 0;

  engine::Ref<CoinUIComponent> CoinUI;
  engine::Ref<engine::Text> txt_coinnumber;
  // The won day's date.
  engine::Ref<engine::Text> txt_day;
  engine::Ref<engine::Image> image_Evaluation;
  std::vector<engine::SpritePtr> evaluationIcon_UseProp;
  std::vector<engine::SpritePtr> evaluationIcon_UnUseProp;
  engine::Ref<engine::Button> NextLevelButton;
  engine::Ref<engine::GameObject> Reward;
  engine::Ref<engine::GameObject> skeletonRoot;
  engine::Ref<engine::SkeletonGraphic> winSkeleton;
  engine::Ref<FlyAnimator> FlyAnimation_Icon;
  engine::Ref<engine::PlayableDirector> AppearPlayable;
  engine::Ref<engine::PlayableDirector> LoopPlayable;
  engine::Ref<engine::PlayableDirector> DisappearPlayable;
  engine::Ref<engine::GameObject> _fireworkStep1;

  void Init() override;
  void OnShow() override;
  void OnClose() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;

  void OnClickNext();
  // Timeline event: the bursts round the card.
  void Fireworks_Step1();
  // Sets the lock when the quests' final box is pending; answers the lock.
  bool CheckIsHavePopupShow();
  void ShowLog(const std::string& content) const;

  static void RegisterMethods();

private:
  void FillViews();
  void OnAppearEnd();
  void PlayWinSkeleton();
  void TryShowTaskUI();
  void TryShowTaskRewardUI();
  bool leaving_ = false;
};

}  // namespace Zelmo
