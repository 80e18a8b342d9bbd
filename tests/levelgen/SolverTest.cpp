// The solver on small boards whose answers are known by hand: each blocker
// rule with a board that needs it and, where the rule decides, a twin that
// it makes unsolvable.
#include <string>
#include <vector>

#include "tests/levelgen/LevelgenFixture.h"
#include "tools/levelgen/LevelSolver.h"

namespace levelgen_test {
namespace {

using levelgen::LevelKind;
using levelgen::PourMove;
using levelgen::SolveOutcome;

struct SolveCase {
  const char* name;
  const char* record;
  int pours;  // shortest solution; 0 = unsolvable
  bool markWaterSetting = true;
  LevelKind kind = LevelKind::Normal;
};

// Pipes are written top slot first; row_position addresses count from 1.
const SolveCase kCases[] = {
    {"plain", R"({"ids":[1,1,2,2, 2,2,1,1, 0,0,0,0]})", 3},
    {"plain_no_room", R"({"ids":[1,1,2,2, 2,2,1,1]})", 0},
    // The hidden 1 under the top stops the pour count at one unit.
    {"hidden_layer_cuts_run", R"({"ids":[1,1,2,2, 2,2,1,1, 0,0,0,0],"markIds":[0,1]})", 4},
    {"hidden_layer_setting_off", R"({"ids":[1,1,2,2, 2,2,1,1, 0,0,0,0],"markIds":[0,1]})", 3, false},
    // A label of colour 2 on the spare takes only 2s.
    {"label_blocks_the_only_spare", R"({"ids":[1,1,2,2, 1,1,2,2, 0,0,0,0],"labelData":"1_3_2"})", 0},
    {"same_board_unlabelled", R"({"ids":[1,1,2,2, 1,1,2,2, 0,0,0,0]})", 3},
    {"label_used_by_its_colour", R"({"ids":[1,1,2,2, 2,2,1,1, 0,0,0,0],"labelData":"1_3_2"})", 3},
    // A based pipe receives but cannot pour until it completes.
    {"based_pipe_would_have_to_pour", R"({"ids":[0,0,1,2, 0,2,2,2, 0,1,1,1],"BaseIds":[1]})", 0},
    {"same_board_without_base", R"({"ids":[0,0,1,2, 0,2,2,2, 0,1,1,1]})", 2},
    {"based_pipe_only_receives", R"({"ids":[1,1,2,2, 2,2,1,1, 0,0,0,0],"BaseIds":[0,0,1]})", 3},
    // The package opens when its row neighbour completes; a completion in
    // the row below does not count.
    {"package_opened_by_row_neighbour", R"({"ids":[0,2,2,2, 0,1,1,1, 0,0,1,2],"rowDatas":[2,1],"PackageIds":[1]})", 2},
    {"package_neighbour_in_other_row", R"({"ids":[0,2,2,2, 0,1,1,1, 0,0,1,2],"rowDatas":[1,2],"PackageIds":[1]})", 0},
    // The curtain over pipe 3 opens when pipe 1, the key's pipe, pours its
    // key layer bare.
    {"curtain_freed_by_key_pipe", R"({"ids":[0,0,1,2, 0,1,1,1, 0,2,2,2],"curtainData":"1_3_1,1_1_4_1"})", 2},
    // A short pipe pours one unit at a time and refills from its queue.
    {"short_pipe_queue", R"({"ids":[0,1,1,1, 0,2,2,2, 0,0,0,0],"shortPipeData":"1_3:1,2"})", 2},
    {"big_pipe",
     R"({"levelId":1,"ids":[0,0,1,2, 0,1,2,2, 0,0,1,2],"specialColorId":1,"specialPipeType":1,"startValue":1,)"
     R"("maxValue":4,"smallPipeScale":0.6,"specialPosition":{"x":0.0,"y":690.0},)"
     R"("normalPositions":[{"X":-150.0,"Y":0.0},{"X":0.0,"Y":0.0},{"X":150.0,"Y":0.0}]})",
     3, true, LevelKind::Daily},
};

class SolverTest : public LevelgenTest, public ::testing::WithParamInterface<SolveCase> {};

TEST_P(SolverTest, FindsTheShortestSolutionOrProvesNone) {
  const SolveCase& c = GetParam();
  levelgen::SolveOptions options;
  options.markWaterSetting = c.markWaterSetting;
  options.weightTenths = 10;  // plain A*: the shortest within the budget
  levelgen::SolveResult result;
  std::string why;
  bool replayed = false;
  if (levelgen::IsBigPipeKind(c.kind)) {
    const auto record = Read<Data::DailyChallengeLevelData>(c.record);
    result = levelgen::SolveLevel(context(), c.kind, record, options);
    replayed = result.solved() && levelgen::ReplaySolution(context(), c.kind, record, result.moves, &why);
  } else {
    const auto record = Read<Data::NewLevelData>(c.record);
    result = levelgen::SolveLevel(context(), c.kind, record, options);
    replayed = result.solved() &&
               levelgen::ReplaySolution(context(), c.kind, record, c.markWaterSetting, result.moves, &why);
  }
  if (c.pours == 0) {
    EXPECT_EQ(result.outcome, SolveOutcome::Unsolvable) << levelgen::ToString(result.outcome);
    return;
  }
  ASSERT_EQ(result.outcome, SolveOutcome::Solved) << levelgen::ToString(result.outcome);
  EXPECT_EQ(static_cast<int>(result.moves.size()), c.pours);
  EXPECT_TRUE(replayed) << why;
}

INSTANTIATE_TEST_SUITE_P(Rules, SolverTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelgenTest, CurtainStaysClosedUntilTheKeyPipePours) {
  const auto record = Read<Data::NewLevelData>(R"({"ids":[0,0,1,2, 0,1,1,1, 0,2,2,2],"curtainData":"1_3_1,1_1_4_1"})");
  std::string why;
  // Pipe 2 pouring its 1s onto pipe 1 covers the key again; pipe 3 is still curtained.
  EXPECT_FALSE(levelgen::ReplaySolution(context(), LevelKind::Normal, record, true, {{1, 0}, {0, 2}}, &why));
  EXPECT_TRUE(levelgen::ReplaySolution(context(), LevelKind::Normal, record, true, {{0, 1}, {0, 2}}, &why)) << why;
}

TEST_F(LevelgenTest, ReplayDemandsAWinWithNothingLeftToPlay) {
  const auto shortPipe =
      Read<Data::NewLevelData>(R"({"ids":[0,1,1,1, 0,2,2,2, 0,0,0,0],"shortPipeData":"1_3:1,2"})");
  std::string why;
  EXPECT_FALSE(levelgen::ReplaySolution(context(), LevelKind::Normal, shortPipe, true, {{2, 0}}, &why));
  EXPECT_FALSE(levelgen::ReplaySolution(context(), LevelKind::Normal, shortPipe, true, {{2, 0}, {2, 1}, {0, 1}}, &why));
  EXPECT_FALSE(levelgen::ReplaySolution(context(), LevelKind::Normal, shortPipe, true, {{7, 0}}, &why));
  EXPECT_TRUE(levelgen::ReplaySolution(context(), LevelKind::Normal, shortPipe, true, {{2, 0}, {2, 1}}, &why)) << why;
}

TEST_F(LevelgenTest, BudgetRunsOutRatherThanGuessing) {
  const auto record = Read<Data::NewLevelData>(
      R"({"ids":[1,2,3,4, 5,6,7,8, 2,3,4,5, 6,7,8,1, 3,4,5,6, 7,8,1,2, 4,5,6,7, 8,1,2,3, 0,0,0,0, 0,0,0,0]})");
  levelgen::SolveOptions options;
  options.nodeBudget = 5;
  const auto result = levelgen::SolveLevel(context(), LevelKind::Normal, record, options);
  EXPECT_EQ(result.outcome, SolveOutcome::OutOfBudget);
  EXPECT_TRUE(result.moves.empty());
}

}  // namespace
}  // namespace levelgen_test
