// The win streak's rules on the fake clock: the multiplier walk, points and
// node rewards, the bar segments, the ladder rows, the round clock and the
// gates, over a round table the tests write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/time/DateTimeExtension.h"
#include "economy/PropManager.h"
#include "engine/core/Clock.h"
#include "engine/testing/HeadlessApp.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "modes/winstreak/WinStreakManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "services/analytics/LogServer.h"
#include "tests/support/FreshGame.h"

namespace {

using ScriptsCode::PropData;
using ScriptsCode::PropType;
using UI::Window::WinStreakUI::EWSRewardNodePos;
using UI::Window::WinStreakUI::EWSRewardState;
using UI::Window::WinStreakUI::ProgressSegment;
using UI::Window::WinStreakUI::WinStreakManager;
using Zelmo::WSRate;
using Zelmo::WSReward;
using Zelmo::WSRewardRoundData;

constexpr int kOpenLevel = 5;
constexpr int64_t kDay = 86400;

// Entry i gets the id i + 1, its own need and a gold reward growing by firstCoins per node.
// Round({3, 3, 3}) gives nodes worth 10, 20 and 30 gold, reached at 3, 6 and 9 points, since each
// need counts from the node before.
WSRewardRoundData Round(const std::vector<int>& needs, int firstCoins = 10) {
  WSRewardRoundData round;
  for (size_t i = 0; i < needs.size(); ++i) {
    round._rewards.push_back({static_cast<int>(i) + 1, needs[i],
                              PropData(PropType::Gold, firstCoins * (static_cast<int>(i) + 1))});
  }
  return round;
}

class WinStreakTest : public ::testing::Test {
protected:
  // The game must be booted before the configs can be reached, and both configs are copied before
  // they are overwritten so the destructor can put them back. Tests start with multipliers 1, 2, 3
  // and two rounds, of 9 and 4 points in total.
  WinStreakTest() {
    root = testsupport::BootFreshGame(app, "WinStreakTest");
    hub = GameResourceManager::I()->GameCommonConfigs;
    saved = hub->WinStreakRewardConfig;
    savedOpen = hub->functionOpenConfigs;
    hub->functionOpenConfigs.WinStreakOpenLevel = kOpenLevel;
    hub->functionOpenConfigs.WinStreakNoticeOpenLevel = kOpenLevel;
    hub->functionOpenConfigs.showWinStreakEveryDay = true;
    Config({1, 2, 3}, {Round({3, 3, 3}), Round({2, 2})});
    // One above the open level, because the ladder is still closed at kOpenLevel itself.
    GameManager::Instance()->currentLevel = kOpenLevel + 1;
    ScriptsCode::LogServer::SetObserverForTests(
        [this](const std::string& name, const ScriptsCode::LogServer::Params&) { traces.push_back(name); });
  }
  ~WinStreakTest() override {
    // The observer captured this, so it has to go before the fixture does.
    ScriptsCode::LogServer::SetObserverForTests({});
    hub->WinStreakRewardConfig = saved;
    hub->functionOpenConfigs = savedOpen;
    ScriptsCode::StoreDataControl::Instance.reset();
  }

  // Rewrites the shared table in place. Each test that calls it launches a manager afterwards. The
  // days are a double so that a round can last part of a day.
  void Config(const std::vector<int>& rates, std::vector<WSRewardRoundData> rounds, double days = 3) {
    auto& config = hub->WinStreakRewardConfig;
    config.nextRoundResetDay = days;
    config._wsRates.clear();
    for (size_t i = 0; i < rates.size(); ++i) config._wsRates.push_back({static_cast<int>(i), rates[i]});
    config._wsRewardRound = std::move(rounds);
  }
  // A manager of a new run (the multiplier starts again at 1).
  WinStreakManager& Launch() {
    // Only the manager is replaced. Points, round and end time live in the save data under root,
    // so they carry over as they would between two runs.
    manager = WinStreakManager();
    manager.Initialize();
    return manager;
  }
  Zelmo::WinStreakLocalData& local() { return *root->winStreakLocalData; }
  static int Coins() { return ScriptsCode::Manager::PropManager::Get().GetPropCount(PropType::Gold); }
  // Returns the points a win really added, which is 0 when the streak is not available. A test
  // that calls AddRate directly skips this gate.
  int Win() {
    const int before = local().Points;
    if (manager.IsWinStreakAvailable()) manager.AddRate();
    return local().Points - before;
  }

  // Declared first and so destroyed last, after the manager and the shared pointers below it.
  engine::testing::HeadlessApp app;
  std::shared_ptr<ScriptsCode::StoreDataControl> root;
  std::shared_ptr<::GameCommonConfigs> hub;
  Zelmo::WinStreakRewardConfig saved;
  Zelmo::FunctionOpenConfigs savedOpen;
  WinStreakManager manager;
  std::vector<std::string> traces;
};

TEST_F(WinStreakTest, WinsAddTheMultiplierOfTheirPlaceInTheRun) {
  // A single node of 100 points keeps the round from filling, which would stop the wins from
  // counting.
  Config({1, 2, 3}, {Round({100})});
  Launch();
  EXPECT_EQ(Win(), 1);
  EXPECT_EQ(Win(), 2);
  EXPECT_EQ(Win(), 3);
  EXPECT_EQ(manager.GetAniTargetRate(), 3);
  // The walk stays on its last entry: the fourth win gets 3 again, making 1 + 2 + 3 + 3 = 9
  // points.
  EXPECT_EQ(Win(), 3);
  EXPECT_EQ(manager.GetSourceRateText(), "x3");
  EXPECT_EQ(manager.GetTagetRateText(), "x3");

  // A new launch starts at entry 0 again; the points are kept.
  Launch();
  EXPECT_EQ(manager.GetAniTargetRate(), 1);
  EXPECT_EQ(Win(), 1);
  EXPECT_EQ(local().Points, 10);

  // A table of one multiplier: every win gets it.
  Config({2}, {Round({100})});
  Launch();
  EXPECT_EQ(Win(), 2);
  EXPECT_EQ(Win(), 2);
  EXPECT_EQ(manager.GetAniSourceRate(), 2);
}

TEST_F(WinStreakTest, AWinPassingTwoNodesPaysBothAtOnceAndFillsTwoSegments) {
  Config({5}, {Round({3, 3, 3})});
  Launch();
  // Written straight into the save, so node 0, passed at 3 points, never pays its 10 gold here.
  // The win then goes from 4 to 9 and crosses only 6 and 9.
  local().Points = 4;
  const int coins = Coins();
  manager.AddRate();
  EXPECT_EQ(local().Points, 9);
  EXPECT_EQ(Coins() - coins, 20 + 30);  // nodes 1 and 2
  const std::vector<ProgressSegment> segments = manager.ComputeAniProgressSegments();
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0].NodeIndex, 1);
  // Fill values count from the node's own start: 4 points are 1 into node 1, which begins at 3.
  EXPECT_EQ(segments[0].FillFrom, 1);
  EXPECT_EQ(segments[0].FillTo, 3);
  EXPECT_TRUE(segments[0].WillUnlock);
  EXPECT_FALSE(segments[0].IsLastNodeOfRound);
  EXPECT_EQ(segments[1].NodeIndex, 2);
  EXPECT_EQ(segments[1].FillFrom, 0);
  EXPECT_EQ(segments[1].FillTo, 3);
  // These two are totals over the round, unlike the fill values above.
  EXPECT_EQ(segments[1].NodePointsStart, 6);
  EXPECT_EQ(segments[1].NodePointsEnd, 9);
  EXPECT_TRUE(segments[1].IsLastNodeOfRound);
  // The round is full: nothing more counts, and the win queue is told once.
  EXPECT_TRUE(manager.IsPointsFull());
  EXPECT_FALSE(manager.CanShowWinStreakUI());
  EXPECT_TRUE(manager.ConsumeRoundFilledMark());
  // Reading the mark clears it, so a second read finds nothing.
  EXPECT_FALSE(manager.ConsumeRoundFilledMark());
  EXPECT_EQ(Win(), 0);
}

TEST_F(WinStreakTest, BarSegmentsAndRowsAtEachPointsValue) {
  Config({1}, {Round({3, 3, 3})});
  Launch();
  // The expected segment for a points value, followed by the expected GetFirstLockNodeIndex. At 12
  // points FillFrom is 12 - 6 = 6, not limited to the need, while FillTo stops at 3. The first
  // lock index stays on the last node when the round is full.
  struct Case {
    int points;
    int node, fillFrom, fillTo;
    bool unlock, last;
    int firstLock;
  };
  const Case cases[] = {
      {0, 0, 0, 0, false, false, 0}, {2, 0, 2, 2, false, false, 0},
      // Exactly on C(0): node 0 is reached and the bar shows node 1 empty.
      {3, 1, 0, 0, false, false, 1}, {8, 2, 2, 2, false, false, 2},
      // Full: the last node with a full bar (also past the total).
      {9, 2, 3, 3, true, true, 2}, {12, 2, 6, 3, true, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    auto segment = manager.GetCurSegmentByPoints(c.points);
    // An ASSERT, because the lines below dereference the segment.
    ASSERT_TRUE(segment);
    EXPECT_EQ(segment->NodeIndex, c.node);
    EXPECT_EQ(segment->FillFrom, c.fillFrom);
    EXPECT_EQ(segment->FillTo, c.fillTo);
    EXPECT_EQ(segment->WillUnlock, c.unlock);
    EXPECT_EQ(segment->IsLastNodeOfRound, c.last);
    EXPECT_EQ(manager.GetFirstLockNodeIndex(c.points), c.firstLock);
  }
  local().Points = 3;
  const auto rows = manager.GetAllRewardNodeData();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].State, EWSRewardState::UNLOCK);
  EXPECT_EQ(rows[1].State, EWSRewardState::PRE_UNLOCK);
  EXPECT_EQ(rows[2].State, EWSRewardState::LOCK);
  EXPECT_EQ(rows[0].Pos, EWSRewardNodePos::Bottom);
  EXPECT_EQ(rows[1].Pos, EWSRewardNodePos::Middle);
  EXPECT_EQ(rows[2].Pos, EWSRewardNodePos::Top);
  EXPECT_EQ(rows[2].Level, 3);
  local().Points = 9;
  // Even in a full round the last row stays PRE_UNLOCK, in step with the first lock index of 2 at
  // 9 points.
  EXPECT_EQ(manager.GetAllRewardNodeData().back().State, EWSRewardState::PRE_UNLOCK);

  Config({1}, {Round({4})});
  Launch();
  ASSERT_EQ(manager.GetAllRewardNodeData().size(), 1u);
  // A lone row is both first and last, and Bottom takes precedence.
  EXPECT_EQ(manager.GetAllRewardNodeData()[0].Pos, EWSRewardNodePos::Bottom);
}

TEST_F(WinStreakTest, GivingUpLosesTheMultiplierOnlyFromTwoOn) {
  Launch();
  EXPECT_FALSE(manager.IsShowWSGiveUpUI());  // x1 is nothing to lose
  Win();
  EXPECT_TRUE(manager.IsShowWSGiveUpUI());   // the next win would get x2
  Win();
  manager.ResetRate();
  EXPECT_EQ(manager.GetAniTargetRate(), 1);
  EXPECT_EQ(manager.WinsInARow(), 0);
  // The two wins brought 1 + 2 = 3, and resetting the multiplier does not touch them.
  EXPECT_EQ(local().Points, 3);  // points and reached nodes stay
  EXPECT_EQ(Win(), 1);
}

TEST_F(WinStreakTest, TheRoundClockTurnsRoundsAndWraps) {
  Launch();
  const int64_t now = engine::Clock::UnixSeconds();
  // An unset end counts as passed: the first home visit moves 0 to 1.
  manager.CheckTimeToNextRound();
  EXPECT_EQ(local().Round, 1);
  EXPECT_EQ(local().RoundResetTime, now + 3 * kDay);
  Win();
  Win();
  manager.CheckTimeToNextRound();  // not yet
  EXPECT_EQ(local().Round, 1);
  EXPECT_EQ(local().Points, 3);
  // Exactly the stored end, which already counts as passed. The fake clock takes milliseconds
  // while the save holds seconds.
  engine::Clock::SetFakeUnixMilliseconds((now + 3 * kDay) * 1000);
  manager.CheckTimeToNextRound();
  EXPECT_EQ(local().Round, 0);  // wrapped, nothing granted
  EXPECT_EQ(local().Points, 0);
  // Turning the round also drops the multiplier, which two wins had raised to its third entry.
  EXPECT_EQ(manager.GetAniTargetRate(), 1);

  // One round: every round end starts it again.
  Config({1}, {Round({3})}, 0.5);
  Launch();
  // Puts back the unset end, so the check turns the round whatever end the steps above left.
  local().RoundResetTime = 0;
  manager.CheckTimeToNextRound();
  EXPECT_EQ(local().Round, 0);
  // Half a day is 43200 seconds, so the fraction must survive the conversion.
  EXPECT_EQ(local().RoundResetTime, engine::Clock::UnixSeconds() + kDay / 2);
}

TEST_F(WinStreakTest, ARoundOutsideTheTableCountsAsFullUntilTheClockMovesOn) {
  Config({1}, {Round({3}), Round({2}), {}});
  Launch();
  for (int round : {7, -2, 2}) {  // past a shortened table, negative, a round without nodes
    SCOPED_TRACE(round);
    local().Round = round;
    local().Points = 0;
    EXPECT_TRUE(manager.IsPointsFull());
    EXPECT_EQ(Win(), 0);
    // No node exists, hence -1. A full round that has nodes gives its last index instead.
    EXPECT_EQ(manager.GetFirstLockNodeIndex(0), -1);
    EXPECT_FALSE(manager.GetCurSegmentByPoints(0));
    EXPECT_TRUE(manager.GetAllRewardNodeData().empty());
    EXPECT_FALSE(manager.GetRewardByNodeIndex(0));
  }
  local().Round = 7;
  local().RoundResetTime = 1;
  manager.CheckTimeToNextRound();
  // An index outside the table restarts at 0. Plain wrapping would give (7 + 1) % 3 = 2, the round
  // without nodes.
  EXPECT_EQ(local().Round, 0);
  EXPECT_FALSE(manager.IsPointsFull());
}

TEST_F(WinStreakTest, GatesOfTheLadder) {
  Launch();
  GameManager::Instance()->currentLevel = kOpenLevel;
  EXPECT_FALSE(manager.IsOpen());
  // Asking while closed must leave the end unset. This has to be checked before IsOpen succeeds
  // below, as that call writes it.
  EXPECT_EQ(local().RoundResetTime, 0);
  EXPECT_FALSE(manager.IsOpenWSNoticeUI());
  GameManager::Instance()->currentLevel = kOpenLevel + 1;
  EXPECT_TRUE(manager.IsOpenWSNoticeUI());
  EXPECT_TRUE(manager.IsOpen());
  EXPECT_GT(local().RoundResetTime, 0);  // opening sets an unset end
  GameManager::Instance()->currentLevel = kOpenLevel + 2;
  // The notice shows at level 6 only, not at 5 or 7.
  EXPECT_FALSE(manager.IsOpenWSNoticeUI());

  EXPECT_TRUE(manager.IsOpenWSUIWhenLogin());
  // Marks today as shown, in the day count of the same fake clock, so the daily login window stays
  // away until another day.
  root->UserStoreData().SetWinStreakLastShowDate(
      ScriptsCode::Extension::DateTimeExtension::TotalDaysFromStart(engine::Clock::Now()));
  EXPECT_FALSE(manager.IsOpenWSUIWhenLogin());

  EXPECT_EQ(manager.GetRateIndex(2), 1);
  // The argument is a multiplier, not a position: 2 sits at index 1, and a value missing from the
  // table gives -1.
  EXPECT_EQ(manager.GetRateIndex(7), -1);
  EXPECT_EQ(manager.GetAniSourcePoint(), 0);

  // Without streak data the queries say so.
  WinStreakManager idle;
  // This manager was never initialized. The -1 keeps "no data" apart from a real 0 points.
  EXPECT_EQ(idle.GetCurPoints(), -1);
  EXPECT_EQ(idle.GetAniTargetRate(), -1);
  EXPECT_EQ(idle.GetSourceRateText(), "");
  EXPECT_TRUE(idle.ComputeAniProgressSegments().empty());
}

}  // namespace
