// The animated pour end to end: its timing, pours that meet in one target,
// a fast clock with long frames, the undo and the win.
#include <cmath>
#include <optional>

#include "engine/object/Transform.h"
#include "puzzle/board/SkeletonItemControl.h"
#include "tests/puzzle_board/BoardTestSupport.h"

namespace boardtest {
namespace {

using ScriptsCode::EDirection;
using ScriptsCode::UI::EWaterLineState;

// A one-layer pour between neighbours, phase by phase, from the second tap.
TEST_F(BoardFixture, OneLayerPourFollowsTheTimingTable) {
  Build({{0, 1, 1, 1}, {1, 2, 2, 2}, {0, 0, 0, 2}});
  ASSERT_TRUE(board->TapPipe(1));
  app.RunFor(0.3);
  const float t0 = engine::Time::time();
  ASSERT_TRUE(board->TapPipe(0));
  PipeModel& a = Pipe(1);
  PipeModel& b = Pipe(0);
  const float dx = a.localPosition.x - b.localPosition.x, dy = a.localPosition.y - b.localPosition.y;
  ASSERT_LE(std::sqrt(dx * dx + dy * dy), 300.f);

  std::optional<float> pourStart, arrival, pourEnd, fillEnd, home;
  auto seen = [&](std::optional<float>& slot, bool now) {
    if (now && !slot) slot = engine::Time::time() - t0;
  };
  const engine::Vector3 homePos = a.position_Origion;
  for (int frame = 0; frame < 120; ++frame) {
    app.Step();
    seen(pourStart, a.status == PipeStatusEnum::Pouring || pourEnd.has_value());
    seen(arrival, b.status == PipeStatusEnum::WaterUping || fillEnd.has_value());
    seen(pourEnd, a.status == PipeStatusEnum::Returning || (pourStart && a.status == PipeStatusEnum::Normal));
    seen(fillEnd, b.status == PipeStatusEnum::Completed);
    const auto p = Control(1).transform()->localPosition();
    seen(home, pourEnd && p.x == homePos.x && p.y == homePos.y);
  }
  const float frame = 1.f / 60 + 1e-3f;
  struct Row {
    const char* phase;
    std::optional<float> seenAt;
    float expected;
  };
  // The table's 0.73 s and 1.06 s are 0.23 + 0.5 and that plus the 0.333 s way home.
  const Row rows[] = {{"pour start", pourStart, 0.23f},
                      {"column arrival", arrival, 0.36f},
                      {"pour end", pourEnd, 0.23f + 0.5f},
                      {"fill end", fillEnd, 0.86f},
                      {"pourer home", home, 0.23f + 0.5f + 0.333f}};
  for (const auto& row : rows) {
    ASSERT_TRUE(row.seenAt.has_value()) << row.phase << " never happened";
    EXPECT_NEAR(*row.seenAt, row.expected, frame) << row.phase;
  }
  EXPECT_EQ(Colors(0), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(Colors(1), (std::vector<int>{2, 2, 2}));
}

// Played to the win by taps: the win flow posts GameWin 0.33 s after the last fill end.
TEST_F(BoardFixture, TapsPlayALevelToTheWin) {
  Build({{0, 1, 1, 1}, {1, 2, 2, 2}, {0, 0, 0, 2}});
  PourAndSettle(1, 0);
  EXPECT_TRUE(winTimes.empty());
  Pour(2, 1);
  std::optional<float> lastFillEnd;
  for (int frame = 0; frame < 120 && winTimes.empty(); ++frame) {
    app.Step();
    if (!lastFillEnd && Pipe(1).status == PipeStatusEnum::Completed) lastFillEnd = engine::Time::time();
  }
  ASSERT_EQ(winTimes.size(), 1u);
  ASSERT_TRUE(lastFillEnd.has_value());
  EXPECT_NEAR(winTimes[0] - *lastFillEnd, 0.33f, 1.f / 60 + 1e-3f);
  EXPECT_EQ(Pipe(0).status, PipeStatusEnum::Completed);
  EXPECT_EQ(host->state, GameStatus::Won);
  EXPECT_EQ(board->pourTimes_CurLevel(), 2);
  EXPECT_EQ(fails, 0);
}

// Two sources pour into one empty target in quick succession: both land.
TEST_F(BoardFixture, TwoQuickPoursIntoOneEmptyTargetBothLand) {
  Build({{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 0, 0}, {0, 2, 2, 2}, {0, 0, 0, 2}});
  Pour(0, 2);
  app.Step(3);
  EXPECT_EQ(Pipe(2).status, PipeStatusEnum::Preparing);
  Pour(1, 2);
  // The second pour starts while the first column is still falling or running.
  bool sawShared = false;
  for (int i = 0; i < 60 && !Idle(); ++i) {
    app.Step();
    if (Pipe(2).allPouringPipes.size() == 2) sawShared = true;
  }
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_TRUE(sawShared);
  EXPECT_EQ(Colors(2), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_TRUE(Colors(0).empty());
  EXPECT_TRUE(Colors(1).empty());
  EXPECT_EQ(Pipe(2).status, PipeStatusEnum::Completed);
  EXPECT_EQ(Control(2).waterLineControl_B->state, EWaterLineState::None);
}

// A pour into a target that is already filling joins the running fill.
TEST_F(BoardFixture, PourIntoAFillingTargetRetimesItsFill) {
  Build({{0, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}});
  Pour(1, 3);
  ASSERT_TRUE(app.RunUntil([&] { return Control(3).waterLineControl_B->state == EWaterLineState::Keeping; }, 2));
  Pour(0, 3);
  ASSERT_TRUE(app.RunUntil([&] { return Pipe(0).status == PipeStatusEnum::Pouring; }, 2));
  EXPECT_EQ(Pipe(3).WaterCount(), 3) << "a pour into a running column moves at once";
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(Colors(3), (std::vector<int>{1, 1, 1}));
  Pour(2, 3);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(Pipe(3).status, PipeStatusEnum::Completed);
}

// A pour that starts while the only column ends, with the target still
// filling, starts a second column; every layer lands.
TEST_F(BoardFixture, PourDuringAnEndingColumnStartsASecondOne) {
  Build({{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 1}});
  auto& line = *Control(3).waterLineControl_B;
  board->TapPipe(0);
  board->TapPipe(3);
  app.RunFor(0.15);
  board->TapPipe(1);
  board->TapPipe(3);
  app.RunFor(0.55);
  board->TapPipe(2);
  board->TapPipe(3);
  bool sawTwoLines = false;
  for (int i = 0; i < 90; ++i) {
    app.Step();
    sawTwoLines = sawTwoLines || line.state == EWaterLineState::TwoLine;
  }
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_TRUE(sawTwoLines);
  EXPECT_EQ(Colors(3), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(line.state, EWaterLineState::None);
  EXPECT_EQ(line.ActiveCount(), 0);
}

// The retime rule: a second pour of two layers with 0.3 s left runs 0.9 s more.
TEST_F(BoardFixture, RetimedFillTakesTheLongerTimePlusAFifth) {
  Build({{0, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}, {0, 2, 2, 2}, {0, 0, 0, 2}});
  SkeletonItemControl& view = *Control(1).mainSkeletonControl;
  view.In_startPosition = 0;
  view.In_targetPosition = 1;
  view.In_TotalAddWaterCount = 1;
  view.in_timeLeft_B = 0.3f;
  Pipe(1).Container.insert(Pipe(1).Container.begin(), {Water(1, 2, 1), Water(1, 3, 1)});
  view.UpdateRigData_B(EDirection::left);
  EXPECT_FLOAT_EQ(view.in_timeLeft_B, 0.9f);
  EXPECT_EQ(view.In_TotalAddWaterCount, 3);
}

// Without a free column the receiver still fills and does not stay busy.
TEST_F(BoardFixture, ReceiverWithoutAFreeColumnStillFills) {
  Build({{0, 0, 1, 1}, {0, 0, 0, 0}, {0, 0, 1, 1}, {0, 2, 2, 2}, {0, 0, 0, 2}});
  auto& pool = Control(1).waterLineControl_B->waterLines;
  pool.clear();
  PourAndSettle(0, 1);
  EXPECT_EQ(Colors(1), (std::vector<int>{1, 1}));
  EXPECT_EQ(Pipe(1).status, PipeStatusEnum::Normal);
  EXPECT_TRUE(app.log().Contains("没有找到 闲置的水柱"));
  EXPECT_TRUE(board->CheckCanUseTool());
}

// A fast clock and long frames: the layers still land once each, one undo move per pour.
class FastClockFixture : public BoardFixture {
protected:
  FastClockFixture() : BoardFixture(0.1) {}
};

TEST_F(FastClockFixture, TenTimesScaleLosesNoLayer) {
  Build({{1, 2, 1, 2}, {2, 1, 2, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  engine::Time::SetTimeScale(10);
  const std::pair<int, int> moves[] = {{0, 2}, {1, 3}, {0, 3}, {1, 2}, {0, 2}, {1, 3}, {0, 3}, {1, 2}};
  int made = 0;
  for (auto [from, to] : moves) {
    PourAndSettle(from, to);
    ++made;
    EXPECT_EQ(Units(), 8) << "after pour " << made;
    if (made <= 6) {
      EXPECT_EQ(host->moves, made) << "after pour " << made;
    }
  }
  app.RunFor(5);
  EXPECT_EQ(Colors(2), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(Colors(3), (std::vector<int>{2, 2, 2, 2}));
  EXPECT_EQ(winTimes.size(), 1u);
  EXPECT_EQ(fails, 0);
}

}  // namespace
}  // namespace boardtest
