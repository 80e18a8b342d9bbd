// Rows and positions for every pipe count, three-row boards, the squeeze,
// and the add-pipe relayout.
#include <cmath>

#include "BoardFixture.h"

namespace {

using namespace pourwell_test;

class LayoutTest : public BoardTest {
protected:
  std::vector<std::vector<int>> Empty(int n) { return std::vector<std::vector<int>>(n, {0, 0, 0, 0}); }
  std::vector<int> RowSizes() {
    std::vector<int> sizes;
    for (const auto& [row, list] : board.rowPipeData->pipes_Row) sizes.push_back(static_cast<int>(list.size()));
    return sizes;
  }
  // Each row is centred on x = 0 and its pipes go left to right.
  void ExpectRowsCentred() {
    // With pipes of equal width, the first and last centres of a centred row mirror each other and
    // sum to 0. The equal heights asked for below do not hold in a row with a short pipe, which
    // stands lower.
    for (const auto& [row, list] : board.rowPipeData->pipes_Row) {
      const float left = list.front()->localPosition.x, right = list.back()->localPosition.x;
      EXPECT_NEAR(left + right, 0, 1e-3) << "row " << row;
      for (size_t k = 1; k < list.size(); ++k) EXPECT_LT(list[k - 1]->localPosition.x, list[k]->localPosition.x);
      for (auto* p : list) EXPECT_FLOAT_EQ(p->localPosition.y, list.front()->localPosition.y);
    }
  }
};

// The scales come from TestConfigs. Up to 5 pipes share one row; with 6 or more there are two, and
// an odd pipe goes to the upper one, so 7 gives 4 and 3.
TEST_F(LayoutTest, RowsForEveryPipeCount) {
  struct Case {
    int pipes;
    std::vector<int> rows;
    float scale;
  };
  for (const auto& c : {Case{1, {1}, 0.8f}, Case{4, {4}, 0.8f}, Case{6, {3, 3}, 0.6f}, Case{7, {4, 3}, 0.6f},
                        Case{9, {5, 4}, 0.6f}, Case{10, {5, 5}, 0.6f}, Case{18, {9, 9}, 0.45f}}) {
    ASSERT_EQ(BuildIds(Empty(c.pipes)), EBoardBuildResult::Built);
    EXPECT_EQ(RowSizes(), c.rows) << c.pipes;
    EXPECT_FLOAT_EQ(P(0).scale, c.scale) << c.pipes;
    ExpectRowsCentred();
    if (c.rows.size() == 2) {
      EXPECT_GT(P(0).localPosition.y, P(c.pipes - 1).localPosition.y);  // row 0 on top
    }
    for (int i = 0; i < c.pipes; ++i) {
      // The dictionary counts pipes, rows and indexes from 1, the pipes themselves from 0: of 7
      // pipes, id 4 is found under 5 as row 2, index 1.
      auto rc = board.pipeRowAndIndexDic.at(i + 1);
      EXPECT_EQ(rc.first, P(i).PipeRow + 1);
      EXPECT_EQ(rc.second, P(i).PipeIndex_Row + 1);
    }
  }
  BuildIds(Empty(1));
  EXPECT_FLOAT_EQ(P(0).localPosition.x, 0);  // alone in its row: the middle
}

TEST_F(LayoutTest, PlacementFormula) {
  // 4 pipes of 150 x 420 at 0.8 with gap 40 on a 1000 x 1500 board, one row.
  BuildIds(Empty(4));
  // 150 x 0.8 makes the pipe 120 wide and the row 4 x 120 + 3 x 40 = 600. The first centre is then
  // at -300 + 60 = -240 and the last at 240.
  const float w = 120, gap = 40, rowWidth = 4 * w + 3 * gap;
  EXPECT_FLOAT_EQ(P(0).localPosition.x, -rowWidth / 2 + w / 2);
  EXPECT_FLOAT_EQ(P(3).localPosition.x, -rowWidth / 2 + w / 2 + 3 * (w + gap));
  EXPECT_FLOAT_EQ(P(0).localPosition.y, 336.f / 2);  // the block of one row centred; y is the top
  EXPECT_EQ(P(0).position_Origion, P(0).localPosition);
}

TEST_F(LayoutTest, AWideRowSqueezesItsGapsNotItsPipes) {
  // The area must be set before the build, which works out the positions.
  board.PlayAreaSize = {700, 1500};
  LogLines log;
  BuildIds(Empty(5));  // 5 x 120 + 4 x 40 = 760 > 700 - 40
  // The margin of 20 on both sides leaves 660; less 600 for the pipes, 60 is shared by 4 gaps, 15
  // each. The step from pipe to pipe is 120 + 15 = 135.
  EXPECT_TRUE(log.Has("间距不够 适配间距是 15"));
  EXPECT_FLOAT_EQ(P(1).localPosition.x - P(0).localPosition.x, 135);
  board.PlayAreaSize = {500, 1500};  // even with no gap too wide: the end pipes held at the edges
  BuildIds(Empty(5));
  // Here the margin is given up as well: the end pipes touch the edges, with their centres at -190
  // and 190.
  EXPECT_FLOAT_EQ(P(0).localPosition.x, -250 + 60);
  EXPECT_FLOAT_EQ(P(4).localPosition.x, 250 - 60);
}

// The rowDatas switch to the three-row tables, so 10 pipes get 0.5 where two rows would give 0.6.
TEST_F(LayoutTest, ThreeRowBoards) {
  ASSERT_EQ(BuildIds(Empty(10), R"(,"rowDatas":[3,4,3])"), EBoardBuildResult::Built);
  EXPECT_TRUE(board.Is3RowBoard());
  EXPECT_EQ(RowSizes(), (std::vector<int>{3, 4, 3}));
  EXPECT_FLOAT_EQ(P(0).scale, 0.5f);
  ExpectRowsCentred();
  const float y0 = P(0).localPosition.y, y1 = P(3).localPosition.y, y2 = P(7).localPosition.y;
  // A pipe is 420 x 0.5 = 210 high and the rows are 60 apart. The block of 750 runs from 375 down
  // to -375, which puts row 2's top at -165.
  EXPECT_FLOAT_EQ(y0 - y1, 210 + 60);
  EXPECT_FLOAT_EQ(y1 - y2, 210 + 60);
  EXPECT_FLOAT_EQ(y0 + y2 - 210, 0);  // the block is centred: top of row 0 and bottom of row 2

  host.mode = GameMode::SpecialLevel_LimitedTime;
  BuildIds(Empty(10), R"(,"rowDatas":[3,4,3])");
  // The limited-time mode moves row 0 up and both other rows down by 80. That widens the first gap
  // by 160 and leaves the second as it was.
  EXPECT_FLOAT_EQ(P(0).localPosition.y, y0 + 80);
  EXPECT_FLOAT_EQ(P(3).localPosition.y, y1 - 80);
  EXPECT_FLOAT_EQ(P(7).localPosition.y, y2 - 80);
}

// Five pipes fill one row, so the sixth splits them into 3 and 3. With two rows the new pipe ends
// the lower one, even if that makes it the longer; with three it fills a shorter middle row, or
// else ends the last row.
TEST_F(LayoutTest, AddPipeRelayout) {
  struct Case {
    int pipes;
    const char* extra;
    std::vector<int> before, after;
    int newRow, newIndex;
  };
  const Case cases[] = {
      {4, "", {4}, {5}, 0, 4},
      {5, "", {5}, {3, 3}, 1, 2},
      {6, "", {3, 3}, {3, 4}, 1, 3},
      {8, "", {4, 4}, {4, 5}, 1, 4},
      {9, "", {5, 4}, {5, 5}, 1, 4},
      {9, R"(,"rowDatas":[3,3,3])", {3, 3, 3}, {3, 3, 4}, 2, 3},
      {8, R"(,"rowDatas":[3,2,3])", {3, 2, 3}, {3, 3, 3}, 1, 2},
  };
  for (const auto& c : cases) {
    BuildIds(Empty(c.pipes), c.extra);
    ASSERT_EQ(RowSizes(), c.before) << c.pipes << c.extra;
    PipeModel* added = board.AddNewPiecePipe(4);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->ID, c.pipes);
    EXPECT_EQ(RowSizes(), c.after) << c.pipes << c.extra;
    EXPECT_EQ(added->PipeRow, c.newRow) << c.pipes << c.extra;
    EXPECT_EQ(added->PipeIndex_Row, c.newIndex) << c.pipes << c.extra;
    // The scale follows the new count and applies to the old pipes too: going from 5 to 6 takes
    // all of them from 0.8 to 0.6.
    const float scale = board.HandleScale(c.pipes + 1);
    for (auto& p : board.Pipes) {
      EXPECT_FLOAT_EQ(p->scale, scale);
      // The kept position has to move along with the pipe, or it would still point into the old
      // layout.
      EXPECT_EQ(p->position_Origion, p->localPosition);
    }
    ExpectRowsCentred();
    EXPECT_EQ(added->MarkData, (std::vector<bool>(4, false)));
    EXPECT_FALSE(added->HasWater());
  }
}

// Builds the board directly, because Build makes normal records only. The null result must also
// leave the count at 2.
TEST_F(LayoutTest, NoPipeIsAddedToABigPipeBoard) {
  host.mode = GameMode::DailyChallenge;
  Data::DailyChallengeLevelData d;
  d.ids = std::vector<int>{0, 0, 1, 1};
  d.startValue = 1;
  d.maxValue = 4;
  d.specialColorId = 1;
  d.Init();
  board.Init();
  board.InitDailyChallengePipes(&d);
  EXPECT_EQ(board.AddNewPiecePipe(4), nullptr);
  EXPECT_EQ(board.PipeCount(), 2);
}

TEST_F(LayoutTest, ShortPipesStandLowerOnTheirBase) {
  ASSERT_EQ(BuildIds(Empty(4), R"(,"shortPipeData":"1_2:3,4")"), EBoardBuildResult::Built);
  // The offset uses the first normal pipe: 0.8 x 420 - 0.8 x 150, less the base (0.8 x 60).
  EXPECT_FLOAT_EQ(P(0).localPosition.y - P(1).localPosition.y, 0.8f * 420 - 0.8f * 150 - 0.8f * 60);
  // The short pipe takes up a full pipe's width, so a row keeps its spacing with or without one.
  EXPECT_FLOAT_EQ(P(1).localPosition.x, P(0).localPosition.x + 120 + 40);  // measured as a normal pipe
}

// Counts are compared as whole numbers with blanks ignored; a plain text search would find 1 and 2
// inside "10,11,12".
TEST_F(LayoutTest, CountGroupsMatchWholeCounts) {
  LogLines log;
  EXPECT_TRUE(PipeCommonConfigs::GroupHasCount(" 4, 5 ", 5));
  EXPECT_FALSE(PipeCommonConfigs::GroupHasCount("10,11,12", 1));
  EXPECT_FALSE(PipeCommonConfigs::GroupHasCount("10,11,12", 2));
  // One unreadable part spoils its whole group, even for the 4 that can be read, and the group is
  // logged.
  EXPECT_FALSE(PipeCommonConfigs::GroupHasCount("4,x", 4));
  EXPECT_TRUE(log.Has("4,x"));
  PipeCommonConfigs c;
  c.PipeScaleConfigs = {{"10,11,12", 0.5f, "9", {}, {}, {}, {}}, {"1,2", 0.9f, "4", {}, {}, {}, {}}};
  EXPECT_FLOAT_EQ(c.GetPipeScale(2), 0.9f);
  // No group lists 3, so the fallbacks apply: scale 0.48, gap 20 and position "1". The daily
  // challenge gets "1" even for 11, which has a group of its own.
  EXPECT_FLOAT_EQ(c.GetPipeScale(3), 0.48f);
  EXPECT_TRUE(log.Has("没有配置 3  缩放数据，检查配置"));
  EXPECT_FLOAT_EQ(c.GetPipeLayoutInterval_X(3), 20);
  EXPECT_EQ(c.GetPipePositionId(3, GameMode::Normal), "1");
  EXPECT_EQ(c.GetPipePositionId(11, GameMode::Normal), "9");
  EXPECT_EQ(c.GetPipePositionId(11, GameMode::DailyChallenge), "1");
  ScrollScaleAndPositionConfig scroll;
  scroll.positionData = {{1, 2}, {3, 4}};
  // Positions are asked for from 1 up; 0 and numbers past the end give the zero vector.
  EXPECT_EQ(scroll.GetTempPosition(2), (engine::Vector2{3, 4}));
  EXPECT_EQ(scroll.GetTempPosition(0), (engine::Vector2{}));
  EXPECT_EQ(scroll.GetTempPosition(3), (engine::Vector2{}));
}

}  // namespace
