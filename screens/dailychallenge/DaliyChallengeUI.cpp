/*
 * Turns the challenge manager's state into a month of day cells, a progress slider with reward
 * steps and a button for the chosen day. Init takes over the one-shot finish flag and calls
 * OnShow, which builds the cells before choosing a day, since labels, buttons and countdown follow
 * that choice. After a won day a chain runs from the cell's clip through the slider and the step
 * rewards to the next day's cell and the bottom button. Touches are shielded from the chain's
 * start until ReleaseShield, so an early exit from the chain has to reach that method too.
 */
#include "screens/dailychallenge/DaliyChallengeUI.h"

#include "core/extensions/EngineExten.h"
#include "core/message/MessageHandler.h"
#include "core/time/DateTimeExtension.h"
#include "economy/CoinUIComponent.h"
#include "economy/FlyAnimator.h"
#include "economy/FlyItemData.h"
#include "economy/PropManager.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/anim/MethodTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/state/DebugManager.h"
#include "game/state/GameManager.h"
#include "modes/dailychallenge/CalendarButtons.h"
#include "modes/dailychallenge/DailyChallengeTexts.h"
#include "modes/winstreak/WinStreakClips.h"
#include "runtime/config/features/DailyChallengeConfigs.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "screens/GameUIHelper.h"
#include "screens/ScreenData.h"
#include "screens/main/Bg_Home.h"
#include "screens/main/CanvasPanel_Main.h"
#include "ui/framework/UI_Manager.h"
#include "services/ads/AdManager.h"
#include "ui/popup/PropBoxUIParameter.h"
#include "ui/popup/UIPopupManager.h"

namespace Zelmo {

using ScriptsCode::Manager::GameUIHelper;
using ScriptsCode::UI::EUIPanelName;
using ScriptsCode::Manager::UIPopupManager;

namespace {

// Dereferenced without a test, so the manager has to exist before a cell, a step icon or the
// calendar runs.
DailyChallengeManager& Challenge() { return *DailyChallengeManager::Instance(); }

// An unset reference is skipped, so a layout may leave out the object of a state it does not draw.
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

// ---- day cell ----

void CalendarDayItem::RegisterMethods() {
  // The string is the name under which a clip event finds the method. When PlayAnimation reports
  // the newly completed clip, BuildCells starts nothing itself and the chain waits for this call.
  engine::MethodTable::Register<CalendarDayItem>("OnCompletingAnimationEnd", &CalendarDayItem::OnCompletingAnimationEnd);
}

// Meant to run once per instance, as BuildCells does: the click handler is added to those already
// there, so a second call would make one tap report twice.
void CalendarDayItem::Init(const CalendarDayItemData& item, std::function<void(CalendarDayItem*)> click,
                           DaliyChallengeUI* calendar) {
  data = item;
  hasData = true;
  OnClickItem = std::move(click);
  daliyChallengeUI = calendar;
  // Both labels get the number whatever the state is, so RefreshState only has to switch objects.
  const std::string day = std::to_string(item.dateTime.Day());
  if (txt_nowDay) txt_nowDay->SetText(day);
  if (txt_unCompleteDay) txt_unCompleteDay->SetText(day);
  engine::Ref<CalendarDayItem> self(this);
  if (Btn_Select) Btn_Select->onClick.Add([self] {
    if (self) self->OnClick();
  });
  RefreshState();
}

// Completed shows completeState alone. Selected shows unCompleteState with selectState, unSelect
// shows unCompleteState with unSelectState, and a further state would show unCompleteState alone.
void CalendarDayItem::RefreshState() {
  // Init sets hasData, so a cell refreshed before it logs the error and keeps the look it has.
  if (!hasData) {
    engine::Debug::LogError("data== null");
    return;
  }
  SetShown(completeState, data.State == ECalendarDayState::Completed);
  SetShown(unCompleteState, data.State != ECalendarDayState::Completed);
  SetShown(selectState, data.State == ECalendarDayState::Selected);
  SetShown(unSelectState, data.State == ECalendarDayState::unSelect);
}

// The result tells BuildCells who starts the chain: true leaves it to the event of the completed
// clip, false leaves it to BuildCells. Days finished earlier, and a new one without that clip, get
// the completing clip and false.
bool CalendarDayItem::PlayAnimation(bool isNewlyCompleted) {
  if (data.State != ECalendarDayState::Completed || !animation) return false;
  if (isNewlyCompleted && winstreak::ClipLength(animation.get(), completedAnimationName, -1) >= 0) {
    screendata::PlaySound(screendata::Sounds().Sound_Challenge_FinishDay);
    animation->Play(completedAnimationName);
    return true;
  }
  animation->Play(completingAnimationName);
  return false;
}

void CalendarDayItem::OnClick() {
  // A finished day is not played again.
  if (data.State == ECalendarDayState::Completed) return;
  if (OnClickItem) OnClickItem(this);
}

// PlayProgressAnimation ignores repeats through chainStarted_, so an event raised twice still
// starts one chain.
void CalendarDayItem::OnCompletingAnimationEnd() {
  if (daliyChallengeUI) daliyChallengeUI->PlayProgressAnimation();
}

// ---- step icon ----

void ChallengeRewardItem::RefreshUI(int rewardCount, ScriptsCode::PropType type, int step) {
  // This is the step's day number, not its index in rewardItems. The state, the reward and the
  // claim are looked up by it later.
  rewardStep = step;
  const ScriptsCode::PropData prop(type, rewardCount);
  const std::string text = screendata::Props().GetPropCountText(prop, "");
  for (auto& label : txt_Rewards)
    if (label) label->SetText(text);
  for (auto& icon : img_Rewards) {
    if (!icon) continue;
    icon->SetSprite(screendata::Props().GetPropSprite(prop));
    EngineExten::SetFitSize(icon.get());
  }
}

// The three looks exclude one another because they compare one state, read once. The button
// answers only while the reward can be claimed, so a step not reached or already paid cannot be
// pressed.
void ChallengeRewardItem::UpdateState(int step) {
  const ERewardState state = Challenge().GetRewardState(step);
  SetShown(unGetState, state == ERewardState::Unable);
  SetShown(canGetState, state == ERewardState::IsAbleToGetReward);
  SetShown(haveGainState, state == ERewardState::IsGain);
  if (btn_GetReward) btn_GetReward->SetInteractable(state == ERewardState::IsAbleToGetReward);
}

// The manager already calls a newly reached step claimable, but the slider has not arrived there
// yet. The callback runs before this returns and lets RefreshProgress note the item for the chain;
// other steps go straight to UpdateState.
void ChallengeRewardItem::UpdateStateWithAnimationCheck(int step, bool isNewUnlock,
                                                        const std::function<void()>& onNeedPlayAnimation) {
  if (isNewUnlock && Challenge().GetRewardState(step) == ERewardState::IsAbleToGetReward) {
    // Keeps the look it had before the win until the slider reaches it.
    SetShown(unGetState, true);
    SetShown(canGetState, false);
    SetShown(haveGainState, false);
    if (btn_GetReward) btn_GetReward->SetInteractable(false);
    if (onNeedPlayAnimation) onNeedPlayAnimation();
    return;
  }
  UpdateState(step);
}

// Claims first and shows the box afterwards. The state test turns away steps that are not reached
// or already gained, which matters because the chain calls this after a delay, when the state may
// have changed.
void ChallengeRewardItem::PopUpStepRewardUI() {
  auto& challenge = Challenge();
  if (challenge.GetRewardState(rewardStep) != ERewardState::IsAbleToGetReward) return;
  const std::vector<ScriptsCode::PropData> rewards = challenge.GetReward(rewardStep).value_or(
      std::vector<ScriptsCode::PropData>{});
  challenge.GetStepReward(engine::Clock::Now(), rewardStep, rewards);
  PropBoxUIParameter box;
  box.rewards = rewards;
  engine::Ref<ChallengeRewardItem> self(this);
  // Only gold flies. A step with 50 gold and one other prop flies 50 coins, or 50 * 2 = 100 when
  // the box closes with doubled set; a step without gold flies none.
  box.closeAction = engine::Action<bool>([self, rewards](bool doubled) {
    int coins = 0;
    for (const auto& prop : rewards)
      if (prop.Type == ScriptsCode::PropType::Gold) coins += prop.Count;
    if (doubled) coins *= 2;
    // The box may close after the calendar has gone, so self is tested at each use, while the main
    // window's refresh below happens either way.
    if (self && self->calendar && coins > 0) self->calendar->PlayCoinFlyAnimation(coins, self->rectTransform());
    if (self) self->UpdateState(self->rewardStep);
    auto* main = ZelmoCoreEx::UI_Manager::GetInstance()->GetWindow<CanvasPanel_Main>(CanvasPanel_Main::NAME);
    if (main && main->Bg_Home) {
      main->Bg_Home->SetUnlimitedEndTimeAuto();
      main->Bg_Home->RefreshCoinDisplay();
    }
  });
  UIPopupManager::Instance()->OpenPropBoxUI(std::move(box), ScriptsCode::UI::EUILayer::TopUI);
  // The message carries the balance, not the reward.
  if (!rewards.empty()) {
    // The test for an empty list comes first because front() on an empty vector is undefined.
    const auto type = rewards.front().Type;
    ScriptsCode::Message::MessageHandler::Dispatch(ScriptsCode::Message::MessageType::PropChange, type,
                                                   screendata::Props().GetPropCount(type));
  }
}

// ---- calendar ----

void DaliyChallengeUI::InitUI(DaliyChallengeUIParameter param) {
  // To be called by whoever opens the window, as the closing and playing paths read parameter and
  // fromeUI. Left uncalled, both keep their defaults and no action runs.
  parameter = std::move(param);
  // Read from parameter, because param has been moved from by now.
  fromeUI = parameter.fromeUI;
  Challenge().IsShowed = true;
  // Play, Sample and Stop put the button in the pose of the clip's start without running it; the
  // chain plays the clip at its end. Without bottomBtnAni the call falls through to the opening
  // sound.
  if (fromeUI == EUIPanelName::DaliyChallengeResultUI && bottomBtnAni) {
    bottomBtnAni->Play(btnCompletingAniName);
    bottomBtnAni->Sample();
    bottomBtnAni->Stop();
    return;
  }
  if (fromeUI == EUIPanelName::MainUI) {
    if (showAni) showAni->Play(showAniName);
    return;
  }
  GameUIHelper::Instance()->PLayOpenUISound();
}

void DaliyChallengeUI::Init() {
  UI_WindowBase::Init();
  auto& challenge = Challenge();
  // Copied before OnShow, which reads it while building cells, slider and selection, then cleared
  // in the manager so that the next opening does not replay the completion.
  isPlayFinishAnimation = challenge.isFinish;
  challenge.isFinish = false;
  OnShow();
  engine::Ref<DaliyChallengeUI> self(this);
  // Handlers keep their own reference and test it before the call, since a click may outlast the
  // window. Buttons missing from the layout are skipped.
  auto bind = [&self](const engine::Ref<engine::Button>& button, void (DaliyChallengeUI::*method)()) {
    if (button) button->onClick.Add([self, method] {
      if (self) (self.get()->*method)();
    });
  };
  bind(Btn_Close, &DaliyChallengeUI::OnClickClose);
  bind(Btn_ADDay, &DaliyChallengeUI::OnClickPastDay);
  bind(Btn_DCDay, &DaliyChallengeUI::OnClickPlay);
  // The developers' button only in a debug build.
  if (Btn_Test) {
    Btn_Test->gameObject()->SetActive(DebugManager::I()->IsDebug);
    Btn_Test->onClick.Add([] { Challenge().Test_CompleteAllDate(engine::Clock::Now()); });
  }
}

void DaliyChallengeUI::OnShow() {
  UI_WindowBase::OnShow();
  Brantle::AdManager::Instance()->HideBanner();
  // The order matters: SetSelectDay searches the cells made here, and UpdateBtnState and
  // SetTopDate then read the curSelectedDay and targetTime it leaves.
  BuildCells();
  UpdateGoldText();
  RefreshProgress();
  SetSelectDay();
  UpdateBtnState();
  SetTopDate();
  SetShown(Animation_finger, parameter.IsPlayTeach);
  if (parameter.IsPlayTeach && Animation_finger) {
    if (auto* finger = Animation_finger->GetComponent<engine::Animation>()) finger->Play();
  }
}

// Rebuilds the whole grid on each show. curSelectedDay may still name an old cell when this
// returns; SetSelectDay replaces it later in OnShow.
void DaliyChallengeUI::BuildCells() {
  if (!cellParent) return;
  for (auto& cell : dayItems)
    if (cell) engine::GameObject::Destroy(cell->gameObject());
  dayItems.clear();
  engine::Ref<DaliyChallengeUI> self(this);
  // OnClickPlay stores this day as a level starts, so after a win it still names the day just
  // finished. Only the date part is compared.
  const engine::DateTime playing = Challenge().curSelectDay.Date();
  bool newlyCompletedClip = false;
  for (const auto& entry : Challenge().GetCalendarDayItems()) {
    engine::GameObject* go = engine::Templates::Instantiate(kCellTemplate, cellParent.get());
    auto* cell = go ? go->GetComponent<CalendarDayItem>() : nullptr;
    if (!cell) continue;
    cell->Init(
        entry,
        [self](CalendarDayItem* item) {
          if (self) self->OnClickItem(item);
        },
        this);
    const bool isNew = isPlayFinishAnimation && entry.dateTime.Date() == playing;
    if (cell->PlayAnimation(isNew)) newlyCompletedClip = true;
    dayItems.emplace_back(cell);
  }
  // Without the newly completed cell's clip the chain starts at once.
  if (isPlayFinishAnimation && !newlyCompletedClip) {
    // Deferred instead of called here, because OnShow has not yet run RefreshProgress and
    // SetSelectDay, and the chain needs the pending steps and the selected cell that they prepare.
    engine::TweenManager::DelayedCall(0, [self] {
      if (self) self->PlayProgressAnimation();
    })->SetLink(gameObject());
  }
}

void DaliyChallengeUI::UpdateGoldText() {
  if (CoinUI) CoinUI->RefreshCoinDisplay();
}

// A step is new when its mark lies above the progress before the win and not above the present
// one. Going from 3 to 4, a mark of 4 is new, while 3 was reached before and 5 is still ahead.
bool DaliyChallengeUI::IsNewlyUnlocked(int step) const {
  auto& challenge = Challenge();
  const auto* config = challenge.configs();
  if (!config || challenge.GetRewardState(step) != ERewardState::IsAbleToGetReward) return false;
  for (const auto& s : config->Rewards) {
    if (s.day != step) continue;
    return s.progress > challenge.GetCurProgress(true) && s.progress <= challenge.GetCurProgress(false);
  }
  return false;
}

void DaliyChallengeUI::RefreshProgress() {
  auto& challenge = Challenge();
  // With a completion to play the slider starts at its old place, so the chain has a distance to
  // cover; otherwise it goes straight to the current value.
  if (slider_Progress) slider_Progress->SetValueWithoutNotify(challenge.GetCurProgress(isPlayFinishAnimation));
  // Emptied on each refresh, or a repeated OnShow would queue the same step twice.
  pendingUnlockItems.clear();
  const auto* config = challenge.configs();
  // Without a config there are no steps, and the loop below then hides all the icons it finds.
  const size_t steps = config ? config->Rewards.size() : 0;
  for (size_t i = 0; i < rewardItems.size(); ++i) {
    auto& item = rewardItems[i];
    if (!item) continue;
    item->calendar = this;
    item->gameObject()->SetActive(i < steps);
    if (i >= steps) continue;
    const auto& step = config->Rewards[i];
    const ScriptsCode::PropData first = step.reward.empty() ? ScriptsCode::PropData() : step.reward.front();
    item->RefreshUI(first.Count, first.Type, step.day);
    const bool isNew = isPlayFinishAnimation && IsNewlyUnlocked(step.day);
    // The callback is used up before the call returns, so a plain this is enough here, unlike in
    // the delayed steps, which hold a tested reference.
    item->UpdateStateWithAnimationCheck(step.day, isNew, [this, i] { pendingUnlockItems.push_back(static_cast<int>(i)); });
  }
  if (txt_CompleteProgress) {
    txt_CompleteProgress->SetText(std::to_string(challenge.GetAllCompleteDays_Month(engine::Clock::Now())));
  }
}

void DaliyChallengeUI::SetSelectDay() {
  const engine::DateTime now = engine::Clock::Now();
  const engine::DateTime target = Challenge().GetNotCompleteDate(now);
  curSelectedDay = {};
  // The next open day may fall in another month, for which there is no cell here. curSelectedDay
  // then stays empty and only targetTime carries the day, for the button text and the countdown.
  if (target.Year() == now.Year() && target.Month() == now.Month()) {
    for (auto& cell : dayItems) {
      if (!cell || cell->CurTime().Day() != target.Day()) continue;
      curSelectedDay = cell;
      // During a completion the cell keeps its old look, and PlaySelectedDayAnimation selects it
      // once the slider has arrived.
      if (!isPlayFinishAnimation) {
        cell->data.State = ECalendarDayState::Selected;
        cell->RefreshState();
      }
      break;
    }
  }
  targetTime = target;
}

void DaliyChallengeUI::UpdateBtnState() {
  const engine::DateTime day = curSelectedDay ? curSelectedDay->CurTime() : targetTime;
  const std::string text = DailyChallengeTexts::MonthAndDay(day);
  for (auto& label : txt_SelectDay)
    if (label) label->SetText(text);
  // One answer is compared four times below, so two of the buttons cannot show together.
  const ECalendarButton button =
      CalendarButtonFor(day, engine::Clock::Now(), Challenge().IsAblePlayDailyChallenge_PassDay());
  if (Btn_DCDay) Btn_DCDay->gameObject()->SetActive(button == ECalendarButton::Play);
  SetShown(Btn_Undo_Unlock, button == ECalendarButton::Locked);
  if (Btn_ADDay) Btn_ADDay->gameObject()->SetActive(button == ECalendarButton::PastDayByAd);
  SetShown(Btn_Undo_Pass, button == ECalendarButton::PastDaySpent);
}

void DaliyChallengeUI::SetTopDate() {
  // Without a selected cell the heading stays with today's month, while the button text names
  // targetTime and may already be in the next.
  const engine::DateTime day = curSelectedDay ? curSelectedDay->CurTime() : engine::Clock::Now();
  if (txt_MonthAndYear) txt_MonthAndYear->SetText(DailyChallengeTexts::MonthAndYear(day));
}

void DaliyChallengeUI::Update() {
  // timeCounter starts at 1, so the first frame refreshes at once. After that it restarts from 0
  // and drops the remainder, which makes the interval a second or slightly more.
  timeCounter += engine::Time::deltaTime();
  if (timeCounter < 1) return;
  timeCounter = 0;
  UpdateTime();
}

void DaliyChallengeUI::UpdateTime() {
  nowTime = engine::Clock::Now();
  if (curSelectedDay) {
    targetTime = curSelectedDay->CurTime();
    // Dates are compared without the time of day, so today's cell counts as begun and hides the
    // countdown.
    if (targetTime.Date() <= nowTime.Date()) {
      SetShown(timeRoot, false);
      return;
    }
  }
  // Reached for a selected later day, or with no cell selected, when targetTime is still the day
  // SetSelectDay found.
  SetShown(timeRoot, true);
  if (txt_LeftTime) {
    txt_LeftTime->SetText(ScriptsCode::Extension::DateTimeExtension::GetTimeTextStr(targetTime - nowTime));
  }
}

void DaliyChallengeUI::OnClickItem(CalendarDayItem* item) {
  if (!item) return;
  for (auto& cell : dayItems) {
    // Only a Selected cell is turned back, so completed cells keep their state.
    if (!cell || cell.get() == item || cell->data.State != ECalendarDayState::Selected) continue;
    cell->data.State = ECalendarDayState::unSelect;
    cell->RefreshState();
  }
  // Set before the three refreshes below, as they read the day from it.
  curSelectedDay = item;
  item->data.State = ECalendarDayState::Selected;
  item->RefreshState();
  UpdateBtnState();
  SetTopDate();
  UpdateTime();
}

void DaliyChallengeUI::OnClickPlay() {
  if (!curSelectedDay) return;
  Brantle::AdManager::Instance()->TryShowInterstitialAd(Brantle::EInterstitialAdPlace::LevelStart,
                                                        "LevelStart_DailyChallenge_InterstitialAd");
  // Only the result screen's playAction is called here: it closes that screen, which would
  // otherwise stay open behind the challenge level.
  if (fromeUI == EUIPanelName::GameresultUI && parameter.playAction) parameter.playAction();
  const engine::DateTime day = curSelectedDay->CurTime();
  // Kept for the return after a win, when BuildCells looks for the finished cell by this date.
  Challenge().curSelectDay = day;
  GameManager::Instance()->StartChallengeLevel(day.Day(), false);
  GameUIHelper::Instance()->CloseMainUI();
  Close(true);
}

void DaliyChallengeUI::OnClickPastDay() {
  if (!curSelectedDay) return;
  engine::Ref<DaliyChallengeUI> self(this);
  auto success = [self] {
    // The use is counted even if the calendar has gone by the time the callback comes; only
    // starting the day needs the window.
    Challenge().UpdateLeftTimes_ChallengePassDay();
    if (self) self->OnClickPlay();
  };
  if (DebugManager::I()->IsDebug) {
    success();
    return;
  }
  Brantle::AdManager::Instance()->ShowRewardVideo(Brantle::RewardAdPosition::DailyChallenge, success, {});
}

void DaliyChallengeUI::OnClickClose() {
  // Both values are copied out first, because closing may destroy this window together with its
  // parameter.
  const auto closeAction = parameter.closeAction;
  const bool fromResult = fromeUI == EUIPanelName::DaliyChallengeResultUI;
  Close(true);
  if (fromResult) GameUIHelper::Instance()->OpenMainUI();
  if (closeAction) closeAction();
}

// ---- completion chain ----

void DaliyChallengeUI::PlayProgressAnimation() {
  // One run per window: the clip's event and the delayed call in BuildCells both lead here, and
  // nothing in the class resets the flag.
  if (chainStarted_) return;
  chainStarted_ = true;
  GameUIHelper::Instance()->ShieldToushes(true);
  // Records that this window raised the shield, so ReleaseShield takes down only its own.
  shielding_ = true;
  engine::Ref<DaliyChallengeUI> self(this);
  auto afterSlider = [self] {
    if (!self) return;
    const auto* config = Challenge().configs();
    for (int index : self->pendingUnlockItems) {
      // The config is read again after the tween, so a queued index is checked against both lists
      // before it is used.
      if (!config || index >= static_cast<int>(config->Rewards.size()) ||
          index >= static_cast<int>(self->rewardItems.size()))
        continue;
      engine::Ref<ChallengeRewardItem> item = self->rewardItems[static_cast<size_t>(index)];
      if (!item) continue;
      item->UpdateState(item->rewardStep);
      // The chain does not wait for the claim: the next day's cell starts right after this loop,
      // and the reward box follows when the delay ends.
      engine::TweenManager::DelayedCall(kClaimDelay, [item] {
        if (item) item->PopUpStepRewardUI();
      })->SetLink(self->gameObject());
    }
    self->pendingUnlockItems.clear();
    self->PlaySelectedDayAnimation();
  };
  if (!slider_Progress) {
    afterSlider();
    return;
  }
  engine::Ref<engine::Slider> slider = slider_Progress;
  engine::TweenManager::To<float>(
      [slider] { return slider ? slider->value() : 0.f; },
      [slider](float v) {
        if (slider) slider->SetValueWithoutNotify(v);
      },
      Challenge().GetCurProgress(false), time_PlayProgress)
      ->OnComplete(afterSlider)
      .SetLink(gameObject());
}

// Without a cell, or without the clip, this goes on to the bottom button at once; simply returning
// would leave the touches shielded.
void DaliyChallengeUI::PlaySelectedDayAnimation() {
  CalendarDayItem* cell = curSelectedDay.get();
  engine::Animation* clips = cell ? cell->animation.get() : nullptr;
  if (!cell) return PlayBottomBtnAnimation();
  // Makes up for the selection that SetSelectDay held back during the completion.
  cell->data.State = ECalendarDayState::Selected;
  cell->RefreshState();
  const float length = winstreak::ClipLength(clips, CalendarDayItem::selectedAnimationName, -1);
  if (length < 0) return PlayBottomBtnAnimation();
  screendata::PlaySound(screendata::Sounds().Sound_Challenge_NewDayPopUp);
  clips->Play(CalendarDayItem::selectedAnimationName);
  engine::Ref<DaliyChallengeUI> self(this);
  engine::Ref<CalendarDayItem> ref(cell);
  engine::TweenManager::DelayedCall(length, [self, ref] {
    if (ref && ref->animation) ref->animation->Play(CalendarDayItem::selectedCompletedAnimationName);
    if (self) self->PlayBottomBtnAnimation();
  })->SetLink(gameObject());
}

void DaliyChallengeUI::PlayBottomBtnAnimation() {
  const float length = winstreak::ClipLength(bottomBtnAni.get(), btnCompletingAniName, -1);
  // Without the clip the chain ends here, so the shield has to come down now and not in the
  // delayed call.
  if (length < 0) return ReleaseShield();
  bottomBtnAni->Play(btnCompletingAniName);
  engine::Ref<DaliyChallengeUI> self(this);
  engine::TweenManager::DelayedCall(length, [self] {
    if (!self) return;
    if (self->bottomBtnAni) self->bottomBtnAni->Play(btnCompletedAniName);
    self->ReleaseShield();
  })->SetLink(gameObject());
}

// Called at the chain's end and again from OnDestroy; the flag turns the second call into nothing.
void DaliyChallengeUI::ReleaseShield() {
  if (!shielding_) return;
  shielding_ = false;
  GameUIHelper::Instance()->ShieldToushes(false);
}

void DaliyChallengeUI::PlayCoinFlyAnimation(int goldCount, engine::RectTransform* from) {
  screendata::PlaySound(screendata::Sounds().Sound_CoinDisplay);
  engine::Ref<CoinUIComponent> counter = CoinUI;
  engine::Action<> onFirst([counter, goldCount] {
    if (counter) counter->PlayCountAnimation(goldCount, {});
  });
  // Without a flyer there is no first coin to wait for, so the counter starts counting at once.
  if (!FlyAnimation_Icon || !FlyAnimation_Icon->itemTemplate) return onFirst.Invoke();
  if (from) FlyAnimation_Icon->SetData(from, nullptr, -1);
  FlyAnimation_Icon->PlayAnimation_Curve(FlyItemData(ScriptsCode::PropType::Gold, -1), 0, onFirst, {}, {});
}

void DaliyChallengeUI::OnDestroy() {
  // A window closed mid-chain never leaves the screen shielded.
  ReleaseShield();
  UI_WindowBase::OnDestroy();
}

// Lets go of the handles but leaves the chain's flags, so ReleaseShield still works after it.
void DaliyChallengeUI::ClearUIComponents() {
  CoinUI = {};
  FlyAnimation_Icon = {};
  Btn_Close = Btn_Test = Btn_DCDay = Btn_ADDay = {};
  Btn_Undo_Unlock = Btn_Undo_Pass = timeRoot = cellParent = Animation_finger = {};
  slider_Progress = {};
  txt_CompleteProgress = txt_MonthAndYear = txt_LeftTime = {};
  txt_SelectDay.clear();
  rewardItems.clear();
  bottomBtnAni = showAni = {};
  dayItems.clear();
  curSelectedDay = {};
}

}  // namespace Zelmo
