/*
 * Runs the screen after a won level: it pays a due step box, plays the appearing timeline, flies
 * the level's coins to the counter and then leads through a queue of follow-up windows. Init reads
 * the level and the step and calls OnShow, which settles boxDue_ and the lock before drawing; the
 * timeline's end leads to OnAppearEnd, and the last coin to StartQueue. A queue step has to pass
 * control on even when its window is not due or cannot open, unless the screen closes, because the
 * last step unlocks Next. RegisterTemplate builds the layout, with timeline events that call
 * methods by name.
 */
#include "screens/gameresult/GameresultUI.h"

#include "collections/dailyquest/DailyQuestManager.h"
#include "collections/dailyquest/DailyTaskPop.h"
#include "collections/dailyquest/TaskUI.h"
#include "collections/magicpotion/MagicPotionManager.h"
#include "collections/magicpotion/MagicPotionUI.h"
#include "core/message/MessageHandler.h"
#include "core/rig/RigUtil.h"
#include "economy/CoinUIComponent.h"
#include "economy/EconomyTemplates.h"
#include "economy/FlyAnimator.h"
#include "economy/FlyItemData.h"
#include "economy/PropManager.h"
#include "engine/anim/MethodTable.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/Format.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/save/PlayData.h"
#include "game/save/UserStoreData.h"
#include "game/state/DebugManager.h"
#include "game/state/GameManager.h"
#include "modes/dailychallenge/DailyChallengeManager.h"
#include "modes/goldlevel/SpecialSkipPopUI.h"
#include "modes/journey/JourneyManager.h"
#include "runtime/config/FunctionOpenConfigs.h"
#include "runtime/config/GameConstConfigs.h"
#include "runtime/config/LevelResultConfig.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "screens/GameUIHelper.h"
#include "screens/PlayableFlow.h"
#include "screens/ScreenData.h"
#include "screens/dailychallenge/DaliyChallengeUI.h"
#include "screens/review/ReviewUI.h"
#include "screens/gameresult/LevelStepReward.h"
#include "services/ab/GameABTestManager.h"
#include "services/ads/AdManager.h"
#include "ui/art/Art.h"
#include "ui/framework/UI_Manager.h"
#include "ui/popup/PopupContinuation.h"
#include "ui/popup/UIPopupManager.h"
#include "core/time/DateTimeExtension.h"
#include "engine/core/Clock.h"
#include "modes/winstreak/WinStreakManager.h"
#include "modes/winstreak/WinStreakUI.h"

namespace Zelmo {

using ScriptsCode::PropType;
using ScriptsCode::Manager::GameUIHelper;
using ScriptsCode::Manager::RunOnce;
using ScriptsCode::Manager::UIPopupManager;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using ZelmoCoreEx::UI_Manager;
using Continuation = std::function<void()>;

namespace {

// Dereferenced without a test, so the manager must exist before this screen opens.
Brantle::GameABTestManager& AB() { return *Brantle::GameABTestManager::Instance(); }

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// Ties a step's continuation to a window the step opened: its close action,
// its destruction, or (when it could not be made) at once.
void ContinueWith(engine::GameObject* window, const Continuation& next) {
  if (!window) {
    next();
    return;
  }
  // An object without a window component offers no destruction to wait for, so the queue moves on
  // instead of stalling.
  if (auto* base = window->GetComponent<ZelmoCoreEx::UI_WindowBase>()) {
    ScriptsCode::Manager::RunWhenDestroyed(base, next);
  } else {
    next();
  }
}

}  // namespace

void GameresultUI::RegisterMethods() {
  // These strings have to equal the event names given to AppearPlayable in RegisterTemplate. If
  // SetNextBtnEnable did not match, NextLevelButton would stay disabled after OnShow.
  engine::MethodTable::Register<GameresultUI>("PlayProgressAni", &GameresultUI::PlayProgressAni);
  engine::MethodTable::Register<GameresultUI>("Fireworks_Step1", &GameresultUI::Fireworks_Step1);
  engine::MethodTable::Register<GameresultUI>("SetNextBtnEnable", &GameresultUI::SetNextBtnEnable);
}

// Depends on isHardLevel, which Refresh sets, so it gives the right amount only once Refresh has
// worked that out for the level.
int GameresultUI::LevelCoins() const {
  const auto& consts = screendata::Consts();
  return isHardLevel ? consts.GoldRewardCount_Hard : consts.GoldRewardCount_Common;
}

// OnShow asks this once and keeps the answer in boxDue_; later code reads the stored answer, since
// the saved step moves on right after.
bool GameresultUI::IsBoxDue() const {
  return LevelStepReward::IsBoxDue(screendata::LevelResult(), step_LevelReward, curLevel);
}

// Reads boxDue_, so it can be asked only after OnShow has set it. Without user data the player
// counts as neither reviewed nor asked today.
bool GameresultUI::IsRateUsDue() const {
  const auto* user = screendata::User();
  const auto& open = screendata::FunctionOpen();
  return LevelStepReward::IsRateUsDue(GameManager::Instance()->currentLevel, open.reviewUIOpenLevel,
                                      open.OpenreviewUI_IntervalLevel, boxDue_, user && user->IsReviewed,
                                      user && user->isShownReviewToday);
}

void GameresultUI::Init() {
  UI_WindowBase::Init();
  // Reported before OnShow, so that a final reward or a notice this win brings is already there
  // when the lock and the notice queue are worked out.
  DailyQuestManager::Instance()->UpdateTask_OnLevelComplete(DailyQuestType::eWinLevel);
  engine::Ref<GameresultUI> self(this);
  // Both buttons share one handler, as RefreshLevelMode shows one or the other at the same place.
  for (const auto& button : {NextLevelButton, NextLevelButton_Special}) {
    if (button) button->onClick.Add([self] {
      if (self) self->OnClickNextBtn();
    });
  }
  if (Btn_GoBackHome) Btn_GoBackHome->onClick.Add([self] {
    if (self) self->OnGoBackHomeBtnClicked();
  });
  // Both subscriptions are removed in OnDestroy with the same arguments; one left behind would
  // call into a destroyed window.
  MessageHandler::Add(MessageType::OnGetJourneyPropItemReward, this, &GameresultUI::TryShowFlyItemAnimationFromJourney);
  MessageHandler::Add(MessageType::UpdateGameResultCoinInfo, this, &GameresultUI::RefreshCoinDisplay);
  curLevel = GameManager::Instance()->currentLevel;
  const auto* play = screendata::Play();
  // Without saved play data the count starts at step 0.
  step_LevelReward = play ? play->step_LevelReward : 0;
  GameUIHelper::Instance()->CloseGameUI();
  GameManager::Instance()->SetFrame_60();
  OnShow();
}

void GameresultUI::OnDestroy() {
  MessageHandler::Remove(MessageType::OnGetJourneyPropItemReward, this,
                         &GameresultUI::TryShowFlyItemAnimationFromJourney);
  MessageHandler::Remove(MessageType::UpdateGameResultCoinInfo, this, &GameresultUI::RefreshCoinDisplay);
  UI_WindowBase::OnDestroy();
}

void GameresultUI::OnShow() {
  UI_WindowBase::OnShow();
  // Two separate guards hold Next back: this one is lifted by a timeline event, while isLock is
  // lifted by the last step of the queue.
  if (NextLevelButton) NextLevelButton->SetInteractable(false);
  screendata::PlaySound(screendata::Sounds().Sound_game_win);
  // Worked out before LockNextButton, which reads it both directly and through IsRateUsDue.
  boxDue_ = IsBoxDue();
  LockNextButton();
  if (boxDue_) {
    // Fills stepRewardDatas, which AddProps pays out just below. The player owns the contents
    // before the box window opens, and that window later shows the same list.
    PrepareBox();
    // Only the saved step moves on. The member step_LevelReward keeps its value from Init, so the
    // bar is still drawn for the step just finished.
    if (auto* play = screendata::Play()) ++play->step_LevelReward;
    screendata::Props().AddProps(stepRewardDatas, ScriptsCode::GameEnum::EFromPlace::LevelCoin);
  }
  // Comes after the payment because it reads the gold balance, and before the timeline because
  // PlayProgressAni and OnAppearEnd use the values it sets.
  Refresh();
  engine::Ref<GameresultUI> self(this);
  PlayThen(AppearPlayable.get(), [self] {
    if (self) self->OnAppearEnd();
  });
  PlayBoxSkeleton();
  ShowNextTaskPop();
}

void GameresultUI::ShowNextTaskPop() {
  // Taken by reference, so the erase below shortens the manager's own list and a notice is not
  // shown twice.
  auto& queued = DailyQuestManager::Instance()->GetTaskPopQuestTypeList();
  if (queued.empty()) return;
  // Copied before the erase, which would leave a reference to the front element dangling.
  const DailyQuestType type = queued.front();
  queued.erase(queued.begin());
  StartCoroutine(OpenTaskPop(type));
}

engine::Routine GameresultUI::OpenTaskPop(DailyQuestType type) {
  // Init already calls OnShow, which may ask for the first notice while the window is still being
  // set up, so the notice waits until the manager lists this screen.
  co_await engine::WaitUntil([] { return UI_Manager::GetInstance()->IsWindowExist(NAME); });
  engine::Ref<GameresultUI> self(this);
  // Each notice, once gone, pops the next.
  DailyTaskPop::Open(type, [self] {
    if (self) self->ShowNextTaskPop();
  });
}

void GameresultUI::LockNextButton() {
  // Asked in the screen's order, the first window that will show ends the asking.
  auto* potions = GameManager::Instance()->MagicPotionManager.get();
  // The chain of conditions stops at the first true one. AskJourney also sets flags, so when an
  // earlier condition holds it has not run yet; the queue's fourth step asks it again.
  const bool popup = IsRateUsDue() || boxDue_ || DailyQuestManager::Instance()->IsHaveLastReward() ||
                     AskJourney() || IsDailyChallengeUnlockDue() ||
                     GameManager::Instance()->IsUseSpecialLevel_CurLevel(GameManager::Instance()->currentLevel) ||
                     (potions && potions->HaveGuide());
  // With nothing due isLock stays false, and Next works as soon as the timeline enables it, even
  // while the queue is still passing through its steps.
  if (!popup) return;
  engine::Debug::LogWarning("下一关按钮锁定!");
  isLock = true;
}

// More than a question: it records on the journey manager which kind of progress is pending, and
// OpenJourney chooses its path by that. The debug switch forces the background item, whatever was
// unlocked.
bool GameresultUI::AskJourney() {
  auto* journey = Zelmo::JourneyManager::Instance();
  auto type = journey->CheckItemUnlocked();
  auto* debug = DebugManager::I();
  const bool forced = debug && debug->IsGetJourneyBgItemReward;
  if (forced) type = Zelmo::EJourneyItemType::BgItem;
  if (type == Zelmo::EJourneyItemType::BgItem) journey->IsHaveBigRewardProgress = true;
  if (type == Zelmo::EJourneyItemType::PropItem) journey->IsHaveSmallRewardProgress = true;
  return forced || type != Zelmo::EJourneyItemType::None;
}

void GameresultUI::OpenJourney() {
  auto* journey = Zelmo::JourneyManager::Instance();
  engine::GameObject* window =
      UI_Manager::GetInstance()->CreateAndAddWindowObject("JourneyUI", "PopupUI", UI_Manager::UIAddType::eSuperposition, "");
  // The two kinds of reward part here: a big one gives up this screen and the rest of its queue, a
  // small one keeps both.
  if (journey->IsHaveBigRewardProgress) {
    // The journey leads home to the new theme; the next level does not start.
    if (!window) {
      // No window to hand the theme out: home runs its own queue.
      journey->IsHaveBigRewardProgress = false;
      GameUIHelper::Instance()->OpenMainUI();
    }
    // isGoToNexlLevel has not been set on this path, so OnClose starts no level.
    Close(true);
    return;
  }
  // The queue goes on when the node's reward arrives (message 65). Without a
  // window nobody else would send it.
  if (!window) {
    // A missing node gives an empty list, which TryShowFlyItemAnimationFromJourney answers by
    // simply moving the queue on.
    const auto* node = journey->GetDataByIndex(journey->playAniItemId);
    const std::vector<ScriptsCode::PropData> rewards = node ? node->config.propReward : std::vector<ScriptsCode::PropData>{};
    MessageHandler::Dispatch(MessageType::OnGetJourneyPropItemReward, rewards);
  }
}

// Holds at a single level: with an open level of 10 it is true while currentLevel is 11, and false
// at 10 and 12.
bool GameresultUI::IsDailyChallengeUnlockDue() const {
  return AB().IsOpenDailyChallengeUnlock() &&
         GameManager::Instance()->currentLevel == Zelmo::DailyChallengeManager::Instance()->GetOpenLevel() + 1;
}

void GameresultUI::OpenDailyChallengeUnlock(const Continuation& next) {
  // Has to precede the calendar, whose Init and cells read the challenge manager.
  Zelmo::DailyChallengeManager::Instance()->Initialize(GameManager::Instance()->StoreDataControl);
  auto* calendar = UI_Manager::GetInstance()->CreateAndAddWindowByName<DaliyChallengeUI>(
      DaliyChallengeUI::NAME, "PopupUI", UI_Manager::UIAddType::eSuperposition);
  if (!calendar) return next();
  DaliyChallengeUIParameter parameter;
  // The calendar calls playAction only when it was opened from this panel, so the value decides
  // whether this screen closes as a day starts.
  parameter.fromeUI = ScriptsCode::UI::EUIPanelName::GameresultUI;
  engine::Ref<GameresultUI> self(this);
  // Playing a day leaves this screen for the calendar's level.
  parameter.playAction = [self] {
    // Closes with isGoToNexlLevel unset, so OnClose does not start a normal level beside the
    // challenge.
    if (self) self->Close(true);
  };
  parameter.IsPlayTeach = true;
  // The queue goes on when the calendar is closed. Playing a day does not call this action; it
  // closes this screen and the queue with it.
  parameter.closeAction = next;
  calendar->InitUI(std::move(parameter));
}

// Decides the box type first, because the type chooses which reward text is read and where the
// advertisement rate comes from.
void GameresultUI::PrepareBox() {
  const auto& config = screendata::LevelResult();
  adRewardRate = config.resultAdRate;
  _boxType = AB().Get_GameEnd_Box_Type();
  // Under this limit a player who already holds more than the allowed number of AddPipe gets the
  // plain box; exactly the allowed number still keeps the other type.
  if (AB().IsGameEnd_Box_Close_BottleLimit() && _boxType > 0 &&
      screendata::Props().GetPropCount(PropType::AddPipe) > screendata::Consts().MaxPipeForGameResultType) {
    _boxType = 0;
  }
  const bool plain = _boxType <= 0;
  const auto contents = LevelStepReward::ReadBoxText(
      plain ? AB().GetGameEndBoxReward() : AB().GetGameEndBoxReward_PointerBox(), plain, config, maxBoxRewardCount);
  stepRewardDatas = contents.rewards;
  // The rate comes with the contents for the plain box and from the config for the pointer box.
  adRewardRate = plain ? contents.adRewardRate : config.resultAdRate;
  (void)AB().GetGameResultAdBtnStartShowLevel();
}

void GameresultUI::RefreshLevelMode() {
  GameManager* game = GameManager::Instance();
  // Asked anew on each call, because the skip offer at the end of the queue calls this again after
  // the mode may have changed.
  const bool special = game->IsUseSpecialLevel_CurLevel(game->currentLevel);
  for (auto& go : normalLevelMode) SetShown(go, !special);
  for (auto& go : specialLevelMode) SetShown(go, special);
}

void GameresultUI::Refresh() {
  RefreshLevelMode();
  const int level = GameManager::Instance()->currentLevel;
  // Tests the number below currentLevel: 21 gives 20 % 10 = 0 and the hard amount, 20 gives 19 %
  // 10 = 9 and the common one.
  isHardLevel = (level - 1) % 10 == 0;
  const int coins = LevelCoins();
  for (auto& text : txtLevels) {
    if (text) text->SetText(engine::Format("Level {0}", level));
  }
  if (Txt_RewardCoinnumber) Txt_RewardCoinnumber->SetText(std::to_string(coins));
  // The level's coins and a journey node's coins arrive later by animation.
  if (CoinUI) {
    // The balance already holds these coins, so they are taken off for show. With 500 owned, 40
    // for the level and 0 cached by the journey, the counter starts at 460 and the flight brings
    // it to 500.
    CoinUI->SetCoinCount(screendata::Props().GetPropCount(PropType::Gold) - coins -
                         Zelmo::JourneyManager::Instance()->cachedGoldReward);
  }
  if (image_Evaluation) {
    GameBoardRef board = GameManager::FindBoard();
    // Without a board the level counts as won without props.
    const bool usedProp = board && board.get()->IsUseProp_CurLevel();
    const auto& icons = usedProp ? evaluationIcon_UseProp : evaluationIcon_UnUseProp;
    if (!icons.empty()) {
      // The list's size is the upper bound and must itself be left out: three icons give index 0,
      // 1 or 2. The test above keeps an empty list from being indexed.
      image_Evaluation->SetSprite(icons[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(icons.size())))]);
    }
  }
  const auto bar = LevelStepReward::BarFor(screendata::LevelResult(), step_LevelReward, curLevel);
  SetShown(ProgressRoot, bar.shown);
  SetShown(Progress_5, bar.fiveCells);
  SetShown(Progress_10, !bar.fiveCells);
  // Only the slider of the chosen layout is set up, and PlayProgressAni picks the same one by the
  // same rule.
  engine::Slider* slider = (bar.fiveCells ? slider_LevelProgress_5 : slider_LevelProgress_10).get();
  if (slider) {
    slider->SetMinValue(0);
    slider->SetMaxValue(static_cast<float>(bar.max));
    // Starts one cell short so the win can be seen to fill it: at progress 4 of 5 the bar opens at
    // 3 and PlayProgressAni runs it to 4.
    slider->SetValueWithoutNotify(static_cast<float>(bar.progress - 1));
  }
  targetProgress_ = bar.progress;
  // Looks at currentLevel itself, unlike isHardLevel above: the mark shows at 20 and not at 21.
  SetShown(HardRoot, level % 10 == 0);
  // Home is offered while the streak counts: going home keeps the multiplier.
  auto* streak = GameManager::Instance()->WinStreakManager.get();
  if (Btn_GoBackHome) {
    // All three conditions are needed, and a missing streak manager hides the button as well.
    Btn_GoBackHome->gameObject()->SetActive(AB().IsGameResultUIShowGoHomeBtn() && streak &&
                                           streak->IsWinStreakAvailable());
  }
}

void GameresultUI::PlayBoxSkeleton() {
  // Every result plays the box, due or not: it stands for the next one.
  SetShown(boxRoot, true);
  auto* rig = boxSkeleton.get();
  if (!rig) return;
  ScriptsCode::UI::RigUtil::InitRig(rig, true);
  // 1 stands for the start clip, 2 for the loop and 3 for the opened box. The delayed switch below
  // acts only on 1.
  boxState = 1;
  ScriptsCode::UI::RigUtil::PlayRig(rig, 0, startStateName_BoxAnimation, false);
  engine::Ref<GameresultUI> self(this);
  engine::TweenManager::DelayedCall(waitStartStateEndTime, [self] {
    // If the box was opened before the delay ran out, boxState is 3 and the loop must not replace
    // the opened clip.
    if (!self || self->boxState != 1 || !self->boxSkeleton) return;
    ScriptsCode::UI::RigUtil::PlayRig(self->boxSkeleton.get(), 0, self->loopStateName_BoxAnimation, true);
    self->boxState = 2;
  })->SetLink(gameObject());
}

void GameresultUI::PlayBoxOpenAni() {
  // Set even without a skeleton, so that a pending switch to the loop gives up.
  boxState = 3;
  if (boxSkeleton) ScriptsCode::UI::RigUtil::PlayRig(boxSkeleton.get(), 0, OpenedStateName_BoxAnimation, true);
}

void GameresultUI::OnAppearEnd() {
  PlayThen(LoopPlayable.get(), {});
  // The tag with the amount disappears as the coins leave it for the counter.
  SetShown(Reward, false);
  screendata::PlaySound(screendata::Sounds().Sound_CoinDisplay);
  const int coins = LevelCoins();
  FlyAnimator* fly = FlyAnimation_Icon.get();
  // Without a flyer there is no last coin to start the queue, so the counter jumps to the real
  // balance and the queue starts here; otherwise a locked Next would stay locked.
  if (!fly || !fly->itemTemplate) {
    if (CoinUI) CoinUI->RefreshCoinDisplay();
    StartQueue();
    return;
  }
  engine::Ref<GameresultUI> self(this);
  // The counter runs from the first coin and the queue waits for the last, so no window covers the
  // flight.
  engine::Action<> onFirst([self, coins] {
    if (self && self->CoinUI) self->CoinUI->PlayCountAnimation(coins, {});
  });
  engine::Action<> onLast([self] {
    if (self) self->StartQueue();
  });
  fly->PlayAnimation_Curve(FlyItemData(PropType::Gold, -1), 0, onFirst, onLast, {});
  GameUIHelper::Instance()->PlayFlyText(engine::Format("+{0}", coins), fly->transform()->position(), transform());
}

void GameresultUI::StartQueue() {
  // Starts from an empty queue, then steps are added in the order they are to run. Execute starts
  // it below and is also how the journey's reward handler moves it on.
  popQueueHelper.Clean();
  engine::Ref<GameresultUI> self(this);
  using Step = PopQueueUIHelper::Step;
  // 1. The level-step box.
  popQueueHelper.Push(Step([self](const Continuation& next) {
    // self may have gone while another window was up; the step then does nothing but pass control
    // on.
    if (!self || !self->boxDue_) return next();
    // A bound that must be passed, not met: with 5 here, level 5 gets the ordinary box without a
    // double and level 6 is the first that can get more.
    const int adLevel = AB().GetGameResultAdBtnStartShowLevel();
    const int level = GameManager::Instance()->currentLevel;
    auto* popups = UIPopupManager::Instance();
    engine::Action<> openBox([self] {
      if (self) self->PlayBoxOpenAni();
    });
    // Separated because packs are not multiplied: they stay out of the pointer box and rule out
    // the double offer in the ordinary one.
    std::vector<ScriptsCode::PropData> packs, others;
    for (const auto& reward : self->stepRewardDatas) {
      (reward.Type == PropType::CardPackage ? packs : others).push_back(reward);
    }
    engine::GameObject* window = nullptr;
    if (level > adLevel && self->_boxType > 0) {
      // The pointer box multiplies what it holds: the packs are shown after it, each in a box of its own.
      Continuation afterPointer = RunOnce([packs, next] {
        // Reached from the pointer window's close action and again from ContinueWith; RunOnce
        // keeps the packs from being opened twice.
        if (packs.empty()) return next();
        UIPopupManager::Instance()->OpenPropBoxUIs(packs, next, false);
      });
      // With packs alone the pointer box would have nothing to multiply, so it is left out and the
      // packs open directly.
      if (others.empty()) return afterPointer();
      Zelmo::PropBox_PointerUIParameter param;
      param.rewards = others;
      param.closeAction.Add([afterPointer](bool) { afterPointer(); });
      param.openBoxAction = openBox;
      param.boxType = ScriptsCode::UI::EBoxType::BoxSkin_Red;
      param.adRewardRate = self->adRewardRate;
      param.RewardAdPosition = Brantle::RewardAdPosition::LevelFinishPointerReward;
      param.ui_gameend_box_type = self->_boxType;
      window = popups->OpenPropPointerUI(std::move(param), ScriptsCode::UI::EUILayer::TopUI);
      ContinueWith(window, afterPointer);
      return;
    }
    Zelmo::PropBoxUIParameter param;
    // The ordinary box shows the whole list, packs included, so nothing is left to open after it.
    param.rewards = self->stepRewardDatas;
    param.closeAction.Add([next](bool) { next(); });
    param.boxType = ScriptsCode::UI::EBoxType::BoxSkin_Red;
    param.openBoxAction = openBox;
    // A pack takes no part in a double, so a box holding one offers none.
    param.isShowDoubleAD = level > adLevel && packs.empty();
    param.adRewardRate = self->adRewardRate;
    window = popups->OpenPropBoxUI(std::move(param), ScriptsCode::UI::EUILayer::TopUI);
    ContinueWith(window, next);
  }));
  // 2. The task reward: the quest window plays the bar's last step and pays the box.
  popQueueHelper.Push(Step([](const Continuation& next) {
    if (!DailyQuestManager::Instance()->IsHaveLastReward()) return next();
    TaskUI* window = TaskUI::Open(next, nullptr, true);
    // A null window has to be passed on as null, since ContinueWith then moves the queue on at
    // once.
    ContinueWith(window ? window->gameObject() : nullptr, next);
  }));
  // 3. The win-streak notice: the ladder introduces itself once.
  popQueueHelper.Push(Step([](const Continuation& next) {
    auto* streak = GameManager::Instance()->WinStreakManager.get();
    if (!streak || !streak->IsOpenWSNoticeUI()) return next();
    if (auto* user = screendata::User()) {
      // Written before the ladder opens, as a count of whole days and not as a time of day.
      user->SetWinStreakLastShowDate(
          ScriptsCode::Extension::DateTimeExtension::TotalDaysFromStart(engine::Clock::Now()));
    }
    engine::GameObject* ladder = UI_Manager::GetInstance()->CreateAndAddWindowObject(
        WinStreakUI::NAME, "PopupUI", UI_Manager::UIAddType::eSuperposition, "");
    // InitWithData is skipped if the component is missing; ContinueWith still leads on from the
    // bare object, or from none.
    if (auto* window = ladder ? ladder->GetComponent<WinStreakUI>() : nullptr) window->InitWithData(next);
    ContinueWith(ladder, next);
  }));
  // 4. The daily-challenge unlock, else the journey, else the rate-us.
  popQueueHelper.Push(Step([self](const Continuation& next) {
    if (self && self->IsDailyChallengeUnlockDue()) return self->OpenDailyChallengeUnlock(next);
    // Gets no continuation: either the reward message moves the queue through
    // TryShowFlyItemAnimationFromJourney, or the screen closes.
    if (self && self->AskJourney()) return self->OpenJourney();
    if (!self || !self->IsRateUsDue()) return next();
    // Set as the question is about to open and not by its answer, so IsRateUsDue sees it even if
    // the player just closes the window.
    if (auto* user = screendata::User()) user->isShownReviewToday = true;
    engine::GameObject* review = UI_Manager::GetInstance()->CreateAndAddWindowObject(
        ReviewUI::NAME, "PopupUI", UI_Manager::UIAddType::eSuperposition, "");
    if (auto* window = review ? review->GetComponent<ReviewUI>() : nullptr) window->InitWithData(next);
    ContinueWith(review, next);
  }));
  // 5. The potion guide: the window opens once with the queue's step as its
  // close action, and the queue goes on at once (that later close is spent).
  popQueueHelper.Push(Step([](const Continuation& next) {
    auto* potions = GameManager::Instance()->MagicPotionManager.get();
    // Both a missing manager and a finished guide pass straight on.
    if (!potions || !potions->HaveGuide()) return next();
    const Continuation once = ScriptsCode::Manager::RunOnce(next);
    engine::GameObject* wall = UI_Manager::GetInstance()->CreateAndAddWindowObject(
        Zelmo::MagicPotionUI::NAME, "PopupUI", UI_Manager::UIAddType::eSuperposition, "");
    if (auto* window = wall ? wall->GetComponent<Zelmo::MagicPotionUI>() : nullptr) {
      window->InitWithData(once);
      // Called only when the window with its component was really made.
      potions->ShowGuided();
    }
    once();
  }));
  // 6. The special-level skip: the queue goes on first.
  popQueueHelper.Push(Step([self](const Continuation& next) {
    // Going on first keeps the offer from holding up the unlock in the last step. That matters
    // because the offer's first callback runs OnClickNextBtn, which refuses while isLock is set.
    next();
    GameManager* game = GameManager::Instance();
    if (game->IsUseSpecialLevel_CurLevel(game->currentLevel)) {
      auto* offer = UI_Manager::GetInstance()->CreateAndAddWindowByName<Zelmo::SpecialSkipPopUI>(
          Zelmo::SpecialSkipPopUI::NAME, "PopupUI", UI_Manager::UIAddType::eSuperposition);
      if (offer) {
        offer->InitWithData([self] { if (self) self->OnClickNextBtn(); },
                            [self] { if (self) self->RefreshLevelMode(); });
      }
    }
  }));
  // 7. Next unlocks.
  popQueueHelper.Push(Step([self](const Continuation& next) {
    engine::Debug::LogWarning("下一关按钮解锁!");
    if (self && self->isLock) {
      // The lock stays on for another 0.2 seconds, so a tap arriving right as the queue ends is
      // still ignored. The link ties the delay to this screen's object.
      engine::TweenManager::DelayedCall(0.2f, [self] {
        if (self) self->isLock = false;
      })->SetLink(self->gameObject());
    }
    next();
  }));
  popQueueHelper.Execute();
}

void GameresultUI::OnClickNextBtn() {
  // isGoToNexlLevel also stops a second tap during the leaving timeline, which would ask for
  // another advertisement and play the timeline again.
  if (isLock || isGoToNexlLevel) return;
  Brantle::AdManager::Instance()->TryShowInterstitialAd(Brantle::EInterstitialAdPlace::LevelStart,
                                                        "LevelStart_InLevelResultUI_InterstitialAd");
  // Only noted here: the level starts in OnClose, after the leaving timeline has run and the
  // window closes.
  isGoToNexlLevel = true;
  engine::Ref<GameresultUI> self(this);
  PlayThen(DisappearPlayable.get(), [self] {
    if (self) self->Close(true);
  });
}

void GameresultUI::OnGoBackHomeBtnClicked() {
  // Does not set isGoToNexlLevel, so going home by this path does not make OnClose start a level.
  Close(true);
  GameUIHelper::Instance()->OpenMainUI();
}

void GameresultUI::OnClose() {
  UI_WindowBase::OnClose();
  // Notices still waiting are dropped with the screen, or they would turn up on the next one.
  DailyQuestManager::Instance()->ClearTaskPopQuestTypeList();
  if (isGoToNexlLevel) GameManager::Instance()->StartNormalLevel();
}

void GameresultUI::RefreshCoinDisplay() {
  if (CoinUI) CoinUI->RefreshCoinDisplay();
}

void GameresultUI::TryShowFlyItemAnimationFromJourney(std::vector<ScriptsCode::PropData> propDatas) {
  // Journey rewards come with the journey, a later feature; an empty or
  // spent list leads the queue on rather than holding it.
  if (propDatas.empty() || propDatas.front().Count <= 0) {
    // Without something to fly there is no end of flight to wait for, so the queue moves now.
    popQueueHelper.Execute();
    return;
  }
  engine::Ref<GameresultUI> self(this);
  engine::Action<> advance([self] {
    if (self) self->popQueueHelper.Execute();
  });
  const auto& first = propDatas.front();
  // Gold goes to the counter when both counter and flyer exist. Gold lacking either, and other
  // types, use the prop flyer; with no flyer at all the queue just moves on. Only the first entry
  // is animated.
  if (first.Type == PropType::Gold && CoinUI && FlyAnimation_Icon) {
    CoinUI->PlayCoinAnimation(FlyAnimation_Icon.get(), first.Count, transform(), advance);
  } else if (FlyAnimation_Prop) {
    FlyAnimation_Prop->PlayPropAnimation(first.Count, first.Type, Particle_Prop.get(), advance);
  } else {
    popQueueHelper.Execute();
  }
}

void GameresultUI::PlayProgressAni() {
  // Worked out again from the values Refresh used, which have not changed since, so the slider and
  // its target belong together.
  auto bar = LevelStepReward::BarFor(screendata::LevelResult(), step_LevelReward, curLevel);
  if (!bar.shown) return;
  engine::Slider* slider = (bar.fiveCells ? slider_LevelProgress_5 : slider_LevelProgress_10).get();
  if (!slider) return;
  // The tween can outlast the slider, so both of its callbacks test this reference and not the raw
  // pointer.
  engine::Ref<engine::Slider> target(slider);
  engine::TweenManager::To<float>([target] { return target ? target->value() : 0.f; },
                                  [target](float v) {
                                    if (target) target->SetValueWithoutNotify(v);
                                  },
                                  static_cast<float>(targetProgress_), time_PlayProgress)
      ->SetLink(gameObject());
}

void GameresultUI::Fireworks_Step1() { SetShown(_fireworkStep1, true); }

// Gives back what OnShow took away. A press still does nothing while isLock holds.
void GameresultUI::SetNextBtnEnable() {
  if (NextLevelButton) NextLevelButton->SetInteractable(true);
}

namespace {

// A level-step bar: a track, a fill the slider drives and a gift at its end.
engine::Slider* StepBar(engine::GameObject* parent, const std::string& name, int cells,
                        engine::Ref<engine::GameObject>& root) {
  using namespace art;
  auto* slider = Bar(parent, name, {0, 0}, {620, 56}, {600, 40});
  auto* bar = slider->gameObject();
  // Draws one divider fewer than there are cells, on a track 600 wide and centred on 0: 5 cells
  // put them at -180, -60, 60 and 180.
  for (int i = 1; i < cells; ++i) {
    Node(bar, engine::Format("Cell{0}", i), {-300.f + 600.f * static_cast<float>(i) / static_cast<float>(cells), 0},
         {4, 40})
        ->AddComponent<engine::Image>()
        ->SetColor({1, 1, 1, 0.6f});
  }
  Icon(bar, "Gift", "icon_star", {340, 0}, {90, 90}, kGold);
  // Handed out beside the slider because Refresh shows or hides the whole bar by this object.
  root = bar;
  return slider;
}

}  // namespace

void GameresultUI::RegisterTemplate() {
  // Registered ahead of the template, since building the window loads a skeleton of this kind.
  engine::SkeletonData::RegisterAssetKind();
  RegisterMethods();
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        using namespace art;
        WindowRoot(root, 0.75f, "PopupUI");
        auto* ui = root.AddComponent<GameresultUI>();
        ui->CoinUI = EconomyTemplates::CoinCounter(&root, "CoinUI", {0, 820});
        // The level's coins show on a tag over the star's foot until they fly
        // to the counter; what stays (the box, its bar, Next) closes up under the star.
        auto* card = Card(&root, screendata::Text("result_title"), {900, 1080});
        ui->txtLevels.emplace_back(Label(card, "txtLevel", "Level 2", 56, kInk, {0, 395}, {700, 90}));
        Icon(card, "Glow", "glow", {0, 250}, {420, 420}, {1, 0.86f, 0.4f, 0.8f});
        ui->image_Evaluation = Icon(card, "image_Evaluation", "icon_star", {0, 250}, {220, 220}, kGold);
        // Each list holds a single sprite here, so the random choice in Refresh has one outcome
        // per list until more are added.
        ui->evaluationIcon_UnUseProp = {Sprite("icon_star")};
        ui->evaluationIcon_UseProp = {Sprite("icon_check")};

        auto* reward = Node(card, "Reward", {0, 145}, {380, 110});
        Paint(reward, "panel_dark", {1, 1, 1, 0.9f});
        Icon(reward, "Coin", "icon_coin", {-110, 0}, {100, 100});
        ui->Txt_RewardCoinnumber = Label(reward, "Txt_RewardCoinnumber", "100", 60, kWhite, {50, 4}, {220, 100});
        ui->Reward = reward;

        auto* box = Node(card, "BoxRoot", {0, 10}, {300, 240});
        auto* rig = box->AddComponent<engine::SkeletonGraphic>();
        rig->SetSkeletonDataAsset(engine::Resources::Load<engine::SkeletonData>(kBoxSkeleton));
        // Hidden until PlayBoxSkeleton shows it and starts the rig.
        box->SetActive(false);
        ui->boxSkeleton = rig;
        ui->boxRoot = box;

        auto* progress = Node(card, "ProgressRoot", {-30, -160}, {700, 80});
        ui->ProgressRoot = progress;
        // Both bars are built in the same place, and Refresh leaves one of them showing.
        ui->slider_LevelProgress_5 = StepBar(progress, "Progress_5", 5, ui->Progress_5);
        ui->slider_LevelProgress_10 = StepBar(progress, "Progress_10", 10, ui->Progress_10);

        engine::Text* next = nullptr;
        ui->NextLevelButton = PillButton(card, "NextLevelButton", "btn_green", screendata::Text("btn_next"),
                                         {0, -385}, {560, 180}, &next, 72);
        ui->normalLevelMode.emplace_back(ui->NextLevelButton->gameObject());
        ui->NextLevelButton_Special = PillButton(card, "NextLevelButton_Special", "btn_purple",
                                                 screendata::Text("btn_next"), {0, -385}, {560, 180}, nullptr, 72);
        // Lies exactly over the normal button, so the two must not show together; RefreshLevelMode
        // sees to that through the two mode lists.
        ui->NextLevelButton_Special->gameObject()->SetActive(false);
        ui->specialLevelMode.emplace_back(ui->NextLevelButton_Special->gameObject());
        ui->Btn_GoBackHome = IconButton(card, "Btn_GoBackHome", "btn_blue", "icon_home", {-360, -385}, 130);
        auto* hard = Node(card, "HardRoot", {0, -250}, {260, 80});
        Paint(hard, "btn_red", kWhite);
        Label(hard, "Text", screendata::Text("level_hard"), 40, kWhite, {0, 3}, {240, 70});
        hard->SetActive(false);
        ui->HardRoot = hard;

        // Bursts of gold round the card as the star lands, and stars that
        // stay to twinkle while the screen waits.
        ui->_fireworkStep1 = Fireworks(&root);

        // The flyers are given the reward tag and the coin counter, so both have to be built
        // before this point.
        ui->FlyAnimation_Icon = EconomyTemplates::Flyer(card, "FlyAnimation_Icon", reward, ui->CoinUI->gameObject());
        ui->FlyAnimation_Prop = EconomyTemplates::Flyer(card, "FlyAnimation_Prop", reward, ui->CoinUI->gameObject());

        // The card pops in by itself; then the star spins in and lands, the
        // coins and the box follow, and Next springs up last.
        std::vector<Curve> appear;
        // The paths repeat the node names used above, so renaming a node means changing its curves
        // too. Scale 0 hides the star until 0.15 s; it then overshoots to 1.35, dips to 0.9 and
        // settles at 1.
        AddScale(appear, "Card/image_Evaluation", {{0, 0}, {0.15f, 0}, {0.4f, 1.35f}, {0.55f, 0.9f}, {0.7f, 1}});
        appear.push_back({"Card/image_Evaluation", "localEulerAngles.z", {{0.15f, -40}, {0.45f, 10}, {0.7f, 0}}});
        AddScale(appear, "Card/Glow", {{0, 0}, {0.3f, 0}, {0.55f, 1.2f}, {0.8f, 1}});
        AddScale(appear, "Card/Reward", {{0, 0}, {0.25f, 0}, {0.45f, 1.15f}, {0.6f, 1}});
        AddScale(appear, "Card/HardRoot", {{0, 0}, {0.35f, 0}, {0.55f, 1.15f}, {0.7f, 1}});
        // Both buttons get the curve, as it is not known here which one the level will show.
        for (const char* next : {"Card/NextLevelButton", "Card/NextLevelButton_Special"})
          AddScale(appear, next, {{0, 0}, {0.5f, 0}, {0.72f, 1.12f}, {0.85f, 1}});
        // The events fire while the clip runs: the bursts at 0.3 s, the bar at 0.5 s and Next at
        // 0.8 s. The last key lies at 0.85 s, inside the length of 0.9.
        ui->AppearPlayable = Director(&root, "AppearPlayable", 0.9,
                                      {{0.3, "Fireworks_Step1"}, {0.5, "PlayProgressAni"}, {0.8, "SetNextBtnEnable"}},
                                      &root, appear);
        // While the screen waits: the star breathes in its glow, the stars twinkle.
        std::vector<Curve> loop;
        // The loop's curves written here end on their starting values at 2 s, the length of the
        // clip, so the repeat shows no jump.
        AddScale(loop, "Card/image_Evaluation", {{0, 1}, {1, 1.07f}, {2, 1}});
        AddScale(loop, "Card/Glow", {{0, 1}, {1, 0.88f}, {2, 1}});
        loop.push_back({"Card/Glow", "localEulerAngles.z", {{0, 0}, {1, 20}, {2, 0}}});
        AddTwinkles(loop);
        ui->LoopPlayable = Director(&root, "LoopPlayable", 2.0, {}, nullptr, loop);
        // Without this mode the clip would not repeat, and the screen may wait much longer than
        // its two seconds.
        ui->LoopPlayable->extrapolationMode = engine::DirectorWrapMode::Loop;
        ui->DisappearPlayable = WinCardLeave(&root);
      },
      true);
}

}  // namespace Zelmo
