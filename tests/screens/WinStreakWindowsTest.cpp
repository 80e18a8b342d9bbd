// The win streak's windows on the headless game: the points window the win
// queue opens (it always leads on to the result screen, once), the ladder
// closing when its round ends, the give-up dialogs with the multiplier at
// stake, and the home page's panel redrawn when the round turns.
#include <algorithm>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "core/time/DateTimeExtension.h"
#include "game/save/WinStreakLocalData.h"
#include "runtime/config/GameCommonConfigs.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "modes/winstreak/WSPointResultView.h"
#include "modes/winstreak/WSRateUIController.h"
#include "modes/winstreak/WinStreakManager.h"
#include "modes/winstreak/WinStreakPointsResultUI.h"
#include "modes/winstreak/WinStreakUI.h"
#include "screens/GameUIHelper.h"
#include "screens/levelquit/LevelQuitUI.h"
#include "screens/lives/MoreLives.h"
#include "screens/main/Bg_Home.h"

namespace {

using namespace screenstest;
using UI::Window::WinStreakUI::WinStreakManager;
using ScriptsCode::Manager::GameUIHelper;
using Zelmo::WinStreakPointsResultUI;
using Zelmo::WSReward;
using Zelmo::WSRewardRoundData;

// The level at which the streak opens in these tests. The fixture puts the player two levels past
// it, at 7, so the feature is open from the start.
constexpr int kOpenLevel = 5;

// The rules a player meets, on a round table of the test's own: rates 1, 2, 3
// (as shipped, so the windows' slots match) and nodes of 10 points each.
class StreakFixture : public ScreenFixture {
protected:
  // The hub is the config object the whole game shares, so it is copied here before it is changed,
  // and the destructor puts the copies back. The rules and the level are set before the manager is
  // made, so that nothing it does in Initialize can depend on the shipped table.
  StreakFixture() {
    hub = GameResourceManager::I()->GameCommonConfigs;
    savedConfig = hub->WinStreakRewardConfig;
    savedOpen = hub->functionOpenConfigs;
    hub->functionOpenConfigs.WinStreakOpenLevel = kOpenLevel;
    // Far above the level the fixture plays at (7), so the notice level is not reached in these
    // tests.
    hub->functionOpenConfigs.WinStreakNoticeOpenLevel = 1000;
    hub->functionOpenConfigs.showWinStreakEveryDay = false;
    auto& config = hub->WinStreakRewardConfig;
    config.nextRoundResetDay = 3;
    // Each pair is wins in a row, then the multiplier. Wins from a fresh streak therefore add 1,
    // then 2, then 3, and 3 again from there on, which makes the running totals 1, 3 and 6.
    config._wsRates = {{0, 1}, {1, 2}, {2, 3}};
    WSRewardRoundData round;
    // The nodes pay 100, 200 and 300 gold and need 10 points each, so 30 points fill the round and
    // the win that does so earns 300.
    for (int i = 0; i < 3; ++i) round._rewards.push_back({i + 1, 10, ScriptsCode::PropData(PropType::Gold, 100 * (i + 1))});
    config._wsRewardRound = {round};
    game()->gameMode = GameMode::Normal;
    game()->currentLevel = kOpenLevel + 2;
    game()->WinStreakManager = std::make_unique<WinStreakManager>();
    game()->WinStreakManager->Initialize();
    // The first home visit sets the round's end.
    game()->WinStreakManager->CheckTimeToNextRound();
  }
  // The manager goes first, so it does not outlive the rules it was built on. Without the
  // restoring lines, the next test in this process would start with this table and these open
  // levels.
  ~StreakFixture() override {
    game()->WinStreakManager.reset();
    hub->WinStreakRewardConfig = savedConfig;
    hub->functionOpenConfigs = savedOpen;
  }

  static WinStreakManager& streak() { return *game()->WinStreakManager; }
  Zelmo::WinStreakLocalData& local() { return *root->winStreakLocalData; }
  // Null while the window is not open, so tests use it both to reach the window and to ask whether
  // it is there.
  static WinStreakPointsResultUI* Points() { return Window<WinStreakPointsResultUI>(WinStreakPointsResultUI::NAME); }
  // A count instead of a yes or no, so a result screen opened twice shows up as 2.
  static int Results() { return OpenCount("GameresultUI", "PopupUI"); }
  // Looks through the sounds recorded since the last Win(), which clears the list.
  bool Played(const std::string& path) const { return std::count(sounds.begin(), sounds.end(), path) > 0; }

  // A counted win as the bookkeeping records it, and the win's queue.
  void Win() {
    // Without this, a sound of an earlier win in the same test would satisfy Played() for this
    // one.
    sounds.clear();
    // Points and node rewards are booked here, before a window opens. The windows that follow only
    // show them, which is why tests can check points and gold right after Win().
    streak().AddRate();
    game()->UpdateGameState(GameStatus::Won);
    // The queue runs up to its first wait within this call, so the points window can be asked for
    // as soon as Win() returns, without a frame in between.
    GameResourceManager::I()->StartIEnumerator(game()->OnNormalLevelCompleteAction());
  }
  // The result screen is up: leave it for the next win.
  void LeaveResult() {
    // A result screen left open would make the next wait for Results() == 1 succeed at once,
    // before the next win's queue had got that far.
    ui()->RemoveAllWindowByLayerName("PopupUI");
    app.Step(2);
    game()->UpdateGameState(GameStatus::Playing);
  }

  std::shared_ptr<::GameCommonConfigs> hub;
  Zelmo::WinStreakRewardConfig savedConfig;
  Zelmo::FunctionOpenConfigs savedOpen;
};

// ---- the points window ------------------------------------------------------------------------------

class PointsWindowTest : public StreakFixture {};

// The three wins share one streak, so the order of the cases matters: the totals are 1, then 1 + 2
// = 3, then 3 + 3 = 6. All stay below the first node at 10 points, hence no reward box.
TEST_F(PointsWindowTest, EachCountedWinRunsItOnToTheResultScreenOnce) {
  struct Case {
    int pointsAfter;
    bool slides;  // the multiplier moves on, or stays and only sparkles
  };
  // x1 -> x2, x2 -> x3, then x3 stays x3.
  const Case cases[] = {{1, true}, {3, true}, {6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointsAfter);
    Win();
    ASSERT_TRUE(Points());
    ASSERT_TRUE(app.RunUntil([] { return Results() == 1; }, 15));
    EXPECT_FALSE(IsOpen(WinStreakPointsResultUI::NAME));
    EXPECT_EQ(local().Points, c.pointsAfter);
    EXPECT_FALSE(IsOpen("PropBoxUI")) << "no node was reached";
    // The expand and retract sounds belong to the multiplier's move, so the third win, which stays
    // at x3, must play neither. The increase sound is expected in all three cases.
    EXPECT_EQ(Played("Sound/ws_rate_expend"), c.slides);
    EXPECT_EQ(Played("Sound/ws_rate_retract"), c.slides);
    EXPECT_TRUE(Played("Sound/ws_rate_increase"));
    EXPECT_TRUE(Played("Sound/ws_bottle_spawn"));
    // Time for a second result screen to turn up, should the window lead the queue on twice.
    app.RunFor(3);
    EXPECT_EQ(Results(), 1);
    LeaveResult();
  }
}

// The flight's length comes from its curve, and a curve without keys gives none. The window then
// has to skip the flight, fill the bar and still lead on to the result screen.
TEST_F(PointsWindowTest, AFlightCurveWithoutKeysGoesStraightToTheBar) {
  Win();
  ASSERT_TRUE(Points() && Points()->wsPointResultView);
  // Before the window's first frame, as a template without keys would be.
  Points()->wsPointResultView->positionAnimationCurve = engine::AnimationCurve();
  // Half a second is enough here because nothing flies; the bar must already show the one point of
  // this win out of the first node's 10.
  app.RunFor(0.5);
  EXPECT_FALSE(Played("Sound/ws_bottle_spawn")) << "no flight";
  EXPECT_EQ(Points()->txt_WinStreakStep->text(), "1 / 10") << "the bar fills at once";
  ASSERT_TRUE(app.RunUntil([] { return Results() == 1; }, 10));
}

// The queue waits for the points window, so a window that goes away without closing itself must
// still release it, and only once.
TEST_F(PointsWindowTest, AWindowDestroyedMidFlightLeadsTheQueueOnOnce) {
  Win();
  app.RunFor(0.6);
  ASSERT_TRUE(Points());
  // Destroys the object directly instead of closing the window, 0.6 s into its run, while its
  // animation is still under way.
  engine::GameObject::Destroy(Points()->gameObject());
  ASSERT_TRUE(app.RunUntil([] { return Results() == 1; }, 3));
  // Longer than what was left of the animation, so a leftover step that led the queue on again
  // would be seen as a second result screen.
  app.RunFor(5);
  EXPECT_EQ(Results(), 1);
}

TEST_F(PointsWindowTest, TheWinThatFillsTheRoundShowsItsLastNode) {
  // One short of the full round. No win has been counted yet, so the next one adds x1 and lands
  // exactly on 30.
  local().Points = 29;
  const int coins = Count(PropType::Gold);
  Win();
  EXPECT_EQ(local().Points, 30);
  EXPECT_EQ(Count(PropType::Gold), coins + 300) << "paid at the win";
  // The bookkeeping has already filled the round, so this check says no by the time the queue
  // runs. The window for the filling win therefore cannot depend on it alone.
  EXPECT_FALSE(streak().CanShowWinStreakUI()) << "the round is full";
  ASSERT_TRUE(Points()) << "opened all the same";
  ASSERT_TRUE(app.RunUntil([] { return IsOpen("PropBoxUI"); }, 10));
  EXPECT_EQ(TraceCount("winstreak winstreak_getreward=3"), 1);
  // The queue waits behind the reward box; the result screen may come only after the box is closed
  // below.
  EXPECT_EQ(Results(), 0);
  Window<ZelmoCoreEx::UI_WindowBase>("PropBoxUI")->Close(true);
  ASSERT_TRUE(app.RunUntil([] { return Results() == 1; }, 10));
  EXPECT_EQ(Count(PropType::Gold), coins + 300) << "the box only shows it";
  // The next win of the full round opens no points window.
  LeaveResult();
  // The round was full before this win, so there is nothing to show and the queue goes straight to
  // the result screen.
  Win();
  EXPECT_FALSE(Points());
  ASSERT_TRUE(app.RunUntil([] { return Results() == 1; }, 3));
}

// ---- the ladder ------------------------------------------------------------------------------------

class LadderTest : public StreakFixture {};

// Two clocks can notice the round's end: the ladder's own countdown and the home page's check.
// Whichever is first, the ladder must close, run its callback once and leave today as the last
// show date.
TEST_F(LadderTest, ItClosesWhenTheRoundEndsWhicheverClockTicksFirst) {
  for (bool homeFirst : {false, true}) {
    SCOPED_TRACE(homeFirst ? "the home page's clock first" : "the ladder's own countdown");
    engine::GameObject* go =
        ui()->CreateAndAddWindowObject(Zelmo::WinStreakUI::NAME, "PopupUI", UI_Manager::UIAddType::eSuperposition, "");
    ASSERT_TRUE(go);
    int closes = 0;
    go->GetComponent<Zelmo::WinStreakUI>()->InitWithData([&closes] { ++closes; });
    // Some ticks of the countdown before the end, to show that the ladder stays open while the
    // round runs.
    app.RunFor(2.5);
    ASSERT_TRUE(IsOpen(Zelmo::WinStreakUI::NAME));
    // Cleared so that today's day number, expected below, can only come from what happens at the
    // round's end.
    user().SetWinStreakLastShowDate(0);
    // The reset time is in seconds and the clock takes milliseconds. One second is added to land
    // past the end instead of on it.
    engine::Clock::SetFakeUnixMilliseconds((streak().GetRoundResetTime() + 1) * 1000);
    // Over the home page, its once-a-second clock may move the round on first.
    if (homeFirst) streak().CheckTimeToNextRound();
    // More than one second, so a once-a-second countdown ticks at least once in it.
    app.RunFor(1.5);
    EXPECT_FALSE(IsOpen(Zelmo::WinStreakUI::NAME));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(user().winStreakLastShowDate,
              ScriptsCode::Extension::DateTimeExtension::TotalDaysFromStart(engine::Clock::Now()));
    // In the first pass nobody has moved the round on yet. Doing it here gives the second pass a
    // new round whose end lies ahead of the clock.
    streak().CheckTimeToNextRound();
  }
}

// ---- the give-up dialogs --------------------------------------------------------------------------

class GiveUpTest : public StreakFixture {
protected:
  // Starts each test in play with five lives and two counted wins, worth 1 + 2 = 3 points.
  // Recovery is timed from now, so the life counts the tests compare change only through what they
  // do.
  GiveUpTest() {
    game()->UpdateGameState(GameStatus::Playing);
    user().LastPowerRecoveryTime = Now();
    Hold(PropType::Power, 5);
    // Two wins in a row: the multiplier the next win would add is x3.
    streak().AddRate();
    streak().AddRate();
  }
  // Opens the quit dialog and taps its home button, which leads to the confirmation. That tap
  // already takes a life, so callers see 4 of the 5 before anything is confirmed. A failed
  // assertion here leaves only this helper, not the test that called it.
  void OpenHomeQuit(std::function<void()> back) {
    auto* dialog = ui()->CreateAndAddWindowByName<Zelmo::LevelQuitUI>(Zelmo::LevelQuitUI::NAME, "PopupUI",
                                                                       UI_Manager::UIAddType::eSuperposition);
    ASSERT_TRUE(dialog);
    dialog->InitPanelData(Zelmo::ELevelQuitWindowStyle::None, Zelmo::LevelQuitType::Quit, std::move(back));
    app.Step(2);
    Tap("Btn_homeQuit");
    app.Step(2);
  }
};

// Follows the restart dialog through its drop from x3 to x1, then checks the price: one life, and
// the wins in a row back to 0.
TEST_F(GiveUpTest, ARestartAtX3ShowsTheDropToX1AndCostsTheMultiplier) {
  ASSERT_EQ(streak().GetAniTargetRate(), 3);
  GameUIHelper::Instance()->ShowLevelRestartConfirmWindow();
  app.Step(2);
  ASSERT_TRUE(IsOpen("LevelQuitWSUI"));
  engine::GameObject* strip = app.Find("WinStreak");
  auto* control = strip ? strip->GetComponent<Zelmo::WSRateUIController>() : nullptr;
  ASSERT_TRUE(control && !control->rateGroup.empty());
  // While the x1 slot flashes before the drop, its text stays readable.
  app.RunFor(1.0);
  EXPECT_TRUE(control->rateGroup[0]->gameObject()->activeSelf());
  EXPECT_TRUE(app.Find("Rate0"));
  // Three seconds in all since the first look, by when the drop is over: the slot's flash object
  // is off while its text is still there.
  app.RunFor(2);
  EXPECT_FALSE(control->rateGroup[0]->gameObject()->activeSelf());
  EXPECT_TRUE(app.Find("Rate0"));
  auto* panel = app.Find("sText");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->GetComponent<engine::Text>()->text(), "x1");
  EXPECT_TRUE(Played("Sound/rate_back"));
  Tap("Btn_restart");
  app.Step(2);
  EXPECT_EQ(Count(PropType::Power), 4);
  EXPECT_EQ(streak().WinsInARow(), 0);
  // Read before the next win, because the points already earned stay; only the multiplier is lost.
  // The next win must add 1 where it would have added 3.
  const int points = local().Points;
  streak().AddRate();
  EXPECT_EQ(local().Points, points + 1) << "the next win adds x1";
}

// The life goes with the first tap on the home button, but the multiplier is lost only on
// confirming. Trying again from the confirmation keeps both wins and does not run the way back.
TEST_F(GiveUpTest, GoingHomeAndTryingAgainKeepsTheMultiplier) {
  int backs = 0;
  OpenHomeQuit([&backs] { ++backs; });
  EXPECT_EQ(Count(PropType::Power), 4);
  ASSERT_TRUE(IsOpen("LevelQuitSureWSUI"));
  EXPECT_FALSE(IsOpen("LevelQuitSureUI"));
  app.RunFor(3);
  Tap("Btn_TryAgain");
  app.Step(2);
  EXPECT_FALSE(IsOpen("LevelQuitSureWSUI"));
  EXPECT_EQ(streak().WinsInARow(), 2);
  EXPECT_EQ(backs, 0);
}

TEST_F(GiveUpTest, ConfirmingTheWayHomeCostsTheMultiplier) {
  int backs = 0;
  OpenHomeQuit([&backs] { ++backs; });
  app.RunFor(3);
  // Closing the card is what confirms the way home. The window is named along with the path, so
  // the tap goes to this card's button.
  TapIn("LevelQuitSureWSUI", "Card/Btn_Close");
  app.Step(2);
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(TraceCount("ingame_home"), 1);
  EXPECT_EQ(streak().WinsInARow(), 0);
  // Still 4: the life was taken when the confirmation opened, and confirming takes no second one.
  EXPECT_EQ(Count(PropType::Power), 4);
}

TEST_F(GiveUpTest, ARestartWithoutALifeOpensTheLivesWindowAndKeepsTheMultiplier) {
  ab().game_ABLifeSystem.defaultValue = 2;
  // With a single life the restart does not go through: the lives window opens, and neither the
  // life nor the two wins are touched.
  Hold(PropType::Power, 1);
  GameUIHelper::Instance()->ShowLevelRestartConfirmWindow();
  app.Step(2);
  ASSERT_TRUE(IsOpen("LevelQuitWSUI"));
  Tap("Btn_restart");
  app.Step(2);
  EXPECT_TRUE(IsOpen(Zelmo::MoreLives::NAME));
  EXPECT_EQ(Count(PropType::Power), 1);
  EXPECT_EQ(streak().WinsInARow(), 2);
}

// The table has slots for x1 to x3 only. Asked to move from x7, the panel has no slot to start
// from and must run its close action at once, since the dialog waits for it to go on.
TEST_F(GiveUpTest, AMultiplierOutsideTheTableEndsThePanelAtOnce) {
  GameUIHelper::Instance()->ShowLevelRestartConfirmWindow();
  app.Step(2);
  engine::GameObject* panel = app.Find("WinStreak");
  auto* control = panel ? panel->GetComponent<Zelmo::WSRateUIController>() : nullptr;
  ASSERT_TRUE(control);
  int closes = 0;
  control->_closeAction = [&closes] { ++closes; };
  // Drops what was logged while the dialog opened, so the message found below comes from the call
  // that follows.
  app.log().Clear();
  control->RatePosChange(7, 1);
  EXPECT_EQ(closes, 1) << "the dialog's later panels still play";
  EXPECT_TRUE(app.log().Contains("[WSRateUIController] no slot for x7"));
}

TEST_F(GiveUpTest, BelowX2NothingIsAtStake) {
  // A fresh manager in place of the one that counted the two wins, so the next win would add only
  // x1 and the plain quit dialog is enough.
  game()->WinStreakManager = std::make_unique<WinStreakManager>();
  game()->WinStreakManager->Initialize();
  GameUIHelper::Instance()->ShowLevelRestartConfirmWindow();
  app.Step(2);
  EXPECT_TRUE(IsOpen("LevelQuitUI"));
  EXPECT_FALSE(IsOpen("LevelQuitWSUI"));
}

// ---- the home panel ---------------------------------------------------------------------------------

class HomePanelTest : public ScreenFixture {};

// Uses the shipped round table, not the other tests' own, so the texts are matched only up to "1 /
// " and "0 / ", whatever the first node needs.
TEST_F(HomePanelTest, TheRoundsEndRedrawsThePanelWhole) {
  LaunchSavedAt(20, "WinStreakHomeScene");
  EXPECT_FALSE(IsOpen(Zelmo::WinStreakUI::NAME)) << "shown already today";
  auto* streak = game()->WinStreakManager.get();
  auto* home = app.Find("Bg_Home") ? app.Find("Bg_Home")->GetComponent<Zelmo::Bg_Home>() : nullptr;
  ASSERT_TRUE(streak && home && home->txt_WinStreakStep && home->slider_WinStreak);
  auto& record = *ScriptsCode::StoreDataControl::Instance->winStreakLocalData;
  const int round = record.Round;
  record.Points = 1;
  // The record was changed behind the panel's back, so it has to be redrawn before its text and
  // slider can serve as the starting state.
  home->RefreshWinStreakUIImmediate();
  ASSERT_EQ(home->txt_WinStreakStep->text().rfind("1 / ", 0), 0u) << home->txt_WinStreakStep->text();
  const float before = home->slider_WinStreak->value();
  engine::Clock::SetFakeUnixMilliseconds((streak->GetRoundResetTime() + 1) * 1000);
  // Only time passes here; the home page's own clock has to notice the end, reset the record and
  // redraw.
  app.RunFor(1.5);
  EXPECT_EQ(record.Points, 0);
  EXPECT_NE(record.Round, round);
  EXPECT_EQ(home->txt_WinStreakStep->text().rfind("0 / ", 0), 0u) << home->txt_WinStreakStep->text();
  EXPECT_LT(home->slider_WinStreak->value(), before);
  // With no points the slider rests at 0.04, not at 0, so a check for an empty bar would fail.
  EXPECT_NEAR(home->slider_WinStreak->value(), 0.04f, 1e-4f);
}

}  // namespace
