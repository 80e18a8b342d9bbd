// Win and loss: decided once, never both, with partial pours as real moves.
#include "BoardFixture.h"

namespace {

using namespace pourwell_test;

class WinLoseTest : public BoardTest {
protected:
  // Pours in order; every pour must be legal.
  void Play(std::initializer_list<std::pair<int, int>> pours) {
    for (auto [from, to] : pours) {
      ASSERT_TRUE(Pour(from, to)) << from << " -> " << to;
      board.FlushDeferred();
    }
  }
};

TEST_F(WinLoseTest, AColourThatFillsTwoPipesDoesNotWinEarly) {
  // 8 red, 4 blue, 4 green.
  BuildIds({{0, 1, 1, 1}, {0, 1, 1, 1}, {0, 0, 1, 1}, {0, 2, 2, 2}, {0, 0, 0, 2}, {0, 3, 3, 3}, {0, 0, 0, 3}, {0, 0, 0, 0}});
  EXPECT_EQ(board.colorCompleteDic.size(), 3u);
  Play({{2, 0}, {2, 1}, {4, 3}});  // red, red, blue complete: as many as colours
  EXPECT_EQ(host.wins, 0);
  EXPECT_FALSE(board.IsWon());
  Play({{6, 5}});
  EXPECT_EQ(host.wins, 1);
  EXPECT_TRUE(board.IsWon());
}

TEST_F(WinLoseTest, EachCompletedPipeReportsItsColourAfterTheWinTest) {
  BuildIds({{0, 1, 1, 1}, {0, 0, 0, 1}, {0, 3, 3, 3}, {0, 0, 0, 3}});
  Play({{1, 0}});
  EXPECT_EQ(host.completedColors, (std::vector<int>{1}));
  EXPECT_EQ(host.completedAtWin, -1);
  Play({{3, 2}});
  EXPECT_EQ(host.completedColors, (std::vector<int>{1, 3}));
  // The winning pipe is reported too, once the win is booked.
  EXPECT_EQ(host.completedAtWin, 1);
}

TEST_F(WinLoseTest, TwoCompletionsInOneFrameWinOnce) {
  host.debugWin = true;  // every completion would win
  BuildIds({{0, 1, 1, 1}, {0, 0, 0, 1}, {0, 2, 2, 2}, {0, 0, 0, 2}});
  for (auto [from, to] : {std::pair{1, 0}, std::pair{3, 2}}) {
    ASSERT_TRUE(board.StartPour(P(from), P(to)));
    board.OnPourStart(P(from));
    board.UpdateDateAndRefresh_A(P(from));
    board.OnReceiveStart(P(to));
    board.TryPlayBackAnimation(P(from));
  }
  const bool firstWon = board.OnPipeFull(P(0));
  const bool secondWon = board.OnPipeFull(P(2));
  EXPECT_TRUE(firstWon);
  EXPECT_FALSE(secondWon);
  EXPECT_EQ(host.wins, 1);
}

TEST_F(WinLoseTest, NoLossIsReportedAfterTheWin) {
  // After the win only a labelled empty pipe is left: a stuck board.
  BuildIds({{0, 1, 1, 1}, {0, 0, 0, 1}}, R"(,"labelData":"1_2_5")");
  Play({{1, 0}});
  EXPECT_EQ(host.wins, 1);
  EXPECT_TRUE(board.CheckLose());
  board.TryCheckIsLost();
  EXPECT_EQ(host.fails, 0);
  EXPECT_TRUE(host.failTraces.empty());
  EXPECT_EQ(host.difficultyLosses, 0);
}

struct LoseCase {
  const char* name;
  GameMode mode;
  std::vector<std::vector<int>> pipes;
  const char* extra;
  bool lost;
  bool dead;
};

class LoseTable : public WinLoseTest, public ::testing::WithParamInterface<LoseCase> {};

TEST_P(LoseTable, CheckLose) {
  const auto& c = GetParam();
  host.mode = c.mode;
  BuildIds(c.pipes, c.extra);
  host.states.clear();
  EXPECT_EQ(board.CheckLose(), c.lost) << c.name;
  EXPECT_EQ(host.IsDead(), c.dead) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoseTable,
    ::testing::Values(
        LoseCase{"every top differs", GameMode::Normal, {{1, 2, 2, 2}, {2, 3, 3, 3}, {3, 1, 1, 1}}, "", true, false},
        LoseCase{"a partial pour that completes is a move", GameMode::Normal,
                 {{0, 1, 1, 1}, {0, 1, 1, 2}, {3, 2, 2, 2}}, "", false, false},
        LoseCase{"an empty pipe is no move, the dead end is", GameMode::Normal,
                 {{0, 1, 1, 1}, {2, 2, 2, 2}, {0, 0, 0, 0}, {0, 0, 0, 1}}, R"(,"clothIds":[0,0,0,5])", true, true},
        LoseCase{"a spread colour can still join", GameMode::Normal, {{0, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}},
                 "", false, false},
        LoseCase{"the dead end counts only in normal levels", GameMode::SpecialLevel_LimitedTime,
                 {{0, 1, 1, 1}, {2, 2, 2, 2}, {0, 0, 0, 0}, {0, 0, 0, 1}}, R"(,"clothIds":[0,0,0,5])", false,
                 false},
        LoseCase{"a labelled empty pipe of the top colour", GameMode::Normal, {{1, 2, 2, 2}, {0, 0, 0, 0}},
                 R"(,"labelData":"1_2_1")", false, false},
        LoseCase{"a labelled empty pipe of no top colour", GameMode::Normal, {{1, 2, 2, 2}, {0, 0, 0, 0}},
                 R"(,"labelData":"1_2_4")", true, false},
        LoseCase{"a based pipe receives but does not pour", GameMode::Normal, {{0, 1, 1, 1}, {2, 1, 1, 1}},
                 R"(,"BaseIds":[0,1])", true, false},
        // Three reds under a cloth's fourth look like the dead end, but the blue
        // pipe's hidden bottom comes to light once its run is poured aside.
        LoseCase{"a pour that uncovers a hidden layer is a move", GameMode::Normal,
                 {{2, 2, 2, 2}, {0, 0, 0, 0}, {0, 1, 1, 1}, {0, 0, 0, 1}},
                 R"(,"markIds":[0,0,0,1],"clothIds":[0,0,0,5])", false, false},
        LoseCase{"a hidden layer that no pour can uncover", GameMode::Normal,
                 {{1, 2, 3, 3}, {4, 1, 1, 1}, {3, 4, 4, 4}}, R"(,"markIds":[0,1,1,1])", true, false}));

// Level 1321 as shipped, one pipe full of green with its bottom still hidden
// (so not complete, and its colour's cloth stays on). Sorting the nines and
// completing the yellows leaves only one-colour pipes: the look of the dead
// end. But pouring the greens aside and back uncovers the last one, the
// cloth falls and the level is won.
TEST_F(WinLoseTest, LevelThirteenTwentyOneIsNotLostWhileAHiddenLayerCanBeUncovered) {
  Build(R"({"levelId":1321,"ids":[0,11,4,4,3,16,2,14,0,16,11,9,6,9,9,2,6,2,16,16,11,11,14,2,0,0,0,0,0,0,0,0,9,3,3,3,)"
        R"(14,14,4,6,0,0,0,0],"markIds":[0,0,1,0,0,1,0,1,0,0,1,0,0,0,1,0,0,1,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,1,0,1,)"
        R"(0,0,1,1,0,0,0,0],"clothIds":[0,0,3,0,0,0,0,0,0,0,0],"shortPipeData":"2_5:6,4","labelData":"2_2_2"})");
  // Pipe numbers from 1, as the level tool writes them.
  const std::vector<std::pair<int, int>> path = {
      {1, 7}, {6, 7}, {6, 7}, {10, 6}, {10, 1}, {4, 10}, {5, 10}, {9, 4}, {2, 9}, {11, 10}, {11, 1}, {2, 11}, {2, 5},
      {6, 2}, {5, 6}, {11, 5}, {6, 8}, {4, 6}, {4, 6}, {4, 8},
      {9, 4}, {4, 9}, {3, 5}, {3, 7}, {3, 6}};
  for (auto [from, to] : path) {
    ASSERT_TRUE(Pour(from - 1, to - 1)) << from << ">" << to;
    board.FlushDeferred();
    ASSERT_EQ(host.fails, 0) << "lost after " << from << ">" << to;
  }
  EXPECT_FALSE(host.IsDead());
  EXPECT_EQ(host.wins, 1);
}

TEST_F(WinLoseTest, ABigPipeBoardWhoseOnlyMovesStartAtTheBigPipeIsLost) {
  host.mode = GameMode::DailyChallenge;
  Data::DailyChallengeLevelData d;
  d.ids = std::vector<int>{0, 0, 1, 2, 2, 2, 2, 3};
  d.specialColorId = 1;
  d.startValue = 4;
  d.maxValue = 4;
  d.Init();
  board.Init();
  ASSERT_EQ(board.InitDailyChallengePipes(&d), EBoardBuildResult::Built);
  ASSERT_EQ(board.specialPipe, board.Pipes.back().get());
  EXPECT_FALSE(board.CheckCanPour(&P(0), board.specialPipe));  // the big pipe is full
  EXPECT_TRUE(board.CheckLose());
  board.TryCheckIsLost();
  EXPECT_EQ(host.fails, 1);
  EXPECT_TRUE(host.IsDead());  // every loss of a daily challenge
}

TEST_F(WinLoseTest, ABigPipeWinsFullOrWhenTheSmallPipesHoldNoneOfItsColour) {
  host.mode = GameMode::SpecialLevel_Gold;
  Data::DailyChallengeLevelData d;
  d.ids = std::vector<int>{0, 0, 1, 1, 0, 0, 2, 1};
  d.specialColorId = 1;
  d.startValue = 2;
  d.maxValue = 10;
  d.normalPositions = std::vector<Data::PipePosition>{{-100, 50}};
  d.Init();
  board.Init();
  ASSERT_EQ(board.InitDailyChallengePipes(&d), EBoardBuildResult::Built);
  PipeModel& big = *board.specialPipe;
  EXPECT_EQ(big.WaterCount(), 2);
  EXPECT_EQ(big.maxVolume, 10);
  EXPECT_FLOAT_EQ(P(0).localPosition.x, -100);
  EXPECT_FLOAT_EQ(P(1).localPosition.x, 1);  // past the positions: the fallback
  ASSERT_TRUE(Pour(0, big.ID));
  EXPECT_EQ(host.wins, 0);  // pipe 1 still holds red under its blue
  ASSERT_TRUE(Pour(1, 0));  // blue moves away
  LogLines log;
  ASSERT_TRUE(Pour(1, big.ID));
  EXPECT_EQ(host.wins, 1);
  EXPECT_TRUE(log.Has("默认胜利了 specialPipe.WaterCount 5  specialPipe.maxVolume 10"));
}

TEST_F(WinLoseTest, ADeadBoardIsReportedOnce) {
  BuildIds({{0, 0, 1, 2}, {0, 0, 3, 2}, {0, 0, 0, 1}, {4, 3, 3, 3}});
  Play({{0, 2}});  // the red joins; then no pour fits anywhere
  ASSERT_TRUE(board.CheckLose());
  EXPECT_EQ(host.fails, 1);
  board.TryCheckIsLost();
  board.DelayCheckLost(EWaitCheckLostState::ShortPipe);
  EXPECT_EQ(host.fails, 1);
  EXPECT_EQ(host.difficultyLosses, 1);
  ASSERT_EQ(host.failTraces.size(), 1u);
  EXPECT_EQ(host.failTraces[0], "7/1/0");
  EXPECT_EQ(host.leftSteps.back(), 0);
  EXPECT_FALSE(host.IsDead());  // merely out of moves: the state stays Playing
  board.OnBoardChanged();       // a prop changed the board: a loss is news again
  board.TryCheckIsLost();
  EXPECT_EQ(host.fails, 2);
}

TEST_F(WinLoseTest, ProgressIsRoundedHalfToEven) {
  EXPECT_EQ(BoardModel::ProgressText(0.5f), "0.5");
  EXPECT_EQ(BoardModel::ProgressText(1.f), "1");
  EXPECT_EQ(BoardModel::ProgressText(0.f), "0");
  EXPECT_EQ(BoardModel::ProgressText(1.f / 3), "0.33");
  EXPECT_EQ(BoardModel::ProgressText(0.125f), "0.12");
  EXPECT_EQ(BoardModel::ProgressText(0.375f), "0.38");
}

TEST_F(WinLoseTest, LeftStepsCountEachPairOnce) {
  BuildIds({{0, 0, 1, 1}, {0, 0, 1, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 3, 3, 3}});
  board.UpdateLeftStep(false);
  EXPECT_EQ(host.leftSteps.back(), 1 + 2);  // 0 <-> 1 once, two empty pipes
  host.showLeftStep = 0;
  BoardModel other;
  other.SetHost(&host);
  other.UpdateLeftStep(false);
  EXPECT_EQ(host.leftSteps.size(), 2u);  // the left-step display is off: nothing posted
}

TEST_F(WinLoseTest, TheLoseCheckWaitsForPoursAndAnimations) {
  BuildIds({{1, 2, 2, 2}, {2, 3, 3, 3}, {3, 1, 1, 1}});
  board.SetWaitCheckLostStates(EWaitCheckLostState::unlockCutainAinimation);
  board.TryCheckIsLost();
  EXPECT_EQ(host.fails, 0);
  board.DelayCheckLost(EWaitCheckLostState::unlockCutainAinimation);
  EXPECT_EQ(host.fails, 1);
  EXPECT_EQ(host.tapStatePosts, 1);
}

}  // namespace
