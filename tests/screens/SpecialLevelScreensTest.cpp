// The special levels on screen: the limited-time panel's bar, boxes,
// count-down and finish (once, and never after a replay), the skip window,
// and the two result windows' pay, skins, double and Next.
#include "ScreenTestSupport.h"

#include "economy/CoinUIComponent.h"
#include "engine/anim/Animation.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "modes/goldlevel/GoldLevelManager.h"
#include "modes/goldlevel/LevelSkipUI.h"
#include "modes/goldlevel/SpecialLevelResultUI.h"
#include "modes/goldlevel/SpecialSkipPopUI.h"
#include "modes/limitedtime/LimitedTimeLevelManager.h"
#include "modes/limitedtime/LimitedTimeLevelResultUI.h"
#include "runtime/assets/GameResourceManager.h"
#include "screens/gameui/GameUI.h"
#include "screens/gameui/LimitedTimeComponentControl.h"

namespace {

using namespace screenstest;
using ScriptsCode::PropData;
using ScriptsCode::UI::EBoxType;
using Zelmo::LimitedTimeLevelResultUI;

// Plays the two kinds of special level from HUD or result window to payment. In the limited-time
// tests the configuration goes into the manager, the HUD's panel turns scores into bar and boxes,
// and the finish opens a result whose boxLevel counts from 1. The coin tests open the result or
// skip window directly over set gains. A finish or a reward can be pending for a while, so tests
// run the fake time to just before or past it. Steps({100, 200, 300}) numbers its steps 1 to 3 and
// pays 10, 20 and 30 gold, at 50 points a pipe.
LimitedTimeLevelConfigs Steps(std::vector<int> needs) {
  LimitedTimeLevelConfigs config;
  config.score = 50;
  config.time = 180;
  for (size_t i = 0; i < needs.size(); ++i) {
    config.RewardItems.push_back({static_cast<int>(i) + 1, needs[i], {PropData(PropType::Gold, 10 * (static_cast<int>(i) + 1))}});
  }
  return config;
}

class LimitedTimePanelTest : public ScreenFixture {
protected:
  // Configuration, game mode and level are set before the HUD is created, because the panel takes
  // its steps, clock and layout from them. The caller can open a second HUD once the first is
  // closed.
  Zelmo::GameUI* OpenHud(LimitedTimeLevelConfigs config) {
    manager()->levelConfigs = std::move(config);
    manager()->Restart();
    game()->gameMode = GameMode::SpecialLevel_LimitedTime;
    game()->currentLevel = 16;
    game()->UpdateGameState(GameStatus::Playing);
    hud = engine::Ref<Zelmo::GameUI>(ui()->CreateAndAddWindowByName<Zelmo::GameUI>(
        Zelmo::GameUI::NAME, "GameUI", UI_Manager::UIAddType::eSuperposition));
    app.Step(2);
    return hud.get();
  }
  static LimitedTimeLevelManager* manager() { return LimitedTimeLevelManager::Instance(); }
  // Dereferences the HUD, so it may be used only while that window is open.
  Zelmo::LimitedTimeComponentControl& panel() { return *hud->limitedTimeComponentControl; }
  // Pipes completed as the board reports them: the flag, then the token's landing.
  void Complete(int pipes) {
    for (int i = 0; i < pipes; ++i) {
      // The check has to come before the score. It looks one pipe ahead: at 250 of 300 it already
      // flags the top score, because the pipe on its way will bring the last 50.
      manager()->CheckIsGetHighestScore(0);
      hud->AddLimitedTimeLevelScore(50);
      app.RunFor(0.2);
    }
  }
  LimitedTimeLevelResultUI* Result() { return Window<LimitedTimeLevelResultUI>(LimitedTimeLevelResultUI::NAME); }
  // Boxes are indexed from 0, so box 1 belongs to boxLevel 2.
  bool BoxOpen(int i) { return panel().boxItems[static_cast<size_t>(i)]->isComplete; }

  // The reference turns false when the window is destroyed, which lets a test ask whether the HUD
  // is gone; a raw pointer would dangle.
  engine::Ref<Zelmo::GameUI> hud;  // the result closes it
};

TEST_F(LimitedTimePanelTest, TimeUpPaysTheStepReachedAndTheTopScoreEndsTheLevel) {
  OpenHud(Steps({100, 200, 300}));
  ASSERT_TRUE(hud && hud->limitedTimeComponentControl);
  EXPECT_FALSE(hud->Bottom->activeSelf());
  EXPECT_TRUE(hud->LimitedTimeRoot->activeSelf());
  EXPECT_TRUE(hud->SkipArea->activeSelf());
  EXPECT_EQ(panel().ShownSteps(), 3);
  EXPECT_EQ(panel().txt_Progress->text(), "0/300");
  app.RunFor(1.1);
  EXPECT_EQ(panel().txt_Time->text(), "03:00");
  // Five pipes make 250 points, past the needs of 100 and 200 and short of 300, so two boxes open.
  Complete(5);
  app.RunFor(0.5);
  EXPECT_TRUE(BoxOpen(0));
  EXPECT_TRUE(BoxOpen(1));
  EXPECT_FALSE(BoxOpen(2));
  EXPECT_EQ(panel().txt_Progress->text(), "250/300");
  Shot("limited_time_hud");
  // The clock runs out: the ending clip, then the result with step 2 in the blue box.
  panel().leftTime = 1;
  app.RunFor(1.2);
  EXPECT_TRUE(hud->endingAnimation_LimitedTimeLevel->gameObject()->activeSelf());
  EXPECT_EQ(panel().txt_Time->text(), "00:00");
  Shot("limited_time_times_up");
  // The result opens only after the clip has ended, so this wait has to cover the clip.
  app.RunFor(2.0);
  auto* result = Result();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->param.boxLevel, 2);
  EXPECT_EQ(result->BoxSkin(result->param.boxLevel), EBoxType::BoxSkin_Blue);
  EXPECT_EQ(root->PlayData->passedSpecialLevelId, 16);
}

TEST_F(LimitedTimePanelTest, TheSixthPipeFinishesAfterItsBarAndPaysTheDiamondBox) {
  OpenHud(Steps({100, 200, 300}));
  Complete(5);
  app.RunFor(0.5);
  // At 250 points the flag is raised, but nothing may finish until the pipe's token has landed and
  // the bar has filled.
  manager()->CheckIsGetHighestScore(0);
  EXPECT_TRUE(manager()->isGetHighestScore);
  hud->AddLimitedTimeLevelScore(50);
  // The finish is due 0.8 s after the landing, so it is still pending at 0.6 s and done at 1.0 s.
  app.RunFor(0.6);  // the bar's 0.4 s and part of the 0.4 s after it
  EXPECT_FALSE(manager()->isLeveFinish);
  app.RunFor(0.4);
  EXPECT_TRUE(manager()->isLeveFinish);
  auto* result = Result();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->param.boxLevel, 3);
  EXPECT_EQ(result->BoxSkin(3), EBoxType::BoxSkin_Diamond);
  // A level beyond the three boxes falls back to the red skin, the one step 1 uses.
  EXPECT_EQ(result->BoxSkin(7), EBoxType::BoxSkin_Red);
  // The HUD closes over the next frames, not within the finish itself.
  app.Step(2);
  EXPECT_FALSE(hud) << "the result closes the level's HUD";
}

TEST_F(LimitedTimePanelTest, TimeUpWithTheTopScoreFlaggedWaitsForTheLastToken) {
  OpenHud(Steps({100, 200, 300}));
  Complete(5);
  app.RunFor(0.5);
  manager()->CheckIsGetHighestScore(0);  // the sixth pipe flies off
  // The clock runs out while the last token is in flight. With the top score flagged, time-up
  // neither plays the clip nor finishes; the landing does, and so the player gets step 3 and not
  // step 2.
  panel().leftTime = 1;
  app.RunFor(2.0);
  EXPECT_FALSE(hud->endingAnimation_LimitedTimeLevel->gameObject()->activeSelf());
  EXPECT_FALSE(manager()->isLeveFinish);
  hud->AddLimitedTimeLevelScore(50);  // it lands
  app.RunFor(1.0);
  EXPECT_TRUE(manager()->isLeveFinish);
  EXPECT_EQ(Result()->param.boxLevel, 3);
}

TEST_F(LimitedTimePanelTest, AReplayDropsAFinishStillPending) {
  OpenHud(Steps({100, 200, 300}));
  // The helper runs 0.2 s after the sixth landing, so with the next 0.3 s the test stands at 0.5 s
  // of the 0.8 s before the finish.
  Complete(6);
  app.RunFor(0.3);  // the bar has ended; the finish is 0.4 s away
  hud->ClearLimitedTimeLevelData();
  // Runs well past the moment the dropped finish was due. Without the cancel, the replayed level
  // would end here with the old result.
  app.RunFor(1.0);
  EXPECT_FALSE(manager()->isLeveFinish);
  EXPECT_FALSE(Result());
  EXPECT_EQ(manager()->gainScore, 0);
  EXPECT_EQ(panel().leftTime, 180);
  EXPECT_FALSE(BoxOpen(0));
  // And during the time-up clip.
  panel().leftTime = 1;
  app.RunFor(1.2);
  ASSERT_TRUE(hud->endingAnimation_LimitedTimeLevel->gameObject()->activeSelf());
  hud->ClearLimitedTimeLevelData();
  // The same wait brings up the result in the first test of this fixture, so a finish still alive
  // would show here.
  app.RunFor(2.0);
  EXPECT_FALSE(manager()->isLeveFinish);
}

TEST_F(LimitedTimePanelTest, WithoutItsClipTimeUpStillFinishes) {
  OpenHud(Steps({100, 200, 300}));
  hud->endingAnimation_LimitedTimeLevel = {};
  // With no clip to wait for, the finish happens within the call, and the flag is checked before
  // any frame runs.
  hud->PlayLimitedTimeLevelEndingAnimation();
  EXPECT_TRUE(manager()->isLeveFinish);
  app.Step(2);
  ASSERT_TRUE(Result());
  EXPECT_EQ(Result()->param.boxLevel, 1);  // no points: the first step
}

TEST_F(LimitedTimePanelTest, StepsBeyondTheBoxesAndAConfigurationWithoutStepsAreLeftOut) {
  // The panel has three boxes, so the fourth step is left out and logged.
  OpenHud(Steps({100, 200, 300, 400}));
  EXPECT_EQ(panel().ShownSteps(), 3);
  EXPECT_TRUE(app.log().Contains("[ LimitedTimeComponentControl:]4 reward steps, room for 3"));
  // The first HUD has to go so that the next one is built afresh from the empty configuration.
  ui()->GetWindow<Zelmo::GameUI>(Zelmo::GameUI::NAME)->Close(true);
  app.Step(2);
  OpenHud(Steps({}));
  EXPECT_EQ(panel().ShownSteps(), 0);
  EXPECT_EQ(panel().txt_Progress->text(), "0/0");
  for (const auto& box : panel().boxTransforms) EXPECT_FALSE(box->gameObject()->activeSelf());
  // With no steps the top need is 0, which any score would reach, yet the level must not finish by
  // that.
  hud->AddLimitedTimeLevelScore(50);
  app.RunFor(1.0);
  EXPECT_FALSE(manager()->isLeveFinish);
}

TEST_F(LimitedTimePanelTest, ASkipAtNoPointsPaysTheRedBox) {
  OpenHud(Steps({100, 200, 300}));
  Tap("Btn_SkipLevel");
  app.Step(2);
  auto* skip = Window<Zelmo::LevelSkipUI>(Zelmo::LevelSkipUI::NAME);
  ASSERT_TRUE(skip);
  // With no points the skip window already shows the first step's box, the same one the result
  // pays.
  EXPECT_TRUE(skip->limitedTimeBoxObjects[0]->activeSelf());
  EXPECT_FALSE(skip->limitedTimeBoxObjects[1]->activeSelf());
  EXPECT_FALSE(skip->goldObjects[0]->activeSelf());
  EXPECT_EQ(TraceCount("button_click button_name=timedLevelSkipButton"), 1);
  Shot("level_skip_limited_time");
  // The path is taken below the window, so a button of the same name elsewhere cannot be hit.
  TapIn(Zelmo::LevelSkipUI::NAME, "Card/Btn_Skip");
  app.Step(3);
  ASSERT_TRUE(Result());
  EXPECT_EQ(Result()->param.boxLevel, 1);
  EXPECT_EQ(Result()->BoxSkin(1), EBoxType::BoxSkin_Red);
}

// ---- the coin level ----------------------------------------------------------------------------------

class CoinLevelTest : public ScreenFixture {
protected:
  CoinLevelTest() {
    SpecialLevelConfigs_Gold config;
    // The tests below count on the big pipe adding 14, so with 9 from the little pipes the level
    // is worth 23.
    config.getGoldCount_BigPipe = "14_14";
    gold()->Init(config);
    game()->gameMode = GameMode::SpecialLevel_Gold;
    game()->currentLevel = 5;
    game()->UpdateGameState(GameStatus::Playing);
  }
  static GoldLevelManager* gold() { return GoldLevelManager::Instance(); }
  Zelmo::SpecialLevelResultUI* OpenResult() {
    game()->UpdateGameState(GameStatus::Won);
    auto* window = ui()->CreateAndAddWindowByName<Zelmo::SpecialLevelResultUI>(
        Zelmo::SpecialLevelResultUI::NAME, "PopupUI", UI_Manager::UIAddType::eSuperposition);
    app.Step(2);
    return window;
  }
};

TEST_F(CoinLevelTest, TheResultPaysTheCoinsAndTheAdvertisementPaysThemAgain) {
  // A starting balance of 100 tells the old coins apart from the 23 of the level.
  Hold(PropType::Gold, 100);
  gold()->gainGoldCount_AllLitttlePipe = 9;
  auto* result = OpenResult();
  ASSERT_TRUE(result);
  EXPECT_EQ(Count(PropType::Gold), 123);  // 9 + 14, before anything shows
  // The save is paid as the window opens, but the counter keeps the old 100 to count up from.
  EXPECT_EQ(result->CoinUI->currentCoinCount, 100);
  app.RunFor(3.0);
  EXPECT_EQ(result->txt_coinnumber->text(), "23");
  EXPECT_TRUE(result->AdRewardRoot->activeSelf());
  Shot("coin_level_result");
  // The fake backend succeeds inside the call, so the second 23 is in the save at once: 123 + 23 =
  // 146. The button then hides, so the coins cannot be doubled twice.
  result->OnClickAD();
  EXPECT_EQ(Count(PropType::Gold), 146);
  EXPECT_FALSE(result->Btn_AD->gameObject()->activeSelf());
  app.RunFor(3.0);
  EXPECT_EQ(result->txt_coinnumber->text(), "46");
  // One trace for the level's own coins and one for the advertisement's.
  EXPECT_EQ(TraceCount("coinget"), 2);
}

TEST_F(CoinLevelTest, ALateAdvertisementStillPaysAndNextStartsOneLevel) {
  Hold(PropType::Gold, 0);
  gold()->gainGoldCount_AllLitttlePipe = 9;
  Brantle::AdManager::Action late;
  // Keeps the success callback instead of calling it, so the test decides when the advertisement
  // ends. The pointer has no default and must be set before a video is shown.
  struct Later : Brantle::AdManager::RewardBackend {
    Brantle::AdManager::Action* held;
    bool HasRewardAd() override { return true; }
    void ShowRewardVideo(Brantle::RewardAdPosition, Brantle::AdManager::Action success, Brantle::AdManager::Action) override {
      *held = std::move(success);
    }
  };
  auto backend = std::make_shared<Later>();
  backend->held = &late;
  Brantle::AdManager::Instance()->SetRewardBackend(backend);
  auto* result = OpenResult();
  app.RunFor(1.0);
  result->OnClickAD();
  // Only the difference is checked, so level starts traced earlier do not matter.
  const int before = TraceCount("level_start");
  result->OnClickNext();
  // The second press comes before the window has closed and must not start another level.
  result->OnClickNext();
  app.RunFor(1.0);
  EXPECT_FALSE(IsOpen(Zelmo::SpecialLevelResultUI::NAME));
  EXPECT_EQ(TraceCount("level_start") - before, 1);
  EXPECT_EQ(gold()->gainGoldCount_AllLitttlePipe, 0);  // cleared as the window closed
  ASSERT_TRUE(late);
  // The manager's gain is already 0 here, so the callback must carry the amount itself and must
  // not touch the closed window. The total is 23 from opening plus 23 now, 46.
  late();  // the reward comes back after the window is gone
  EXPECT_EQ(Count(PropType::Gold), 46);
}

TEST_F(CoinLevelTest, TheSkipWindowShowsTheCoinsAndTheOfferShowsTheComingKind) {
  gold()->gainGoldCount_AllLitttlePipe = 9;
  auto* skip = ui()->CreateAndAddWindowByName<Zelmo::LevelSkipUI>(Zelmo::LevelSkipUI::NAME, "PopupUI",
                                                                   UI_Manager::UIAddType::eSuperposition);
  app.Step(2);
  ASSERT_TRUE(skip);
  EXPECT_TRUE(skip->goldObjects[0]->activeSelf());
  EXPECT_FALSE(skip->limitedTimeObjects[0]->activeSelf());
  // The skip window adds up the same 9 + 14 as the result does.
  EXPECT_EQ(skip->txt_GoldCount_GoldLevel->text(), "23");
  Shot("level_skip_coin");
  skip->Close(true);
  app.Step(2);

  SpecialLevelConfigs_Gold config;
  config.specialLevelInfo = "5_11";
  gold()->Init(config);
  // The offer is shown from normal play, before the special level begins, so the kind comes from
  // the configuration and not from the current mode.
  game()->gameMode = GameMode::Normal;
  int played = 0, skipped = 0;
  auto* offer = ui()->CreateAndAddWindowByName<Zelmo::SpecialSkipPopUI>(Zelmo::SpecialSkipPopUI::NAME, "PopupUI",
                                                                        UI_Manager::UIAddType::eSuperposition);
  // Separate counters show that a skip runs its own callback once and leaves the other alone.
  offer->InitWithData([&played] { ++played; }, [&skipped] { ++skipped; });
  app.Step(2);
  EXPECT_TRUE(offer->CoinLevel->activeSelf());
  EXPECT_FALSE(offer->TimedLevel->activeSelf());
  app.RunFor(0.5);
  Shot("special_skip_offer");
  TapIn(Zelmo::SpecialSkipPopUI::NAME, "Card/Btn_Skip");
  app.Step(2);
  EXPECT_EQ(skipped, 1);
  EXPECT_EQ(played, 0);
  // A skipped level is recorded as passed, and its kind as the last one used, just as if it had
  // been dealt with by playing.
  EXPECT_EQ(root->PlayData->passedSpecialLevelId, 5);
  EXPECT_EQ(root->PlayData->specialType_lastUse, GameMode::SpecialLevel_Gold);
  EXPECT_FALSE(IsOpen(Zelmo::SpecialSkipPopUI::NAME));
}

}  // namespace
