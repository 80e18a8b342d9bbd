// The screen helpers, toasts, the lives rule and window, the quit and
// restart dialogs and the settings links.
#include "ScreenTestSupport.h"
#include "core/message/MessageHandler.h"
#include "engine/input/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/save/UserStoreData.h"
#include "ui/framework/EUIPanelName.h"
#include "screens/GameUIHelper.h"
#include "screens/levelquit/LevelQuitUI.h"
#include "screens/lives/MoreLives.h"
#include "screens/setting/SafeUrl.h"
#include "screens/setting/SettingUI.h"
#include "ui/components/TeachFingerNewController.h"
#include "ui/toast/ToastPanelUI.h"
#include "ui/popup/UIPopupManager.h"
#include "runtime/config/features/ETeachStep.h"

namespace {

using namespace screenstest;
using ScriptsCode::Manager::GameUIHelper;
using ScriptsCode::Manager::UIPopupManager;
using ScriptsCode::UI::EUIPanelName;

using HelperTest = ScreenFixture;

// The argument counts half-hour units: 1 gives 30m, 2 gives 1h and 3 gives 1.5h. Zero is expected
// to read like one unit.
TEST_F(HelperTest, UnlimitedLivesTextUsesMinutesForOneUnitAndHoursAbove) {
  auto* helper = GameUIHelper::Instance();
  EXPECT_EQ(helper->GetUnlimiteTimeText(0), "30m");
  EXPECT_EQ(helper->GetUnlimiteTimeText(1), "30m");
  EXPECT_EQ(helper->GetUnlimiteTimeText(2), "1h");
  EXPECT_EQ(helper->GetUnlimiteTimeText(3), "1.5h");
}

// The margin is 10 pixels and a point exactly on it is inside: x = 10, x = w - 10 and y = 10 pass,
// while x = 9.5 and y = h - 9 fail. Each case keeps its other coordinate at mid-screen, so a
// single edge decides the result.
TEST_F(HelperTest, AScreenPointCountsFromTheMarginInclusive) {
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  const float w = static_cast<float>(camera->pixelWidth());
  const float h = static_cast<float>(camera->pixelHeight());
  struct Case {
    engine::Vector2 screen;
    bool inside;
  };
  for (Case c : {Case{{10, h / 2}, true}, Case{{9.5f, h / 2}, false}, Case{{w - 10, h / 2}, true},
                 Case{{w / 2, h - 9}, false}, Case{{w / 2, 10}, true}}) {
    SCOPED_TRACE(c.screen.x);
    // The cases are written in pixels and turned into world points through the same camera the
    // helper is given, so they hold for whatever size that camera reports. The 10 here is the
    // point's z; the 10 passed to the helper is the margin.
    const engine::Vector3 world = camera->ScreenToWorldPoint({c.screen.x, c.screen.y, 10});
    EXPECT_EQ(GameUIHelper::Instance()->IsWorldPosInScreen(world, 10, camera), c.inside);
  }
}

TEST_F(HelperTest, TheShieldIsMadeDisabledOnFirstUseAndSwitches) {
  auto* helper = GameUIHelper::Instance();
  // Switching off before anything has switched on covers the state right after creation: the
  // shield has to exist by then and still be off.
  helper->ShieldToushes(false);
  EXPECT_FALSE(helper->IsShieldTouches());
  helper->ShieldToushes(true);
  EXPECT_TRUE(helper->IsShieldTouches());
  // It is our own: the window manager's shield stays off.
  EXPECT_FALSE(ui()->IsShieldTouches());
  // Leaves the shared helper's shield off when the test ends.
  helper->ShieldToushes(false);
}

// The second argument is the key, used only when the message is empty: "Hello" wins over "term".
// The toasts open a second apart and each runs on its own clock, so they overlap and then go one
// at a time.
TEST_F(HelperTest, ToastsShowTheKeyWhenTheMessageIsEmptyAndCloseOnTheirOwnTimeline) {
  auto* first = Zelmo::ToastPanelUI::Show("", "Lives is full");
  app.RunFor(1.0);
  auto* second = Zelmo::ToastPanelUI::Show("Hello", "term");
  ASSERT_TRUE(first && second);
  app.Step();
  EXPECT_EQ(first->Txt_Toast->text(), "Lives is full");
  EXPECT_EQ(second->Txt_Toast->text(), "Hello");
  EXPECT_EQ(OpenCount(Zelmo::ToastPanelUI::NAME, "TopUI"), 2);
  // The first toast is a little over 1 s old here, and its content has to be fully opaque by then.
  EXPECT_NEAR(first->ContentCanvasGroup->alpha(), 1, 1e-4);
  app.RunFor(1.3);  // the first is past 2.2 s
  EXPECT_EQ(OpenCount(Zelmo::ToastPanelUI::NAME, "TopUI"), 1);
  // This brings the second toast to about 2.3 s, the age at which the first one was already gone.
  app.RunFor(1.0);
  EXPECT_EQ(OpenCount(Zelmo::ToastPanelUI::NAME, "TopUI"), 0);
}

// ---- the lives rule -------------------------------------------------------------------------------

class LivesTest : public ScreenFixture {
protected:
  // Changes the default of the A/B setting that the lives rule reads. The modes are bare numbers
  // here; the table in the next test shows how each one behaves.
  void SetLifeMode(int mode) { ab().game_ABLifeSystem.defaultValue = mode; }
  static bool Offer(EUIPanelName from) { return UIPopupManager::Instance()->IsShowMoreLivesPopUI(from); }
};

// In mode 2 no lives is enough from any origin tried, and from GameUI one life is too. Mode 1
// needs no lives and the price in hand: 899 coins fail, 900 pass. Modes 0 and 3 refuse even with
// no lives and 5000 coins.
TEST_F(LivesTest, TheRefillWindowIsOfferedByModeLivesCoinsAndOrigin) {
  struct Case {
    int mode, lives, coins;
    EUIPanelName from;
    bool offered;
  };
  const Case cases[] = {
      {2, 0, 0, EUIPanelName::None, true},    {2, 1, 0, EUIPanelName::None, false},
      {2, 1, 0, EUIPanelName::GameUI, true},  {2, 2, 0, EUIPanelName::GameUI, false},
      {1, 0, 899, EUIPanelName::None, false}, {1, 0, 900, EUIPanelName::None, true},
      {0, 0, 5000, EUIPanelName::None, false}, {3, 0, 5000, EUIPanelName::None, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " lives " << c.lives << " coins " << c.coins);
    SetLifeMode(c.mode);
    // Starting the recovery clock at the present in every round keeps elapsed time from adding a
    // life to the count set below.
    user().LastPowerRecoveryTime = Now();
    Hold(PropType::Power, c.lives);
    Hold(PropType::Gold, c.coins);
    EXPECT_EQ(Offer(c.from), c.offered);
  }
}

// Mode 2 with no lives offers the window in the table above. The one thing added here is an
// unlimited period with 30 minutes to run, so that alone has to turn both answers to false.
TEST_F(LivesTest, AnUnlimitedPeriodNeverOffersTheWindow) {
  SetLifeMode(2);
  Hold(PropType::Power, 0);
  user().LastPowerRecoveryTime = Now();
  user().UnlimitPowerEndTime = Now() + 30 * kMinute;
  EXPECT_FALSE(Offer(EUIPanelName::None));
  EXPECT_FALSE(Offer(EUIPanelName::GameUI));
}

// The refill has one price, 900 coins, and fills up to five lives however many are missing.
// Starting from 3 it adds 2 and takes the coins from 900 to 0.
TEST_F(LivesTest, ACoinRefillFillsTheLivesAndLogsTheSpend) {
  user().LastPowerRecoveryTime = Now();
  Hold(PropType::Power, 3);
  Hold(PropType::Gold, 900);
  auto* window = Zelmo::MoreLives::Open();
  ASSERT_TRUE(window);
  app.Step(2);
  EXPECT_EQ(window->Refillcoinnumber->text(), "900");
  // Cleared just before the tap, so that the spend line found below can only have been written by
  // the purchase.
  app.log().Clear();
  Tap("Btn_Refillcoin");
  EXPECT_EQ(Count(PropType::Power), 5);
  EXPECT_EQ(Count(PropType::Gold), 0);
  // The line is matched word for word in Chinese: 900 coins spent, 2 lives gained. The 2 is the
  // difference 5 - 3, not the new total.
  EXPECT_TRUE(app.log().Contains("消耗900金币，获得2点体力"));
  EXPECT_EQ(window->lifetips->text(), Zelmo::MoreLives::kLivesFullText);
  EXPECT_EQ(TraceCount("coincost"), 1);
  // Full now: a second press only toasts.
  Tap("Btn_Refillad");
  EXPECT_TRUE(rewarded->shown.empty());
  EXPECT_EQ(OpenCount(Zelmo::ToastPanelUI::NAME, "TopUI"), 1);
}

// A life takes 30 minutes to come back, so with 12 minutes gone the countdown stands at 18:00. The
// advertisement adds a single life, where the coin refill fills them all.
TEST_F(LivesTest, TheCountdownShowsTheNextLifeAndTheAdvertisementAddsOne) {
  // A second to spare for the frames the window takes to open.
  user().LastPowerRecoveryTime = Now() - 12 * kMinute + kMinute / 60;
  Hold(PropType::Power, 0);
  auto* window = Zelmo::MoreLives::Open();
  app.Step(2);
  EXPECT_EQ(window->txt_LeftTime->text(), "18:00");
  Tap("Btn_Refillad");
  // Asserted rather than expected, because the next line reads the first entry. The life is also
  // counted without running another frame, so the reward has to arrive within the tap itself.
  ASSERT_EQ(rewarded->shown.size(), 1u);
  EXPECT_EQ(rewarded->shown[0], Brantle::RewardAdPosition::GetPower);
  EXPECT_EQ(Count(PropType::Power), 1);
  EXPECT_EQ(window->lifenumber->text(), "1");
}

TEST_F(LivesTest, TooFewCoinsOutsideALevelClosesTheWindow) {
  user().LastPowerRecoveryTime = Now();
  Hold(PropType::Power, 1);
  Hold(PropType::Gold, 899);
  // The game state decides what the button does when the coins fall short, here by one: OffLevel
  // closes the window, while Playing opens the shop in the next test. Neither case may take coins
  // or add a life.
  game()->UpdateGameState(GameStatus::OffLevel);
  Zelmo::MoreLives::Open();
  app.Step(2);
  Tap("Btn_Refillcoin");
  app.Step();
  EXPECT_FALSE(IsOpen(Zelmo::MoreLives::NAME));
  EXPECT_EQ(Count(PropType::Gold), 899);
  EXPECT_EQ(Count(PropType::Power), 1);
}

TEST_F(LivesTest, TooFewCoinsInALevelOpensTheMiniShopOverTheWindow) {
  user().LastPowerRecoveryTime = Now();
  Hold(PropType::Power, 1);
  Hold(PropType::Gold, 899);
  game()->UpdateGameState(GameStatus::Playing);
  struct Counter {
    int n = 0;
    void Hit() { ++n; }
  } hudRefreshes;
  using ScriptsCode::Message::MessageHandler;
  using ScriptsCode::Message::MessageType;
  // The counter lives on this test's stack, so it has to be removed from the handler before the
  // test returns, or a later message would call a dead object. The checks in between are EXPECTs,
  // which do not return early and skip the removal.
  MessageHandler::Add(MessageType::UpdateGameUICoinAndPropInfo, &hudRefreshes, &Counter::Hit);
  Zelmo::MoreLives::Open();
  app.Step(2);
  Tap("Btn_Refillcoin");
  app.Step(2);
  EXPECT_TRUE(IsOpen(Zelmo::MoreLives::NAME));
  EXPECT_EQ(OpenCount("SimpleShopUI", "PopupUI"), 1);
  EXPECT_EQ(Count(PropType::Gold), 899);
  // The tap names its window because the lives window is still open underneath.
  TapIn("SimpleShopUI", "Card/Btn_Close");
  app.Step(2);
  EXPECT_FALSE(IsOpen("SimpleShopUI"));
  EXPECT_TRUE(IsOpen(Zelmo::MoreLives::NAME));
  // Counting began before the lives window opened, so this allows one refresh in total for the
  // opening, the failed purchase and the closing of the shop.
  EXPECT_EQ(hudRefreshes.n, 1);
  MessageHandler::Remove(MessageType::UpdateGameUICoinAndPropInfo, &hudRefreshes, &Counter::Hit);
}

// ---- quit and restart ------------------------------------------------------------------------------

class QuitTest : public ScreenFixture {
protected:
  // Every quit test starts while playing normal level 5 with five lives. The recovery clock starts
  // now, so a life spent in a test is not given back by elapsed time.
  QuitTest() {
    game()->gameMode = GameMode::Normal;
    game()->currentLevel = 5;
    game()->UpdateGameState(GameStatus::Playing);
    user().LastPowerRecoveryTime = Now();
    Hold(PropType::Power, 5);
  }
  // Creates the dialog first and then hands it its type and callback, before any frame runs. If
  // creation fails it returns null, which the caller can assert on.
  Zelmo::LevelQuitUI* OpenQuit(Zelmo::LevelQuitType type, std::function<void()> back) {
    auto* dialog = ui()->CreateAndAddWindowByName<Zelmo::LevelQuitUI>(Zelmo::LevelQuitUI::NAME, "PopupUI",
                                                                       UI_Manager::UIAddType::eSuperposition);
    if (dialog) dialog->InitPanelData(Zelmo::ELevelQuitWindowStyle::None, type, std::move(back));
    app.Step(2);
    return dialog;
  }
};

// The life is charged by the home button of the first dialog, not by the confirmation: 5 becomes 4
// as LevelQuitSureUI takes the place of LevelQuitUI. Trying again returns to the level without a
// refund and without running the callback.
TEST_F(QuitTest, GoingHomeSpendsALifeAtOnceAndTryAgainKeepsItSpent) {
  int backs = 0;
  ASSERT_TRUE(OpenQuit(Zelmo::LevelQuitType::Quit, [&backs] { ++backs; }));
  // The type picks the buttons: the Quit dialog has no restart button to find, and the restart
  // dialog in a later test has no home button.
  EXPECT_EQ(app.Find("Btn_restart"), nullptr);
  Tap("Btn_homeQuit");
  app.Step(2);
  EXPECT_EQ(Count(PropType::Power), 4);
  EXPECT_TRUE(IsOpen("LevelQuitSureUI"));
  EXPECT_FALSE(IsOpen("LevelQuitUI"));
  Tap("Btn_TryAgain");
  app.Step(2);
  EXPECT_FALSE(IsOpen("LevelQuitSureUI"));
  EXPECT_EQ(Count(PropType::Power), 4);
  EXPECT_EQ(backs, 0);
}

// Btn_Close on the second dialog is the one that confirms leaving. The tap made in the Won state
// has to leave the dialog open, since the same button is tapped again once the state is Playing.
// The life already charged by Btn_homeQuit is not charged a second time.
TEST_F(QuitTest, ConfirmingTheLeaveRunsTheWayHomeUnlessTheLevelIsWon) {
  int backs = 0;
  OpenQuit(Zelmo::LevelQuitType::Quit, [&backs] { ++backs; });
  Tap("Btn_homeQuit");
  app.Step(2);
  game()->UpdateGameState(GameStatus::Won);
  TapIn("LevelQuitSureUI", "Card/Btn_Close");
  EXPECT_EQ(backs, 0);
  game()->UpdateGameState(GameStatus::Playing);
  TapIn("LevelQuitSureUI", "Card/Btn_Close");
  app.Step(2);
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(TraceCount("ingame_home"), 1);
  EXPECT_EQ(Count(PropType::Power), 4);
}

// One life in mode 2 is the case the lives table offers from GameUI but not from None. The tap
// then closes the dialog and opens the lives window; the life stays and no restart message goes
// out.
TEST_F(QuitTest, RestartWithoutALifeToSpareOpensTheLivesWindowInstead) {
  ab().game_ABLifeSystem.defaultValue = 2;
  Hold(PropType::Power, 1);
  int restarts = 0;
  // Only the address of this object matters: it is the key the handler is removed by. The delegate
  // passed to Remove has an empty body and still matches through the key. The handler refers to a
  // local counter, so it must not outlive the test.
  auto key = std::make_shared<char>();
  ScriptsCode::Message::MessageHandler::Add<bool>(ScriptsCode::Message::MessageType::RestartGame_Begian,
                                                  engine::Delegate<bool>([&restarts](bool) { ++restarts; }, key.get()));
  GameUIHelper::Instance()->ShowLevelRestartConfirmWindow();
  app.Step(2);
  EXPECT_EQ(app.Find("Btn_homeQuit"), nullptr);
  Tap("Btn_restart");
  app.Step(2);
  EXPECT_TRUE(IsOpen(Zelmo::MoreLives::NAME));
  EXPECT_FALSE(IsOpen("LevelQuitUI"));
  EXPECT_EQ(Count(PropType::Power), 1);
  EXPECT_EQ(restarts, 0);
  ScriptsCode::Message::MessageHandler::Remove<bool>(ScriptsCode::Message::MessageType::RestartGame_Begian,
                                                     engine::Delegate<bool>([](bool) {}, key.get()));
}

TEST_F(QuitTest, RestartingLevelTwoBeforeItsLessonEndsShowsTheLessonAgain) {
  struct Case {
    Zelmo::ETeachStep before, after;
  };
  // Restarting in the middle of the level 2 lesson sets the step back to the end of the level 1
  // lesson, which makes the level 2 lesson due again. A finished lesson stays finished.
  for (Case c : {Case{Zelmo::ETeachStep::Level2Teach_1, Zelmo::ETeachStep::Level1Teach_Finish},
                 Case{Zelmo::ETeachStep::Level2Teach_Finish, Zelmo::ETeachStep::Level2Teach_Finish}}) {
    game()->currentLevel = 2;
    user().currentTeachStep = c.before;
    // Read again in each round because both rounds draw on the same lives: 5 goes to 4, then 4 to
    // 3.
    const int lives = Count(PropType::Power);
    GameUIHelper::Instance()->ShowLevelRestartConfirmWindow();
    app.Step(2);
    Tap("Btn_restart");
    app.Step(3);
    EXPECT_EQ(user().currentTeachStep, c.after);
    EXPECT_EQ(Count(PropType::Power), lives - 1);
  }
}

// ---- settings -----------------------------------------------------------------------------------------

TEST(SafeUrlTest, OnlyHttpsToAnAllowedHostOpens) {
  const std::vector<std::string> hosts{"www.pourwell.games"};
  struct Case {
    const char* url;
    bool allowed;
  };
  // Scheme and host match in any letter case, and a port or a query does no harm. The host has to
  // match as a whole, so one that merely begins with the allowed name is refused. So are a user
  // name before the host, a space in the path and any scheme but https.
  for (Case c : {Case{"https://www.pourwell.games/terms", true}, Case{"HTTPS://WWW.pourwell.games", true},
                 Case{"https://www.pourwell.games:443/p?x=1", true}, Case{"http://www.pourwell.games/terms", false},
                 Case{"https://evil.example/terms", false}, Case{"https://www.pourwell.games.evil.example/", false},
                 Case{"https://user@www.pourwell.games/", false}, Case{"https://www.pourwell.games/a b", false},
                 Case{"javascript:alert(1)", false}, Case{"", false}}) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(Zelmo::IsAllowedUrl(c.url, hosts), c.allowed);
  }
}

class SettingTest : public ScreenFixture {
protected:
  // The opener is handed over after creation and before the first frame. The callback may be left
  // out by tests that do not leave a level.
  Zelmo::SettingUI* Open(EUIPanelName from, std::function<void()> back = {}) {
    auto* window = ui()->CreateAndAddWindowByName<Zelmo::SettingUI>(Zelmo::SettingUI::NAME, "PopupUI",
                                                                     UI_Manager::UIAddType::eSuperposition);
    if (window) window->InitPanelData(from, std::move(back));
    app.Step(2);
    return window;
  }
};

TEST_F(SettingTest, TheOpenerDecidesTheLinksTheWayHomeAndTheFinger) {
  game()->UpdateGameState(GameStatus::OffLevel);
  auto* home = Open(EUIPanelName::MainUI);
  ASSERT_TRUE(home);
  EXPECT_TRUE(home->Btn_Terms->gameObject()->activeInHierarchy());
  EXPECT_FALSE(home->Btn_Back->gameObject()->activeSelf());
  EXPECT_TRUE(home->LoginRoot->activeSelf());  // the account entry, from the home page and a level
  home->Close(true);
  app.Step();
  // The finger is checked with the level lost, when restarting is the next thing to do.
  game()->UpdateGameState(GameStatus::Dead);
  auto* level = Open(EUIPanelName::GameUI);
  // The link is checked through its parents, so hiding the group it sits in is enough. Btn_Back is
  // checked by its own flag.
  EXPECT_FALSE(level->Btn_Terms->gameObject()->activeInHierarchy());
  EXPECT_TRUE(level->Btn_Back->gameObject()->activeSelf());
  EXPECT_TRUE(level->LoginRoot->activeSelf());
  ASSERT_TRUE(level->_fingerController->activeSelf());
  // The tutorials' clicking finger, on the restart button.
  auto* finger = level->_fingerController->GetComponent<Zelmo::TeachFingerNewController>();
  ASSERT_TRUE(finger);
  EXPECT_TRUE(finger->IsPlaying());
  const auto at = finger->transform()->position(), restart = level->Btn_Restart->transform()->position();
  EXPECT_NEAR(at.x, restart.x, 0.5f);
  EXPECT_NEAR(at.y, restart.y, 0.5f);
}

TEST_F(SettingTest, TheAccountEntryOpensTheAccountWindowOnTheTopLayerAndCloses) {
  Open(EUIPanelName::MainUI);
  Tap("Btn_Login");
  app.Step(2);
  EXPECT_TRUE(ui()->FindWindowObject("LoginPanelUI", "TopUI"));
  EXPECT_FALSE(IsOpen(Zelmo::SettingUI::NAME));
}

TEST_F(SettingTest, TheWayHomeIsIgnoredOnceWonAndElseOpensTheQuitDialog) {
  int backs = 0;
  game()->UpdateGameState(GameStatus::Won);
  Open(EUIPanelName::GameUI, [&backs] { ++backs; });
  Tap("Btn_Back");
  EXPECT_TRUE(IsOpen(Zelmo::SettingUI::NAME));
  game()->UpdateGameState(GameStatus::Playing);
  Tap("Btn_Back");
  app.Step(2);
  EXPECT_FALSE(IsOpen(Zelmo::SettingUI::NAME));
  EXPECT_TRUE(IsOpen("LevelQuitUI"));
  EXPECT_TRUE(app.Find("Btn_homeQuit"));
  // One trace for two taps: the tap ignored in the Won state must not be logged as a press.
  EXPECT_EQ(TraceCount("button_click button_name=settinghome"), 1);
}

TEST_F(SettingTest, LinksOutsideTheAllowListAreNotOpened) {
  // The list of opened addresses belongs to the class, not to a window, so it is emptied first to
  // make the count below cover this test alone.
  engine::Application::ResetForTests();
  auto* window = Open(EUIPanelName::MainUI);
  // Set after the window has opened, so the buttons have to read the addresses when tapped.
  window->url_Terms = "http://www.pourwell.games/terms";
  window->url_Privacy = "https://www.pourwell.games/privacy";
  Tap("Btn_Terms");
  Tap("Btn_Privacy");
  ASSERT_EQ(engine::Application::openedUrls().size(), 1u);
  EXPECT_EQ(engine::Application::openedUrls()[0], "https://www.pourwell.games/privacy");
  EXPECT_TRUE(app.log().Contains("[SettingUI] the terms link is not opened (https to an allowed host only): "
                                 "http://www.pourwell.games/terms"));
}

TEST_F(SettingTest, TheLinksComeFromTheConfigurationAndAnEmptyOneSaysSo) {
  engine::Application::ResetForTests();
  auto* window = Open(EUIPanelName::MainUI);
  // As shipped: the publisher has not filled the addresses in.
  EXPECT_EQ(window->url_Terms, "");
  EXPECT_EQ(window->url_Privacy, "");
  EXPECT_EQ(window->allowedUrlHosts, std::vector<std::string>{"www.pourwell.games"});
  Tap("Btn_Terms");
  EXPECT_TRUE(engine::Application::openedUrls().empty());
  // The wording differs from the message for a refused link, so the log tells a link that was
  // never set from one that is not allowed.
  EXPECT_TRUE(app.log().Contains("[SettingUI] the terms link has no address (set it in Configs/SettingLinks)"));
}

}  // namespace
