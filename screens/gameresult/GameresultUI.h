#pragma once
// The win screen of a level that advances the level number: the level's
// coins arriving, the level-step bar and box, its own popup queue, then the
// next level.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "runtime/config/features/DailyQuestType.h"
#include "engine/ui/Sprite.h"
#include "runtime/config/PropData.h"
#include "ui/framework/UI_WindowBase.h"
#include "ui/popup/PopQueueUIHelper.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class PlayableDirector;
class SkeletonGraphic;
class Slider;
class Text;
}  // namespace engine

namespace Zelmo {

class CoinUIComponent;
class FlyAnimator;

class GameresultUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "GameresultUI";
  static constexpr const char* kBoxSkeleton = "Spine/ResultBox";

  int curLevel = 0;
  int step_LevelReward = 0;
  bool isLock = false;
  bool isHardLevel = false;
  bool isGoToNexlLevel = false;
  int _boxType = 0;
  std::vector<ScriptsCode::PropData> stepRewardDatas;
  int adRewardRate = 2;
  PopQueueUIHelper popQueueHelper;
  int boxState = 0;
  float time_PlayProgress = 0.4f;
  std::string startStateName_BoxAnimation = "Open";
  std::string loopStateName_BoxAnimation = "loop";
  std::string OpenedStateName_BoxAnimation = "Stand";
  float waitStartStateEndTime = 1.9f;
  // The most an A/B box text may grant of one kind.
  int maxBoxRewardCount = 1000;

  std::vector<engine::Ref<engine::Text>> txtLevels;
  engine::Ref<engine::Text> Txt_RewardCoinnumber;
  engine::Ref<CoinUIComponent> CoinUI;
  engine::Ref<engine::GameObject> Reward;
  engine::Ref<FlyAnimator> FlyAnimation_Icon;
  engine::Ref<FlyAnimator> FlyAnimation_Prop;
  engine::Ref<engine::ParticleSystem> Particle_Prop;
  engine::Ref<engine::Image> image_Evaluation;
  std::vector<engine::SpritePtr> evaluationIcon_UseProp;
  std::vector<engine::SpritePtr> evaluationIcon_UnUseProp;
  engine::Ref<engine::SkeletonGraphic> boxSkeleton;
  engine::Ref<engine::GameObject> boxRoot;
  engine::Ref<engine::GameObject> ProgressRoot;
  engine::Ref<engine::GameObject> Progress_5;
  engine::Ref<engine::Slider> slider_LevelProgress_5;
  engine::Ref<engine::GameObject> Progress_10;
  engine::Ref<engine::Slider> slider_LevelProgress_10;
  std::vector<engine::Ref<engine::GameObject>> normalLevelMode;
  std::vector<engine::Ref<engine::GameObject>> specialLevelMode;
  engine::Ref<engine::GameObject> HardRoot;
  engine::Ref<engine::Button> NextLevelButton;
  engine::Ref<engine::Button> NextLevelButton_Special;
  engine::Ref<engine::Button> Btn_GoBackHome;
  engine::Ref<engine::PlayableDirector> AppearPlayable;
  engine::Ref<engine::PlayableDirector> LoopPlayable;
  engine::Ref<engine::PlayableDirector> DisappearPlayable;
  engine::Ref<engine::GameObject> _fireworkStep1;

  void Init() override;
  void OnShow() override;
  void OnClose() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override {}
  void OnDestroy() override;

  void OnClickNextBtn();
  void OnGoBackHomeBtnClicked();
  void RefreshCoinDisplay();
  void TryShowFlyItemAnimationFromJourney(std::vector<ScriptsCode::PropData> propDatas);
  void PlayBoxOpenAni();
  void RefreshLevelMode();
  // Called by the window's timelines.
  void PlayProgressAni();
  void Fireworks_Step1();
  void SetNextBtnEnable();

  // The level coins of the finished level.
  int LevelCoins() const;
  bool IsBoxDue() const;

  static void RegisterTemplate();
  static void RegisterMethods();

private:
  void LockNextButton();
  // The journey decision: a node reached by this win (sets the manager's progress flags).
  bool AskJourney();
  // Step 4's calendar on the level after the challenge opens, with the finger.
  bool IsDailyChallengeUnlockDue() const;
  void OpenDailyChallengeUnlock(const std::function<void()>& next);
  // Step 4's journey window; the queue goes on with message 65 only.
  void OpenJourney();
  void PrepareBox();
  void Refresh();
  void OnAppearEnd();
  void StartQueue();
  void PlayBoxSkeleton();
  bool IsRateUsDue() const;
  // The completed-quest notices, one after another.
  void ShowNextTaskPop();
  engine::Routine OpenTaskPop(DailyQuestType type);

  int targetProgress_ = 0;
  bool boxDue_ = false;
};

}  // namespace Zelmo
