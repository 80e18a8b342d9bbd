// The race's windows on the headless game: the cats' heights on the ladder,
// a step won from the win queue (the champion, the reward boxes, one lead
// on), the champion without meeting the flag, an opponent's win closing by
// itself, the join offer, and the quit dialogs' rows and their slide.
#include <algorithm>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "economy/PropBoxUI.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/timedchallenge/TimedChallengeManager.h"
#include "runtime/config/GameCommonConfigs.h"
#include "screens/timedchallenge/TimedChallengeTemplates.h"
#include "screens/timedchallenge/TimedChallengeWindows.h"
#include "ui/popup/PopupContinuation.h"

namespace {

using namespace screenstest;
using ScriptsCode::PropData;
using ScriptsCode::UI::EUIPanelName;
using TimedChallenge::ETimeChallengeLevelOperation;
using TimedChallenge::ETimeChallengeNPCTag;
using TimedChallenge::TimedChallengeManager;
using TimedChallenge::TimedChallengePlayerData;
using UI::Window::TimedChallengeUI::TCRankItemView;
using Zelmo::TCLoseRankController;
using Zelmo::TCLoseRankItemView;
using Zelmo::TimedChallengePopupUI;
using Zelmo::TimedChallengeUI;

// Used as the race's open level; the fixture then puts the player on level 6, one past it, before
// it joins the race.
constexpr int kOpenLevel = 5;

// Current and previous level get the same value, so the opponent carries no pending climb. A test
// that wants it to finish passes level 4, one below the top, with waiting set.
TimedChallengePlayerData Npc(int id, int level, bool waiting = false) {
  TimedChallengePlayerData npc;
  npc.Id = id;
  npc.IsNPC = true;
  npc.NPCTag = ETimeChallengeNPCTag::HighLevel;
  npc.Name = "Npc" + std::to_string(id);
  npc.CurStepLevel = level;
  npc.PrevStepLevel = level;
  npc.IsNPCWaitingAtMaxLevel = waiting;
  return npc;
}

// Every test starts with the race already joined. The config hub is shared with the rest of the
// program, so the constructor keeps copies of what it overwrites and the destructor puts them
// back.
class RaceFixture : public ScreenFixture {
protected:
  RaceFixture() {
    hub = GameResourceManager::I()->GameCommonConfigs;
    savedConfig = hub->TimedChallengeConfig;
    savedOpen = hub->functionOpenConfigs;
    hub->functionOpenConfigs.TimedChallengeOpenLevel = kOpenLevel;
    auto& config = hub->TimedChallengeConfig;
    // Five levels make a step: a player at 4 needs one more win to finish it, and the quit rows
    // read "3/5".
    config._stepLevelCount = 5;
    config._durationDay = 3;
    // Three opponents plus the player give the four rows the tests count.
    config.npcCount = 3;
    config._steps = {{1, {PropData(PropType::Gold, 100), PropData(PropType::Tap, 1)}},
                     {2, {PropData(PropType::Gold, 150), PropData(PropType::RollBack, 2)}}};
    game()->gameMode = GameMode::Normal;
    game()->currentLevel = kOpenLevel + 1;
    game()->TimedChallengeManager = std::make_unique<TimedChallengeManager>();
    // Both hooks are set before Init and JoinTheActivity, so names and chances drawn there come
    // from the test and not from real data or luck.
    race().nameSource = [] { return TimedChallengeManager::NameLists{{"en", {"Ann", "Bob", "Cid", "Dee", "Eve"}}}; };
    // Reads the field at the moment of the call, so a test can change the draw after the
    // constructor has run.
    race().chanceDraw = [this] { return draw; };
    race().Init(root);
    race().JoinTheActivity();
  }
  ~RaceFixture() override {
    // The manager goes first, while the config it was set up with is still in place.
    game()->TimedChallengeManager.reset();
    hub->TimedChallengeConfig = savedConfig;
    hub->functionOpenConfigs = savedOpen;
  }

  static TimedChallengeManager& race() { return *game()->TimedChallengeManager; }
  TimedChallenge::TimedChallengeLocalData& local() { return *root->TimedChallengeLocalData; }
  // Moves the player one level up. From level 4 this completes the step, and CurStep goes from 0
  // to 1.
  void Win() { race().UpdateTimedChallengePlayerData(ETimeChallengeLevelOperation::Increase); }
  // The data goes in before the two frames run, so the first frame already sees it. The result may
  // be null, which is why callers assert it before use.
  TimedChallengeUI* Open(EUIPanelName from, std::function<void()> close = {}) {
    auto* window = ui()->CreateAndAddWindowByName<TimedChallengeUI>(TimedChallengeUI::NAME, "PopupUI",
                                                                    UI_Manager::UIAddType::eSuperposition);
    if (window) window->InitWithData(from, std::move(close));
    app.Step(2);
    return window;
  }
  // Looks the box up again on each pass, so boxes on top of each other all go. The loop ends
  // because Close(true) takes the closed box out of the lookup.
  static void CloseBoxes() {
    while (auto* box = Window<Zelmo::PropBoxUI>("PropBoxUI")) box->Close(true);
  }

  std::shared_ptr<::GameCommonConfigs> hub;
  TimedChallenge::TimedChallengeConfig savedConfig;
  Zelmo::FunctionOpenConfigs savedOpen;
  // The value chanceDraw hands out. It stays 1 unless a test sets it; 0 lets a waiting opponent
  // take its last level.
  float draw = 1;
};

class RaceWindowTest : public RaceFixture {};

TEST_F(RaceWindowTest, CatsStandAtTheirLevelsOnTheLadderAndTheFlagMarksTheTop) {
  // Equal levels mean there is nothing to climb, so the cat has to stand at level 2 from the
  // start.
  local().UserData.CurStepLevel = local().UserData.PrevStepLevel = 2;
  TimedChallengeUI* window = Open(EUIPanelName::MainUI);
  ASSERT_TRUE(window);
  ASSERT_EQ(window->_rankItemViews.size(), 4u);
  TCRankItemView* row = window->_rankItemViews[0].get();
  const float y0 = row->CatY(0);
  const float yE = row->EndPoint->anchoredPosition().y;
  // The way from level 0 to where the cat's upper edge touches the lower edge of the end point.
  // With y0 at 0, yE at 500 and heights of 100 and 60 it is 500 - 50 - 30 = 420, which puts level
  // 2 at 420 / 4 * 2 = 210.
  const float span = yE - row->EndPoint->rect().height / 2 - row->MoveCat->rect().height / 2 - y0;
  EXPECT_FLOAT_EQ(row->CatY(2), y0 + span / 4 * 2);
  // The top level is off the even scale: levels 0 to 4 share the span, while 5 lies a fixed 250
  // above the end point.
  EXPECT_FLOAT_EQ(row->CatY(5), yE + 250);
  EXPECT_FLOAT_EQ(row->MoveCat->anchoredPosition().y, row->CatY(2));
  // Only a climb to the top meets the flag.
  const float flagY = row->TopFlag->rectTransform()->anchoredPosition().y;
  EXPECT_GT(flagY, row->CatY(4));
  EXPECT_LE(flagY, row->CatY(5));
  // The leader holds the flag; the others do not; names, texts and the stage.
  EXPECT_TRUE(row->TopFlag->activeSelf());
  EXPECT_FALSE(window->_rankItemViews[1]->TopFlag->activeSelf());
  EXPECT_TRUE(row->PlayerNametxt->gameObject()->activeSelf());
  EXPECT_FALSE(row->NPCNametxt->gameObject()->activeSelf());
  EXPECT_TRUE(window->_rankItemViews[1]->NPCNametxt->gameObject()->activeSelf());
  EXPECT_EQ(row->LevelTxtNumber->text(), "2");
  // The label counts from one, so CurStep 0 reads "Stage 1".
  EXPECT_EQ(window->text_stage->text(), "Stage 1");
  EXPECT_TRUE(window->Btn_Close->gameObject()->activeSelf());
  EXPECT_TRUE(window->rewardicon2->gameObject()->activeSelf());
}

TEST_F(RaceWindowTest, AStepWonFromTheQueueClimbsPastTheFlagPaysOutAndLeadsOnOnce) {
  // One below the top, so the single win that follows finishes the step.
  local().UserData.CurStepLevel = 4;
  Win();
  ASSERT_EQ(local().CurStep, 1);
  int closed = 0;
  // RunOnce lets only the first call through, so the count at the end proves that the queue was
  // led on, whatever number of times the window calls it.
  auto next = ScriptsCode::Manager::RunOnce([&closed] { ++closed; });
  TimedChallengeUI* window = Open(EUIPanelName::GameresultUI, next);
  ASSERT_TRUE(window);
  // Coming from a result the player can't leave by hand; the reward boxes have to end the window.
  EXPECT_FALSE(window->Btn_Close->gameObject()->activeSelf());
  EXPECT_FALSE(window->Btn_Tip->gameObject()->activeSelf());
  // The row belongs to the window, so this pointer may be read only until the window closes.
  TCRankItemView* row = window->_rankItemViews[0].get();
  // The window shows the step just won, not the next one.
  EXPECT_EQ(window->text_stage->text(), "Stage 1");
  ASSERT_TRUE(app.RunUntil([row] { return row->IsChampionStarted(); }, 3));
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Sound/race_champion"), 1);
  ASSERT_TRUE(app.RunUntil([] { return IsOpen("PropBoxUI"); }, 3));
  EXPECT_TRUE(row->BoxOpenState->activeSelf());
  // No auto close: the boxes decide.
  app.RunFor(5);
  EXPECT_TRUE(IsOpen(TimedChallengeUI::NAME));
  // Closed in two passes a second apart, so that a box which opens only after the first one has
  // gone is caught too.
  CloseBoxes();
  app.RunFor(1);
  CloseBoxes();
  ASSERT_TRUE(app.RunUntil([] { return !IsOpen(TimedChallengeUI::NAME); }, 3));
  app.Step(2);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(race().IsInAni());
  // rfind with position 0 is a starts-with test. The space at the end of the prefix keeps longer
  // event names out of the count.
  EXPECT_EQ(std::count_if(traces.begin(), traces.end(),
                          [](const std::string& t) { return t.rfind("timedChallenge ", 0) == 0; }),
            1);
}

TEST_F(RaceWindowTest, ACatAtTheTopCelebratesAlsoWithoutMeetingTheFlag) {
  local().UserData.CurStepLevel = 4;
  Win();
  int closed = 0;
  // A bare lambda without RunOnce, so here a second call would show up as 2.
  TimedChallengeUI* window = Open(EUIPanelName::GameresultUI, [&closed] { ++closed; });
  ASSERT_TRUE(window);
  TCRankItemView* row = window->_rankItemViews[0].get();
  // A flag set too high for the cat to reach.
  auto* flag = row->TopFlag->rectTransform();
  // 400 above the cat's highest position, so the climb ends without the crossing that normally
  // starts the celebration.
  flag->SetAnchoredPosition({flag->anchoredPosition().x, row->CatY(5) + 400});
  // The climb alone must not start the celebration this early; the wait after it shows that it
  // then starts without the flag.
  app.RunFor(1.3);
  EXPECT_FALSE(row->IsChampionStarted());
  ASSERT_TRUE(app.RunUntil([row] { return row->IsChampionStarted(); }, 2));
  ASSERT_TRUE(app.RunUntil([] { return IsOpen("PropBoxUI"); }, 3));
  CloseBoxes();
  app.RunFor(1);
  CloseBoxes();
  ASSERT_TRUE(app.RunUntil([] { return !IsOpen(TimedChallengeUI::NAME); }, 3));
  EXPECT_EQ(closed, 1);
}

TEST_F(RaceWindowTest, AnOpponentsWinClimbsWithoutSoundAndClosesAfterTheDelay) {
  // Opponent 0 is shown in row 1, because row 0 is the player's.
  local().NPCDataList[0] = Npc(0, 4, true);
  // Has to be set before Win, since the opponent's chance is drawn during that call.
  draw = 0;
  Win();
  // The finished step clears the opponents from the saved data, yet the window still shows the
  // winner's row, so its rows can't come from this list.
  ASSERT_EQ(local().NPCDataList.size(), 0u);
  int closed = 0;
  TimedChallengeUI* window = Open(EUIPanelName::GameresultUI, [&closed] { ++closed; });
  ASSERT_TRUE(window);
  TCRankItemView* winner = window->_rankItemViews[1].get();
  EXPECT_TRUE(winner->TopFlag->activeSelf());
  ASSERT_TRUE(app.RunUntil([winner] { return winner->IsChampionStarted(); }, 3));
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Sound/race_champion"), 0);
  // The limit is worked out before the wait begins, so CloseDelay is read while the window still
  // exists.
  ASSERT_TRUE(app.RunUntil([] { return !IsOpen(TimedChallengeUI::NAME); }, window->CloseDelay + 1));
  EXPECT_FALSE(IsOpen("PropBoxUI"));
  EXPECT_EQ(closed, 1);
}

TEST_F(RaceWindowTest, TheJoinOfferMarksTheStepAndItsStartJoinsAndOpensTheRace) {
  race().ResetAniData();
  // Step index 1, the second one, so the offer must mark entry 1 and the race must read "Stage 2".
  local().CurStep = 1;
  // The fixture's manager has already joined; a fresh one is needed to be offered the race. It has
  // none of the fixture's hooks, so the name source is set again before Init.
  game()->TimedChallengeManager = std::make_unique<TimedChallengeManager>();
  race().nameSource = [] { return TimedChallengeManager::NameLists{{"en", {"Ann", "Bob", "Cid", "Dee"}}}; };
  race().Init(root);
  ASSERT_FALSE(race().IsJoinedTheActivity());
  int closed = 0;
  auto* offer = ui()->CreateAndAddWindowByName<TimedChallengePopupUI>(TimedChallengePopupUI::NAME, "PopupUI",
                                                                      UI_Manager::UIAddType::eSuperposition);
  ASSERT_TRUE(offer);
  offer->InitWithData([&closed] { ++closed; });
  app.Step(2);
  // Each step has a pair of marks of which one is on: the selected one for the current step, the
  // other for the rest.
  EXPECT_FALSE(offer->SelectRoot[0]->activeSelf());
  EXPECT_TRUE(offer->UnSelectRoot[0]->activeSelf());
  EXPECT_TRUE(offer->SelectRoot[1]->activeSelf());
  EXPECT_FALSE(offer->UnSelectRoot[1]->activeSelf());
  offer->Btn_Start->Press();
  app.Step(2);
  EXPECT_TRUE(race().IsJoinedTheActivity());
  auto* window = Window<TimedChallengeUI>(TimedChallengeUI::NAME);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->text_stage->text(), "Stage 2");
  window->Close(true);
  app.Step(2);
  EXPECT_FALSE(IsOpen(TimedChallengePopupUI::NAME));
  // The callback was given to the offer, not to the race window, and must have run exactly once by
  // the time both are gone.
  EXPECT_EQ(closed, 1);
}

// ---- the quit dialogs' rows --------------------------------------------------------------------------

class RaceLoseRowsTest : public RaceFixture {};

TEST_F(RaceLoseRowsTest, RowsRankByLevelThePlayerFirstOnTiesAndSlideToTheLoss) {
  TimedChallenge::TimedChallengeStepData data;
  data.UserData.Id = TimedChallengePlayerData::kUserId;
  data.UserData.Name = "Me";
  data.UserData.CurStepLevel = 3;
  data.NPCDataList = {Npc(0, 4), Npc(1, 3), Npc(2, 0)};
  auto ids = [](const std::vector<TimedChallengePlayerData>& list) {
    std::vector<int> out;
    for (const auto& r : list) out.push_back(r.Id);
    return out;
  };
  const int me = TimedChallengePlayerData::kUserId;
  // Levels 4, 3, 3, 0: the player ties opponent 1 at 3 and goes ahead of it.
  EXPECT_EQ(ids(TCLoseRankController::Order(data, false)), (std::vector<int>{0, me, 1, 2}));
  // Dropped to 0 the player ties the opponent at 0 and comes first.
  EXPECT_EQ(ids(TCLoseRankController::Order(data, true)), (std::vector<int>{0, 1, me, 2}));

  auto* holder = engine::GameObject::CreateUI("Holder");
  auto panel = Zelmo::timedchallenge::BuildLosePanel(holder);
  ASSERT_TRUE(panel.controller);
  // The roots are the places a row can take, so there may be more of them than rows; here 5 for 4.
  ASSERT_EQ(panel.controller->_rankRoots.size(), 5u);
  panel.controller->RefreshPlayerView(data);
  ASSERT_EQ(panel.controller->_rankItemsView.size(), 4u);
  TCLoseRankItemView* second = panel.controller->_rankItemsView[1].get();
  EXPECT_EQ(second->Id, me);
  EXPECT_EQ(second->_rankUserLevelTxt->text(), "3/5");
  EXPECT_TRUE(second->PlayerBgObj->activeSelf());
  EXPECT_FALSE(second->NPCBgObj->activeSelf());
  EXPECT_EQ(panel.controller->_rankItemsView[0]->_rankNPCLevelTxt->text(), "4/5");

  int calls = 0;
  int dialog = 0;
  // The animation reports once per row, so whoever goes on from it has to wrap the next step like
  // this or it would run four times.
  auto once = ScriptsCode::Manager::RunOnce([&dialog] { ++dialog; });
  panel.controller->PlayLoseAnimation(data, [&calls, once] {
    ++calls;
    once();
  });
  app.RunFor(0.6);
  EXPECT_EQ(calls, 4);  // once per row
  EXPECT_EQ(dialog, 1);
  EXPECT_TRUE(std::count(sounds.begin(), sounds.end(), "Sound/race_lose_level") == 1);
  // The row keeps its index in the view list while it slides from place 1 to place 2, as in the
  // order after the loss.
  EXPECT_FLOAT_EQ(second->gameObject()->rectTransform()->anchoredPosition().x,
                  panel.controller->_rankRoots[2]->anchoredPosition().x);
  EXPECT_EQ(second->_rankUserLevelTxt->text(), "0/5");
  engine::GameObject::Destroy(holder);
}

TEST_F(RaceLoseRowsTest, WithoutRowsTheDialogGoesOnAtOnce) {
  auto* holder = engine::GameObject::CreateUI("Holder");
  auto panel = Zelmo::timedchallenge::BuildLosePanel(holder);
  int calls = 0;
  // No rows were built, so no row can report the end. The callback must come within this call, as
  // no frame runs before the check.
  panel.controller->PlayLoseAnimation(TimedChallenge::TimedChallengeStepData{}, [&calls] { ++calls; });
  EXPECT_EQ(calls, 1);
  engine::GameObject::Destroy(holder);
}

}  // namespace
