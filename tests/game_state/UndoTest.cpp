// The undo stack on the real rule model, and the difficult-level variants
// on a made-up history.
#include "GameStateTestSupport.h"

#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/GameConstConfigs.h"

namespace {

using namespace statetest;

class UndoTest : public GameStateFixture {
protected:
  // The undo stack needs only a booted app and a board, so no launch is run and no save is placed.
  void SetUp() override {
    app.Boot();
    board = AddBoard();
  }
  FakeBoard* board = nullptr;
};

TEST_F(UndoTest, TwoPoursAreUndoneLaterFirst) {
  // Zeros are empty room, and the first colour after them is the top. The first pour puts 1 on
  // pipe 1, the second puts 2 on pipe 2, and pipe 0 ends up empty.
  board->BuildIds({{0, 0, 1, 2}, {0, 0, 0, 1}, {0, 0, 0, 2}});
  const auto start0 = board->Colors(0), start1 = board->Colors(1), start2 = board->Colors(2);
  ASSERT_TRUE(board->model.PourInstant(*board->FindPipe(0), *board->FindPipe(1)));
  // Pipe 2 takes no part in the first pour, so start2 also serves as its middle state.
  const auto mid0 = board->Colors(0), mid1 = board->Colors(1);
  ASSERT_TRUE(board->model.PourInstant(*board->FindPipe(0), *board->FindPipe(2)));
  // The test pushes no move itself: each pour on the model puts its own on the stack.
  ASSERT_EQ(game()->MoveStackCount(), 2);

  ASSERT_TRUE(game()->CanPopMove());
  game()->PopMove();
  EXPECT_EQ(board->Colors(0), mid0);
  EXPECT_EQ(board->Colors(1), mid1);
  EXPECT_EQ(board->Colors(2), start2);
  game()->PopMove();
  EXPECT_EQ(board->Colors(0), start0);
  EXPECT_EQ(board->Colors(1), start1);
  EXPECT_EQ(game()->MoveStackCount(), 0);
  EXPECT_EQ(board->canceled, (std::vector<int>{2, 1}));
  // Each undo restarts the source and then the target: 0 and 2 for the later pour, then 0 and 1
  // for the earlier one.
  EXPECT_EQ(board->restarted, (std::vector<int>{0, 2, 0, 1}));
  EXPECT_FALSE(game()->CanPopMove());
}

TEST_F(UndoTest, InvalidPushesAreLoggedAndDropped) {
  struct Case {
    int from, to, count;
    const char* log;
  };
  // Each case has exactly one bad value, so the logged line shows which of the three checks
  // refused it.
  const Case cases[] = {{-1, 1, 1, "无效的起始位置: -1"}, {0, -2, 1, "无效的目标位置: -2"}, {0, 1, -1, "无效的倾倒数量: -1"}};
  for (const auto& c : cases) {
    game()->PushMove(c.from, c.to, c.count, false);
    EXPECT_TRUE(Logged(c.log)) << c.log;
  }
  EXPECT_EQ(game()->MoveStackCount(), 0);
  game()->PushMove(0, 1, 0, false);  // a pour of nothing is still a move
  EXPECT_EQ(game()->MoveStackCount(), 1);
}

TEST_F(UndoTest, NothingToUndoSpendsNothingAndChangesNoPipe) {
  board->BuildIds({{0, 0, 1, 2}, {0, 0, 0, 0}});
  EXPECT_FALSE(game()->CanPopMove());  // empty stack
  game()->PopMove();
  EXPECT_TRUE(Logged("没有可以撤销的移动操作"));

  // The push is accepted, because it checks only the numbers. Whether the move can be undone is
  // decided against the board, where pipe 1 has nothing to give back.
  game()->PushMove(0, 1, 1, false);  // the target is empty
  EXPECT_FALSE(game()->CanPopMove());
  // Without this the earlier move would stay on the stack below the next one.
  game()->CleanMoveStack();
  game()->PushMove(0, 7, 1, false);  // no such pipe
  EXPECT_FALSE(game()->CanPopMove());
  game()->PopMove();
  EXPECT_EQ(board->Colors(0), (std::vector<int>{1, 2}));
  EXPECT_TRUE(board->canceled.empty());

  // Pipe 0 holds colours, so this move has something to take back and the missing board alone must
  // make the answer false.
  game()->PushMove(1, 0, 1, false);
  GameManager::SetBoardLocator(nullptr);  // the board is gone
  EXPECT_FALSE(game()->CanPopMove());
}

TEST_F(UndoTest, ATapMoveOnlyDropsTheTarget) {
  board->BuildIds({{0, 0, 1, 2}, {0, 0, 0, 1}});
  // The last argument marks a tap move. Undoing it pours nothing back: both pipes keep their
  // colours and only the target, pipe 0, is canceled.
  game()->PushMove(1, 0, 1, true);
  game()->PopMove();
  EXPECT_EQ(board->Colors(0), (std::vector<int>{1, 2}));
  EXPECT_EQ(board->Colors(1), (std::vector<int>{1}));
  EXPECT_EQ(board->canceled, (std::vector<int>{0}));
}

// A made-up history on a fresh save record.
class DifficultTest : public GameStateFixture {
protected:
  void SetUp() override {
    app.Boot();
    // The static Instance and the game must share one record, or values set by a test would not be
    // the ones the game uses. The difficulty data is initialised last because it starts from that
    // record.
    auto root = std::make_shared<ScriptsCode::StoreDataControl>();
    root->OnInit();
    ScriptsCode::StoreDataControl::Instance = root;
    game()->StoreDataControl = root;
    game()->gameMode = GameMode::Normal;
    game()->InitDifficultLevelData();
  }
  // Plays `level` with `losses` counted losses, then wins it; the variant played.
  int PlayAndWin(int level, int losses) {
    game()->currentLevel = level;
    // The variant is chosen before the losses are counted, so the losses of this level affect only
    // the next difficult one.
    const int variant = game()->GetUseDifficultyLevelIndex();
    for (int i = 0; i < losses; ++i) game()->UpdateDifficultyLevelLostTimes();
    game()->currentLevel = level + 1;
    game()->UpdateDifficultLevelData();
    return variant;
  }
};

TEST_F(DifficultTest, WinsWithoutLossesClimbToTheHardestVariant) {
  EXPECT_TRUE(game()->IsDifficultyLevel(15));
  EXPECT_FALSE(game()->IsDifficultyLevel(10));
  EXPECT_EQ(PlayAndWin(15, 0), 3);
  // One loss does not stop the climb, so level 25 gets 5. Level 30 stays at 5, the highest
  // variant.
  EXPECT_EQ(PlayAndWin(20, 1), 4);
  EXPECT_EQ(PlayAndWin(25, 0), 5);
  EXPECT_EQ(PlayAndWin(30, 0), 5);
}

TEST_F(DifficultTest, TwoLossesMakeTheNextEasierButNeverBelowOne) {
  play().Levelindex_LastDifficultLevelUse = 2;
  play().LostTimes_LastDifficultLevel = 0;
  // Init runs again so that the two values just written are taken over. From 2 the first level
  // gets 3; no loss raises it to 4, and then two losses each time lower it to 3, 2 and 1, where it
  // stays.
  game()->InitDifficultLevelData();
  EXPECT_EQ(PlayAndWin(15, 0), 3);
  EXPECT_EQ(PlayAndWin(20, 2), 4);
  EXPECT_EQ(PlayAndWin(25, 2), 3);
  EXPECT_EQ(PlayAndWin(30, 2), 2);
  EXPECT_EQ(PlayAndWin(35, 2), 1);
  EXPECT_EQ(PlayAndWin(40, 0), 1);
}

TEST_F(DifficultTest, AFreshSaveNeedsThreeCountedLossesToEaseOff) {
  EXPECT_EQ(PlayAndWin(15, 2), 3);  // the count started at -1: two losses read as 1
  EXPECT_EQ(PlayAndWin(20, 0), 4);
  // After this call the count begins at 0 instead of -1, so two losses now read as 2. Level 25
  // gets variant 5, and the next one eases off to 4.
  game()->InitDifficultLevelData();
  PlayAndWin(25, 2);
  EXPECT_EQ(play().LostTimes_LastDifficultLevel, 2);
  EXPECT_EQ(PlayAndWin(30, 0), 4);
}

TEST_F(DifficultTest, ARestartOfTheSameLevelKeepsItsVariant) {
  game()->currentLevel = 20;
  const int chosen = game()->GetUseDifficultyLevelIndex();
  game()->UpdateDifficultyLevelLostTimes();
  // The level is remembered along with its variant, so asking again returns the same one even
  // after a counted loss. Level 21 is not a difficult level and gets -1.
  EXPECT_EQ(game()->GetUseDifficultyLevelIndex(), chosen);
  EXPECT_EQ(play().LevelId_CurDifficultLevel, 20);
  game()->currentLevel = 21;
  EXPECT_EQ(game()->GetUseDifficultyLevelIndex(), -1);
}

TEST_F(DifficultTest, AnIntervalOfZeroMeansNoDifficultLevels) {
  GameResourceManager::I()->GameCommonConfigs->GameConstConfigs->DifficultInterval = 0;
  game()->currentLevel = 15;
  EXPECT_FALSE(game()->IsDifficultyLevel(15));
  EXPECT_EQ(game()->GetUseDifficultyLevelIndex(), -1);
  // With no difficult levels the loss is not counted, and the count keeps its starting value of
  // -1.
  game()->UpdateDifficultyLevelLostTimes();
  EXPECT_EQ(play().LostTimes_LastDifficultLevel, -1);
}

}  // namespace
