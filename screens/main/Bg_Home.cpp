/*
 * Runs the home page: level button, counters, event buttons, greeting popups and reward flights.
 * RegisterTemplate builds the node tree and fills the component's references, Init wires them to
 * handlers and messages, RefreshUI paints the whole state, and Update repaints the timed parts
 * about once a second. When the entrance animation ends, FillLoginQueue puts the greeting steps
 * into UIPopupManager's queue, and each step has to hand control on before the next can show. A
 * tap on the level button plays the leave animation, then StartLevel either closes the main UI or
 * brings the page back.
 */
#include "screens/main/Bg_Home.h"

#include "collections/card/CardManager.h"
#include "collections/magicpotion/MagicPotionHomeLink.h"
#include "collections/profile/ProfileManager.h"
#include "collections/profile/ProfileWindows.h"
#include "collections/dailyquest/DailyQuestManager.h"
#include "collections/dailyquest/TaskButtonControl.h"
#include "collections/dailyquest/TaskUI.h"
#include "core/message/MessageHandler.h"
#include "economy/CoinUIComponent.h"
#include "economy/EconomyTemplates.h"
#include "economy/FlyAnimator.h"
#include "economy/FlyItemData.h"
#include "economy/PropManager.h"
#include "economy/gift/EndlessGiftManager.h"
#include "economy/gift/EndlessGiftUI.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/save/DailyTaskLocalData.h"
#include "game/save/StoreDataControl.h"
#include "game/save/UserStoreData.h"
#include "game/state/DebugManager.h"
#include "game/state/GameManager.h"
#include "modes/dailychallenge/DailyChallengeManager.h"
#include "modes/journey/JourneyManager.h"
#include "screens/gameui/SpecialLevelHud.h"
#include "core/time/DateTimeExtension.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/GameConstConfigs.h"
#include "runtime/config/GameLanguageConfigs.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "ui/framework/EUIPanelName.h"
#include "screens/GameUIHelper.h"
#include "screens/PlayableFlow.h"
#include "screens/ScreenData.h"
#include "screens/dailychallenge/DailyChallengeButtonControl.h"
#include "screens/lives/LivesDisplay.h"
#include "screens/lives/MoreLives.h"
#include "screens/main/CanvasPanel_Main.h"
#include "screens/main/CanvasPanel_Navigation.h"
#include "screens/setting/SettingUI.h"
#include "services/ads/AdManager.h"
#include "services/analytics/LogServer.h"
#include "ui/art/Art.h"
#include "core/time/DateTimeExtension.h"
#include "engine/core/Clock.h"
#include "modes/winstreak/WinStreakManager.h"
#include "modes/winstreak/WinStreakUI.h"
#include "ui/components/SafeAreaDock.h"
#include "ui/framework/UI_Manager.h"
#include "ui/popup/PopupContinuation.h"
#include "ui/popup/RewardAnimationPara.h"
#include "ui/popup/UIPopupManager.h"
#include "ui/reddot/RedDotManager.h"
#include "ui/reddot/RedDotNode.h"
#include "ui/toast/ToastPanelUI.h"

namespace Zelmo {

using ScriptsCode::PropData;
using ScriptsCode::PropType;
using ScriptsCode::Manager::GameUIHelper;
using ScriptsCode::Manager::UIPopupManager;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using ScriptsCode::UI::ENavigationType;
using ZelmoCoreEx::UI_Manager;

namespace {

// Init and OnDestroy both look the node up by this path, so the listener is removed from the node
// it was added to.
constexpr const char* kChallengeDot = "/challenge";
// Init asks whether this window name is registered and OnClickTest opens the same name, so the
// button shows only for a panel the manager knows.
constexpr const char* kTestPanel = "GameTestUI";

// The result can be null when the bar is not open, so callers test it before use.
CanvasPanel_Navigation* OpenNavigation() {
  return UI_Manager::GetInstance()->GetWindow<CanvasPanel_Navigation>(CanvasPanel_Navigation::NAME);
}

// Adds up the entries of one type, so a list naming a type twice still gives one flight: gold 50
// and gold 30 make 80. A type that is not in the list gives 0, which callers take as nothing to
// fly.
int SumOf(const std::vector<PropData>& list, PropType type) {
  int sum = 0;
  for (const auto& p : list) {
    if (p.Type == type) sum += p.Count;
  }
  return sum;
}

}  // namespace

// Meant to run once for a page: it adds click, message and red-dot listeners without removing
// earlier ones, so a second call would make each tap act twice. The template must have filled the
// references first; buttons it left null are skipped.
void Bg_Home::Init(CanvasPanel_Main* panelMain) {
  mainPanel = panelMain;
  // Clicks, animation ends and closing windows can call back after the page is gone, so the
  // callbacks keep this Ref and test it before touching the page.
  engine::Ref<Bg_Home> self(this);
  PlayThen(AppearPlayables.get(), [self] {
    if (self) self->OnAppearEnd();
  });
  // This helper holds self by reference and is used only inside Init; the click handler it stores
  // copies self, because it lives on after Init returns.
  auto bind = [&self](const engine::Ref<engine::Button>& button, void (Bg_Home::*method)()) {
    if (!button) return;
    button->onClick.Add([self, method] {
      if (self) (self.get()->*method)();
    });
  };
  bind(Levelbutton, &Bg_Home::OnClickStart);
  bind(Levelbutton_Special, &Bg_Home::OnClickStart);
  bind(Btn_Settting, &Bg_Home::OnClickSetting);
  bind(Btn_life, &Bg_Home::OnClickLife);
  bind(Btn_shop, &Bg_Home::OnClickShop);
  bind(Btn_EndlessGift, &Bg_Home::OnClickEndlessGift);
  // Wired by hand because OnClickTask takes a continuation and returns a window, which bind cannot
  // pass. After a tap, the continuation moves the popup queue on.
  if (Btn_Task) Btn_Task->onClick.Add([self] {
    if (self) self->OnClickTask([] { UIPopupManager::Instance()->ShowNext(); });
  });
  bind(Btn_WinStreak, &Bg_Home::OnClickWinStreak);
  bind(Btn_TowerClimb, &Bg_Home::OnClickTowerClimb);
  bind(Btn_DaliyChallenge, &Bg_Home::OnClickDailyChallenge);
  bind(Btn_MagicPotion, &Bg_Home::OnClickMagicPotion);
  // One shared slot, not a list of listeners: assigning it replaces the previous holder, and
  // OnDestroy empties it.
  MagicPotionHomeLink::UpdateMagicPotionBtn = [self] {
    if (self) self->UpdateMagicPotionBtn();
  };
  bind(Btn_TimedChallenge, &Bg_Home::OnClickTimedChallenge);
  bind(Head, &Bg_Home::OnClickHead);
  // These registrations hold the bare page pointer, so each needs its twin in OnDestroy with the
  // same message type and method. A missing one would let a message reach a destroyed page.
  MessageHandler::Add(MessageType::ProfileHeadChange, this, &Bg_Home::RefreshHead);
  MessageHandler::Add(MessageType::PropChange, this, &Bg_Home::OnPropChange);
  MessageHandler::Add(MessageType::OnGetJourneyBgItemReward, this, &Bg_Home::RefreshUI);
  MessageHandler::Add(MessageType::UpdateBgHomeCoinAndUnlimitedInfo, this, &Bg_Home::OnBgHomeInfo);
  MessageHandler::Add(MessageType::PlayGetRewardAnimation, this, &Bg_Home::OnPlayGetRewardAnimation);
  if (auto* node = RedDotManager::Instance()->GetNode(kChallengeDot)) {
    node->AddListener(engine::Delegate<int>(this, &Bg_Home::OnChallengeRedDot));
  }
  // Comes after the listener is added, so that a value published by this update reaches the page's
  // dot.
  if (auto* challenge = Zelmo::DailyChallengeManager::Instance(); challenge->IsInit) challenge->UpdateRedDotState(true);
  Brantle::AdManager::Instance()->HideBanner();
  // The testers' panel: while the debug switch is on, in a build that can make it.
  if (BtnHome_Test) {
    BtnHome_Test->gameObject()->SetActive(DebugManager::I()->IsDebug &&
                                          UI_Manager::GetInstance()->IsWindowRegistered(kTestPanel));
  }
  bind(BtnHome_Test, &Bg_Home::OnClickTest);
  RefreshUI();
  IsInit = true;
}

// Takes back what Init gave to shared objects: the potion hook, five message handlers and the
// red-dot listener. The button clicks are not undone here, since they test their Ref.
void Bg_Home::OnDestroy() {
  MagicPotionHomeLink::UpdateMagicPotionBtn = nullptr;
  MessageHandler::Remove(MessageType::ProfileHeadChange, this, &Bg_Home::RefreshHead);
  MessageHandler::Remove(MessageType::PropChange, this, &Bg_Home::OnPropChange);
  MessageHandler::Remove(MessageType::OnGetJourneyBgItemReward, this, &Bg_Home::RefreshUI);
  MessageHandler::Remove(MessageType::UpdateBgHomeCoinAndUnlimitedInfo, this, &Bg_Home::OnBgHomeInfo);
  MessageHandler::Remove(MessageType::PlayGetRewardAnimation, this, &Bg_Home::OnPlayGetRewardAnimation);
  if (auto* node = RedDotManager::Instance()->GetNode(kChallengeDot)) {
    // The delegate is built anew, so it has to name the same object and method as in Init to match
    // the one added there.
    node->RemoveListener(engine::Delegate<int>(this, &Bg_Home::OnChallengeRedDot));
  }
  engine::Component::OnDestroy();
}

// The dot tells only some from none: 1 and 7 look the same, 0 hides it.
void Bg_Home::OnChallengeRedDot(int value) {
  if (img_redpoint) img_redpoint->SetActive(value > 0);
}

// The coin label changes at once, but only the end time is copied for the lives; their labels
// follow on the next one-second pass through UpdateLifeBtnState.
void Bg_Home::OnBgHomeInfo() {
  RefreshCoinDisplay();
  SetUnlimitedEndTimeAuto();
}

void Bg_Home::RefreshCoinDisplay() {
  if (coinUIManager) coinUIManager->RefreshCoinDisplay();
}

// UpdateLifeBtnState compares the clock with this copy, not with the save, so newly granted
// unlimited time shows only after this has run. Without user data the old value stays.
void Bg_Home::SetUnlimitedEndTimeAuto() {
  if (auto* user = screendata::User()) unlimitEndTime = user->UnlimitPowerEndTime;
}

// Repaints the page from the managers' current state, at Init and again after a journey reward.
// SetUnlimitedEndTimeAuto has to come before UpdateLifeBtnState, which reads the end time it
// copies.
void Bg_Home::RefreshUI() {
  GameManager* game = GameManager::Instance();
  const int level = game->currentLevel;
  const bool special = game->IsUseSpecialLevel_CurLevel(level);
  // The normal and special level buttons stand at the same place, so the two lists always get
  // opposite states; showing both would stack them.
  for (auto& go : normalLevelMode) {
    if (go) go->SetActive(!special);
  }
  for (auto& go : specialLevelMode) {
    if (go) go->SetActive(special);
  }
  if (special && Levelbutton_Special) {
    // Only two badges exist: the gold kind shows the coins, and whatever else the mode turns out
    // to be shows the clock.
    const bool coins = game->GetNormalLevelModeToStart(level) == GameMode::SpecialLevel_Gold;
    if (auto* badge = Levelbutton_Special->gameObject()->Find("CoinBadge")) badge->SetActive(coins);
    if (auto* badge = Levelbutton_Special->gameObject()->Find("ClockBadge")) badge->SetActive(!coins);
  }
  // The last theme passed on the journey replaces the animated default.
  const engine::SpritePtr theme = Zelmo::JourneyManager::Instance()->GetHomeBgSprite();
  if (BgEffectRoot) BgEffectRoot->SetActive(!theme);
  if (theme && img_HomeBg) {
    img_HomeBg->SetSprite(theme);
    img_HomeBg->SetColor({1, 1, 1, 1});  // the default's sky tint would dye the picture
    // Centred at its own size: the themes are painted for the full portrait screen.
    if (auto* rect = img_HomeBg->rectTransform()) {
      // The template stretches this node over its parent. Bringing the anchors to one point first
      // frees its size from the parent, so that SetNativeSize below can decide it.
      rect->SetAnchorMin({0.5f, 0.5f});
      rect->SetAnchorMax({0.5f, 0.5f});
      rect->SetAnchoredPosition({0, 0});
    }
    img_HomeBg->SetNativeSize();
  }
  // Done with or without a theme. Until a theme is set, img_HomeBg keeps the tint the template
  // gave it and the bubbles drift over it.
  if (img_DefaultBg) img_DefaultBg->gameObject()->SetActive(false);
  if (img_HomeBg) img_HomeBg->gameObject()->SetActive(true);
  RefreshHead();
  SetUnlimitedEndTimeAuto();
  for (auto& text : txtLevels) {
    if (text) text->SetText(engine::Format("Level {0}", level));
  }
  RefreshCoinDisplay();
  // The mark stays until the head has been tapped once; OnClickHead sets the flag read here.
  // Without profile data it is hidden.
  if (redTips_Select) {
    const auto* profile = UI::Window::Profile::ProfileManager::Instance()->profileLocalData();
    redTips_Select->SetActive(profile && !profile->isClickedHead);
  }
  RefreshTaskButton();
  if (dailyChallengeButtonControl) dailyChallengeButtonControl->Init();
  // Marks every tenth level: 20 % 10 is 0 and shows it, 25 % 10 is 5 and hides it.
  if (HardRoot) HardRoot->SetActive(level % 10 == 0);
  UpdateLifeBtnState();
  RefreshWinStreakUIImmediate();
  RefreshEndlessGiftBtn();
  RefreshTowerClimbBtn();
  RefreshMagicPotionBtn(true);
  RefreshTimedChallengeBtn();
}

// When no head picture comes back, the current one stays, which at first is the template's head_1.
void Bg_Home::RefreshHead() {
  if (!Img_Head) return;
  if (auto sprite = UI::Window::Profile::ProfileManager::Instance()->GetOwnerHead()) Img_Head->SetSprite(sprite);
}

void Bg_Home::OnClickHead() {
  ScriptsCode::LogServer::TraceButtonClick("mainHead");
  auto* pm = UI::Window::Profile::ProfileManager::Instance();
  // The flag is set on the stored profile data itself, so the next RefreshUI keeps the mark
  // hidden; hiding it here as well saves waiting for that refresh.
  if (auto* profile = pm->profileLocalData(); profile && !profile->isClickedHead) {
    profile->isClickedHead = true;
    if (redTips_Select) redTips_Select->SetActive(false);
  }
  Zelmo::ProfileUIParameter parameter;
  parameter.type = Zelmo::EProfileType::Owner;
  // The window gets its own copy of the profile. With no profile data it opens on the parameter's
  // default values.
  if (auto* own = pm->GetProfileData()) parameter.profileData = *own;
  UI::Window::ProfileUI::ProfileUI::Open(std::move(parameter));
}

// Runs on every one-second pass as well as in RefreshUI, so the countdown moves and the button
// goes away when the season ends while the page is open.
void Bg_Home::RefreshEndlessGiftBtn() {
  Zelmo::EndlessGiftManager* gifts = GameManager::Instance()->EndlessGiftManager.get();
  // An expired season is reset before the open state is asked, so the button, countdown and dot
  // below are all read from the state after the reset.
  if (gifts && gifts->IsActivityOutOfTime()) gifts->ResetGiftLocalData();
  const bool open = gifts && gifts->IsFunctionOpen();
  if (Btn_EndlessGift) Btn_EndlessGift->gameObject()->SetActive(open);
  if (!open) return;
  if (Txt_EndlessGift) {
    Txt_EndlessGift->SetText(ScriptsCode::Extension::DateTimeExtension::GetCountTimeTextStr(
        gifts->GetActiveEndTime(), {}, false, ""));
  }
  if (EndlessGiftRedDot) EndlessGiftRedDot->SetActive(gifts->IsShowRedDot());
}

void Bg_Home::OnClickEndlessGift() {
  ScriptsCode::LogServer::TraceButtonClick("cardGift");
  engine::Ref<Bg_Home> self(this);
  // The callback leads to TryShowCardGuide, which either lights the Card tab or moves the popup
  // queue on.
  EndlessGiftUI::Open([self] {
    if (self) self->TryShowCardGuide();
  });
}

void Bg_Home::RefreshTaskButton() {
  auto* quests = DailyQuestManager::Instance();
  const bool open = quests->IsOpenDailyTask();
  // The button also shows while the quests are ready but not yet open; a tap then gives only the
  // toast naming the level that opens them.
  if (TaskRoot) TaskRoot->SetActive(open || quests->IsReadyOpenDailyTask());
  const auto& root = ScriptsCode::StoreDataControl::Instance;
  // The quests open on this page the first time: they start here.
  if (open && root && root->DailyTask && !root->DailyTask->IsOpened) quests->Init();
  if (taskButtonControl) taskButtonControl->UpdateTaskState();
}

// Has three outcomes: a toast and null while the quests are still locked, the lives window when
// lives must come first, or the quest list. Only the list receives showNext, so a caller that is a
// queue step must move the queue on itself in the other two cases, as FillLoginQueue does.
engine::GameObject* Bg_Home::OnClickTask(std::function<void()> showNext) {
  auto* quests = DailyQuestManager::Instance();
  if (quests->IsReadyOpenDailyTask()) {
    const std::string& term = screendata::Language().readyOpenLevelBtnText;
    ToastPanelUI::Show(engine::Localization::GetFormatted(term, quests->GetOpenLevel()), term);
    if (taskButtonControl) taskButtonControl->PlayLockAnimation();
    return nullptr;
  }
  if (UIPopupManager::Instance()->IsShowMoreLivesPopUI(ScriptsCode::UI::EUIPanelName::None)) {
    MoreLives* lives = MoreLives::Open();
    return lives ? lives->gameObject() : nullptr;
  }
  engine::Ref<Bg_Home> self(this);
  TaskUI* window = TaskUI::Open(
      [self] {
        if (self && self->taskButtonControl) self->taskButtonControl->UpdateTaskState();
      },
      std::move(showNext), false);
  if (!window) return nullptr;
  // Logged only once the list has really opened, so toasts and the lives window do not count as
  // quest taps.
  ScriptsCode::LogServer::TraceButtonClick("task");
  return window->gameObject();
}

void Bg_Home::OnPlayGetRewardAnimation(const RewardAnimationPara& para) { TryShowFlyItemAnimation(para.propDatas); }

// Unlimited time comes before the count: while it runs, the star and its time left replace the
// number and the plus. Otherwise, with a maximum of 5, holding 5 shows "Full" without the plus,
// and holding 3 shows 3, the plus and the wait for the next life.
void Bg_Home::UpdateLifeBtnState() {
  const int64_t now = screendata::NowTicks();
  const int lives = screendata::Props().GetPropCount(PropType::Power);
  const int maxLives = screendata::Consts().powerProp_MaxCount;
  // The comparison is strict, so at the very tick of the end time the normal count is back.
  isUnlimitPowerState = now < unlimitEndTime;
  if (isUnlimitPowerState) {
    if (unlimit_icon) unlimit_icon->SetActive(true);
    if (life_number) life_number->gameObject()->SetActive(false);
    if (add_life) add_life->SetActive(false);
    if (life_full) life_full->SetText(LivesDisplay::UnlimitedLeftText(unlimitEndTime, now));
    return;
  }
  if (unlimit_icon) unlimit_icon->SetActive(false);
  if (life_number) {
    life_number->gameObject()->SetActive(true);
    life_number->SetText(std::to_string(lives));
  }
  if (lives == maxLives) {
    if (add_life) add_life->SetActive(false);
    if (life_full) life_full->SetText("Full");
    return;
  }
  if (add_life) add_life->SetActive(true);
  if (life_full) life_full->SetText(LivesDisplay::NextLifeText(now));
}

// Gathers frame time and does the work once a second has built up. The remainder is dropped, so
// 0.98 plus a 0.03 frame fires at 1.01 and starts again from 0; that small drift does not reach
// the life countdown, which is worked out from the clock and not from the number of passes.
void Bg_Home::Update() {
  timeCounter += engine::Time::deltaTime();
  if (timeCounter < 1) return;
  timeCounter = 0;
  RefreshWinStreakCountdown();
  UpdateLifeBtnState();
  RefreshEndlessGiftBtn();
  RefreshTowerClimbBtn();
  RefreshMagicPotionBtn(false);
  RefreshTimedChallengeBtn();
}

// Ends in OnAppearEnd as the first entrance does, so the greeting queue is filled again on each
// replay. The steps therefore have to check whether they are still due.
void Bg_Home::PLayAppearPlayablesAni() {
  engine::Ref<Bg_Home> self(this);
  PlayThen(AppearPlayables.get(), [self] {
    if (self) self->OnAppearEnd();
  });
}

void Bg_Home::OnAppearEnd() { FillLoginQueue(); }

// Steps are added in the order they should appear, and ShowNext at the end sets them going. Some
// conditions are asked while filling, others only when the step runs, because an earlier step may
// have changed the answer.
void Bg_Home::FillLoginQueue() {
  auto* popups = UIPopupManager::Instance();
  using Step = ScriptsCode::Manager::PopupStepQueue::Step;
  // 1. The returning-player gift, else the one-time gift.
  EnqueueGifts();
  // 2. The win streak's daily showing: the ladder goes on with the queue as it closes.
  if (auto* streak = GameManager::Instance()->WinStreakManager.get(); streak && streak->IsOpenWSUIWhenLogin()) {
    popups->Enqueue(Step([](const std::function<void()>& next) {
      if (auto* user = screendata::User()) {
        // Today's day number is saved before the window is opened, so the daily showing counts as
        // used even if the window cannot be made.
        user->SetWinStreakLastShowDate(
            ScriptsCode::Extension::DateTimeExtension::TotalDaysFromStart(engine::Clock::Now()));
      }
      engine::GameObject* go = ScriptsCode::Manager::OpenStepWindow("WinStreakUI", "PopupUI", next);
      if (auto* ladder = go ? go->GetComponent<WinStreakUI>() : nullptr) ladder->InitWithData(next);
    }));
  }
  // 3. The race's join offer, once a day.
  EnqueueTimedChallenge();
  // 4. The first quest list is always queued and decides when it runs.
  engine::Ref<Bg_Home> self(this);
  popups->Enqueue(Step([self](const std::function<void()>& next) {
    auto* quests = DailyQuestManager::Instance();
    const auto& root = ScriptsCode::StoreDataControl::Instance;
    auto* record = root && root->DailyTask ? &*root->DailyTask : nullptr;
    // Four cases hand control straight on: the page is gone, there is no save record, the list has
    // already greeted the player, or the quests are not open.
    if (!self || !record || record->IsOpened || !quests->IsOpenDailyTask()) return next();
    // Set before anything opens, so this greeting comes once even when the tap below brings up the
    // lives window or nothing at all.
    record->IsOpened = true;
    GameUIHelper::Instance()->PLayOpenUISound();
    // As a tap on the quest button. The queue goes on when the list is closed
    // (or gone without its button: a day change, or the lives window instead).
    engine::GameObject* window = self->OnClickTask(next);
    auto* base = window ? window->GetComponent<ZelmoCoreEx::UI_WindowBase>() : nullptr;
    // With no window there is no closing to wait for, so the step ends at once.
    if (!base) return next();
    ScriptsCode::Manager::RunWhenDestroyed(base, next);
  }));
  EnqueueDailyChallenge();
  EnqueueCardGuide();
  // A theme just reached: its reward window starts the queue when it closes.
  auto* journey = Zelmo::JourneyManager::Instance();
  if (!journey->IsHaveBigRewardProgress) {
    popups->ShowNext();
    return;
  }
  // Touches are let through so the player can act on the reward window. The flag is then cleared,
  // so the next entrance starts the queue by itself.
  UI_Manager::GetInstance()->ShieldToushes(false);
  journey->IsHaveBigRewardProgress = false;
}

// Adds one gift step at most: a returning-player gift ends the function, and the one-time gift
// waits for a later greeting.
void Bg_Home::EnqueueGifts() {
  auto* popups = UIPopupManager::Instance();
  engine::Ref<Bg_Home> self(this);
  // Asked now, as the queue fills: the returning rule grants at once.
  if (popups->ShouldGetReturnReward()) {
    popups->Enqueue(std::function<void()>([self] {
      // This step only shows the rewards, since the grant has already happened. The config is
      // looked up again when the step runs, and if it is missing the queue moves on.
      const auto* config = UIPopupManager::Instance()->playerReturnRewardConfig();
      if (!self || !config) return UIPopupManager::Instance()->ShowNext();
      self->OpenGiftWindow("PlayerReturnUI", config->rewardList);
    }));
    return;
  }
  if (!popups->IsShowGiveGiftUI()) return;
  popups->Enqueue(std::function<void()>([self] {
    GameResourceManager* hub = GameResourceManager::I();
    if (!self || !hub || !hub->GameCommonConfigs) return UIPopupManager::Instance()->ShowNext();
    const std::vector<PropData> gift = hub->GameCommonConfigs->giveGiftDatas;
    // Unlike the returning gift, this one is granted when its step runs. Props and flag are
    // written before the window opens, so a window that fails to open costs the player nothing and
    // the gift is not given twice.
    screendata::Props().AddProps(gift, ScriptsCode::GameEnum::EFromPlace::GiveGift);
    if (auto* user = screendata::User()) user->hasGainGiveGiftReward = true;
    self->OpenGiftWindow("GiveGiftUI", gift);
  }));
}

namespace {

// The home page's gift windows: no box, no advertisement double; collect
// flies the rewards home when the page container is open. Without it there is
// nothing to fly to and the queue stops there.
template <class P>
P GiftParameter(const std::vector<PropData>& rewards) {
  P parameter;
  parameter.rewards = rewards;
  parameter.boxType = ScriptsCode::UI::EBoxType::None;
  parameter.isShowDoubleAD = false;
  // The action runs when the window closes, long after this function has returned, so it carries
  // its own copy of the rewards.
  parameter.closeAction = engine::Action<bool>([rewards](bool) {
    if (UI_Manager::GetInstance()->GetWindow<CanvasPanel_Main>(CanvasPanel_Main::NAME)) {
      GameUIHelper::Instance()->TryShowFlyItemAnimationToHome(rewards);
    }
  });
  return parameter;
}

}  // namespace

void Bg_Home::OpenGiftWindow(const char* windowName, const std::vector<PropData>& rewards) {
  auto* popups = UIPopupManager::Instance();
  using ScriptsCode::UI::EUILayer;
  // Any name other than GiveGiftUI leads to the returning-player window. The two windows take
  // different parameter types, which is why GiftParameter is a template.
  engine::GameObject* window =
      std::string(windowName) == "GiveGiftUI"
          ? popups->OpenGiveGiftUI(GiftParameter<Zelmo::GiveGiftUIParameter>(rewards), EUILayer::TopUI)
          : popups->OpenPlayerReturnUI(GiftParameter<Zelmo::PlayerReturnUIParameter>(rewards), EUILayer::TopUI);
  // A window that cannot be made must not stall the greeting.
  if (!window) popups->ShowNext();
}

// The condition is asked here to keep a needless step out of the queue, and again in
// TryShowCardGuide, because closing the endless gift window may have shown the guide in the
// meantime.
void Bg_Home::EnqueueCardGuide() {
  Card::Logic::CardManager* cards = GameManager::Instance()->CardManager.get();
  if (!cards || !cards->IsShowCardGuide()) return;
  engine::Ref<Bg_Home> self(this);
  UIPopupManager::Instance()->Enqueue(std::function<void()>([self] {
    if (self) self->TryShowCardGuide();
  }));
}

void Bg_Home::TryShowCardGuide() {
  CanvasPanel_Navigation* nav = OpenNavigation();
  // Without the bar there is no tab to light: the queue stops here.
  if (!nav) return;
  Card::Logic::CardManager* cards = GameManager::Instance()->CardManager.get();
  if (!cards || !cards->IsShowCardGuide()) {
    UIPopupManager::Instance()->ShowNext();
    return;
  }
  // The queue is not moved on here: the guide now has the player's attention. It is recorded as
  // shown as soon as it is up, not when the player has followed it.
  nav->ShowGuide(ENavigationType::Card);
  if (auto* user = screendata::User()) user->isShowedCardGuide = true;
}

// The lives check comes before starting_ is set, so leaving the lives window finds the button
// still working. Once set, the flag is cleared in this code only when StartLevel is refused.
void Bg_Home::OnClickStart() {
  if (starting_) return;
  if (UIPopupManager::Instance()->IsShowMoreLivesPopUI(ScriptsCode::UI::EUIPanelName::None)) {
    MoreLives::Open();
    return;
  }
  // A second tap while the page leaves would start the level twice.
  starting_ = true;
  engine::Ref<Bg_Home> self(this);
  // The level starts from the end of the leave animation; the result of the ad request below is
  // not looked at.
  PlayThen(DisappearPlayables.get(), [self] {
    if (self) self->StartLevel();
  });
  Brantle::AdManager::Instance()->TryShowInterstitialAd(Brantle::EInterstitialAdPlace::LevelStart,
                                                        "LevelStart_HomeUI_InterstitialAd");
}

// The start calls' outcome is read from GameState afterwards: any state other than Start counts as
// a refusal.
void Bg_Home::StartLevel() {
  GameManager* game = GameManager::Instance();
  if (game->IsLevel1_UseBigPipe(game->currentLevel)) {
    game->StartLevel1_UseBigPipe(false);
  } else {
    game->StartNormalLevel();
  }
  if (game->GameState != GameStatus::Start) {
    // The start was refused (logged and toasted): stay home.
    starting_ = false;
    // The leave animation has faded the page to alpha 0, so without this replay the player would
    // stay on an invisible page.
    PLayAppearPlayablesAni();
    return;
  }
  // The page container goes with the bar, so a return home never stacks containers.
  GameUIHelper::Instance()->CloseMainUI();
}

void Bg_Home::OnClickSetting() {
  if (auto* setting = UI_Manager::GetInstance()->CreateAndAddWindowByName<SettingUI>(
          SettingUI::NAME, "PopupUI", UI_Manager::UIAddType::eSuperposition)) {
    setting->InitPanelData(ScriptsCode::UI::EUIPanelName::MainUI, {});
  }
}

void Bg_Home::OnClickTest() {
  // Asked again because Init sets the button's visibility just once, and the switch may have been
  // turned off since.
  if (!DebugManager::I()->IsDebug) return;
  UI_Manager::GetInstance()->CreateAndAddWindowObject(kTestPanel, "PopupUI", UI_Manager::UIAddType::eSuperposition, "");
}

// With lives at the maximum or unlimited time running there is nothing to gain, so the tap does
// nothing.
void Bg_Home::OnClickLife() {
  const int lives = screendata::Props().GetPropCount(PropType::Power);
  if (lives >= screendata::Consts().powerProp_MaxCount || LivesDisplay::IsUnlimited(screendata::NowTicks())) return;
  MoreLives::Open();
}

void Bg_Home::OnClickShop() {
  if (auto* nav = OpenNavigation()) nav->GotoItem(ENavigationType::Shop, false);
}

void Bg_Home::TryShowFlyItemAnimation(const std::vector<PropData>& propDatas) {
  StartCoroutine(PlayRewardAnimation(propDatas));
}

// Sends one prop's icons from a chosen start point to the level button. All props share one
// animator, so the start is set before each flight; an index out of range or an empty slot leaves
// the previous start in place.
void Bg_Home::FlyProp(PropType type, std::size_t spawnIndex, bool releaseShield) {
  FlyAnimator* fly = FlyAnimation_Prop_Home.get();
  if (!fly) {
    // The release is normally tied to the last icon. Without an animator no icon will ever land,
    // so it has to happen here.
    if (releaseShield) GameUIHelper::Instance()->ShieldToushes(false);
    return;
  }
  if (spawnIndex < propSpawnPositions.size() && propSpawnPositions[spawnIndex]) {
    fly->SetSpawnPosition(propSpawnPositions[spawnIndex]->position());
  }
  engine::Ref<Bg_Home> self(this);
  engine::Action<> onFirst([self] {
    if (self) GameUIHelper::PlayParticleSystem(self->Particle_Prop.get(), true);
  });
  engine::Action<> onLast([releaseShield] {
    if (releaseShield) GameUIHelper::Instance()->ShieldToushes(false);
  });
  engine::Action<> onEach([] { screendata::PlaySound(screendata::Sounds().Sound_PropGet); });
  // The animator's own icon count, whatever the amount.
  fly->PlayAnimation_Curve(FlyItemData(type, -1), 0, onFirst, onLast, onEach);
}

// Plays the rewards kind by kind, with a pause before each kind after the coins, and skips kinds
// that are not in the list. The list is taken by value because the routine goes on after its
// caller has returned and adds entries of its own.
engine::Routine Bg_Home::PlayRewardAnimation(std::vector<PropData> propDatas) {
  if (mainPanel) mainPanel->RefreshCoinCounters();
  // Blocks taps during the flights, so that the player cannot leave the page or start a level
  // halfway through.
  GameUIHelper::Instance()->ShieldToushes(true);
  if (auto* nav = OpenNavigation()) nav->GotoItem(ENavigationType::Home, false);
  if (SumOf(propDatas, PropType::CardPackage) > 0) {
    // Queued now so that the ShowNext at the end of this routine can reach it.
    EnqueueCardGuide();
    // What completing themes paid arrives with the packs.
    if (auto& cards = GameManager::Instance()->CardManager) {
      const std::vector<PropData> paid = cards->GetCardRewardList();
      // Added before any sum is taken, so theme payouts join the same flights: 100 gold in the
      // list and 50 from a theme show as +150.
      propDatas.insert(propDatas.end(), paid.begin(), paid.end());
    }
  }
  // Waits until the slide to the home tab is over, so the icons start from a page already in
  // place; 0.7 seconds stands in when there is no main panel.
  const float pageMove = mainPanel ? mainPanel->GetMoveTime() : 0.7f;
  co_await engine::WaitSeconds(pageMove);

  const int coins = SumOf(propDatas, PropType::Gold);
  if (coins > 0) {
    screendata::PlaySound(screendata::Sounds().Sound_CoinDisplay);
    if (FlyAnimation_Icon_Home) {
      engine::Ref<Bg_Home> self(this);
      engine::Action<> onFirst([self, coins] {
        if (self && self->coinUIManager) self->coinUIManager->PlayCountAnimation(coins, {});
      });
      engine::Action<> onLast([self] {
        if (!self || !self->Particle_Coin) return;
        // Moves the burst 0.3 seconds ahead so that it is already in full view when Play begins.
        self->Particle_Coin->Simulate(0.3f);
        self->Particle_Coin->Play();
        // The delayed stop holds the particle itself, not the page, and tests it, since either may
        // be gone 0.2 seconds later.
        engine::Ref<engine::ParticleSystem> particle = self->Particle_Coin;
        engine::TweenManager::DelayedCall(0.2f, [particle] {
          if (particle) particle->Stop();
        });
      });
      FlyAnimation_Icon_Home->PlayAnimation_Curve(FlyItemData(PropType::Gold, -1), 0, onFirst, onLast, {});
      // The text carries the true total, while the number of flying coins is the animator's own
      // choice.
      GameUIHelper::Instance()->PlayFlyText(engine::Format("+{0}", coins),
                                            FlyAnimation_Icon_Home->transform()->position(), transform());
    }
  }
  const int unlimited = SumOf(propDatas, PropType::UnlimitPower);
  if (unlimited > 0) {
    co_await engine::WaitSeconds(timeAwait_ToFlyUnlimite);
    if (FlyAnimation_Unlimite_Home) {
      engine::Ref<Bg_Home> self(this);
      engine::Action<> onFirst([self] {
        if (!self) return;
        GameUIHelper::PlayParticleSystem(self->Particle_Unlimite.get(), false);
        // Copied only now, so the life counter turns to unlimited together with the flight, when
        // onEach repaints it.
        self->SetUnlimitedEndTimeAuto();
      });
      engine::Action<> onEach([self] {
        if (self) self->UpdateLifeBtnState();
        screendata::PlaySound(screendata::Sounds().Sound_PropGet);
      });
      // Passes the real amount, where the coin and prop flights pass -1.
      FlyAnimation_Unlimite_Home->PlayAnimation_Curve(FlyItemData(PropType::UnlimitPower, unlimited), 0, onFirst, {},
                                                      onEach);
    }
  }
  const int rollBack = SumOf(propDatas, PropType::RollBack);
  if (rollBack > 0) {
    co_await engine::WaitSeconds(timeAwait_ToFlyProp);
    // The second argument picks the start point: roll-back uses 0 on the left, tap 1 in the
    // middle, add-pipe 2 on the right, and no-ad shares the middle one.
    FlyProp(PropType::RollBack, 0, false);
  }
  const int tap = SumOf(propDatas, PropType::Tap);
  if (tap > 0) {
    co_await engine::WaitSeconds(timeInterval_Props);
    FlyProp(PropType::Tap, 1, false);
  }
  const int addPipe = SumOf(propDatas, PropType::AddPipe);
  if (addPipe > 0) {
    co_await engine::WaitSeconds(timeInterval_Props);
    FlyProp(PropType::AddPipe, 2, true);
  }
  const int noAd = SumOf(propDatas, PropType::NoAd);
  if (noAd > 0) {
    co_await engine::WaitSeconds(timeInterval_Props);
    FlyProp(PropType::NoAd, 1, false);
  }
  // This tail runs whatever the list held, even nothing: the last flight gets time to play,
  // touches return and the popup queue goes on. Without ShowNext, the greeting steps still waiting
  // would not appear.
  co_await engine::WaitSeconds(1.2);
  GameUIHelper::Instance()->ShieldToushes(false);
  UIPopupManager::Instance()->ShowNext();
}

// Registers the builder that makes the page's nodes and stores the references the other methods
// use. Node names matter: RefreshUI finds the two badges by name and the animation curves address
// their nodes by name or path, so a rename has to be made in both places.
void Bg_Home::RegisterTemplate() {
  engine::Templates::Register(
      kTemplate,
      [](engine::GameObject& root) {
        using namespace art;
        root.rectTransform()->SetSizeDelta({1080, 1920});
        auto* home = root.AddComponent<Bg_Home>();
        home->img_DefaultBg = Paint(Stretch(&root, "img_DefaultBg"), "", kSky);
        home->img_HomeBg = Paint(Stretch(&root, "img_HomeBg"), "", {0.43f, 0.71f, 0.97f, 1});
        auto* effects = Stretch(&root, "BgEffectRoot");
        home->BgEffectRoot = effects;
        // The idle clip below reads the y values again as rest heights, so a bubble moved here
        // keeps drifting around its new place.
        const engine::Vector2 bubbles[] = {{-380, 420}, {360, 260}, {-300, -120}, {400, -640}, {-420, -760}, {220, 620}};
        const float sizes[] = {180, 120, 90, 160, 110, 70};
        for (int i = 0; i < 6; ++i) {
          Icon(effects, engine::Format("Bubble{0}", i), "circle", bubbles[i], {sizes[i], sizes[i]}, {1, 1, 1, 0.16f});
        }
        // The logo gives its place to the win-streak panel while the streak can show.
        auto* logo = Node(&root, "Logo", {0, 0}, {1080, 1920});
        home->Logo = logo;
        Label(logo, "Title", "Pourwell", 120, kWhite, {0, 540}, {900, 170});
        Label(logo, "Subtitle", screendata::Text("home_subtitle"), 44, {1, 1, 1, 0.85f}, {0, 440}, {900, 70});
        BuildWinStreakPanel(home, &root);
        // Four tubes of the game's first waters (red, yellow, green, purple), clear glass over them.
        const engine::Color bottles[] = {{0.88f, 0.33f, 0.25f, 1}, {1, 0.82f, 0.1f, 1}, {0.1f, 0.78f, 0.47f, 1},
                                         {0.75f, 0.27f, 0.98f, 1}};
        for (int i = 0; i < 4; ++i) {
          // Puts the four bottles evenly around the centre, at x -270, -90, 90 and 270.
          const engine::Vector2 at{-270.f + 180.f * static_cast<float>(i), 60};
          Icon(&root, engine::Format("BottleWater{0}", i), "bottle_water", at, {150, 380}, bottles[i]);
          Icon(&root, engine::Format("Bottle{0}", i), "bottle", at, {150, 380}, kWhite);
        }

        // The counters and the corner buttons keep to the screen's top edge, however tall the screen.
        auto* topBar = Node(&root, "TopBar", {0, 0}, {1080, 330});
        Brantle::GameUI::Notch::SafeAreaDock::Attach(*topBar, Brantle::GameUI::Notch::SafeAreaDock::Edge::Top, 330);
        auto* coin = EconomyTemplates::CoinCounter(topBar, "coinUIManager", {-310, 25});
        home->coinUIManager = coin;

        auto* lives = Node(topBar, "Btn_life", {250, 25}, {400, 110});
        Paint(lives, "panel_dark", {1, 1, 1, 0.9f}, true);
        home->Btn_life = lives->AddComponent<engine::Button>();
        Icon(lives, "Heart", "icon_heart", {-150, 0}, {120, 120}, kRed);
        // The number and "Full" are only first values; the RefreshUI call in Init writes the real
        // ones, or hides the number during unlimited time.
        home->life_number = Label(lives, "life_number", "5", 52, kWhite, {-150, 4}, {100, 80});
        auto* unlimited = Icon(lives, "unlimit_icon", "icon_star", {-150, 0}, {96, 96}, kGold);
        home->unlimit_icon = unlimited->gameObject();
        home->life_full = Label(lives, "life_full", "Full", 46, kWhite, {30, 2}, {220, 80});
        auto* add = Node(lives, "add_life", {165, 0}, {76, 76});
        Paint(add, "btn_green", kWhite);
        Label(add, "Plus", "+", 54, kWhite, {0, 4}, {76, 76});
        home->add_life = add;

        home->Btn_Settting = IconButton(topBar, "Btn_Settting", "btn_blue", "icon_settings", {430, -125}, 130);
        home->Btn_shop = IconButton(topBar, "Btn_shop", "btn_orange", "icon_shop", {-430, -125}, 130);
        // The player's head beside the shop button, red until first tapped.
        auto* head = Node(topBar, "Head", {-270, -125}, {140, 140});
        Paint(head, "circle", kWhite, true);
        home->Head = head->AddComponent<engine::Button>();
        home->Img_Head = Picture(head, "Img_Head", AtlasSprite(UI::Window::Profile::ProfileManager::kHeadAtlas, "head_1"),
                                 {0, 0}, {124, 124});
        auto* headDot = Icon(head, "redTips_Select", "dot", {50, 50}, {40, 40}, kRed);
        home->redTips_Select = headDot->gameObject();
        // In the row of the corner buttons, clear of the win-streak panel below them.
        home->BtnHome_Test = PillButton(topBar, "BtnHome_Test", "btn_gray", "Test", {200, -125}, {180, 90}, nullptr, 42);
        home->BtnHome_Test->gameObject()->SetActive(false);

        engine::Text* levelText = nullptr;
        home->Levelbutton = PillButton(&root, "Levelbutton", "btn_green", "Level 1", {0, -430}, {640, 210},
                                       &levelText, 80);
        // Both buttons' labels go into txtLevels, so RefreshUI writes the level number to each,
        // whichever button is showing.
        home->txtLevels.emplace_back(levelText);
        home->normalLevelMode.emplace_back(home->Levelbutton->gameObject());
        // A special level due before the level: the same place, with its kind's badge.
        engine::Text* specialText = nullptr;
        home->Levelbutton_Special = PillButton(&root, "Levelbutton_Special", "btn_purple", "Level 1", {0, -430},
                                               {640, 210}, &specialText, 80);
        home->txtLevels.emplace_back(specialText);
        // Moves the text 40 to the right to make room for the badge at -220.
        if (specialText) specialText->transform()->SetLocalPosition({40, 0, 0});
        Picture(home->Levelbutton_Special->gameObject(), "CoinBadge",
                AtlasSprite(specialhud::kAtlas, "icon_coin_heap"), {-220, 6}, {130, 130});
        Picture(home->Levelbutton_Special->gameObject(), "ClockBadge", AtlasSprite(specialhud::kAtlas, "icon_clock"),
                {-220, 6}, {120, 120});
        // Starts hidden, as do the hard mark, the quest button and the gift button below, so that
        // nothing depending on the player's state shows before RefreshUI has judged it.
        home->Levelbutton_Special->gameObject()->SetActive(false);
        home->specialLevelMode.emplace_back(home->Levelbutton_Special->gameObject());
        auto* hard = Node(&root, "HardRoot", {0, -300}, {260, 90});
        Paint(hard, "btn_red", kWhite);
        Label(hard, "Text", screendata::Text("level_hard"), 44, kWhite, {0, 4}, {240, 80});
        hard->SetActive(false);
        home->HardRoot = hard;

        engine::Button* taskButton = nullptr;
        home->taskButtonControl = TaskButtonControl::Build(&root, {420, 290}, &taskButton);
        home->TaskRoot = home->taskButtonControl->gameObject();
        home->Btn_Task = taskButton;
        home->TaskRoot->SetActive(false);

        // The endless gift: a gift box under the quests, its season's time left below it.
        auto* gift = Node(&root, "EndlessGift", {420, 30}, {190, 240});
        home->EndlessGift = gift;
        auto* giftButton = Node(gift, "Btn_EndlessGift", {0, 0}, {190, 240});
        home->Btn_EndlessGift = giftButton->AddComponent<engine::Button>();
        auto* giftBody = Node(giftButton, "Body", {0, 30}, {170, 170});
        Paint(giftBody, "btn_purple", kWhite, true);
        Picture(giftBody, "Icon", TeachSprite("gift_box_3"), {0, 6}, {124, 124});
        Label(giftButton, "Name", screendata::Text("endless_gift_button"), 34, kWhite, {0, -72}, {190, 44});
        auto* giftTime = Node(giftButton, "Time", {0, -112}, {206, 44});
        Paint(giftTime, "panel_dark", {1, 1, 1, 0.9f});
        home->Txt_EndlessGift = Label(giftTime, "Txt_EndlessGift", "", 30, kWhite, {0, 2}, {198, 40});
        auto* giftDot = Icon(giftButton, "EndlessGiftRedDot", "dot", {62, 92}, {50, 50}, kRed);
        home->EndlessGiftRedDot = giftDot->gameObject();
        // Only this inner button is switched on and off; its holder EndlessGift stays active.
        giftButton->SetActive(false);
        BuildTowerClimbButton(home, &root);
        BuildDailyChallengeButton(home, &root);
        BuildMagicPotionButton(home, &root);
        BuildTimedChallengeButton(home, &root);

        auto* from = Node(&root, "FlyStart", {0, 0}, {10, 10});
        // The three flyers share one start in the centre and differ in their target: coin counter,
        // life button and level button. Only the prop flyer has its start moved, by FlyProp.
        home->FlyAnimation_Icon_Home = EconomyTemplates::Flyer(&root, "FlyAnimation_Icon_Home", from, coin->gameObject());
        home->FlyAnimation_Unlimite_Home = EconomyTemplates::Flyer(&root, "FlyAnimation_Unlimite_Home", from, lives);
        home->FlyAnimation_Prop_Home = EconomyTemplates::Flyer(&root, "FlyAnimation_Prop_Home", from, home->Levelbutton->gameObject());
        for (int i = 0; i < 3; ++i) {
          // Makes the start points at x -200, 0 and 200. Their order is the index
          // PlayRewardAnimation passes to FlyProp, so it must not change on its own.
          auto* spawn = Node(&root, engine::Format("PropSpawn{0}", i), {-200.f + 200.f * static_cast<float>(i), -100},
                             {10, 10});
          home->propSpawnPositions.emplace_back(spawn->rectTransform());
        }
        // The page fades in as its title and bottles pop up one after
        // another; leaving for a level, it shrinks a little and fades out.
        root.AddComponent<engine::CanvasGroup>();
        std::vector<Curve> appear;
        appear.push_back({"", "CanvasGroup.m_Alpha", {{0, 0}, {0.2f, 1}}});
        AddScale(appear, "Title", {{0, 0.6f}, {0.25f, 1.08f}, {0.4f, 1}});
        for (int i = 0; i < 4; ++i) {
          // Each bottle starts 0.06 seconds after the one before, at 0.05, 0.11, 0.17 and 0.23.
          // The last one peaks at 0.39 and settles at 0.49, just inside the 0.5 seconds of the
          // director; a longer stagger needs a longer director.
          const float at = 0.05f + 0.06f * static_cast<float>(i);
          AddScale(appear, engine::Format("Bottle{0}", i), {{0, 0}, {at, 0}, {at + 0.16f, 1.12f}, {at + 0.26f, 1}});
        }
        for (const char* side : {"Btn_Settting", "Btn_shop"}) AddScale(appear, side, {{0, 0.5f}, {0.3f, 1.1f}, {0.45f, 1}});
        home->AppearPlayables = Director(&root, "AppearPlayables", 0.5, {}, nullptr, appear);
        std::vector<Curve> leave;
        leave.push_back({"", "CanvasGroup.m_Alpha", {{0, 1}, {0.3f, 0}}});
        AddScale(leave, "Title", {{0, 1}, {0.3f, 0.85f}});
        for (int i = 0; i < 4; ++i) AddScale(leave, engine::Format("Bottle{0}", i), {{0, 1}, {0.3f, 0.8f}});
        // Its 0.3 seconds match the last keys of the curves above, and the level starts when it
        // ends.
        home->DisappearPlayables = Director(&root, "DisappearPlayables", 0.3, {}, nullptr, leave);

        // While the page waits: the bubbles drift, the bottles sway and the
        // level button breathes, inviting the tap.
        constexpr float kIdle = 4;
        std::vector<Curve> idle;
        for (int i = 0; i < 6; ++i) {
          // Even bubbles rise first and odd ones sink, by 24, 32 or 40 depending on i % 3. The six
          // lifts are +24, -32, +40, -24, +32 and -40, so neighbours do not move in step.
          const float y = bubbles[i].y, lift = (i % 2 == 0 ? 1.f : -1.f) * (24 + 8 * static_cast<float>(i % 3));
          idle.push_back({engine::Format("BgEffectRoot/Bubble{0}", i), "m_LocalPosition.y",
                          {{0, y}, {kIdle / 2, y + lift}, {kIdle, y}}});
        }
        for (int i = 0; i < 4; ++i) {
          // Neighbouring bottles lean opposite ways: 3 degrees to one side at second 1, 3 to the
          // other at second 3, and upright again at 4.
          const float turn = i % 2 == 0 ? 3.f : -3.f;
          idle.push_back({engine::Format("Bottle{0}", i), "localEulerAngles.z", {{0, 0}, {kIdle / 4, turn}, {kIdle * 3 / 4, -turn}, {kIdle, 0}}});
        }
        // Two breaths in the first two seconds, then rest until the fourth. The special button
        // gets the same curve, since either of the two may be the one showing.
        AddScale(idle, "Levelbutton", {{0, 1}, {0.5f, 1.05f}, {1, 1}, {1.5f, 1.05f}, {2, 1}, {kIdle, 1}});
        AddScale(idle, "Levelbutton_Special", {{0, 1}, {0.5f, 1.05f}, {1, 1}, {1.5f, 1.05f}, {2, 1}, {kIdle, 1}});
        // Every curve in the clip ends on the value it began with, so it can start over without a
        // visible jump.
        Clip(&root, "HomeIdle", kIdle, idle, true);
      },
      true);
}

}  // namespace Zelmo
