// The selection as the pipes' presses change it: lift, drop, aim, the end
// of an undo's rise, and the rises the columns and refills start and end. The view only asks; these calls own the state.
#include "BoardFixture.h"

namespace {

using namespace pourwell_test;

// Checks the state the board keeps for the player's presses: the selected pipe, the target pipe
// and each pipe's status. Select must come before AimAt, which records the target and answers
// whether the pour is allowed; the target then lasts until ClearTarget or until its own pipe is
// dropped. The calls for rising water touch the status alone, and act according to the status they
// find, so a late call cannot undo a newer state.
class SelectionTest : public BoardTest {};

TEST_F(SelectionTest, SelectAndDeselectMoveTheSelectionAndTheState) {
  BuildIds({{0, 0, 1, 1}, {0, 0, 0, 0}, {0, 0, 2, 2}});
  board.Select(P(0));
  EXPECT_EQ(board.SelectedPipe, &P(0));
  EXPECT_EQ(P(0).status, PipeStatusEnum::Selected);
  // Another pipe going down leaves the selection alone, though its own state resets.
  P(2).status = PipeStatusEnum::BackWaterUping;
  // The return value tells whether this pipe was the selection, so false here does not mean that
  // nothing changed.
  EXPECT_FALSE(board.Deselect(P(2)));
  EXPECT_EQ(board.SelectedPipe, &P(0));
  EXPECT_EQ(P(2).status, PipeStatusEnum::Normal);
  EXPECT_TRUE(board.Deselect(P(0)));
  EXPECT_EQ(board.SelectedPipe, nullptr);
  EXPECT_EQ(P(0).status, PipeStatusEnum::Normal);
}

TEST_F(SelectionTest, AimAtSetsTheTargetAndAnswersThePourRule) {
  struct Case {
    const char* name;
    std::vector<std::vector<int>> pipes;
    bool allowed;
  };
  const Case cases[] = {
      {"into an empty pipe", {{0, 0, 1, 1}, {0, 0, 0, 0}}, true},
      {"onto another top colour", {{0, 0, 1, 1}, {0, 0, 2, 2}}, false},
      {"into a full pipe", {{0, 0, 1, 1}, {2, 2, 2, 2}}, false},
  };
  for (const auto& c : cases) {
    BuildIds(c.pipes);
    board.Select(P(0));
    EXPECT_EQ(board.AimAt(P(1)), c.allowed) << c.name;
    // A refused aim sets the target too, so the caller has to clear it whatever the answer was.
    EXPECT_EQ(board.TargetPipe, &P(1)) << c.name << ": the target stays until cleared";
    board.ClearTarget();
    EXPECT_EQ(board.TargetPipe, nullptr);
    board.Deselect(P(0));
  }
  // With nothing lifted there is nothing to pour.
  BuildIds({{0, 0, 1, 1}, {0, 0, 0, 0}});
  // The empty second pipe would accept the pour; the refusal comes from the missing selection
  // alone.
  EXPECT_FALSE(board.AimAt(P(1)));
}

TEST_F(SelectionTest, DropSelectionEndsOnlyItsOwnSelectionAndTarget) {
  BuildIds({{0, 0, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  board.Select(P(0));
  // Set directly, so the test can tell what DropSelection does to a target from what AimAt does.
  board.TargetPipe = &P(1);
  EXPECT_FALSE(board.DropSelection(P(1)));
  EXPECT_EQ(board.SelectedPipe, &P(0));
  EXPECT_TRUE(board.DropSelection(P(0)));
  EXPECT_EQ(board.SelectedPipe, nullptr);
  EXPECT_EQ(board.TargetPipe, &P(1)) << "another pipe's target stays";
  EXPECT_EQ(P(0).status, PipeStatusEnum::Selected) << "the state is the view's to settle";
  board.Select(P(0));
  // The dropped pipe is its own target here, the one case in which the drop clears the target as
  // well.
  board.TargetPipe = &P(0);
  EXPECT_TRUE(board.DropSelection(P(0)));
  EXPECT_EQ(board.TargetPipe, nullptr);
}

TEST_F(SelectionTest, EndBackRiseOnlyEndsARise) {
  BuildIds({{0, 0, 1, 1}, {0, 0, 0, 0}});
  P(0).status = PipeStatusEnum::BackWaterUping;
  board.EndBackRise(P(0));
  EXPECT_EQ(P(0).status, PipeStatusEnum::Normal);
  // A pipe that is already pouring keeps that state when the end of an undo's rise is reported for
  // it.
  P(1).status = PipeStatusEnum::Pouring;
  board.EndBackRise(P(1));
  EXPECT_EQ(P(1).status, PipeStatusEnum::Pouring);
}

TEST_F(SelectionTest, BeginRiseMarksAReceiverRisingUnlessItCompleted) {
  BuildIds({{0, 0, 1, 1}, {0, 0, 0, 0}});
  P(0).status = PipeStatusEnum::Preparing;
  board.BeginRise(P(0));
  EXPECT_EQ(P(0).status, PipeStatusEnum::WaterUping);
  // Completed is final for a rise: overwriting it with WaterUping would make a finished pipe look
  // active again.
  P(1).status = PipeStatusEnum::Completed;
  board.BeginRise(P(1));
  EXPECT_EQ(P(1).status, PipeStatusEnum::Completed);
  EXPECT_TRUE(board.curPouringAndReceivePipes.empty()) << "only the state changes";
}

TEST_F(SelectionTest, EndRefillRiseRestsThePipeUnlessAnEmptyBaseStillWaits) {
  struct Case {
    const char* name;
    const char* shortPipes;
    PipeStatusEnum before;
    PipeStatusEnum after;
  };
  // The first colour in shortPipeData fills the base and the rest queue up. With "3,5" colour 5 is
  // still queued, so the pipe comes to rest; with "3" nothing is left to follow and it stays in
  // WaterFillingFull. The last case shows that any other state is left as found.
  const Case cases[] = {
      {"a normal pipe", "", PipeStatusEnum::WaterFillingFull, PipeStatusEnum::Normal},
      {"a short pipe with colours queued", R"(,"shortPipeData":"1_1:3,5")", PipeStatusEnum::WaterFillingFull,
       PipeStatusEnum::Normal},
      {"a short pipe with an empty base", R"(,"shortPipeData":"1_1:3")", PipeStatusEnum::WaterFillingFull,
       PipeStatusEnum::WaterFillingFull},
      {"a pipe not refilling", "", PipeStatusEnum::BackWaterUping, PipeStatusEnum::BackWaterUping},
  };
  for (const auto& c : cases) {
    BuildIds({{0, 0, 0, 0}, {0, 0, 3, 3}, {0, 0, 0, 0}}, c.shortPipes);
    P(0).status = c.before;
    board.EndRefillRise(P(0));
    EXPECT_EQ(P(0).status, c.after) << c.name;
  }
}

}  // namespace
