/*
 * Runs the timed level's panel: a countdown, a score bar with reward boxes along it, and a reward
 * tip for each box. InitUI copies the level's config from the manager and has to come before
 * Restart, which reuses that copy. Added score moves the bar by a tween, and boxes are checked
 * against the new total when that tween ends. A tapped box sends a message, which the panel
 * answers by showing that box's tip and hiding the others. The level ends when the score reaches
 * the top or the clock runs out; generation_ changes on each InitUI and Restart so a delayed
 * finish can tell that its run is over.
 */
#include "screens/gameui/LimitedTimeComponentControl.h"

#include <algorithm>

#include "core/message/MessageHandler.h"
#include "core/time/DateTimeExtension.h"
#include "core/util/GameUtil.h"
#include "economy/PropManager.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "modes/limitedtime/LimitedTimeLevelManager.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "screens/GameUIHelper.h"
#include "screens/ScreenData.h"
#include "screens/gameui/GameUI.h"

namespace Zelmo {

using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

namespace {

LimitedTimeLevelManager& Manager() { return *LimitedTimeLevelManager::Instance(); }

void SetAllShown(const std::vector<engine::Ref<engine::GameObject>>& list, bool shown) {
  for (const auto& go : list)
    if (go) go->SetActive(shown);
}

}  // namespace

// ---- box --------------------------------------------------------------------------------

void LimitedTimeLeveBoxItem::Awake() {
  // A box without a button gets no click listener, so its tip can't be opened by tapping.
  if (!_boxTipsBtn) return;
  engine::Ref<LimitedTimeLeveBoxItem> self(this);
  _boxTipsBtn->onClick.Add([self] {
    if (self) self->ShowTips();
  });
}

void LimitedTimeLeveBoxItem::Init(int needScore, int boxIndex) {
  scores = needScore;
  _boxIndex = boxIndex;
  UpdateBoxState(0);
}

// Safe to call repeatedly with a growing score: the two state lists are set on each call, while
// the sound and unlock clip play only on the first call that reaches the threshold. With scores at
// 50, a call with 49 leaves the box closed, 50 opens it, and 80 replays nothing.
void LimitedTimeLeveBoxItem::UpdateBoxState(int score) {
  const bool complete = score >= scores;
  SetAllShown(noCompleteStates, !complete);
  SetAllShown(completeStates, complete);
  if (!complete || isComplete) return;
  // Set before the animation check, so a box without an unlock clip still counts as opened.
  isComplete = true;
  if (!unlockAnimation) return;
  screendata::PlaySound(screendata::Sounds().Sound_LimitedTimeLevelBoxOpen);
  unlockAnimation->Play(unlockAnimationName);
  if (unlockParticleSystem) unlockParticleSystem->Play();
}

// Clearing isComplete lets the unlock effects play again in the next run; the clip is put back to
// its first frame so the box looks closed.
void LimitedTimeLeveBoxItem::ReStart() {
  isComplete = false;
  SetAllShown(noCompleteStates, true);
  SetAllShown(completeStates, false);
  if (unlockAnimation) ScriptsCode::Common::GameUtil::RestartAnimationToFirstFrame(*unlockAnimation, unlockAnimationName);
}

void LimitedTimeLeveBoxItem::ShowTips() { MessageHandler::Dispatch(MessageType::ShowLimitedTimeLevelBoxTips, _boxIndex); }

// ---- tip --------------------------------------------------------------------------------

void LimitedTimeTapController::RefreshRewardsShow(const std::vector<ScriptsCode::PropData>& rewards) {
  // An empty list is only logged; the loop below then hides each reward image.
  if (rewards.empty()) engine::Debug::LogError("限时挑战奖励项配置为空");
  for (size_t i = 0; i < _rewardImg.size(); ++i) {
    const auto& image = _rewardImg[i];
    if (!image) continue;
    // With two rewards and three images, the first two get sprites and the third is hidden.
    // Rewards beyond the image slots are not shown.
    const bool shown = i < rewards.size();
    image->gameObject()->SetActive(shown);
    if (shown) image->SetSprite(ScriptsCode::Manager::PropManager::Get().GetPropSprite(rewards[i]));
  }
}

void LimitedTimeTapController::ShowTip() {
  if (_selfObj) _selfObj->SetActive(true);
}

void LimitedTimeTapController::HideTip() {
  if (_selfObj) _selfObj->SetActive(false);
}

// ---- panel ------------------------------------------------------------------------------

void LimitedTimeComponentControl::Awake() {
  MessageHandler::Add(MessageType::ShowLimitedTimeLevelBoxTips, this, &LimitedTimeComponentControl::ShowBoxRewardTip);
}

void LimitedTimeComponentControl::OnDestroy() {
  // The handler was registered with a plain this pointer, so it has to be removed before the panel
  // is gone.
  MessageHandler::Remove(MessageType::ShowLimitedTimeLevelBoxTips, this, &LimitedTimeComponentControl::ShowBoxRewardTip);
  if (barTween_) barTween_->Kill();
}

void LimitedTimeComponentControl::ShowLog(const std::string& content) {
  engine::Debug::Log("[ LimitedTimeComponentControl:]" + content);
}

void LimitedTimeComponentControl::InitUI(GameUI* ui) {
  gameUI = engine::Ref<GameUI>(ui);
  // Makes a finish still waiting from the previous level fail its generation check in
  // OnBarTweenEnd.
  ++generation_;
  if (barTween_) barTween_->Kill();
  limitedTimeLevelConfigs = Manager().levelConfigs;
  maxScores = Manager().TopScore();
  curScores = 0;
  isStartCounter = false;
  timeCounter = 0;
  leftTime = limitedTimeLevelConfigs.time;
  // The full time shows while the count-down waits to start.
  RefreshTimeText();
  closeTipCounter = _tipAutoCloseTime;
  RefreshProgressText(0);
  SetBar(default_ProgressValue);
  PlaceBoxes();
  CloseAllBoxRewardTip();
  engine::Ref<LimitedTimeComponentControl> self(this);
  // Until this delay ends isStartCounter stays false and Update returns early, so no level time is
  // lost while waiting.
  engine::TweenManager::DelayedCall(delayTime_Counter, [self] {
    if (!self) return;
    self->isStartCounter = true;
    self->RefreshTimeText();
  })->SetLink(gameObject());
}

void LimitedTimeComponentControl::PlaceBoxes() {
  const auto& steps = limitedTimeLevelConfigs.RewardItems;
  // The three lists are indexed together, so the shortest one sets how many boxes can be used.
  const size_t room = std::min({boxTransforms.size(), boxItems.size(), boxTipControllers.size()});
  // Zero when there is no top score, which hides the boxes and keeps the division by maxScores
  // below from running.
  shownSteps_ = maxScores > 0 ? static_cast<int>(std::min(steps.size(), room)) : 0;
  if (maxScores > 0 && steps.size() > room) {
    ShowLog(engine::Format("{0} reward steps, room for {1}: the rest are left out", steps.size(), room));
  }
  const float width = image_Progress ? image_Progress->sizeDelta().x : 0;
  for (size_t i = 0; i < room; ++i) {
    const bool shown = static_cast<int>(i) < shownSteps_;
    if (boxTransforms[i]) boxTransforms[i]->gameObject()->SetActive(shown);
    if (!shown) continue;
    if (auto& box = boxTransforms[i]) {
      // Places the box at its share of the bar's width. With a width of 600 and a top score of
      // 300, a step at 100 sits at x = 200.
      float x = width * static_cast<float>(steps[i].needScore) / static_cast<float>(maxScores);
      // The last box is pulled back by half its width: at x = 600 and 80 wide, it moves to 560.
      if (static_cast<int>(i) == shownSteps_ - 1) x -= box->sizeDelta().x / 2;
      box->SetAnchoredPosition({x, box->anchoredPosition().y});
    }
    if (auto& item = boxItems[i]) {
      item->_boxIndex = static_cast<int>(i);
      // The threshold has to be in place before UpdateBoxState compares against it, and ReStart
      // has to clear isComplete left from an earlier level.
      item->scores = steps[i].needScore;
      item->ReStart();
      item->UpdateBoxState(0);
    }
    if (auto& tip = boxTipControllers[i]) tip->RefreshRewardsShow(steps[i].rewardProps);
  }
  // Boxes without a slot in the lists stay hidden too.
  for (size_t i = room; i < boxTransforms.size(); ++i)
    if (boxTransforms[i]) boxTransforms[i]->gameObject()->SetActive(false);
}

void LimitedTimeComponentControl::Restart() {
  Manager().Restart();
  ++generation_;
  // A tween still running would write its old score over the bar and text reset below.
  if (barTween_) barTween_->Kill();
  barTween_.reset();
  leftTime = limitedTimeLevelConfigs.time;
  timeCounter = 0;
  curScores = 0;
  SetBar(default_ProgressValue);
  for (int i = 0; i < shownSteps_; ++i)
    if (auto& item = boxItems[static_cast<size_t>(i)]) item->ReStart();
  for (int i = 0; i < shownSteps_; ++i)
    if (auto& item = boxItems[static_cast<size_t>(i)]) item->UpdateBoxState(0);
  RefreshTimeText();
  RefreshProgressText(0);
}

void LimitedTimeComponentControl::AddScore(int score) {
  ScriptsCode::Manager::GameUIHelper::PlayParticleSystem(particleSystem.get(), true);
  const int before = curScores;
  curScores += score;
  // Without reward steps there is no bar to fill and no top score.
  if (maxScores <= 0) return;
  if (barTween_) barTween_->Kill();
  // Starts from where the bar stands now, so score added in the middle of a tween carries on
  // without a jump.
  const float from = Slider_progress ? Slider_progress->value() : default_ProgressValue;
  // The lower bound keeps the bar from dropping under its resting value, and the upper one holds
  // it full when the score passes the top. std::clamp needs default_ProgressValue to be no more
  // than 1.
  const float to = std::clamp(static_cast<float>(curScores) / static_cast<float>(maxScores), default_ProgressValue, 1.0f);
  const int target = curScores;
  engine::Ref<LimitedTimeComponentControl> self(this);
  auto tween = engine::TweenManager::Value(0.0f, 1.0f, time_ProgressAni, [self, from, to, before, target](float t) {
    if (!self) return;
    self->SetBar(from + (to - from) * t);
    // Adding 0.5 rounds to the nearest whole number. From 40 to 100 at t = 0.5 this gives 40 + 30
    // = 70.
    self->RefreshProgressText(before + static_cast<int>(static_cast<float>(target - before) * t + 0.5f));
  });
  tween->SetEase(engine::Ease::OutQuad);
  tween->SetLink(gameObject());
  tween->OnComplete([self] {
    if (self) self->OnBarTweenEnd();
  });
  barTween_ = tween;
}

void LimitedTimeComponentControl::OnBarTweenEnd() {
  RefreshProgressText(curScores);
  // Checks all shown boxes against the total, so one large gain can open several at once.
  for (int i = 0; i < shownSteps_; ++i) {
    auto& item = boxItems[static_cast<size_t>(i)];
    if (item && !item->isComplete) item->UpdateBoxState(curScores);
  }
  if (curScores < maxScores || Manager().isLeveFinish) return;
  // Captured by value, to be compared with the panel's generation_ once the delay has passed.
  const int generation = generation_;
  engine::Ref<LimitedTimeComponentControl> self(this);
  engine::TweenManager::DelayedCall(time_ShowResultUI, [self, generation] {
    // A replay since the top score was reached drops this finish.
    if (!self || self->generation_ != generation || Manager().isLeveFinish) return;
    Manager().LevelFinish();
  })->SetLink(gameObject());
}

void LimitedTimeComponentControl::Update() {
  // The leftTime test also makes the time-up branch below run only once per run.
  if (!isStartCounter || Manager().isLeveFinish || leftTime <= 0) return;
  timeCounter += engine::Time::deltaTime();
  if (timeCounter < 1) return;
  timeCounter = 0;
  --leftTime;
  // Tips age with the level clock, so they close by themselves only while the countdown is
  // running.
  --closeTipCounter;
  if (leftTime <= 0) {
    leftTime = 0;
    ShowLog("time is up");
    // With the highest score already reached, the time-up ending is skipped and the finish is left
    // to OnBarTweenEnd.
    if (!Manager().isGetHighestScore) {
      screendata::PlaySound(screendata::Sounds().Sound_LimitedTimeLevelTimesUp);
      if (gameUI) {
        gameUI->PlayLimitedTimeLevelEndingAnimation();
      } else {
        Manager().LevelFinish();
      }
    }
  }
  if (closeTipCounter <= 0) {
    closeTipCounter = _tipAutoCloseTime;
    CloseAllBoxRewardTip();
  }
  RefreshTimeText();
}

void LimitedTimeComponentControl::ShowBoxRewardTip(int boxIndex) {
  for (size_t i = 0; i < boxTipControllers.size(); ++i) {
    auto& tip = boxTipControllers[i];
    if (!tip) continue;
    // The second test keeps a tip from showing for a box that PlaceBoxes left hidden.
    if (static_cast<int>(i) == boxIndex && static_cast<int>(i) < shownSteps_) {
      tip->ShowTip();
    } else {
      tip->HideTip();
    }
  }
  // Gives the newly opened tip its full display time, whatever was left from the previous one.
  closeTipCounter = _tipAutoCloseTime;
}

void LimitedTimeComponentControl::CloseAllBoxRewardTip() {
  for (auto& tip : boxTipControllers)
    if (tip) tip->HideTip();
}

void LimitedTimeComponentControl::RefreshProgressText(int shown) {
  if (txt_Progress) txt_Progress->SetText(engine::Format("{0}/{1}", shown, maxScores));
}

void LimitedTimeComponentControl::RefreshTimeText() {
  if (leftTime < 0) leftTime = 0;
  if (txt_Time) txt_Time->SetText(ScriptsCode::Extension::DateTimeExtension::GetTimeTextStr_Second(leftTime));
}

void LimitedTimeComponentControl::SetBar(float value) {
  // Sets the value without raising the slider's change event.
  if (Slider_progress) Slider_progress->SetValueWithoutNotify(value);
}

}  // namespace Zelmo
