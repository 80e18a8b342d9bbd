// Potion keys on rule boards played over the real potion manager: how many a
// level hides, on which pipes and layers, the same keys after a restart and
// new ones after leaving, and freed keys that never reach the store.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "collections/magicpotion/MagicPotionManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "game/state/GameManager.h"
#include "tests/puzzle_model/BoardFixture.h"
#include "tests/support/FreshGame.h"

namespace {

using ScriptsCode::Pipe::MagicPotionKeyData;
using UI::Window::MagicPotion::MagicPotionManager;

constexpr int64_t kT = 1772445600;  // 2026-03-02 10:00:00 UTC

// The board's game, forwarding the potion hooks to a real manager.
struct PotionHost : pourwell_test::TestHost {
  MagicPotionManager* potions = nullptr;
  int CurLevelUnlockedPotionCount() const override { return potions->CurLevelUnlockedPotionCount(); }
  void OnPotionKeyUnlocked() override { potions->OnPotionKeyUnlocked(); }
  void GenerateMagicPotionKeyForLevel(ScriptsCode::Pipe::BoardModel& b) override {
    potions->GenerateMagicPotionKeyForLevel(b);
  }
};

class MagicPotionKeysTest : public pourwell_test::BoardTest {
protected:
  MagicPotionKeysTest() {
    root = testsupport::BootFreshGame(app, "MagicPotionKeysTest");
    hub = GameResourceManager::I()->GameCommonConfigs;
    saved = *hub->MagicPotionConfig;
    savedOpen = hub->functionOpenConfigs;
    hub->functionOpenConfigs.MagicPotionOpenLevel = 25;
    engine::Clock::SetFakeUnixMilliseconds(kT * 1000);
    auto* game = GameManager::Instance();
    game->currentLevel = 26;
    game->gameMode = ScriptsCode::Pipe::GameMode::Normal;
    root->MagicPotionLocalData->ActivityOpenTime = kT - 60;  // a running period
    manager.Init(root);
    potionHost.potions = &manager;
    board.SetHost(&potionHost);
    engine::Random::InitState(7);
  }
  ~MagicPotionKeysTest() override {
    *hub->MagicPotionConfig = saved;
    hub->functionOpenConfigs = savedOpen;
    ScriptsCode::StoreDataControl::Instance.reset();
  }

  void Weights(float w1, float w2, float w3) {
    auto& config = *hub->MagicPotionConfig;
    config._targetValue1Probability = w1;
    config._targetValue2Probability = w2;
    config._targetValue3Probability = w3;
    root->MagicPotionLocalData->HasCompletedFirstPotionKeyLevel = true;
  }
  // A new level: the level start's reset, then the board.
  void NewLevel(const std::vector<std::vector<int>>& pipes, const std::string& extra = "") {
    manager.ResetPotionKeyWhenLevelStart(false);
    ASSERT_EQ(BuildIds(pipes, extra), ScriptsCode::Pipe::EBoardBuildResult::Built);
  }
  void Restart(const std::vector<std::vector<int>>& pipes) {
    manager.ResetPotionKeyWhenLevelStart(true);
    ASSERT_EQ(BuildIds(pipes), ScriptsCode::Pipe::EBoardBuildResult::Built);
  }
  // (pipe, layer) of every key the board's pipes hold.
  std::vector<std::pair<int, int>> Keys() {
    std::vector<std::pair<int, int>> keys;
    for (const auto& pipe : board.Pipes)
      for (const auto& key : pipe->magicPotionKeyControls) keys.emplace_back(pipe->ID, key.waterLayer);
    return keys;
  }

  engine::testing::HeadlessApp app;
  std::shared_ptr<ScriptsCode::StoreDataControl> root;
  std::shared_ptr<::GameCommonConfigs> hub;
  UI::Window::MagicPotion::MagicPotionConfig saved;
  Zelmo::FunctionOpenConfigs savedOpen;
  MagicPotionManager manager;
  PotionHost potionHost;
};

// Six mixed pipes of four and two empty ones.
const std::vector<std::vector<int>> kSixMixed{{1, 2, 3, 1}, {2, 3, 1, 2}, {3, 1, 2, 3}, {1, 2, 3, 4},
                                              {4, 4, 2, 1}, {3, 4, 4, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}};

TEST_F(MagicPotionKeysTest, UntilAKeyLevelIsWonEveryKeyLevelHidesThree) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    ++GameManager::Instance()->currentLevel;
    NewLevel(kSixMixed);
    EXPECT_EQ(Keys().size(), 3u);
    EXPECT_EQ(manager.CurLevelPotionKeyPositions().size(), 3u);
  }
}

TEST_F(MagicPotionKeysTest, TheWeightsDecideHowManyKeysALevelHides) {
  const std::vector<std::tuple<float, float, float, std::set<size_t>>> cases{
      {0, 0, 0, {1}}, {-1, -2, -3, {1}}, {1, 0, 0, {1}}, {0, 0, 5, {3}}, {0, 2, 0, {2}}, {1, 1, 1, {1, 2, 3}}};
  for (const auto& [w1, w2, w3, counts] : cases) {
    SCOPED_TRACE(std::to_string(w1) + "/" + std::to_string(w2) + "/" + std::to_string(w3));
    Weights(w1, w2, w3);
    std::set<size_t> seen;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
      engine::Random::InitState(seed);
      ++GameManager::Instance()->currentLevel;
      NewLevel(kSixMixed);
      seen.insert(Keys().size());
    }
    EXPECT_EQ(seen, counts);
  }
}

TEST_F(MagicPotionKeysTest, KeysLieUnderTheTopUnitAndOnlyOnMixedOpenPipes) {
  struct Case {
    std::vector<int> pipe;
    std::set<int> layers;
  };
  const std::vector<Case> cases{{{0, 0, 1, 2}, {4}}, {{0, 1, 2, 1}, {3, 4}}, {{1, 2, 1, 2}, {2, 3, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pipe.size());
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
      engine::Random::InitState(seed);
      ++GameManager::Instance()->currentLevel;
      // Only the first pipe qualifies: single-colour and one-unit pipes fill the colours up.
      NewLevel({c.pipe, {0, 0, 0, 0}});
      for (auto [pipe, layer] : Keys()) {
        EXPECT_EQ(pipe, 0);
        seen.insert(layer);
      }
    }
    EXPECT_EQ(seen, c.layers);
  }
  // Single-colour, one-unit and covered pipes get none.
  ++GameManager::Instance()->currentLevel;
  NewLevel({{0, 1, 1, 1}, {0, 0, 0, 2}, {1, 2, 1, 2}, {0, 0, 0, 0}}, R"(,"clothIds":[0,0,1,0])");
  EXPECT_TRUE(Keys().empty());
  EXPECT_TRUE(manager.CurLevelPotionKeyPositions().empty());
}

TEST_F(MagicPotionKeysTest, OnlyNormalLevelsWhileAvailableHideKeys) {
  GameManager::Instance()->gameMode = ScriptsCode::Pipe::GameMode::SpecialLevel_Gold;
  NewLevel(kSixMixed);
  EXPECT_TRUE(Keys().empty());
  GameManager::Instance()->gameMode = ScriptsCode::Pipe::GameMode::Normal;
  root->MagicPotionLocalData->ActivityOpenTime = kT + 60;  // a round waiting to open
  NewLevel(kSixMixed);
  EXPECT_TRUE(Keys().empty());
}

TEST_F(MagicPotionKeysTest, ARestartBringsTheSameKeysBackAndANewStartRollsAgain) {
  Weights(0, 0, 1);
  NewLevel(kSixMixed);
  const auto first = Keys();
  ASSERT_EQ(first.size(), 3u);
  for (uint32_t seed : {11u, 12u}) {
    engine::Random::InitState(seed);
    Restart(kSixMixed);
    EXPECT_EQ(Keys(), first);
  }
  // A restart on a smaller board skips the keys of pipes it no longer has.
  Restart({{1, 2, 1, 2}, {2, 1, 2, 1}});
  for (auto [pipe, layer] : Keys()) EXPECT_LT(pipe, 2);
  // Leaving and starting again rolls anew (another draw gives other keys).
  engine::Random::InitState(99);
  NewLevel(kSixMixed);
  EXPECT_EQ(Keys().size(), 3u);
  EXPECT_NE(Keys(), first);
}

TEST_F(MagicPotionKeysTest, KeysFreedInALostOrRestartedLevelNeverCount) {
  // The only mixed pipe: its key lies on layer 4, under the pink top.
  const std::vector<std::vector<int>> level{{0, 0, 1, 2}, {0, 1, 1, 1}, {0, 2, 2, 2}, {0, 0, 0, 0}};
  NewLevel(level);
  ASSERT_EQ(Keys(), (std::vector<std::pair<int, int>>{{0, 4}}));
  ASSERT_TRUE(Pour(0, 3));
  board.FlushDeferred();
  EXPECT_TRUE(Keys().empty());
  EXPECT_EQ(manager.CurLevelUnlockedPotionCount(), 1);
  // Restarted: the count is gone, the same key is back.
  Restart(level);
  EXPECT_EQ(manager.CurLevelUnlockedPotionCount(), 0);
  EXPECT_EQ(Keys(), (std::vector<std::pair<int, int>>{{0, 4}}));
  manager.GetCurLevelCollectionPotionKeyOnWin();
  EXPECT_EQ(root->MagicPotionLocalData->PotionCount, 0);
  // Lost, then the next level starts: nothing banked either.
  ASSERT_TRUE(Pour(0, 3));
  board.FlushDeferred();
  NewLevel(level);
  manager.GetCurLevelCollectionPotionKeyOnWin();
  EXPECT_EQ(root->MagicPotionLocalData->PotionCount, 0);
  EXPECT_FALSE(root->MagicPotionLocalData->HasCompletedFirstPotionKeyLevel);
}

}  // namespace
