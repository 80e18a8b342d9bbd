// The result screen's bar, box, rate-us and box-text rules; the screen's
// queue and Next lock; the HUD's prop prices, lock and loss-flow shield.
#include "ScreenTestSupport.h"
#include "economy/CoinUIComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/save/PlayData.h"
#include "runtime/config/LevelResultConfig.h"
#include "screens/dailychallenge/DaliyChallengeUI.h"
#include "screens/gameresult/GameresultUI.h"
#include "screens/gameresult/LevelStepReward.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Image.h"
#include "screens/gameui/GameUI.h"
#include "screens/levelquit/LevelQuitSureController.h"
#include "screens/levelquit/LevelQuitSureUI.h"
#include "screens/ScreenTemplates.h"
#include "modes/dailychallenge/DailyChallengeManager.h"
#include "engine/text/Localization.h"
#include "screens/gameui/TeachHooks.h"
#include "ui/tutorial/TeachTemplates.h"
#include "core/message/MessageHandler.h"

namespace {

using namespace screenstest;
namespace Step = Zelmo::LevelStepReward;

// Builds a configuration with a fixed reward of 100 coins and one tap prop and a rate of 2. The
// box-text test relies on these numbers to tell a fallback from rewards read out of the text.
LevelResultConfig Config(int start, std::vector<int> intervals) {
  LevelResultConfig c;
  c.startLevel = start;
  c.rewardInterval = std::move(intervals);
  c.rewardList = {ScriptsCode::PropData(PropType::Gold, 100), ScriptsCode::PropData(PropType::Tap, 1)};
  c.resultAdRate = 2;
  return c;
}

// Checks the bar and the box against the same inputs, since the box must be due exactly when the
// bar is full. For S above 0 the expected progress is the level minus one, wrapped in tens: level
// 11 gives 10 and is due, level 21 gives 10 again, and level 12 starts over at 1. For S 0 the
// level itself is the progress, so level 5 fills the first five cells.
TEST(LevelStepRewardTest, TheBarAndTheBoxFollowTheIntervals) {
  const auto config = Config(0, {5, 10});
  struct Case {
    int S, curLevel;
    bool five;
    int max, progress;
    bool due;
  };
  for (Case c : {Case{0, 2, true, 5, 2, false}, Case{0, 5, true, 5, 5, true}, Case{1, 6, false, 10, 5, false},
                 Case{1, 11, false, 10, 10, true}, Case{2, 21, false, 10, 10, true}, Case{1, 12, false, 10, 1, false}}) {
    SCOPED_TRACE(testing::Message() << "S " << c.S << " level " << c.curLevel);
    const auto bar = Step::BarFor(config, c.S, c.curLevel);
    EXPECT_TRUE(bar.shown);
    EXPECT_EQ(bar.fiveCells, c.five);
    EXPECT_EQ(bar.max, c.max);
    EXPECT_EQ(bar.progress, c.progress);
    EXPECT_EQ(Step::IsBoxDue(config, c.S, c.curLevel), c.due);
  }
  // The same level with a start level of 6 draws no bar.
  EXPECT_FALSE(Step::BarFor(Config(6, {5, 10}), 0, 6).shown);
}

TEST(LevelStepRewardTest, RateUsFollowsItsIntervalAfterTheFirstLevel) {
  // Interval 20: after levels 8, 28 and 48; -1: after every level from 8 on; 0: only after 8.
  struct Case {
    int interval;
    std::vector<int> finished;
  };
  for (const Case& c : {Case{20, {8, 28, 48}}, Case{-1, {8, 9, 10, 11, 12}}, Case{0, {8}}}) {
    SCOPED_TRACE(testing::Message() << "interval " << c.interval);
    std::vector<int> due;
    // The rule takes the level about to be played, so next - 1 is recorded as the finished one.
    // With interval 20 the range ends before 68, the next hit after 48; with -1 it is cut at 13,
    // because every later level would be listed as well.
    for (int next = 2; next <= (c.interval == -1 ? 13 : 60); ++next) {
      if (Step::IsRateUsDue(next, 8, c.interval, false, false, false)) due.push_back(next - 1);
    }
    EXPECT_EQ(due, c.finished);
  }
  // Next level 9 means level 8 was just finished, which the loop above found due with all three
  // flags off. Each flag alone must therefore be enough to hold the window back.
  EXPECT_FALSE(Step::IsRateUsDue(9, 8, 20, true, false, false));
  EXPECT_FALSE(Step::IsRateUsDue(9, 8, 20, false, true, false));
  EXPECT_FALSE(Step::IsRateUsDue(9, 8, 20, false, false, true));
}

// The text is read as an optional advertisement rate followed by type_count pairs: "2,3_50,1_1" is
// rate 2 and two rewards. One bad part drops the whole text in favour of the configured rewards.
// Bad parts here are a missing second reward, a type that isn't allowed (4 or 7), a count of 0 or
// above the bound, and a count that isn't a number.
TEST(LevelStepRewardTest, BoxTextsGrantOnlyCoinsAndBoardPropsWithinTheBound) {
  const auto config = Config(0, {5, 10});
  struct Case {
    const char* text;
    bool plain, fromText;
    int rate;
  };
  for (Case c : {Case{"2,3_50,1_1", true, true, 2}, Case{"3,0_2,2_1", true, true, 3}, Case{"3_50,1_1", false, true, 2},
                 Case{"2,3_50", true, false, 2}, Case{"2,4_5,1_1", true, false, 2}, Case{"2,3_0,1_1", true, false, 2},
                 Case{"2,3_5000,1_1", true, false, 2}, Case{"2,3_x,1_1", true, false, 2}, Case{"2,7_1,1_1", true, false, 2},
                 Case{"", true, false, 2}}) {
    SCOPED_TRACE(c.text);
    // The last argument is the highest count allowed: with 1000, the 3_5000 case falls back to the
    // configuration.
    const auto box = Step::ReadBoxText(c.text, c.plain, config, 1000);
    EXPECT_EQ(box.fromText, c.fromText);
    EXPECT_EQ(box.adRewardRate, c.rate);
    // The configured 100 coins differ from every count in the texts, so these checks prove that
    // the rewards came from the configuration.
    if (!c.fromText) {
      ASSERT_EQ(box.rewards.size(), 2u);
      EXPECT_EQ(box.rewards[0].Type, PropType::Gold);
      EXPECT_EQ(box.rewards[0].Count, 100);
    }
  }
  const auto box = Step::ReadBoxText("2,3_50,1_1", true, config, 1000);
  ASSERT_EQ(box.rewards.size(), 2u);
  EXPECT_EQ(box.rewards[1].Type, PropType::Tap);
  EXPECT_EQ(box.rewards[1].Count, 1);
}

// ---- the result screen -----------------------------------------------------------------------------

class ResultTest : public ScreenFixture {
protected:
  // Everything the screen reads is set before the window is created: the level to be played next,
  // the won state and the number of boxes already taken. nextLevel is the level after the one just
  // finished, so 22 stands for a win on level 21.
  Zelmo::GameresultUI* OpenResult(int nextLevel, int steps) {
    game()->gameMode = GameMode::Normal;
    game()->currentLevel = nextLevel;
    game()->UpdateGameState(GameStatus::Won);
    root->PlayData->step_LevelReward = steps;
    return ui()->CreateAndAddWindowByName<Zelmo::GameresultUI>(Zelmo::GameresultUI::NAME, "PopupUI",
                                                               UI_Manager::UIAddType::eSuperposition);
  }
};

// Next is held by two separate gates: isLock, while popups wait in the queue, and interactable,
// until the appear timeline has run. With no popup due the first is open from the start, and only
// the timeline keeps the button back.
TEST_F(ResultTest, WithNoPopupDueNextWorksOnceTheTimelineEnablesIt) {
  Hold(PropType::Gold, 300);
  auto* result = OpenResult(4, 0);
  ASSERT_TRUE(result);
  app.Step(2);
  EXPECT_FALSE(result->NextLevelButton->interactable());
  EXPECT_FALSE(result->isLock);
  EXPECT_EQ(result->txtLevels[0]->text(), "Level 4");
  // No box is due, but the box plays its opening and then its loop all the same.
  EXPECT_TRUE(result->boxRoot->activeSelf());
  EXPECT_EQ(result->boxState, 1);
  app.RunFor(3.0);
  EXPECT_EQ(result->boxState, 2);
  Shot("result_no_box");
  EXPECT_TRUE(result->NextLevelButton->interactable());
  // The logged text says that the next-level button is unlocked; the box test below looks for the
  // matching "locked" line.
  EXPECT_TRUE(app.log().Contains("下一关按钮解锁!"));
  EXPECT_EQ(root->PlayData->step_LevelReward, 0);
}

TEST_F(ResultTest, ABoxLevelGrantsAtShowAndLocksNextUntilTheQueueEnds) {
  Hold(PropType::Gold, 100);
  const int taps = Count(PropType::Tap);
  auto* result = OpenResult(5, 0);
  app.Step(2);
  // Granted at once, whether or not its popup ever opens.
  EXPECT_EQ(root->PlayData->step_LevelReward, 1);
  // The saved count has already moved on, while the screen keeps the value from before the grant.
  EXPECT_EQ(result->step_LevelReward, 0);
  EXPECT_TRUE(result->isLock);
  EXPECT_TRUE(app.log().Contains("下一关按钮锁定!"));
  // Coins and taps are added together, so the check holds whichever of the two the box pays.
  EXPECT_GT(Count(PropType::Gold) + Count(PropType::Tap), 100 + taps);
  app.RunFor(3.0);
  // The box popup shows over the screen; closing it runs the rest of the queue.
  auto* box = ui()->GetWindow<ZelmoCoreEx::UI_WindowBase>("PropBoxUI");
  ASSERT_TRUE(box);
  box->Close(true);
  app.RunFor(0.5);
  EXPECT_FALSE(result->isLock);
}

// The popup object is destroyed directly, so its normal close never runs. The queue has to notice
// the destruction itself, or Next would stay locked with nothing left on screen to release it.
TEST_F(ResultTest, ABoxPopupDestroyedWithoutItsCloseStillLeadsTheQueueOn) {
  auto* result = OpenResult(5, 0);
  app.RunFor(3.0);
  auto* box = ui()->FindWindowObject("PropBoxUI");
  ASSERT_TRUE(box);
  engine::GameObject::Destroy(box);
  app.RunFor(0.5);
  EXPECT_FALSE(result->isLock);
}

TEST_F(ResultTest, NextClosesTheScreenAndStartsTheNextLevelOnce) {
  auto* result = OpenResult(4, 0);
  app.RunFor(3.0);
  int starts = 0;
  // Counts how often the screen's destroy callback fires. Both taps land before any time passes,
  // so the second one reaches a screen that is still closing and must start nothing.
  result->OnDestroyCallBack.Add([&starts] { ++starts; });
  Tap("NextLevelButton");
  Tap("NextLevelButton");
  app.RunFor(1.0);
  EXPECT_FALSE(IsOpen(Zelmo::GameresultUI::NAME));
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(TraceCount("level_start"), 1);
}

// Goes through both ways out of the calendar. Closing comes first, because it leaves the game in
// normal mode for the second pass, while playing switches the mode and takes the result screen
// away.
TEST_F(ResultTest, TheLevelAfterTheChallengeOpensShowsTheCalendarFirstWithTheFinger) {
  // The A/B value moves the opening to 21: the unlock comes after level 21.
  ab().game_ABDailyChallengeOpenLevel = 1;
  // Disposed after the A/B value has changed, so that the next Instance() call works with the new
  // opening level and not with what it had read before.
  Zelmo::DailyChallengeManager::Instance()->Dispose();
  for (const bool play : {false, true}) {
    SCOPED_TRACE(play);
    auto* result = OpenResult(22, 0);
    ASSERT_TRUE(result);
    app.Step(2);
    EXPECT_TRUE(result->isLock);
    ASSERT_TRUE(app.RunUntil([] { return IsOpen(Zelmo::DaliyChallengeUI::NAME); }, 5));
    app.Step(2);
    auto* calendar = Window<Zelmo::DaliyChallengeUI>(Zelmo::DaliyChallengeUI::NAME);
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->fromeUI, ScriptsCode::UI::EUIPanelName::GameresultUI);
    EXPECT_TRUE(calendar->Animation_finger->activeSelf());
    // Still locked while the calendar is open: the queue moves on when that window goes, not when
    // it appears.
    EXPECT_TRUE(result->isLock);
    if (play) {
      // The calendar's level replaces this screen, and no normal level starts.
      calendar->OnClickPlay();
      app.RunFor(1.0);
      EXPECT_FALSE(IsOpen(Zelmo::GameresultUI::NAME));
      EXPECT_EQ(game()->gameMode, GameMode::DailyChallenge);
      EXPECT_EQ(TraceCount("level_start"), 0);
      break;
    }
    // Closed, the queue goes on without the rate-us window.
    calendar->OnClickClose();
    app.RunFor(1.0);
    EXPECT_FALSE(result->isLock);
    EXPECT_FALSE(IsOpen("ReviewUI"));
    // The first result screen has to be gone before the loop opens another under the same name,
    // hence the two frames after the close.
    result->Close(true);
    app.Step(2);
  }
  ab().game_ABDailyChallengeOpenLevel = 0;
  // Dropped once more after the value is put back, so that no later test meets a manager set up
  // for level 21.
  Zelmo::DailyChallengeManager::Instance()->Dispose();
}

// ---- the HUD ---------------------------------------------------------------------------------------

class HudTest : public ScreenFixture {
protected:
  // Sets mode, level and state before creating the window, then steps two frames so that its
  // start-up has run before a test reads the prices, badges or buttons.
  Zelmo::GameUI* OpenHud(int level) {
    game()->gameMode = GameMode::Normal;
    game()->currentLevel = level;
    game()->UpdateGameState(GameStatus::Playing);
    auto* hud = ui()->CreateAndAddWindowByName<Zelmo::GameUI>(Zelmo::GameUI::NAME, "GameUI",
                                                              UI_Manager::UIAddType::eSuperposition);
    app.Step(2);
    return hud;
  }
};

// Level 30 is set before the manager is initialised, so the challenge is open and its month terms
// exist. The language is fixed to English because the expected title is the localised text.
TEST_F(HudTest, AChallengeDayIsTitledByItsDateInTheHudAndTheQuitDialog) {
  Zelmo::ScreenTemplates::LoadLocalization();
  engine::Localization::SetLanguage("English", "en-US");
  game()->currentLevel = 30;
  auto* challenge = Zelmo::DailyChallengeManager::Instance();
  challenge->Initialize(root);
  challenge->curSelectDay = engine::DateTime::FromParts(2026, 3, 5);
  game()->gameMode = GameMode::DailyChallenge;
  game()->UpdateGameState(GameStatus::Playing);
  auto* hud = ui()->CreateAndAddWindowByName<Zelmo::GameUI>(Zelmo::GameUI::NAME, "GameUI",
                                                            UI_Manager::UIAddType::eSuperposition);
  app.Step(2);
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->txtLevels[0]->text(), "March 5");
  EXPECT_TRUE(hud->txtLevels[0]->gameObject()->activeInHierarchy());
  auto* sure = ui()->CreateAndAddWindowByName<Zelmo::LevelQuitSureUI>(Zelmo::LevelQuitSureUI::NAME, "PopupUI",
                                                                      UI_Manager::UIAddType::eSuperposition);
  ASSERT_TRUE(sure);
  sure->InitPanelData({});
  app.Step(2);
  EXPECT_EQ(sure->controller->text_head->text(), "March 5");
  // Before the month terms exist (a new run, not yet open) only the day shows.
  challenge->Dispose();
  game()->currentLevel = 1;
  // After Dispose this is a fresh manager that nobody has initialised. InitPanelData then works
  // the title out again on the same dialog, and without a month name only the day number is left.
  Zelmo::DailyChallengeManager::Instance()->curSelectDay = engine::DateTime::FromParts(2026, 3, 5);
  sure->InitPanelData({});
  EXPECT_EQ(sure->controller->text_head->text(), "5");
  Zelmo::DailyChallengeManager::Instance()->Dispose();
}

// Props open at level 4 in the ordinary case and at level 2 with bigPipe, so each pair of cases
// checks the last locked level and the first open one.
TEST_F(HudTest, PropsAreLockedOnTheFirstLevels) {
  struct Case {
    int level;
    bool bigPipe, locked;
  };
  for (Case c : {Case{3, false, true}, Case{4, false, false}, Case{1, true, true}, Case{2, true, false}}) {
    EXPECT_EQ(Zelmo::GameUI::ComputePropLock(c.level, c.bigPipe), c.locked) << c.level;
  }
}

// With this variant each purchase adds 900 to the price: the first leaves 2000 - 900 = 1100 coins,
// the second would cost 1800 and is out of reach, so the coins stay as they are.
TEST_F(HudTest, TheAddPipePriceClimbsPerPurchaseAndARestartResetsIt) {
  ab().game_ABAddPropPrice.defaultValue = 1;
  Hold(PropType::AddPipe, 0);
  Hold(PropType::Gold, 2000);
  auto* hud = OpenHud(5);
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->GetPropCoinPrice(PropType::AddPipe), 900);
  EXPECT_TRUE(hud->addPipe.coin->activeSelf());
  hud->OnClickProp(PropType::AddPipe);
  EXPECT_EQ(Count(PropType::Gold), 1100);
  EXPECT_EQ(hud->GetPropCoinPrice(PropType::AddPipe), 1800);
  hud->OnClickProp(PropType::AddPipe);
  EXPECT_EQ(Count(PropType::Gold), 1100);  // short: the advertisement path instead
  hud->UpdatePropUI(PropType::AddPipe);
  // The stock goes back to 0 before the refresh, so the button shows how to get another prop and
  // not one already held. With 1100 coins against a price of 1800 that has to be the advertisement
  // badge.
  Hold(PropType::AddPipe, 0);
  hud->UpdatePropUI(PropType::AddPipe);
  EXPECT_TRUE(hud->addPipe.ad->activeSelf());
  EXPECT_FALSE(hud->addPipe.coin->activeSelf());
  ScriptsCode::Message::MessageHandler::Dispatch(ScriptsCode::Message::MessageType::RestartGame_Begian, false);
  app.Step(2);
  EXPECT_EQ(hud->GetPropCoinPrice(PropType::AddPipe), 900);
  ab().game_ABAddPropPrice.defaultValue = 0;
  // With the variant off the price for a first purchase is the same 900.
  EXPECT_EQ(hud->GetPropCoinPrice(PropType::AddPipe), 900);
}

TEST_F(HudTest, ShortOfCoinsWithTheShopVariantAddPipeOpensTheMiniShop) {
  ab().ui_GoToShopType.defaultValue = 1;
  Hold(PropType::AddPipe, 0);
  Hold(PropType::Gold, 100);
  auto* hud = OpenHud(5);
  ASSERT_TRUE(hud);
  EXPECT_TRUE(hud->addPipe.coin->activeSelf()) << "the coin badge, not the advertisement's";
  EXPECT_FALSE(hud->addPipe.ad->activeSelf());
  hud->OnClickProp(PropType::AddPipe);
  app.Step(2);
  EXPECT_EQ(OpenCount("SimpleShopUI", "TopUI"), 1);
  EXPECT_TRUE(rewarded->shown.empty()) << "no advertisement for the prop";
  // The coins change while the shop is open, so the HUD can show 1000 afterwards only if closing
  // the shop refreshes it.
  Hold(PropType::Gold, 1000);
  TapIn("SimpleShopUI", "Card/Btn_Close");
  app.Step(2);
  EXPECT_FALSE(IsOpen("SimpleShopUI"));
  EXPECT_EQ(hud->CoinUI->coinNumberText->text(), "1000") << "its close refreshes the counters";
  ab().ui_GoToShopType.defaultValue = 0;
}

TEST_F(HudTest, ThePreviewButtonShowsItsTutorialIconAndComesBackOnceItsContentOpens) {
  Zelmo::TeachTemplates::Register();  // the tutorial's hooks into the level screen
  Zelmo::TeachHooks::Install();
  ab().ui_GameContentPreview.defaultValue = 1;
  // The two numbers in each entry are the first level that offers the preview and the level where
  // the content opens. Level 12 lies between 11 and 15, so it shows the package icon and the text
  // Lv15.
  GameResourceManager::I()->GameCommonConfigs->gameContentPreviewConfig._gamePreviewConfig = {
      {"cloth", Zelmo::ETeachStep::Cloth_Teach, 6, 10, "teach_icon_cloth"},
      {"package", Zelmo::ETeachStep::Package_Teach, 11, 15, "teach_icon_package"}};
  user().isClickPreviewBtn = true;  // the cloth's preview was opened
  auto* hud = OpenHud(10);          // and the cloth opens here
  // The click flag belongs to one preview only. Reaching level 10, where the cloth opens, clears
  // it; left set, it would keep the button for the package hidden as well.
  EXPECT_FALSE(user().isClickPreviewBtn);
  EXPECT_FALSE(hud->Btn_GameContentPreview->gameObject()->activeSelf());
  hud->Close(true);
  app.Step(2);
  hud = OpenHud(12);
  ASSERT_TRUE(hud->Btn_GameContentPreview->gameObject()->activeSelf());
  EXPECT_EQ(hud->Img_Preview->sprite(),
            GameResourceManager::I()->GetSpriteFromLocalSpriteAtlas("Atlas/Teach", "teach_icon_package"));
  EXPECT_EQ(hud->Txt_UnlockLevel->text(), "Lv15");
}

// The loss flow raises the shield and then waits before lowering it. The HUD is closed after a
// single frame, inside that wait, so its removal has to release the shield.
TEST_F(HudTest, TheLossFlowShieldIsReleasedWhenTheHudDiesInItsWait) {
  auto* hud = OpenHud(5);
  ScriptsCode::Message::MessageHandler::Dispatch(ScriptsCode::Message::MessageType::OnGameFail);
  app.Step();
  EXPECT_TRUE(ui()->IsShieldTouches());
  hud->Close(true);
  app.Step(2);
  EXPECT_FALSE(ui()->IsShieldTouches());
}

TEST_F(HudTest, TheLossTipsFollowTheGameStatus) {
  ab().ui_IsShowGameFailCatAnim.defaultValue = 1;
  auto* hud = OpenHud(5);
  ScriptsCode::Message::MessageHandler::Dispatch(ScriptsCode::Message::MessageType::OnGameFail);
  // Long enough for the loss flow's wait to end: the shield is down again and the tips are up.
  app.RunFor(0.6);
  EXPECT_FALSE(ui()->IsShieldTouches());
  EXPECT_TRUE(hud->IsLoseState);
  EXPECT_TRUE(hud->deadTipsObjects[0]->activeSelf());
  EXPECT_TRUE(hud->IsGameLoseState());
  // The cat by the tips comes in, then stands there.
  ASSERT_TRUE(hud->failAnimation->activeSelf());
  auto* rig = hud->failAnimation->GetComponent<engine::SkeletonGraphic>();
  ASSERT_TRUE(rig && rig->state());
  // Reads the name of the animation on track 0. With nothing playing it returns an empty string,
  // so the comparison fails with a message instead of following a null entry.
  auto playing = [&] {
    const auto* entry = rig->state()->GetCurrent(0);
    return entry && entry->Animation() ? entry->Animation()->name() : std::string();
  };
  EXPECT_EQ(playing(), Zelmo::GameUI::kFailShow);
  app.RunFor(1.5);
  EXPECT_EQ(playing(), Zelmo::GameUI::kFailStand);
  Shot("hud_lost");
}

// The mask must be up as soon as the message is dispatched, with no frame in between. Once the
// state is Won, BackToHome has to do nothing, and the second of waiting gives a delayed close the
// time to show.
TEST_F(HudTest, AWinMasksTheHudAndTheWayHomeIsIgnored) {
  auto* hud = OpenHud(5);
  ScriptsCode::Message::MessageHandler::Dispatch(ScriptsCode::Message::MessageType::GameWin);
  EXPECT_TRUE(hud->UIMask->activeSelf());
  game()->UpdateGameState(GameStatus::Won);
  hud->BackToHome();
  app.RunFor(1.0);
  EXPECT_TRUE(IsOpen(Zelmo::GameUI::NAME));
}

}  // namespace
