// One pipe: runs, stages and slots, exposed goods, hidden flags, the full test.
#include "BoardFixture.h"

namespace {

using namespace pourwell_test;

// Examines what a single pipe reports about its layers, blockers and fullness. Ids are given from
// the top slot down, while Container holds just the filled layers, topmost first. Hidden flags
// exist twice: MarkData is what the pour rules read, and tempMarkData is what is shown, which
// catches up once a pouring pipe is back home. Several answers also depend on the host's mode and
// settings, so tests switch these between checks.
class PipeModelTest : public BoardTest {};

TEST_F(PipeModelTest, RunsStagesAndSlots) {
  BuildIds({{0, 1, 1, 2}, {0, 0, 0, 0}});
  PipeModel& p = P(0);
  EXPECT_EQ(p.TopWaterCount(), 2);
  EXPECT_EQ(p.BottomWaterCount(), 1);
  EXPECT_EQ(p.WaterColorCount(), 2);
  EXPECT_EQ(p.GetTopAllWaters().size(), 2u);
  ASSERT_EQ(p.WaterCount(), 3);
  for (int i = 0; i < 3; ++i) {
    // Stage counts from the bottom: the layers 1, 1, 2 stand at stages 3, 2 and 1. Subtracting
    // from the volume of 4 gives the slots 1, 2 and 3, slot 0 being the empty one.
    EXPECT_EQ(p.Container[i].stage, 3 - i);
    EXPECT_EQ(p.maxVolume - p.Container[i].stage, i + 1);  // slots 1, 2, 3
  }
  EXPECT_EQ(p.GetColorIndex(1), 2);
  // A colour the pipe does not hold gives -1.
  EXPECT_EQ(p.GetColorIndex(4), -1);
  EXPECT_EQ(board.GetSting_PipeData(p), "0,1,1,2");

  PipeModel& empty = P(1);
  EXPECT_EQ(empty.TopWaterCount(), 0);
  EXPECT_EQ(empty.TopWaterColorId(), 0);
  EXPECT_TRUE(empty.GetTopAllWaters().empty());
  for (int layer = 1; layer <= 4; ++layer) EXPECT_TRUE(empty.IsUnlockGoods_CurLayer(layer));
}

TEST_F(PipeModelTest, GoodsAreExposedWithTheTopRun) {
  BuildIds({{1, 1, 2, 3}, {0, 0, 0, 0}});
  PipeModel& p = P(0);
  // Layers count from 1 at the top. The deepest exposed one is volume less layer count plus top
  // run, so the empty slots above the run count as exposed; the pour below changes both terms.
  EXPECT_TRUE(p.IsUnlockGoods_CurLayer(2));   // inside the red run
  EXPECT_FALSE(p.IsUnlockGoods_CurLayer(3));  // 4 - 4 + 2 = 2
  ASSERT_TRUE(Pour(0, 1));
  EXPECT_TRUE(p.IsUnlockGoods_CurLayer(3));   // 4 - 2 + 1 = 3
  EXPECT_FALSE(p.IsUnlockGoods_CurLayer(4));
}

TEST_F(PipeModelTest, RecordMarksHideTheMiddleLayers) {
  BuildIds({{1, 2, 2, 3}, {0, 0, 0, 1}}, R"(,"markIds":[0,1,1,0])");
  PipeModel& p = P(0);
  EXPECT_EQ(p.MarkData, (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(p.tempMarkData, p.MarkData);
  EXPECT_FALSE(p.CheckIsMark(4));
  EXPECT_TRUE(p.CheckIsMark(3));
  EXPECT_TRUE(p.Container[1].IsMark);
  EXPECT_EQ(board.GetWaterCount_Pour(p), 1);
}

TEST_F(PipeModelTest, FlagsOnTheTopAndOnEmptySlotsAreDropped) {
  LogLines log;
  BuildIds({{1, 1, 1, 2}, {0, 0, 3, 4}}, R"(,"markIds":[1,0,0,0, 1,1,0,1])");
  EXPECT_EQ(P(0).MarkData, (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(P(1).MarkData, (std::vector<bool>{false, false, false, true}));
  // One flag sits on the first pipe's top layer and two on the second pipe's empty slots, hence 3.
  // The flag on slot 3 covers a real layer below the top and stays.
  EXPECT_EQ(log.Count("dropped"), 3);
  EXPECT_TRUE(log.Has("Pipe_1: hidden flag on slot 0 dropped (an empty slot)"));
  EXPECT_TRUE(log.Has("Pipe_0: hidden flag on slot 0 dropped (the top layer)"));
  // Dropping the flag is what keeps this run of three pourable, since a flagged top layer gives a
  // pour count of 0.
  EXPECT_EQ(board.GetWaterCount_Pour(P(0)), 3);
}

TEST_F(PipeModelTest, ForceMarkOnHidesEveryLayerBelowTheTop) {
  BuildIds({{0, 1, 2, 3}, {0, 0, 0, 0}}, R"(,"forceMarkOn":true)");
  // The top layer is in slot 1 because slot 0 is empty, so hiding starts at slot 2.
  EXPECT_EQ(P(0).MarkData, (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(P(0).tempMarkData, P(0).MarkData);
  EXPECT_EQ(board.GetWaterCount_Pour(P(0)), 1);  // the level stays playable
  EXPECT_EQ(P(1).MarkData, (std::vector<bool>(4, false)));
}

TEST_F(PipeModelTest, TheRevealClearsTheUncoveredRunOnly) {
  BuildIds({{1, 2, 2, 3}, {0, 0, 0, 1}}, R"(,"markIds":[0,1,1,1])");
  // The pour is run step by step here, in the order a real one takes, so the flags can be read
  // between its end and the pipe's return.
  ASSERT_TRUE(board.StartPour(P(0), P(1)));
  board.OnPourStart(P(0));
  board.UpdateDateAndRefresh_A(P(0));
  board.TryPlayBackAnimation(P(0));  // the pour end reveals
  // Pouring the single top layer uncovers the run of two in slots 1 and 2, whose flags go
  // together; slot 3 has another colour and stays hidden.
  EXPECT_EQ(P(0).MarkData, (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(P(0).tempMarkData, (std::vector<bool>{false, true, true, true}));  // shown when home
  board.OnPlayBackRigAniEnd(P(0));
  EXPECT_EQ(P(0).tempMarkData, P(0).MarkData);
  EXPECT_EQ(board.GetWaterCount_Pour(P(0)), 2);
}

TEST_F(PipeModelTest, FullTestByModeAndFlags) {
  BuildIds({{1, 1, 1, 1}, {2, 2, 2, 2}, {0, 0, 0, 0}}, R"(,"markIds":[0,0,0,0, 0,1,0,0])");
  EXPECT_TRUE(P(0).CheckCurPipeIsFull(&P(0)));
  EXPECT_FALSE(P(1).CheckCurPipeIsFull(&P(1)));  // a slot still flagged
  host.markSetting = false;                     // hidden layers shown openly
  EXPECT_TRUE(P(1).CheckCurPipeIsFull(&P(1)));
  host.markSetting = true;
  EXPECT_FALSE(P(2).CheckCurPipeIsFull(&P(2)));
  host.mode = GameMode::SpecialLevel_LimitedTime;  // a first-row pipe never fills itself
  EXPECT_FALSE(P(0).CheckCurPipeIsFull(&P(0)));
  host.mode = GameMode::Normal;
  // The debug switch overrides the contents: even the empty pipe now passes as full.
  host.debugWin = true;
  EXPECT_TRUE(P(2).CheckCurPipeIsFull(&P(2)));
}

TEST_F(PipeModelTest, AShortPipeIsNeverFull) {
  BuildIds({{0, 0, 0, 0}, {0, 0, 0, 0}}, R"(,"shortPipeData":"1_1:4")");
  ASSERT_TRUE(P(0).IsShortPipe());
  // A short pipe has a single slot, filled with the first colour of its own data rather than from
  // ids. That slot being taken still does not make the pipe full.
  EXPECT_EQ(P(0).maxVolume, 1);
  EXPECT_EQ(Colors(0), (std::vector<int>{4}));
  EXPECT_FALSE(P(0).CheckCurPipeIsFull(&P(0)));
}

TEST_F(PipeModelTest, StartingFullIsNotCompleted) {
  BuildIds({{1, 1, 1, 1}, {0, 0, 0, 0}});
  // Set-up leaves the status alone, so passing the full test and being Completed are separate
  // facts.
  EXPECT_EQ(P(0).status, PipeStatusEnum::Normal);
}

TEST_F(PipeModelTest, SelectionAndReceivingByBlocker) {
  struct Case {
    const char* extra;
    bool selectable, receives;
  };
  // A base or a link stops a pipe from being lifted but still lets it receive, while the cloth,
  // package, curtain and scroll cases block both.
  const Case cases[] = {
      {"", true, true},
      {R"(,"clothIds":[3])", false, false},
      {R"(,"BaseIds":[1])", false, true},
      {R"(,"PackageIds":[1])", false, false},
      {R"(,"linkData":"1_1_1")", false, true},
      {R"(,"curtainData":"1_1_1,1_2_1_7")", false, false},
      {R"(,"scrollData":"1_1_1")", false, false},
  };
  for (const auto& c : cases) {
    BuildIds({{0, 0, 0, 1}, {0, 1, 2, 2}}, c.extra);
    EXPECT_EQ(P(0).IsCanBeSelected(), c.selectable) << c.extra;
    EXPECT_EQ(P(0).IsCanInteractive(), c.receives) << c.extra;
  }
}

}  // namespace
