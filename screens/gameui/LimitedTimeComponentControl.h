#pragma once
// The limited-time level's panel on the HUD: the count-down, the score bar
// with a reward box on each step, the boxes' reward tips, and the finish at
// the top score or at time-up.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "runtime/config/PropData.h"
#include "runtime/config/features/LevelConfigs.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Slider;
class Text;
class Tween;
}  // namespace engine

namespace Zelmo {

class GameUI;

// One step's box on the bar: shut until the score reaches its step.
class LimitedTimeLeveBoxItem : public engine::Component {
public:
  int scores = 0;  // the step's needScore
  int _boxIndex = 0;
  bool isComplete = false;
  std::vector<engine::Ref<engine::GameObject>> completeStates;
  std::vector<engine::Ref<engine::GameObject>> noCompleteStates;
  engine::Ref<engine::Animation> unlockAnimation;
  std::string unlockAnimationName = "timedlevelbox";
  engine::Ref<engine::ParticleSystem> unlockParticleSystem;
  engine::Ref<engine::Button> _boxTipsBtn;

  void Awake() override;
  void Init(int needScore, int boxIndex);
  void UpdateBoxState(int score);
  // Shut again, its open clip back at its first frame.
  void ReStart();
  // Asks the panel to show this box's tip.
  void ShowTips();
};

// A box's tip: the icons of what its step pays.
class LimitedTimeTapController : public engine::Component {
public:
  engine::Ref<engine::GameObject> _selfObj;
  std::vector<engine::Ref<engine::Image>> _rewardImg;

  void RefreshRewardsShow(const std::vector<ScriptsCode::PropData>& rewards);
  void ShowTip();
  void HideTip();
};

class LimitedTimeComponentControl : public engine::Component {
public:
  static constexpr float time_ProgressAni = 0.4f;
  static constexpr float delayTime_Counter = 1;
  static constexpr float time_ShowResultUI = 0.4f;
  static constexpr float default_ProgressValue = 0.012f;

  LimitedTimeLevelConfigs limitedTimeLevelConfigs;
  int maxScores = 0;
  int curScores = 0;
  int leftTime = 0;
  bool isStartCounter = false;
  float timeCounter = 0;
  int closeTipCounter = 0;
  engine::Ref<GameUI> gameUI;

  int _tipAutoCloseTime = 3;  // seconds a box tip stays open
  engine::Ref<engine::Text> txt_Time;
  engine::Ref<engine::Slider> Slider_progress;
  engine::Ref<engine::RectTransform> image_Progress;  // the bar, whose width places the boxes
  engine::Ref<engine::Text> txt_Progress;
  engine::Ref<engine::RectTransform> image_Target;  // where score tokens land
  engine::Ref<engine::ParticleSystem> particleSystem;
  std::vector<engine::Ref<engine::RectTransform>> boxTransforms;
  std::vector<engine::Ref<LimitedTimeLeveBoxItem>> boxItems;
  std::vector<engine::Ref<LimitedTimeTapController>> boxTipControllers;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // The level's set-up when the HUD opens in a limited-time level.
  void InitUI(GameUI* ui);
  // A replay: the full time at once, no score, every box shut; a finish
  // still pending from before is dropped.
  void Restart();
  // A score token landed.
  void AddScore(int score);
  void ShowBoxRewardTip(int boxIndex);
  void CloseAllBoxRewardTip();
  void ShowLog(const std::string& content);

  // Bumped by every set-up and replay: what was started before reads stale.
  int Generation() const { return generation_; }
  // The steps the panel shows: those with a box, a box item and a tip.
  int ShownSteps() const { return shownSteps_; }

private:
  void RefreshProgressText(int shown);
  void RefreshTimeText();
  void SetBar(float value);
  void PlaceBoxes();
  void OnBarTweenEnd();

  int generation_ = 0;
  int shownSteps_ = 0;
  std::shared_ptr<engine::Tween> barTween_;
};

}  // namespace Zelmo
