// Pour legality and pour counts, pours in flight included.
#include "BoardFixture.h"

namespace {

using namespace pourwell_test;

// Checks which pours the board allows and how many layers each one moves. The tests build boards
// from id lists, four ids per pipe from the top slot down with 0 for an empty slot, and address
// pipes by index. The pour rule is asked directly through CheckCanPour and its silent twin
// IsPourLegal, then through real pours, where units in flight already use up the target's room.
// The fixture's host supplies the hidden-layer setting and records moves, undo posts and restarts,
// so the tests read side effects from it.
class LegalityTest : public BoardTest {};

TEST_F(LegalityTest, BranchesOfThePourRule) {
  struct Case {
    const char* name;
    std::vector<std::vector<int>> pipes;
    const char* extra;
    int from, to;
    bool legal;
  };
  // In labelData the middle number picks the pipe, counted from 1, and the last is the one colour
  // it takes: "1_2_1" lets colour 1 into the second pipe, "1_2_5" refuses it. A matching label
  // waives nothing else, so a full pipe or another top colour still refuses.
  const Case cases[] = {
      {"into itself", {{0, 0, 1, 1}, {0, 0, 0, 0}}, "", 0, 0, false},
      {"into an empty pipe", {{0, 0, 1, 1}, {0, 0, 0, 0}}, "", 0, 1, true},
      {"same top colour", {{0, 0, 1, 1}, {0, 0, 1, 2}}, "", 0, 1, true},
      {"other top colour", {{0, 0, 1, 1}, {0, 0, 2, 1}}, "", 0, 1, false},
      {"full target", {{0, 0, 1, 1}, {1, 1, 1, 1}}, "", 0, 1, false},
      {"empty source", {{0, 0, 0, 0}, {0, 0, 1, 1}}, "", 0, 1, false},
      {"empty into empty", {{0, 0, 0, 0}, {0, 0, 0, 0}}, "", 0, 1, false},
      {"label of the colour", {{0, 0, 1, 1}, {0, 0, 0, 0}}, R"(,"labelData":"1_2_1")", 0, 1, true},
      {"label of another colour", {{0, 0, 1, 1}, {0, 0, 0, 0}}, R"(,"labelData":"1_2_5")", 0, 1, false},
      {"label before the room", {{0, 0, 1, 1}, {1, 1, 1, 1}}, R"(,"labelData":"1_2_1")", 0, 1, false},
      {"labelled with layers, other top", {{0, 0, 1, 1}, {0, 0, 2, 2}}, R"(,"labelData":"1_2_1")", 0, 1, false},
  };
  for (const auto& c : cases) {
    BuildIds(c.pipes, c.extra);
    EXPECT_EQ(board.CheckCanPour(&P(c.from), &P(c.to)), c.legal) << c.name;
    EXPECT_EQ(board.IsPourLegal(P(c.from), P(c.to)), c.legal) << c.name << " (silent)";
  }
  EXPECT_FALSE(board.CheckCanPour(nullptr, &P(0)));
}

TEST_F(LegalityTest, FullTargetIsLoggedWithItsUnits) {
  BuildIds({{0, 0, 1, 1}, {1, 1, 1, 1}});
  LogLines log;
  EXPECT_FALSE(board.CheckCanPour(&P(0), &P(1)));
  EXPECT_TRUE(log.Has("目标管道已满，当前容量: 4/4"));
  // A fresh capture, so the line logged by CheckCanPour above cannot count against the silent
  // check.
  LogLines silent;
  EXPECT_FALSE(board.IsPourLegal(P(0), P(1)));
  EXPECT_TRUE(silent.lines.empty());
}

TEST_F(LegalityTest, APartialPourIsCappedByRoom) {
  BuildIds({{0, 1, 1, 1}, {0, 0, 1, 1}});
  // The source's top run is three layers but the target has two free slots, so min(3, 2) = 2
  // layers move and one stays behind.
  ASSERT_TRUE(Pour(0, 1));
  EXPECT_EQ(Colors(1), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(Colors(0), (std::vector<int>{1}));
  ASSERT_EQ(host.moves.size(), 1u);
  // A recorded move is source, target and layer count.
  EXPECT_EQ(host.moves[0], (std::vector<int>{0, 1, 2}));
}

TEST_F(LegalityTest, RoomCountsPoursStillOnTheirWay) {
  // A and B red runs of 3 and 2... into one empty target; C blue.
  BuildIds({{0, 0, 1, 1}, {0, 1, 1, 1}, {0, 0, 0, 2}, {0, 0, 0, 0}});
  PipeModel &a = P(0), &b = P(1), &c = P(2), &t = P(3);
  ASSERT_TRUE(board.StartPour(a, t));
  // Four slots less the two units a has in flight leave room for 2, though t holds no layer yet.
  EXPECT_EQ(board.GetTargetPipeLeftWaterCount(t), 2);
  EXPECT_FALSE(board.CheckCanPour(&c, &t));  // t still shows no layers, but red is on its way
  // GetPourCount and StartPouring take no pipes; they work on the selected and target pipes, so
  // both must be set first.
  board.SelectedPipe = &b;
  board.TargetPipe = &t;
  EXPECT_TRUE(board.CheckCanPour(&b, &t));
  // b has a run of three, cut to the two slots that a's pour leaves free.
  EXPECT_EQ(board.GetPourCount(), 2);
  ASSERT_TRUE(board.StartPouring());
  EXPECT_EQ(board.GetTargetPipeLeftWaterCount(t), 0);
  board.UpdateDateAndRefresh_A(a);  // A's units arrive: counted once, as layers
  EXPECT_EQ(t.GetTotalCount(), 2);
  // Two layers of a have landed and two units of b are still in flight: 4 - 2 - 2 = 0. Counting
  // a's units both as layers and as in flight would give -2.
  EXPECT_EQ(board.GetTargetPipeLeftWaterCount(t), 0);
  EXPECT_FALSE(board.CheckCanPour(&c, &t));
  // A source stays listed after its units arrive, so the list's size is not the number of units
  // still to come.
  EXPECT_TRUE(t.allPouringPipes.size() == 2);
}

TEST_F(LegalityTest, HiddenLayersCutThePourCount) {
  BuildIds({{0, 1, 1, 2}, {0, 0, 0, 0}}, R"(,"markIds":[0,0,1,0])");
  // The top run is two reds, but the flag on slot 2 hides the second, so the count stops at 1.
  // With the setting off the flag is ignored and the whole run of 2 counts.
  EXPECT_EQ(board.GetWaterCount_Pour(P(0)), 1);
  host.markSetting = false;
  EXPECT_EQ(board.GetWaterCount_Pour(P(0)), 2);
  host.markSetting = true;
  ASSERT_TRUE(Pour(0, 1));
  EXPECT_EQ(Colors(1), (std::vector<int>{1}));
  EXPECT_EQ(P(0).MarkData, (std::vector<bool>(4, false)));  // the red uncovered below is revealed
}

TEST_F(LegalityTest, APourOfNoLayerIsRefused) {
  BuildIds({{0, 0, 1, 1}, {0, 0, 0, 0}});
  P(0).MarkData = {false, false, true, false};  // a flagged top, which set-up never leaves
  EXPECT_EQ(board.GetWaterCount_Pour(P(0)), 0);
  EXPECT_FALSE(board.CheckCanPour(&P(0), &P(1)));
  // StartPour refuses a count of zero by itself, without a prior CheckCanPour, and reports no move
  // to the host.
  EXPECT_FALSE(board.StartPour(P(0), P(1)));
  EXPECT_TRUE(host.moves.empty());
}

TEST_F(LegalityTest, BusyPipesBlockTheProps) {
  BuildIds({{0, 0, 1, 1}, {0, 0, 0, 0}});
  EXPECT_TRUE(board.CheckCanUseTool());
  ASSERT_TRUE(board.StartPour(P(0), P(1)));
  EXPECT_FALSE(board.CheckCanUseTool());
  // The states are set by hand: a lifted pipe and one rising after an undo do not count as busy,
  // unlike the two pipes of a running pour.
  P(0).status = PipeStatusEnum::Selected;
  P(1).status = PipeStatusEnum::BackWaterUping;
  EXPECT_TRUE(board.CheckCanUseTool());
}

TEST_F(LegalityTest, TheUndoIsOffAfterAPourThatFills) {
  BuildIds({{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 0, 2}, {0, 0, 0, 0}});
  ASSERT_TRUE(Pour(2, 3));
  EXPECT_TRUE(board.isCanUse_BackProp);
  // Read after the first pour, so the later comparison covers only the pour that fills a pipe.
  const int cleansBefore = host.cleanMoves;
  ASSERT_TRUE(Pour(0, 1));
  EXPECT_FALSE(board.isCanUse_BackProp);
  // A single post for both pours: the first one, which filled nothing, posted no change.
  EXPECT_EQ(host.backPropPosts, (std::vector<bool>{false}));
  EXPECT_GT(host.cleanMoves, cleansBefore);
}

TEST_F(LegalityTest, ASettingSwitchedOffCompletesPipesFullOnceShown) {
  // The first pipe holds one colour throughout, but the flag on its slot 1 keeps it from being
  // full until the setting goes off.
  BuildIds({{2, 2, 2, 2}, {0, 0, 1, 1}, {0, 0, 1, 1}}, R"(,"markIds":[0,1,0,0])");
  host.markSetting = false;
  board.RefreshPipesMask();
  EXPECT_EQ(P(0).status, PipeStatusEnum::Completed);
  EXPECT_EQ(host.restarts, 0);
  host.markSetting = true;
  board.RefreshPipesMask();
  EXPECT_EQ(host.restarts, 1);
}

// However a level hides its layers, the switch coming back on restarts it:
// pours made with the layers shown would leave hidden flags on visible layers.
TEST_F(LegalityTest, EveryLevelWithHiddenLayersRestartsWhenTheSettingComesBackOn) {
  struct Case {
    const char* name;
    const char* extra;
    int restarts;
  };
  for (Case c : {Case{"marked layers", R"(,"markIds":[0,0,1,1])", 1}, Case{"forced marks", R"(,"forceMarkOn":true)", 1},
                 Case{"no hidden layers", "", 0}}) {
    SCOPED_TRACE(c.name);
    // The host outlives each rebuilt board, so its counter starts again per case; markSetting is
    // back to true at the end of each pass, ready for the next.
    host.restarts = 0;
    BuildIds({{1, 2, 2, 1}, {0, 0, 0, 0}, {0, 2, 1, 2}}, c.extra);
    EXPECT_EQ(board.IsCurrentLevelHaveMarkWater(), c.restarts > 0);
    host.markSetting = false;
    board.RefreshPipesMask();
    ASSERT_TRUE(Pour(0, 1));
    host.markSetting = true;
    board.RefreshPipesMask();
    EXPECT_EQ(host.restarts, c.restarts);
  }
}

}  // namespace
