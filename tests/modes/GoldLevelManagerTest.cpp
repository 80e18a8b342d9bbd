// The coin level's rules: the schedule, the weighted pick of coin layers, the
// setting texts and their faults, the pay draws and the skip from inside the
// level, once per level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/testing/HeadlessApp.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "modes/goldlevel/GoldLevelManager.h"
#include "tests/support/FreshGame.h"

namespace {

// A schedule answered against a level being played and a passed level the test sets.
struct Schedule {
  int ab = 0, passed = 0, current = 0, abAsks = 0;
  SpecialLevelData_Gold Make(const std::string& info) {
    SpecialLevelConfigs_Gold config;
    config.specialLevelInfo = info;
    return SpecialLevelData_Gold(config, {[this] { return ++abAsks, ab; }, [this] { return passed; },
                                          [this] { return current; }});
  }
};

TEST(SpecialLevelSchedule, LevelsOnTheScheduleAreSpecialOnceEach) {
  const struct {
    const char* info;
    int ab, passed, current;
    bool special;
  } cases[] = {
      {"20_10", 0, 0, 19, false}, {"20_10", 0, 0, 20, true}, {"20_10", 0, 0, 25, false},
      {"20_10", 0, 0, 30, true},  {"20_10", 0, 20, 20, false},  // won or skipped already
      {"20_10", 12, 0, 12, true}, {"20_10", 12, 0, 22, true},  {"20_10", 12, 0, 20, false},  // the A/B first level
      {"20_0", 0, 0, 20, true},   {"20_0", 0, 0, 30, false},   // interval 0: only the first
      {"a_10", 0, 0, 10, true},   {"a_10", 0, 0, 15, false},   // a bad first level reads 0
      {"", 0, 0, 20, false},      {"20", 0, 0, 20, false},     {"20_x", 0, 0, 20, false},
      {"20_10_3", 0, 0, 20, false},
  };
  for (const auto& c : cases) {
    engine::testing::LogCapture log;
    Schedule s{c.ab, c.passed, c.current};
    auto data = s.Make(c.info);
    EXPECT_EQ(data.IsUseSpecialLevel(c.passed ? c.passed : c.current), c.special) << c.info << " at " << c.current;
  }
}

TEST(SpecialLevelSchedule, ParsedOnceAndABadOneStaysOffAllRun) {
  engine::testing::LogCapture log;
  Schedule s;
  s.current = 20;
  auto data = s.Make("20_10");
  EXPECT_EQ(data.firstLevelId_Special, -1);
  EXPECT_TRUE(data.IsUseSpecialLevel(20));
  s.ab = 25;  // an A/B change counts from the next launch
  s.current = 30;
  EXPECT_TRUE(data.IsUseSpecialLevel(30));
  EXPECT_EQ(s.abAsks, 1);
  EXPECT_EQ(data.firstLevelId_Special, 20);

  // A broken interval never falls back to "only the first level".
  Schedule bad;
  bad.current = 20;
  auto broken = bad.Make("20_x");
  EXPECT_FALSE(broken.IsUseSpecialLevel(20));
  EXPECT_FALSE(broken.IsUseSpecialLevel(20));
  EXPECT_EQ(log.Count("配置错误 20_x"), 1);
  auto shape = bad.Make("20");
  EXPECT_FALSE(shape.IsUseSpecialLevel(20));
  EXPECT_EQ(log.Count("配置错误 20"), 2);  // "20_x" contains it too
  auto first = bad.Make("a_10");
  bad.current = 10;
  EXPECT_TRUE(first.IsUseSpecialLevel(10));
  EXPECT_EQ(log.Count("特殊关开始关卡配置错误 a_10"), 1);
  // Empty: nothing is parsed or logged.
  auto none = bad.Make("");
  EXPECT_FALSE(none.IsUseSpecialLevel(10));
  EXPECT_EQ(none.firstLevelId_Special, -1);
}

TEST(CoinSettings, TheWeightedPickTakesTheFirstRunningSumAtLeastR) {
  const std::vector<int> weights{10, 30, 20};
  int counts[3] = {0, 0, 0};
  for (int r = 0; r < 60; ++r) ++counts[SpecialLevelData_Gold::PickCountIndex(weights, r)];
  EXPECT_EQ(counts[0], 11);
  EXPECT_EQ(counts[1], 30);
  EXPECT_EQ(counts[2], 19);
}

TEST(CoinSettings, TextsParseAndFaultsAreLoggedAndDegrade) {
  engine::testing::LogCapture log;
  SpecialLevelConfigs_Gold config;  // the built-in defaults
  SpecialLevelData_Gold data(config);
  data.Init();
  EXPECT_EQ(data.productGoldCount, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(data.productGoldWights, (std::vector<int>{10, 30, 20}));
  EXPECT_EQ(data.getGoldCount_SmallPipe, (std::vector<int>{2, 4}));
  EXPECT_EQ(data.getGoldCount_BigPipe, (std::vector<int>{10, 20}));
  EXPECT_TRUE(log.Errors().empty());
  engine::Random::InitState(7);
  for (int i = 0; i < 200; ++i) {
    const int n = data.GetProductGoldCount();
    const int small = data.GetGoldRewardCount_SmallPipe();
    const int big = data.DrawGoldRewardCount_BigPipe();
    ASSERT_TRUE(n >= 1 && n <= 3);
    ASSERT_TRUE(small >= 2 && small <= 4);
    ASSERT_TRUE(big >= 10 && big <= 20);
  }

  // Counts shorter than the weights: a pick past them gives 1.
  config.productGoldInfo = "x_10,y_30,3_20";
  config.getGoldCount_SmallPipe = "2_z";
  config.getGoldCount_BigPipe = "15";
  SpecialLevelData_Gold faulty(config);
  faulty.Init();
  EXPECT_EQ(faulty.productGoldCount, (std::vector<int>{3}));
  EXPECT_EQ(faulty.productGoldWights, (std::vector<int>{10, 30, 20}));
  EXPECT_EQ(log.Count("配置错误 data= x_10,y_30,3_20"), 2);
  EXPECT_EQ(log.Count("配置错误 data= 2_z"), 1);
  EXPECT_EQ(log.Count("配置错误 data= 15"), 1);
  bool sawOne = false;
  for (int i = 0; i < 100; ++i) {
    const int n = faulty.GetProductGoldCount();
    ASSERT_TRUE(n == 1 || n == 3);
    sawOne |= n == 1;
    ASSERT_EQ(faulty.GetGoldRewardCount_SmallPipe(), 1);  // no full range
    ASSERT_EQ(faulty.DrawGoldRewardCount_BigPipe(), 2);
  }
  EXPECT_TRUE(sawOne);
  config.productGoldInfo = "";
  SpecialLevelData_Gold empty(config);
  empty.Init();
  EXPECT_EQ(empty.GetProductGoldCount(), 0);
}

class GoldLevelManagerTest : public ::testing::Test {
protected:
  GoldLevelManagerTest() {
    root = testsupport::BootFreshGame(app, "GoldLevelManagerTest");
    game()->currentLevel = 20;
    game()->gameMode = GameMode::SpecialLevel_Gold;
    game()->GameState = GameStatus::Playing;
    SpecialLevelConfigs_Gold config;
    config.specialLevelInfo = "20_10";
    config.getGoldCount_BigPipe = "14_14";
    gold()->Init(config);
  }
  ~GoldLevelManagerTest() override { ScriptsCode::StoreDataControl::Instance.reset(); }
  static GameManager* game() { return GameManager::Instance(); }
  static GoldLevelManager* gold() { return GoldLevelManager::Instance(); }
  ScriptsCode::PlayData& play() { return *root->PlayData; }

  engine::testing::HeadlessApp app;
  std::shared_ptr<ScriptsCode::StoreDataControl> root;
};

TEST_F(GoldLevelManagerTest, ASkipPaysWhatTheLevelWouldPayAndBooksOnce) {
  gold()->gainGoldCount_AllLitttlePipe = 9;
  EXPECT_EQ(gold()->RewardAmount(), 23);
  EXPECT_EQ(gold()->GetGoldRewardCount_BigPipe(), 14);  // drawn once, kept
  EXPECT_TRUE(gold()->SkipLevel());
  EXPECT_EQ(game()->GameState, GameStatus::Won);
  EXPECT_EQ(play().passedSpecialLevelId, 20);
  EXPECT_EQ(play().specialType_lastUse, GameMode::SpecialLevel_Gold);
  EXPECT_EQ(game()->currentLevel, 20);  // the level number stays
  const int index = play().LevelIndex_Special;
  // A second skip, or one after a pour won the level, books nothing.
  EXPECT_FALSE(gold()->SkipLevel());
  EXPECT_EQ(play().LevelIndex_Special, index);
  gold()->ClearData_SpecialLevel();
  EXPECT_EQ(gold()->gainGoldCount_AllLitttlePipe, 0);
  EXPECT_EQ(gold()->gainGoldCount_BigPipe, 0);
}

TEST_F(GoldLevelManagerTest, WithoutSettingsNothingIsSpecialOrPaid) {
  gold()->specialLevelData.reset();
  EXPECT_FALSE(gold()->IsUseSpecialLevel(20));
  EXPECT_EQ(gold()->GetProductGoldCount(), 0);
  EXPECT_EQ(gold()->GetGoldRewardCount_BigPipe(), 0);
}

}  // namespace
