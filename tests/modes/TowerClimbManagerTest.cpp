// The tower climb's rules on the fake clock: steps, node pay-outs, the
// checkpoint and the fall, relaunches, the top of the tower, the season and
// the view and fall records, over towers the tests write.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/PropManager.h"
#include "engine/core/Clock.h"
#include "engine/testing/HeadlessApp.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "modes/towerclimb/TowerClimbManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "services/analytics/LogServer.h"
#include "tests/support/FreshGame.h"

namespace {

using ScriptsCode::PropData;
using ScriptsCode::PropType;
using Zelmo::TowerBoxKind;
using Zelmo::TowerClimbManager;
using Zelmo::TowerNodeConfig;
using Zelmo::TowerNodeKind;
using Zelmo::TowerState;

constexpr int kOpenLevel = 10;
constexpr int64_t kDay = 86400;
constexpr int64_t kT = 1772445600;  // 2026-03-02 10:00:00 UTC

TowerNodeConfig Node(int level, TowerNodeKind kind, TowerBoxKind box, int coins) {
  return {level, kind, box, {PropData(PropType::Gold, coins)}};
}

class TowerClimbTest : public ::testing::Test {
protected:
  TowerClimbTest() {
    root = testsupport::BootFreshGame(app, "TowerClimbTest");
    hub = GameResourceManager::I()->GameCommonConfigs;
    saved = *hub->TowerClimbConfig;
    savedOpen = hub->functionOpenConfigs;
    hub->functionOpenConfigs.ClimbTowerOpenLevel = kOpenLevel;
    engine::Clock::SetFakeUnixMilliseconds(kT * 1000);
    // Nodes at 5 (NotStay), 10 (Stay) and 15 (NotStay).
    Tower({Node(5, TowerNodeKind::NotStay, TowerBoxKind::Box2, 10), Node(10, TowerNodeKind::Stay, TowerBoxKind::Box1, 20),
           Node(15, TowerNodeKind::NotStay, TowerBoxKind::Box2, 30)});
    GameManager::Instance()->currentLevel = kOpenLevel + 1;
    ScriptsCode::LogServer::SetObserverForTests(
        [this](const std::string& name, const ScriptsCode::LogServer::Params&) { traces.push_back(name); });
  }
  ~TowerClimbTest() override {
    ScriptsCode::LogServer::SetObserverForTests({});
    *hub->TowerClimbConfig = saved;
    hub->functionOpenConfigs = savedOpen;
    ScriptsCode::StoreDataControl::Instance.reset();
  }

  void Tower(std::vector<TowerNodeConfig> nodes, int days = 7) {
    auto& config = *hub->TowerClimbConfig;
    config._days = days;
    config._boxSheets = {{TowerBoxKind::Box1, "tower_box_blue_open", "tower_box_blue"},
                         {TowerBoxKind::Box2, "tower_box_purple_open", "tower_box_purple"}};
    config._nodeConfigs = std::move(nodes);
  }
  // A manager of a new run.
  TowerClimbManager& Launch() {
    manager = TowerClimbManager();
    manager.Init(root);
    return manager;
  }
  // A counted win as the win bookkeeping runs it; whether it counted.
  bool Win() {
    ++GameManager::Instance()->currentLevel;
    if (!manager.IsTowerClimbAvailable()) return false;
    manager.TryRegistTowerClimbOpenTime();
    manager.InCreaseTowerClimb();
    return true;
  }
  void Wins(int n) {
    for (int i = 0; i < n; ++i) Win();
  }
  // A confirmed quit from the dialogs; whether the dialog had the tower bit.
  bool Quit() {
    const bool bit = manager.IsShowTowerClimbDecreaseUI();
    if (bit) manager.DecreaseTowerClimb();
    return bit;
  }
  Zelmo::TowerClimbLocalData& local() { return *root->TowerClimbLocalData; }
  static int Coins() { return ScriptsCode::Manager::PropManager::Get().GetPropCount(PropType::Gold); }

  engine::testing::HeadlessApp app;
  std::shared_ptr<ScriptsCode::StoreDataControl> root;
  std::shared_ptr<::GameCommonConfigs> hub;
  Zelmo::TowerClimbConfig saved;
  Zelmo::FunctionOpenConfigs savedOpen;
  TowerClimbManager manager;
  std::vector<std::string> traces;
};

TEST_F(TowerClimbTest, ClimbPaysNodesOnceAndFallsBackToTheCheckpoint) {
  Launch();
  const int coins = Coins();
  Wins(5);
  EXPECT_EQ(manager.CurCompleteLevel(), 5);
  EXPECT_EQ(local().GotRewardLevels, std::vector<int>({5}));
  EXPECT_EQ(Coins() - coins, 10);
  EXPECT_EQ(std::count(traces.begin(), traces.end(), "magicvine"), 1);
  EXPECT_EQ(local().SaveLevel, 0);

  Wins(2);
  EXPECT_TRUE(Quit());
  EXPECT_EQ(manager.CurCompleteLevel(), 0);
  EXPECT_EQ(manager.OldSnapshot().CompletedLevel, 7);
  EXPECT_EQ(manager.NewSnapshot().CompletedLevel, 0);
  // Paid nodes stay paid through the fall.
  EXPECT_EQ(local().GotRewardLevels, std::vector<int>({5}));

  Wins(10);
  EXPECT_EQ(manager.CurCompleteLevel(), 10);
  EXPECT_EQ(local().GotRewardLevels, std::vector<int>({5, 10}));
  EXPECT_EQ(Coins() - coins, 10 + 20);
  EXPECT_EQ(local().SaveLevel, 10);

  // At the checkpoint a quit costs the tower nothing: no bit.
  EXPECT_FALSE(Quit());
  Wins(2);
  EXPECT_TRUE(Quit());
  EXPECT_EQ(manager.CurCompleteLevel(), 10);

  // A relaunch at 12 resumes at the checkpoint.
  Wins(2);
  EXPECT_EQ(manager.CurCompleteLevel(), 12);
  Launch();
  EXPECT_EQ(manager.CurCompleteLevel(), 10);
  EXPECT_EQ(manager.OldSnapshot().CompletedLevel, 10);
  EXPECT_EQ(manager.NewSnapshot().CompletedLevel, 10);
  EXPECT_FALSE(manager.IsShowTowerClimbDecreaseUI());
}

TEST_F(TowerClimbTest, TheTopTakesTwoWinsThenNothingForTheRun) {
  for (const TowerNodeKind top : {TowerNodeKind::NotStay, TowerNodeKind::Stay}) {
    SCOPED_TRACE(static_cast<int>(top));
    local() = {};
    Tower({Node(2, TowerNodeKind::Stay, TowerBoxKind::Box1, 10), Node(4, top, TowerBoxKind::Box2, 40)});
    Launch();
    Wins(3);
    // The win that reaches the top pays it and shows the window.
    const int coins = Coins();
    EXPECT_TRUE(manager.IsShowTowerClimbResultUI());
    EXPECT_TRUE(Win());
    EXPECT_EQ(manager.CurCompleteLevel(), 4);
    EXPECT_EQ(Coins() - coins, 40);
    EXPECT_EQ(manager.OldSnapshot().CompletedLevel, 3);
    // The next still counts: the climb stays, nothing is paid, no window after it.
    local().SaveLevel = 2;
    EXPECT_TRUE(Win());
    EXPECT_EQ(manager.CurCompleteLevel(), 4);
    EXPECT_EQ(Coins() - coins, 40);
    EXPECT_EQ(local().SaveLevel, top == TowerNodeKind::Stay ? 4 : 2);
    EXPECT_FALSE(manager.IsShowTowerClimbResultUI());
    // Then no step, no window and no fall.
    EXPECT_FALSE(Win());
    EXPECT_FALSE(manager.IsShowTowerClimbDecreaseUI());
    // The next launch resumes at the checkpoint; a Stay top stays full.
    Launch();
    EXPECT_EQ(manager.IsPointFull(), top == TowerNodeKind::Stay);
  }
}

TEST_F(TowerClimbTest, ASeasonRunsItsDaysAndIsReplacedAtTheNextStart) {
  Launch();
  // The first start with the feature open registers the season.
  EXPECT_EQ(local().ActivityOpenTime, kT);
  EXPECT_EQ(manager.GetActivityEndTime(), kT + 7 * kDay);
  Wins(12);
  ASSERT_EQ(local().SaveLevel, 10);

  // Just at the end the season still runs, also across a start.
  engine::Clock::SetFakeUnixMilliseconds((kT + 7 * kDay) * 1000);
  Launch();
  EXPECT_EQ(local().ActivityOpenTime, kT);
  EXPECT_EQ(manager.CurCompleteLevel(), 10);
  // Running out while the app runs changes nothing until the next start.
  engine::Clock::SetFakeUnixMilliseconds((kT + 7 * kDay + 60) * 1000);
  EXPECT_TRUE(Win());
  EXPECT_EQ(manager.CurCompleteLevel(), 11);
  Launch();
  EXPECT_EQ(local().ActivityOpenTime, kT + 7 * kDay + 60);
  EXPECT_EQ(local().SaveLevel, 0);
  EXPECT_TRUE(local().GotRewardLevels.empty());
  EXPECT_EQ(manager.CurCompleteLevel(), 0);
}

TEST_F(TowerClimbTest, ClosedBelowTheOpenLevelAndFromTheFirstLevelAtZero) {
  GameManager::Instance()->currentLevel = kOpenLevel;
  Launch();
  EXPECT_EQ(local().ActivityOpenTime, 0);
  EXPECT_FALSE(manager.IsTowerClimbAvailable());
  // The win of the open level is the first that counts.
  EXPECT_TRUE(Win());
  EXPECT_EQ(local().ActivityOpenTime, kT);
  EXPECT_EQ(manager.CurCompleteLevel(), 1);

  hub->functionOpenConfigs.ClimbTowerOpenLevel = 0;
  GameManager::Instance()->currentLevel = 1;
  EXPECT_TRUE(manager.IsFunctionOpen());
}

TEST_F(TowerClimbTest, ATowerWithoutNodesIsFull) {
  Tower({});
  Launch();
  EXPECT_TRUE(manager.IsPointFull());
  EXPECT_FALSE(manager.IsTowerClimbAvailable());
  EXPECT_FALSE(manager.IsShowTowerClimbDecreaseUI());
  manager.InCreaseTowerClimb();
  manager.DecreaseTowerClimb();
  EXPECT_EQ(manager.CurCompleteLevel(), 0);
  EXPECT_TRUE(manager.BuildViewDataList().empty());
  EXPECT_TRUE(manager.GetTowerFallDataList().empty());
  EXPECT_EQ(TowerClimbManager::GetVisualNodeIndex({}), 0);
}

TEST_F(TowerClimbTest, FallEntriesNameTheCheckpointTheClimbAndTheNextNode) {
  Launch();
  struct Case {
    int wins;
    int checkpoint, climb, next;
    bool checkpointBox;
  };
  // From 0; between nodes; at the checkpoint; at the top, where the next is the first node.
  const Case cases[] = {{0, 0, 0, 5, false}, {3, 0, 3, 5, false}, {7, 10, 10, 15, true}, {5, 10, 15, 5, true}};
  for (const Case& c : cases) {
    Wins(c.wins);
    SCOPED_TRACE(manager.CurCompleteLevel());
    const auto list = manager.GetTowerFallDataList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].nodeNumber, c.checkpoint);
    EXPECT_EQ(list[0].boxSprite != nullptr, c.checkpointBox);
    EXPECT_EQ(list[1].nodeNumber, c.climb);
    EXPECT_NE(list[1].boxSprite, nullptr);
    EXPECT_EQ(list[2].nodeNumber, c.next);
    EXPECT_NE(list[2].boxSprite, nullptr);
  }
}

TEST_F(TowerClimbTest, ViewRecordsFollowTheirSnapshot) {
  Launch();
  Wins(7);
  const auto list = manager.BuildViewDataList(&manager.NewSnapshot());
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].StartLevel, 0);
  EXPECT_EQ(list[1].StartLevel, 5);
  EXPECT_EQ(list[1].EndLevel, 10);
  EXPECT_EQ(list[1].CurLevel, 7);
  EXPECT_TRUE(list[1].IsSaveLevel);
  EXPECT_EQ(list[0].towerState, TowerState::Reached);
  EXPECT_EQ(list[1].towerState, TowerState::NotReached);
  EXPECT_EQ(list[1].Rewards, std::vector<PropData>({PropData(PropType::Gold, 20)}));
  EXPECT_FALSE(list[0].IsNodeJustCompleted);
  EXPECT_EQ(TowerClimbManager::GetVisualNodeIndex(list), 1);

  // At a level two nodes share, the higher one is centred.
  Wins(3);
  const auto atTen = manager.GetNewViewDataList();
  EXPECT_TRUE(atTen[1].IsNodeJustCompleted);
  EXPECT_EQ(TowerClimbManager::GetVisualNodeIndex(atTen), 2);
  EXPECT_EQ(manager.GetNodeIndexByCurLevel(10), 1);
  EXPECT_EQ(manager.GetNextNodeIndex(10), 2);
  EXPECT_EQ(manager.GetNodeIndexByCurLevel(16), 0);
}

}  // namespace
