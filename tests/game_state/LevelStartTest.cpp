// Level starts: state at once, the board one frame later, the special-level
// alternation and the refusal of a start without a usable record.
#include "GameStateTestSupport.h"

#include "modes/dailychallenge/DailyChallengeManager.h"
#include "modes/goldlevel/GoldLevelManager.h"
#include "puzzle/level/DataManager.h"
#include "services/ab/GameABTestManager.h"

namespace {

using namespace statetest;

// A player at level 5 on the home page, with a board manager in the scene.
class LevelStartTest : public GameStateFixture {
protected:
  // The order matters: the save goes in before the launch reads it, the board joins after the
  // hand-off, and the events are cleared last so that each test counts only its own.
  void SetUp() override {
    PlaceSave(5);
    LaunchToHandOff();
    board = AddBoard();
    events.clear();
  }
  // A layer without a list counts as zero windows, and empty entries in a list are not counted.
  int GameUICount() const {
    const auto* list = ZelmoCoreEx::UI_Manager::GetInstance()->GetAllWindowByLayerName("GameUI");
    int n = 0;
    if (list)
      for (const auto& w : *list) n += w ? 1 : 0;
    return n;
  }
  FakeBoard* board = nullptr;
};

TEST_F(LevelStartTest, TheBoardIsBuiltOneFrameAfterTheStart) {
  play().passedSpecialLevelId = 5;  // level 5's special level is behind: the normal level starts
  user().totalLevelsStart_Today = 0;
  // A leftover move is pushed so that the zero below proves the start cleared the stack.
  game()->PushMove(0, 1, 1, false);
  game()->StartNormalLevel();
  EXPECT_EQ(game()->GameState, GameStatus::Start);
  EXPECT_EQ(game()->gameMode, GameMode::Normal);
  EXPECT_EQ(game()->MoveStackCount(), 0);
  EXPECT_EQ(user().totalLevelsStart_Today, 1);
  ASSERT_EQ(EventsNamed("level_start").size(), 1u);
  EXPECT_EQ(EventsNamed("level_start")[0].Param("level"), "5");
  // No board call is made within the start itself. The single step that follows brings both the
  // init and the build.
  EXPECT_TRUE(board->inits.empty());
  app.Step();
  EXPECT_EQ(board->inits.size(), 1u);
  EXPECT_EQ(board->builds.size(), 1u);
  EXPECT_GT(board->model.PipeCount(), 0);
  EXPECT_EQ(game()->GameState, GameStatus::Playing);
}

TEST_F(LevelStartTest, ARestartKeepsTheOneInLevelWindowAndTracesAgain) {
  game()->StartNormalLevel(5, false);
  app.Step();
  game()->PushMove(0, 1, 1, false);
  // The second start passes true as a restart. It must reuse the open window, yet be traced and
  // built again like the first.
  game()->StartNormalLevel(5, true);
  app.Step();
  EXPECT_EQ(GameUICount(), 1);
  EXPECT_EQ(EventsNamed("level_start").size(), 2u);
  EXPECT_EQ(game()->MoveStackCount(), 0);
  EXPECT_EQ(board->builds.size(), 2u);
}

TEST_F(LevelStartTest, ADailyStartLeavesTheLevelAndTheStartCount) {
  // A count other than zero shows a reset as well as an increment.
  user().totalLevelsStart_Today = 3;
  game()->StartChallengeLevel(2, false);
  EXPECT_EQ(game()->currentLevel, 5);
  EXPECT_EQ(user().totalLevelsStart_Today, 3);
  EXPECT_EQ(game()->gameMode, GameMode::DailyChallenge);
  app.Step();
  // The outcome depends on whether the daily data was loaded: only then is the start traced and a
  // board built, and that build goes to bigBuilds, not to builds.
  if (game()->DataManager->dailyChallengeData) {
    const auto& day = Zelmo::DailyChallengeManager::Instance()->curSelectDay;
    ASSERT_EQ(EventsNamed("dailyChallenge_start").size(), 1u);
    // Month and day are joined without leading zeros, so 7 March reads "3_7".
    EXPECT_EQ(EventsNamed("dailyChallenge_start")[0].Param("date"),
              std::to_string(day.Month()) + "_" + std::to_string(day.Day()));
    EXPECT_EQ(board->bigBuilds.size(), 1u);
  } else {
    EXPECT_TRUE(EventsNamed("dailyChallenge_start").empty());
  }
}

TEST_F(LevelStartTest, SpecialLevelsAlternateAndASkipCountsLikeAPlay) {
  SpecialLevelConfigs_Gold schedule;
  // With this schedule the checks below find special levels at 5, 10 and 15, and none at 11.
  schedule.specialLevelInfo = "5_5";
  GoldLevelManager::Instance()->Init(schedule);
  EXPECT_EQ(game()->GetNormalLevelModeToStart(5), GameMode::SpecialLevel_Gold);  // a fresh save: coins first
  game()->SkipNextSpecialLevel();
  EXPECT_EQ(play().passedSpecialLevelId, 5);
  EXPECT_EQ(play().specialType_lastUse, GameMode::SpecialLevel_Gold);
  // The skip recorded level 5 as passed, so the same level now starts as a normal one.
  EXPECT_EQ(game()->GetNormalLevelModeToStart(5), GameMode::Normal);
  game()->currentLevel = 10;
  EXPECT_EQ(game()->GetNormalLevelModeToStart(10), GameMode::SpecialLevel_LimitedTime);
  game()->SkipNextSpecialLevel();
  EXPECT_EQ(play().specialType_lastUse, GameMode::SpecialLevel_LimitedTime);
  EXPECT_EQ(play().LevelIndex_UnlimitedTime, 1);
  game()->currentLevel = 11;
  EXPECT_EQ(game()->GetNormalLevelModeToStart(11), GameMode::Normal);
  game()->currentLevel = 15;
  EXPECT_EQ(game()->GetNormalLevelModeToStart(15), GameMode::SpecialLevel_Gold);  // and coins again
  // The skip is a save point.
  ScriptsCode::StoreDataManager reader;
  // A separate manager reads the record back from the store, so this checks what was written and
  // not what is in memory. It is 10 and not 15, because level 15 was only asked about, not
  // skipped.
  EXPECT_EQ(reader.Init()->PlayData->passedSpecialLevelId, 10);
}

TEST_F(LevelStartTest, TheABSwitchTurnsSpecialLevelsOffAndTheLastRecordWraps) {
  SpecialLevelConfigs_Gold schedule;
  schedule.specialLevelInfo = "5_5";
  GoldLevelManager::Instance()->Init(schedule);
  // This is a reference into the shared configuration, so writing to it changes what the game
  // reads. The old value is put back below because the instance outlives the test.
  auto& open = Brantle::GameABTestManager::Instance()->gameABTestConfig.game_ABIsOpenSpecialLevel.defaultValue;
  const int was = open;
  open = 0;
  EXPECT_TRUE(GoldLevelManager::Instance()->IsUseSpecialLevel(5));  // the schedule still answers
  EXPECT_EQ(game()->GetNormalLevelModeToStart(5), GameMode::Normal);
  open = was;
  // With a single record the index would be 0 before and after, and the wrap would not show. With
  // 6 records it goes from 5 to 0.
  ASSERT_GT(game()->DataManager->GetSpecialLevelDataCount(), 1);
  play().LevelIndex_Special = game()->DataManager->GetSpecialLevelDataCount() - 1;
  game()->SkipNextSpecialLevel();
  EXPECT_EQ(play().LevelIndex_Special, 0);
}

TEST_F(LevelStartTest, AStartWhoseRecordCannotBeReadIsRefused) {
  // The pointer is dereferenced next, so a missing list must end the test here. Records are stored
  // from index 0, which puts level 5 at index 4.
  ASSERT_TRUE(game()->DataManager->normalLevelData);
  (*game()->DataManager->normalLevelData)[5 - 1] = "{ not a level";
  const GameStatus before = game()->GameState;
  game()->StartNormalLevel(5, false);
  EXPECT_EQ(game()->GameState, before);
  EXPECT_FALSE(IsOpen("GameUI"));
  EXPECT_TRUE(Logged("level start refused"));
  EXPECT_TRUE(Logged("[ToastPanelUI]") || IsOpen("ToastPanelUI"));
  // An accepted start reaches the board one frame later, so the check waits past that frame before
  // it concludes that nothing was queued.
  app.Step(2);
  EXPECT_TRUE(board->inits.empty());
  EXPECT_TRUE(IsOpen(kNavWindow));
}

}  // namespace
