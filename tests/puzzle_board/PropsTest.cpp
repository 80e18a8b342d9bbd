// The board side of the props: when they may be used, the tap mode's
// marking of pipes, the add-pipe limit and the per-level tallies.
#include <memory>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "tests/puzzle_board/BoardTestSupport.h"

namespace boardtest {
namespace {

// A prop is allowed only while the whole board is idle: the answer is yes at rest, no once a pour
// has started, and yes again after every pipe has settled.
TEST_F(BoardFixture, PropsAreRefusedWhilePipesAreBusy) {
  Build({{0, 0, 1, 1}, {0, 0, 0, 0}, {0, 0, 1, 1}});
  EXPECT_TRUE(board->CheckCanUseTool());
  Pour(0, 1);
  EXPECT_FALSE(board->CheckCanUseTool());
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_TRUE(board->CheckCanUseTool());
}

TEST_F(BoardFixture, TapModeHidesWhatItCannotActOnAndCancellingRestoresIt) {
  Build({{1, 2, 1, 2}, {0, 0, 0, 0}, {0, 0, 2, 2}, {2, 1, 2, 1}});
  // The cloth is set straight on the model after the build. Pipe 3 holds mixed colours just like
  // pipe 0, so the cloth alone explains why one is hidden and the other stays.
  Pipe(3).ClothType = 1;
  board->SetUnUseTapPipeState(false);
  EXPECT_TRUE(Control(0).gameObject()->activeSelf()) << "a choice of the tap prop";
  EXPECT_FALSE(Control(1).gameObject()->activeSelf()) << "empty";
  EXPECT_FALSE(Control(3).gameObject()->activeSelf()) << "covered";
  EXPECT_TRUE(Control(2).gameObject()->activeSelf());
  EXPECT_TRUE(Control(2).useTapState->activeSelf()) << "one colour: marked unusable";
  board->SetUnUseTapPipeState(true);
  for (int id = 0; id < 4; ++id) EXPECT_TRUE(Control(id).gameObject()->activeSelf()) << id;
  EXPECT_FALSE(Control(2).useTapState->activeSelf());
}

TEST_F(BoardFixture, AddPipeMakesAnEmptyPipeUpToTheLimit) {
  Build({{1, 2, 1, 2}, {2, 1, 2, 1}, {0, 0, 0, 0}});
  // This must stop the test on failure, because the lines below index pipe 3, which exists only if
  // the add succeeded.
  ASSERT_TRUE(board->AddNewPiecePipe(4));
  ASSERT_EQ(board->model().PipeCount(), 4);
  EXPECT_TRUE(Colors(3).empty());
  EXPECT_EQ(Pipe(3).maxVolume, 4);
  EXPECT_EQ(board->Controls().size(), 4u);
  EXPECT_EQ(Control(3).gameObject()->name(), "Pipe_3");
  // The limit is three tallied uses: the check is false at 0, 1 and 2 and true after the third
  // update. AddNewPiecePipe was called only once, so the limit follows the tally and not the
  // number of pipes on the board.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(board->IsMaxAddPipeCount());
    board->UpdateUsePropData(BoardPropType::AddPipe, 1);
  }
  EXPECT_TRUE(board->IsMaxAddPipeCount());
  EXPECT_TRUE(board->IsUseProp_CurLevel());
  Build({{1, 2, 1, 2}, {2, 1, 2, 1}, {0, 0, 0, 0}});
  EXPECT_FALSE(board->IsUseProp_CurLevel()) << "a new level starts without tallies";
  EXPECT_EQ(board->GetUsePropCount_CurLevel(BoardPropType::AddPipe), 0);
}

TEST_F(BoardFixture, AddPipeIsRefusedOnBigPipeBoards) {
  Build({{1, 2, 1, 2}, {2, 1, 2, 1}, {0, 0, 0, 0}});
  // The mode changes after an ordinary build, so the refusal comes from the host's mode at the
  // moment of the call, not from how the board was laid out.
  host->mode = GameMode::DailyChallenge;
  EXPECT_FALSE(board->AddNewPiecePipe(4));
  EXPECT_EQ(board->model().PipeCount(), 3);
}

TEST_F(BoardFixture, PourThatFillsItsTargetEmptiesTheUndoStack) {
  // Each list is a pipe from the top down, with 0 for an empty unit. Both pours complete a pipe: 2
  // into 3 joins two units with two, and 0 into 1 adds the single missing unit.
  Build({{0, 0, 0, 1}, {0, 1, 1, 1}, {0, 0, 2, 2}, {0, 0, 2, 2}});
  PourAndSettle(2, 3);
  EXPECT_EQ(host->moves, 0) << "the completion cleared it";
  PourAndSettle(0, 1);
  EXPECT_EQ(host->moves, 0);
  EXPECT_FALSE(board->model().isCanUse_BackProp);
}

}  // namespace
}  // namespace boardtest
