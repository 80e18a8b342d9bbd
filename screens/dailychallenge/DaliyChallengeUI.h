#pragma once
// The daily challenge calendar: this month's days, the monthly slider with
// its step icons, the chosen day's button (play, locked, past day by
// advertisement, spent) and the time until a later day begins. After a won
// day it plays the completion: the cell's clip, the slider to its new
// place, each newly reached step claimed by itself, then the next day's
// cell and the bottom button; touches are shielded meanwhile.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "modes/dailychallenge/DailyChallengeManager.h"
#include "ui/framework/EUIPanelName.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace Zelmo {

class CoinUIComponent;
class FlyAnimator;

class DaliyChallengeUI;

struct DaliyChallengeUIParameter {
  std::function<void()> playAction;
  ScriptsCode::UI::EUIPanelName fromeUI = ScriptsCode::UI::EUIPanelName::None;
  bool IsPlayTeach = false;
  std::function<void()> closeAction;
};

class CalendarDayItem : public engine::Component {
public:
  static constexpr const char* completedAnimationName = "completed";
  static constexpr const char* completingAnimationName = "completing";
  static constexpr const char* selectedAnimationName = "DC_newlevel";
  static constexpr const char* selectedCompletedAnimationName = "DC_newlevelcompleted";

  CalendarDayItemData data;
  bool hasData = false;
  std::function<void(CalendarDayItem*)> OnClickItem;
  engine::Ref<DaliyChallengeUI> daliyChallengeUI;
  engine::Ref<engine::Animation> animation;
  engine::Ref<engine::GameObject> completeState, unCompleteState, selectState, unSelectState;
  engine::Ref<engine::Text> txt_nowDay, txt_unCompleteDay;
  engine::Ref<engine::Button> Btn_Select;

  static void RegisterMethods();
  void Init(const CalendarDayItemData& item, std::function<void(CalendarDayItem*)> click, DaliyChallengeUI* calendar);
  void RefreshState();
  // Plays the clip of its state; true when the newly completed day's clip runs.
  bool PlayAnimation(bool isNewlyCompleted);
  void OnClick();
  engine::DateTime CurTime() const { return data.dateTime; }
  void OnCompletingAnimationEnd();
};

class ChallengeRewardItem : public engine::Component {
public:
  int rewardStep = 0;
  std::vector<engine::Ref<engine::Text>> txt_Rewards;
  // The reward's own icon in each state.
  std::vector<engine::Ref<engine::Image>> img_Rewards;
  engine::Ref<engine::Button> btn_GetReward;
  engine::Ref<engine::GameObject> unGetState, canGetState, haveGainState;
  engine::Ref<DaliyChallengeUI> calendar;

  void RefreshUI(int rewardCount, ScriptsCode::PropType type, int step);
  void UpdateState(int step);
  void UpdateStateWithAnimationCheck(int step, bool isNewUnlock, const std::function<void()>& onNeedPlayAnimation);
  void PopUpStepRewardUI();
};

class DaliyChallengeUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "DaliyChallengeUI";
  static constexpr const char* kCellTemplate = "UI/DailyChallenge/CalendarDayItem";
  static constexpr float time_PlayProgress = 0.6f;
  static constexpr float kClaimDelay = 1.2f;
  static constexpr const char* btnCompletingAniName = "DC_mainbtn";
  static constexpr const char* btnCompletedAniName = "DC_mainbtn_completed";
  static constexpr const char* showAniName = "UIopen2";

  engine::Ref<CoinUIComponent> CoinUI;
  engine::Ref<FlyAnimator> FlyAnimation_Icon;
  engine::Ref<engine::Button> Btn_Close, Btn_Test, Btn_DCDay, Btn_ADDay;
  engine::Ref<engine::GameObject> Btn_Undo_Unlock, Btn_Undo_Pass;
  engine::Ref<engine::Slider> slider_Progress;
  engine::Ref<engine::Text> txt_CompleteProgress, txt_MonthAndYear, txt_LeftTime;
  std::vector<engine::Ref<engine::Text>> txt_SelectDay;
  engine::Ref<engine::GameObject> timeRoot, cellParent, Animation_finger;
  std::vector<engine::Ref<ChallengeRewardItem>> rewardItems;
  engine::Ref<engine::Animation> bottomBtnAni, showAni;

  std::vector<engine::Ref<CalendarDayItem>> dayItems;
  engine::Ref<CalendarDayItem> curSelectedDay;
  ScriptsCode::UI::EUIPanelName fromeUI = ScriptsCode::UI::EUIPanelName::None;
  DaliyChallengeUIParameter parameter;
  bool isPlayFinishAnimation = false;
  std::vector<int> pendingUnlockItems;
  float timeCounter = 1;
  engine::DateTime nowTime, targetTime;

  void InitUI(DaliyChallengeUIParameter param);
  void Init() override;
  void OnShow() override;
  void Update() override;
  void OnDestroy() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;

  void PlayProgressAnimation();
  // The coins fly to the counter (from the given icon when there is one),
  // which counts up as the first arrives.
  void PlayCoinFlyAnimation(int goldCount, engine::RectTransform* from = nullptr);
  void CloseUI() { Close(true); }
  void UpdateGoldText();
  void OnClickItem(CalendarDayItem* item);
  void UpdateBtnState();
  void UpdateTime();
  void OnClickPlay();
  void OnClickPastDay();
  void OnClickClose();

private:
  void BuildCells();
  void RefreshProgress();
  void SetSelectDay();
  void SetTopDate();
  bool IsNewlyUnlocked(int step) const;
  void PlaySelectedDayAnimation();
  void PlayBottomBtnAnimation();
  void ReleaseShield();
  bool chainStarted_ = false;
  bool shielding_ = false;
};

}  // namespace Zelmo
