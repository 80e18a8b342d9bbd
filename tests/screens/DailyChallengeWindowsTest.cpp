// The challenge calendar in the window manager: the chosen day's button by
// date and allowance, taps on days, the completion after a won day (slider,
// the step claimed by itself, the shield released) and a close mid-way; the
// result window of a won day; the home page's button and daily opening.
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "core/message/MessageHandler.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/save/DailyChallengeLocalData.h"
#include "modes/dailychallenge/DailyChallengeManager.h"
#include "runtime/config/GameCommonConfigs.h"
#include "engine/text/Localization.h"
#include "screens/GameUIHelper.h"
#include "screens/ScreenTemplates.h"
#include "collections/dailyquest/DailyQuestManager.h"
#include "collections/dailyquest/TaskUI.h"
#include "engine/object/Templates.h"
#include "screens/dailychallenge/DailyChallengeButtonControl.h"
#include "screens/dailychallenge/DaliyChallengeResultUI.h"
#include "screens/dailychallenge/DaliyChallengeUI.h"
#include "screens/main/Bg_Home.h"
#include "economy/CoinUIComponent.h"

namespace {

using namespace screenstest;
using ScriptsCode::UI::EUIPanelName;
using Zelmo::DaliyChallengeUI;
using Zelmo::DailyChallengeManager;
using ScriptsCode::PropData;
using ScriptsCode::Manager::GameUIHelper;

// Sets up the challenge manager on a fresh save at level 30 with known reward steps, opens the
// calendar as the game would and reads its state back. The manager and the common configs are
// shared objects that outlive a test, so the constructor resets them and the destructor puts them
// back.
class CalendarTest : public ScreenFixture {
protected:
  CalendarTest() {
    Zelmo::ScreenTemplates::LoadLocalization();
    engine::Localization::SetLanguage("English", "en-US");
    game()->currentLevel = 30;
    // The manager is disposed before it is initialised, so days completed by an earlier test do
    // not carry over into this save.
    DailyChallengeManager::Instance()->Dispose();
    // Replaces the upload with one that does nothing, so completing a day in a test sends nothing
    // out.
    DailyChallengeManager::UploadForTests = [](const std::string&) {};
    Challenge().Initialize(root);
    // The copy must be taken before the rewards are replaced, since the destructor writes it back
    // over the shared configs.
    saved = *screendataHub().DailyChallengeConfigs;
    // Each step holds the number of days, its place on the slider and its rewards. With these
    // values, three days fill the slider to 0.2 and pay 50 coins, and fifteen days fill it
    // completely.
    screendataHub().DailyChallengeConfigs->Rewards = {{3, 0.2f, {PropData(PropType::Gold, 50)}},
                                                      {7, 0.5f, {PropData(PropType::Tap, 1)}},
                                                      {15, 1.0f, {PropData(PropType::Gold, 200)}}};
  }
  ~CalendarTest() override {
    *screendataHub().DailyChallengeConfigs = saved;
    DailyChallengeManager::UploadForTests = {};
    DailyChallengeManager::Instance()->Dispose();
  }
  static ::GameCommonConfigs& screendataHub() { return *GameResourceManager::I()->GameCommonConfigs; }
  static DailyChallengeManager& Challenge() { return *DailyChallengeManager::Instance(); }
  // The origin decides what the calendar does: from the main page it just shows the month, from
  // the result window it plays the completion of the won day. Returns null if the window cannot be
  // made. The close callback holds the fixture, so the calendar must not close after the fixture
  // is gone.
  DaliyChallengeUI* Open(EUIPanelName from) {
    auto* calendar = ui()->CreateAndAddWindowByName<DaliyChallengeUI>(DaliyChallengeUI::NAME, "PopupUI",
                                                                      UI_Manager::UIAddType::eSuperposition);
    if (!calendar) return nullptr;
    Zelmo::DaliyChallengeUIParameter param;
    param.fromeUI = from;
    param.closeAction = [this] { ++closes; };
    calendar->InitUI(std::move(param));
    // Two frames let the window finish opening before a test reads it.
    app.Step(2);
    return calendar;
  }
  // March 2026 is the month the fixture's clock stands in, and the second is its today, so Day(1)
  // is past and Day(3) is still to come.
  static engine::DateTime Day(int d) { return engine::DateTime::FromParts(2026, 3, d); }
  // Lists whichever of the four button states are visible, in a fixed order. Comparing with a
  // single word therefore also proves that the other three are hidden.
  static std::string Shown(DaliyChallengeUI* c) {
    std::string out;
    if (c->Btn_DCDay->gameObject()->activeSelf()) out += "play ";
    if (c->Btn_Undo_Unlock->activeSelf()) out += "locked ";
    if (c->Btn_ADDay->gameObject()->activeSelf()) out += "ad ";
    if (c->Btn_Undo_Pass->activeSelf()) out += "spent ";
    return out;
  }
  // Days count from 1 and the cells from 0. A day outside the month makes at() throw rather than
  // read a wrong cell.
  Zelmo::CalendarDayItem* Cell(DaliyChallengeUI* c, int day) { return c->dayItems.at(static_cast<size_t>(day - 1)).get(); }

  Zelmo::DailyChallengeConfigs saved;
  int closes = 0;
};

TEST_F(CalendarTest, TheChosenDayDecidesTheButtonAndTheCountdown) {
  // One advertised play for past days, so that a single use below takes the state from "ad" to
  // "spent".
  ab().ui_PlayDailyChallengeTimes_PassDay = 1;
  auto* calendar = Open(EUIPanelName::MainUI);
  ASSERT_TRUE(calendar);
  EXPECT_TRUE(Challenge().IsShowed);
  ASSERT_EQ(calendar->dayItems.size(), 31u);  // March
  // Today (2 March) is chosen and played at once.
  EXPECT_EQ(calendar->curSelectedDay.get(), Cell(calendar, 2));
  EXPECT_EQ(Shown(calendar), "play ");
  EXPECT_EQ(calendar->txt_SelectDay[0]->text(), "March 2");
  EXPECT_EQ(calendar->txt_MonthAndYear->text(), "March 2026");
  EXPECT_FALSE(calendar->timeRoot->activeSelf());
  Shot("daily_calendar");

  // A later day is locked, with the time until it begins.
  calendar->OnClickItem(Cell(calendar, 3));
  EXPECT_EQ(Shown(calendar), "locked ");
  // Choosing another day has to release the previous one, or two cells would look chosen.
  EXPECT_EQ(Cell(calendar, 2)->data.State, Zelmo::ECalendarDayState::unSelect);
  // The countdown runs to the start of 3 March. It begins at about 14 hours, so after the opening
  // frames it reads 13h 59m; the check below compares just that beginning and leaves out the
  // seconds, which depend on the frames run.
  EXPECT_TRUE(calendar->timeRoot->activeSelf());
  // The frames since opening have run off the first second.
  EXPECT_EQ(calendar->txt_LeftTime->text().rfind("13h 59m ", 0), 0u) << calendar->txt_LeftTime->text();
  // Yesterday: by advertisement while the allowance lasts, then spent.
  calendar->OnClickItem(Cell(calendar, 1));
  EXPECT_EQ(Shown(calendar), "ad ");
  // Uses up the allowance directly in the manager. The open calendar is then refreshed by hand to
  // show it.
  Challenge().UpdateLeftTimes_ChallengePassDay();
  calendar->UpdateBtnState();
  EXPECT_EQ(Shown(calendar), "spent ");

  // A completed day takes no taps.
  Challenge().AddCompleteDate(Day(1));
  // The calendar is closed and opened again so that its cells are made from the changed record.
  calendar->Close(true);
  app.Step(2);
  calendar = Open(EUIPanelName::MainUI);
  ASSERT_TRUE(calendar);
  auto* done = Cell(calendar, 1);
  EXPECT_EQ(done->data.State, Zelmo::ECalendarDayState::Completed);
  // The tap goes through the cell's own OnClick, unlike the direct OnClickItem calls above, so a
  // completed cell gets the chance to refuse it. The choice must stay on today.
  done->OnClick();
  EXPECT_EQ(calendar->curSelectedDay.get(), Cell(calendar, 2));
}

TEST_F(CalendarTest, PlayStartsTheChosenDayAndCloses) {
  auto* calendar = Open(EUIPanelName::MainUI);
  ASSERT_TRUE(calendar);
  // Nothing was tapped, so the day that starts is the one chosen on opening, today.
  calendar->OnClickPlay();
  app.Step(2);
  EXPECT_EQ(Challenge().curSelectDay, Day(2));
  EXPECT_FALSE(IsOpen(DaliyChallengeUI::NAME));
}

TEST_F(CalendarTest, AWonDayMovesTheSliderClaimsTheReachedStepAndReleasesTheShield) {
  // Two days on record beforehand make the won day the third, which is exactly the first reward
  // step.
  Challenge().AddCompleteDate(Day(1));
  Challenge().AddCompleteDate(Day(2));
  // The won day: the third of the month reaches the first step.
  Challenge().curSelectDay = Day(3);
  // Without an argument, the manager completes curSelectDay, so that has to be set first. It also
  // raises isFinish, the sign of a fresh completion that the calendar picks up and clears when it
  // opens.
  ASSERT_TRUE(Challenge().AddCompleteDate());
  ASSERT_TRUE(Challenge().isFinish);
  std::vector<int> posted;
  // The key's address identifies the listener. It must stay alive until the removal at the end,
  // which passes a different function but the same key.
  auto key = std::make_shared<char>();
  ScriptsCode::Message::MessageHandler::Add<PropType, int>(
      ScriptsCode::Message::MessageType::PropChange,
      engine::Delegate<PropType, int>([&posted](PropType type, int count) {
        if (type == PropType::Gold) posted.push_back(count);
      }, key.get()));
  Hold(PropType::Gold, 100);

  auto* calendar = Open(EUIPanelName::DaliyChallengeResultUI);
  ASSERT_TRUE(calendar);
  EXPECT_FALSE(Challenge().isFinish);
  // The slider starts where it stood before the win: two of the three days to the first step, 0.2
  // * 2 / 3, about 0.133. It then moves to 0.2.
  EXPECT_NEAR(calendar->slider_Progress->value(), 0.2f * 2 / 3, 1e-4);
  // The checks follow the completion as it runs: shield up at 0.6 s, slider settled at 1.4 s,
  // reward claimed at 3.0 s, shield down by 4.0 s. Changing one of the animation's lengths means
  // moving these waits too.
  app.RunFor(0.6);
  EXPECT_TRUE(GameUIHelper::Instance()->IsShieldingTouches());
  app.RunFor(0.8);
  EXPECT_NEAR(calendar->slider_Progress->value(), 0.2f, 1e-4);
  app.RunFor(1.6);
  // Claimed by itself: the coins are granted and the message carries the balance.
  EXPECT_EQ(Challenge().GetRewardState(3), Zelmo::ERewardState::IsGain);
  // The 100 coins held before plus the step's 50.
  EXPECT_EQ(Count(PropType::Gold), 150);
  ASSERT_FALSE(posted.empty());
  // The message carries the new balance, 150, and not the 50 that were added. Comparing the last
  // one leaves room for earlier messages.
  EXPECT_EQ(posted.back(), 150);
  app.RunFor(1.0);
  EXPECT_FALSE(GameUIHelper::Instance()->IsShieldingTouches());
  Shot("daily_calendar_claimed");
  // The listener writes to a local vector by reference, so it has to be removed before the test
  // returns.
  ScriptsCode::Message::MessageHandler::Remove<PropType, int>(
      ScriptsCode::Message::MessageType::PropChange, engine::Delegate<PropType, int>([](PropType, int) {}, key.get()));
}

TEST_F(CalendarTest, ClosingMidChainLeavesTheStepClaimableAndTheScreenFree) {
  for (int d = 1; d <= 3; ++d) Challenge().AddCompleteDate(Day(d));
  Challenge().curSelectDay = Day(3);
  auto* calendar = Open(EUIPanelName::DaliyChallengeResultUI);
  ASSERT_TRUE(calendar);
  // At 0.9 s the completion is under way: the shield is up and the claim has not yet happened.
  app.RunFor(0.9);
  ASSERT_TRUE(GameUIHelper::Instance()->IsShieldingTouches());
  calendar->OnClickClose();
  app.RunFor(2.0);
  EXPECT_FALSE(IsOpen(DaliyChallengeUI::NAME));
  // The callback must run once, even though the close cuts the animation short.
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(GameUIHelper::Instance()->IsShieldingTouches());
  // The reached step is neither lost nor paid: it stays claimable, so the player can still collect
  // it later.
  EXPECT_EQ(Challenge().GetRewardState(3), Zelmo::ERewardState::IsAbleToGetReward);
}

// ---- the result window ----------------------------------------------------------------------------

class ResultWindowTest : public CalendarTest {
protected:
  // The mode and the won state are set before the window is made, so that it opens on a won
  // challenge day.
  Zelmo::DaliyChallengeResultUI* OpenResult() {
    game()->gameMode = GameMode::DailyChallenge;
    game()->UpdateGameState(GameStatus::Won);
    return ui()->CreateAndAddWindowByName<Zelmo::DaliyChallengeResultUI>(
        Zelmo::DaliyChallengeResultUI::NAME, "PopupUI", UI_Manager::UIAddType::eSuperposition);
  }
  // Today's quests all done and their final box not yet taken.
  static void QuestBoxPending(ScriptsCode::StoreDataControl& save) {
    auto* quests = Zelmo::DailyQuestManager::Instance();
    quests->Dispose();
    // The instance is fetched again after Dispose instead of using the old pointer, and IsNewDay
    // is set before Init so that the day's quests are set up anew. The progress is written into
    // the tasks after that, since a later Init could replace them.
    quests = Zelmo::DailyQuestManager::Instance();
    quests->IsNewDay = true;
    quests->Init();
    for (auto& task : save.DailyTask->Tasks) task.progress = 1000;
    save.DailyTask->IsGetLastReward = false;
  }
};

TEST_F(ResultWindowTest, TheWonDayCountsItsCoinsUpAndNextOpensTheCalendarWithTheCompletion) {
  Hold(PropType::Gold, 400);  // the win has paid the day's 100 already
  Challenge().curSelectDay = Day(2);
  auto* result = OpenResult();
  ASSERT_TRUE(result);
  app.Step(2);
  EXPECT_TRUE(Challenge().IsCompletedCurDay(Day(2)));
  EXPECT_TRUE(Challenge().isFinish);
  // The balance is already 400, so the window shows 400 - 100 = 300 at first and counts the day's
  // 100 up to the true balance.
  EXPECT_EQ(result->CoinUI->coinNumberText->text(), "300");
  EXPECT_EQ(result->txt_coinnumber->text(), "100");
  EXPECT_EQ(result->txt_day->text(), "March 2");
  // No quest box is waiting, so Next is free from the start; the following test covers the locked
  // case.
  EXPECT_FALSE(result->isLock);
  EXPECT_EQ(result->boxState, 1);
  app.RunFor(4.0);
  EXPECT_EQ(result->boxState, 2);
  EXPECT_EQ(result->CoinUI->coinNumberText->text(), "400");
  Shot("daily_result");
  result->OnClickNext();
  // A second tap while the window is closing must not open another calendar, which the count below
  // checks.
  result->OnClickNext();
  app.RunFor(1.0);
  EXPECT_FALSE(IsOpen(Zelmo::DaliyChallengeResultUI::NAME));
  EXPECT_EQ(OpenCount(DaliyChallengeUI::NAME, "PopupUI"), 1);
  auto* calendar = Window<DaliyChallengeUI>(DaliyChallengeUI::NAME);
  ASSERT_TRUE(calendar);
  EXPECT_EQ(calendar->fromeUI, EUIPanelName::DaliyChallengeResultUI);
  EXPECT_TRUE(calendar->isPlayFinishAnimation);
  // Opening the calendar uses up the flag, so the same win does not play its completion again the
  // next time.
  EXPECT_FALSE(Challenge().isFinish);
}

TEST_F(ResultWindowTest, APendingQuestBoxHoldsNextUntilItsWindowClosesOrCannotBeMade) {
  // Runs once with the quest window available and once with its creation made to fail, as both
  // ways have to end with Next unlocked.
  for (const bool windowMade : {true, false}) {
    SCOPED_TRACE(windowMade);
    QuestBoxPending(*root);
    ASSERT_TRUE(Zelmo::DailyQuestManager::Instance()->IsHaveLastReward());
    // Without its template, the quest window cannot be built. The template is registered again at
    // the end of the pass because the registry is shared with later tests.
    if (!windowMade) engine::Templates::Unregister(Zelmo::TaskUI::NAME);
    auto* result = OpenResult();
    ASSERT_TRUE(result);
    app.Step(2);
    EXPECT_TRUE(result->isLock);
    // A tap while locked must have no effect: the result window is still open four seconds later.
    result->OnClickNext();
    app.RunFor(4.0);
    EXPECT_TRUE(IsOpen(Zelmo::DaliyChallengeResultUI::NAME));
    if (windowMade) {
      // The quest window pays the box; Next waits for it.
      auto* quests = ui()->GetWindow<Zelmo::TaskUI>(Zelmo::TaskUI::NAME);
      ASSERT_TRUE(quests);
      EXPECT_TRUE(result->isLock);
      // Closing the quest window is what releases the lock; the two frames let the result window
      // react.
      quests->Close(true);
      app.Step(2);
    }
    // Never left locked: a quest window that cannot be made unlocks at once.
    EXPECT_FALSE(result->isLock);
    result->OnClickNext();
    app.RunFor(1.0);
    EXPECT_FALSE(IsOpen(Zelmo::DaliyChallengeResultUI::NAME));
    // Next has opened the calendar; it is removed so that the second pass starts without it.
    if (auto* calendar = ui()->FindWindowObject(DaliyChallengeUI::NAME)) engine::GameObject::Destroy(calendar);
    app.Step(2);
    if (!windowMade) Zelmo::TaskUI::RegisterTemplate();
  }
}

// ---- the home page --------------------------------------------------------------------------------

class DailyHomeTest : public ScreenFixture {
protected:
  // Returns null while the home page is not in the scene, so callers assert on it first.
  Zelmo::Bg_Home* Home() {
    auto* go = app.Find("Bg_Home");
    return go ? go->GetComponent<Zelmo::Bg_Home>() : nullptr;
  }
  ~DailyHomeTest() override { DailyChallengeManager::Instance()->Dispose(); }
};

TEST_F(DailyHomeTest, TheButtonSaysWhenItOpensThenShowsTheMonthAndOpensTheCalendar) {
  // The manager is disposed before the launch, so it starts from the launched save and not from an
  // earlier test's state.
  DailyChallengeManager::Instance()->Dispose();
  LaunchSavedAt(20, "DailyHomeScene");
  auto* home = Home();
  ASSERT_TRUE(home && home->dailyChallengeButtonControl);
  auto& button = *home->dailyChallengeButtonControl;
  EXPECT_TRUE(button.gameObject()->activeSelf());
  EXPECT_TRUE(button.ReadyStates[0]->activeSelf());
  EXPECT_FALSE(button.openStates[0]->activeSelf());
  // At level 20 the challenge is still closed: the tap opens no window and leaves no click trace.
  Tap("Btn_DaliyChallenge");
  app.Step(2);
  EXPECT_FALSE(IsOpen(DaliyChallengeUI::NAME));
  EXPECT_EQ(TraceCount("button_click button_name=dailyChallenge"), 0);
  // Level 20 done: open, with this month's count.
  game()->currentLevel = 21;
  // The button does not follow the level by itself; refreshing the page switches it from the ready
  // state to the open one.
  home->RefreshUI();
  EXPECT_FALSE(button.ReadyStates[0]->activeSelf());
  EXPECT_TRUE(button.openStates[0]->activeSelf());
  // No day completed out of the 31 of March.
  EXPECT_EQ(button.text_Progress->text(), "0/31");
  Tap("Btn_DaliyChallenge");
  app.Step(2);
  auto* calendar = Window<DaliyChallengeUI>(DaliyChallengeUI::NAME);
  ASSERT_TRUE(calendar);
  EXPECT_EQ(calendar->fromeUI, EUIPanelName::MainUI);
  // A count of exactly one confirms that the earlier tap on the closed button was not recorded.
  EXPECT_EQ(TraceCount("button_click button_name=dailyChallenge"), 1);
  Shot("daily_home_calendar");
}

TEST_F(DailyHomeTest, TheCalendarOpensByItselfOnceADayWhenSwitchedOn) {
  DailyChallengeManager::Instance()->Dispose();
  LaunchSavedAt(25, "DailyOpeningScene");
  auto* home = Home();
  ASSERT_TRUE(home);
  EXPECT_FALSE(IsOpen(DaliyChallengeUI::NAME)) << "off by default";
  // Switched on after the launch, so the page's appearance is played again by hand to give the
  // calendar its chance to open.
  ab().ui_DailyChallenge_IsOpen_EnterGame = 1;
  home->PLayAppearPlayablesAni();
  app.RunFor(2.0);
  auto* calendar = Window<DaliyChallengeUI>(DaliyChallengeUI::NAME);
  ASSERT_TRUE(calendar);
  EXPECT_EQ(calendar->fromeUI, EUIPanelName::MainUI);
  // The show date is saved as a whole number of days, and this is what holds back a second opening
  // on the same day.
  EXPECT_EQ(ScriptsCode::StoreDataControl::Instance->dailyChallenge->LastShowDate,
            ScriptsCode::Extension::DateTimeExtension::TotalDaysFromStart(engine::Clock::Now()));
  calendar->OnClickClose();
  app.Step(2);
  // The same appearance on the same day, with the switch still on, must not open the calendar
  // again.
  home->PLayAppearPlayablesAni();
  app.RunFor(2.0);
  EXPECT_FALSE(IsOpen(DaliyChallengeUI::NAME));
  // The switch is set back to its default by hand so that it does not stay on after this test.
  ab().ui_DailyChallenge_IsOpen_EnterGame = 0;
}

}  // namespace
