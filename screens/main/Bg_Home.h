#pragma once
// The home page inside the page container: the next level's button, coins,
// lives, settings; it starts levels, greets the player with the login popup
// queue when its appear timeline ends and flies granted rewards into its
// counters. It lives and dies with the container.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "runtime/config/PropData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class PlayableDirector;
class RectTransform;
class Text;
}  // namespace engine

class UIImageAutoSize;
namespace engine {
class Slider;
}

namespace Zelmo {

class CanvasPanel_Main;
class CoinUIComponent;
class DailyChallengeButtonControl;
class FlyAnimator;
class TaskButtonControl;
struct RewardAnimationPara;

class Bg_Home : public engine::Component {
public:
  static constexpr const char* kTemplate = "UI/MainPanel/Bg_Home";

  // level
  engine::Ref<engine::Button> Levelbutton;
  engine::Ref<engine::Button> Levelbutton_Special;
  std::vector<engine::Ref<engine::Text>> txtLevels;
  std::vector<engine::Ref<engine::GameObject>> normalLevelMode;
  std::vector<engine::Ref<engine::GameObject>> specialLevelMode;
  engine::Ref<engine::GameObject> HardRoot;
  // coins
  engine::Ref<CoinUIComponent> coinUIManager;
  engine::Ref<engine::ParticleSystem> Particle_Coin;
  // lives
  engine::Ref<engine::Button> Btn_life;
  engine::Ref<engine::GameObject> unlimit_icon;
  engine::Ref<engine::GameObject> add_life;
  engine::Ref<engine::Text> life_number;
  engine::Ref<engine::Text> life_full;
  engine::Ref<engine::ParticleSystem> Particle_Unlimite;
  // head
  engine::Ref<engine::Button> Head;
  engine::Ref<engine::Image> Img_Head;
  engine::Ref<engine::GameObject> redTips_Select;
  // background
  engine::Ref<engine::Image> img_DefaultBg;
  engine::Ref<engine::Image> img_HomeBg;
  engine::Ref<engine::GameObject> BgEffectRoot;
  // buttons
  engine::Ref<engine::Button> Btn_Settting;
  engine::Ref<engine::Button> BtnHome_Test;
  engine::Ref<engine::Button> Btn_shop;
  // daily quests
  engine::Ref<engine::GameObject> TaskRoot;
  engine::Ref<engine::Button> Btn_Task;
  engine::Ref<TaskButtonControl> taskButtonControl;
  // daily challenge
  engine::Ref<engine::GameObject> DaliyChallenge;
  engine::Ref<engine::Button> Btn_DaliyChallenge;
  engine::Ref<DailyChallengeButtonControl> dailyChallengeButtonControl;
  // endless gift
  engine::Ref<engine::GameObject> EndlessGift;
  engine::Ref<engine::Button> Btn_EndlessGift;
  engine::Ref<engine::Text> Txt_EndlessGift;
  engine::Ref<engine::GameObject> EndlessGiftRedDot;
  // tower climb
  engine::Ref<engine::GameObject> TowerClimb;
  engine::Ref<engine::Button> Btn_TowerClimb;
  engine::Ref<engine::Text> Txt_TowerClimbName;
  // magic potion
  engine::Ref<engine::GameObject> MagicPotion;
  engine::Ref<engine::Button> Btn_MagicPotion;
  engine::Ref<engine::GameObject> MagicPotionRedDot;
  engine::Ref<engine::Text> Txt_MagicPotionTime;
  engine::Ref<engine::GameObject> TimedChallenge;
  engine::Ref<engine::Button> Btn_TimedChallenge;
  engine::Ref<engine::GameObject> rank_bg;
  engine::Ref<engine::Text> Txt_ranknumber;
  engine::Ref<engine::Text> Txt_TimedChallengeCount;
  // win streak
  engine::Ref<engine::GameObject> Logo;
  engine::Ref<engine::GameObject> WinStreakButton;
  engine::Ref<engine::Button> Btn_WinStreak;
  engine::Ref<engine::Text> txt_LeftTime;
  engine::Ref<engine::Slider> slider_WinStreak;
  engine::Ref<engine::Text> txt_WinStreakStep;
  engine::Ref<engine::Text> txt_NextRate;
  engine::Ref<engine::Image> Rewardicon;
  engine::Ref<engine::Text> txt_RewardNum;
  engine::Ref<UIImageAutoSize> WSRewardAutoSize_Icon;
  // reward fly-in
  engine::Ref<FlyAnimator> FlyAnimation_Icon_Home;
  engine::Ref<FlyAnimator> FlyAnimation_Unlimite_Home;
  engine::Ref<FlyAnimator> FlyAnimation_Prop_Home;
  engine::Ref<engine::ParticleSystem> Particle_Prop;
  std::vector<engine::Ref<engine::RectTransform>> propSpawnPositions;
  // timelines
  engine::Ref<engine::PlayableDirector> AppearPlayables;
  engine::Ref<engine::PlayableDirector> DisappearPlayables;

  float timeAwait_ToFlyUnlimite = 0.8f;
  float timeAwait_ToFlyProp = 0.6f;
  float timeInterval_Props = 0.1f;
  bool IsInit = false;
  int64_t unlimitEndTime = -1;
  bool isUnlimitPowerState = false;
  float timeCounter = 0;
  engine::Ref<CanvasPanel_Main> mainPanel;

  void Init(CanvasPanel_Main* panelMain);
  void RefreshUI();
  void TryShowFlyItemAnimation(const std::vector<ScriptsCode::PropData>& propDatas);
  void PLayAppearPlayablesAni();
  // The potion button: shown while the game is available (its period rule
  // runs first), with the period's countdown and its red dot.
  void UpdateMagicPotionBtn();
  void RefreshMagicPotionBtn(bool tryReset);
  void SetUnlimitedEndTimeAuto();
  void SetUnlimitedEndTime(int64_t time) { unlimitEndTime = time; }
  void TryShowCardGuide();
  void OnShow() { RefreshUI(); }
  void RefreshCoinDisplay();

  // The lives texts and icons from the store and the clock.
  void UpdateLifeBtnState();
  // The win-streak panel: state, countdown and the bar of the current node.
  void RefreshWinStreakUIImmediate();
  void OnClickStart();
  // The test panel, in debug mode only.
  void OnClickTest();
  // The quest button: toast while coming soon, the lives window when a life
  // is needed, else the quest window, whose close button then runs showNext.
  // The window it opened, or null.
  engine::GameObject* OnClickTask(std::function<void()> showNext);
  void RefreshTaskButton();
  // The endless gift's button: a new season when the old one ended, shown
  // while the feature is open, its countdown and red dot.
  void RefreshEndlessGiftBtn();
  // The tower button: shown while the tower is open, with the season's countdown.
  void RefreshTowerClimbBtn();
  void RefreshTimedChallengeBtn();
  void EnqueueTimedChallenge();

  // The head: the first tap clears its red dot; it opens the owner's profile.
  void OnClickHead();
  void RefreshHead();

  void Update() override;
  void OnDestroy() override;

  static void RegisterTemplate();

private:
  void OnAppearEnd();
  void FillLoginQueue();
  // Entry 1 of the login queue: the returning-player gift (granted by its
  // rule), else the one-time gift.
  void EnqueueGifts();
  // A gift window on TopUI showing rewards already granted; its collect
  // flies them home, whose fly-in moves the queue on.
  void OpenGiftWindow(const char* windowName, const std::vector<ScriptsCode::PropData>& rewards);
  void OnClickEndlessGift();
  // The card guide's entry of the home queue, when the guide is due.
  void EnqueueCardGuide();
  // The per-second step: the countdown, or the whole panel when the round
  // clock has just moved the round on or the panel's state changed.
  void RefreshWinStreakCountdown();
  void OnClickWinStreak();
  static void BuildWinStreakPanel(Bg_Home* home, engine::GameObject* root);
  void OnClickTowerClimb();
  static void BuildTowerClimbButton(Bg_Home* home, engine::GameObject* root);
  // The challenge button: a toast and a shake while coming soon, the lives
  // window when a life is needed, else the calendar.
  void OnClickDailyChallenge();
  // Entry 5 of the login queue: the calendar once a day by itself.
  void EnqueueDailyChallenge();
  static void BuildDailyChallengeButton(Bg_Home* home, engine::GameObject* root);
  void OnClickMagicPotion();
  static void BuildMagicPotionButton(Bg_Home* home, engine::GameObject* root);
  void OnClickTimedChallenge();
  static void BuildTimedChallengeButton(Bg_Home* home, engine::GameObject* root);
  void StartLevel();
  void OnClickSetting();
  void OnClickLife();
  void OnClickShop();
  void OnBgHomeInfo();
  void OnPropChange(ScriptsCode::PropType, int) {}
  void OnChallengeRedDot(int value);
  void OnPlayGetRewardAnimation(const RewardAnimationPara& para);
  engine::Routine PlayRewardAnimation(std::vector<ScriptsCode::PropData> propDatas);
  void FlyProp(ScriptsCode::PropType type, std::size_t spawnIndex, bool releaseShield);

  engine::Ref<engine::GameObject> img_redpoint;
  bool starting_ = false;
};

}  // namespace Zelmo
