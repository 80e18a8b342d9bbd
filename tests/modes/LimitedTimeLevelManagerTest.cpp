// The limited-time level's rules: the palette and colour list, the recolour
// of the board's record, refills, the configuration picked per difficulty
// (and a configuration without steps), the reward step reached, the finish
// once, and the shipped records and configurations together.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/collections/ShuffleRandom.h"
#include "engine/core/Random.h"
#include "engine/testing/HeadlessApp.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "modes/goldlevel/SpecialLevelData_Gold.h"
#include "modes/limitedtime/LimitedTimeLevelManager.h"
#include "puzzle/config/ColorList.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/level/LevelFileCutter.h"
#include "puzzle/level/LevelRecordReader.h"
#include "runtime/assets/GameResourceManager.h"
#include "tests/support/FreshGame.h"
#include "tests/support/ShippedAssets.h"

namespace {

using ScriptsCode::PropData;
using ScriptsCode::PropType;
using ScriptsCode::Pipe::ColorList;
using ScriptsCode::Pipe::PipeData;
using ScriptsCode::Pipe::WaterData;

// Ids 1..8; 8 colours hidden layers.
ColorList Palette() {
  // The ids run without gaps, so a start id and a count in a record translate directly into a
  // range of colours.
  ColorList list;
  for (int id = 1; id <= 8; ++id) list.colorList.push_back({id, {}, {}, {}, ""});
  return list;
}

// Each inner list is one pipe and each number one slot's colour, with 0 for an empty slot.
// startColorId and allColorValue say where in the palette to start and how many colours to take.
// The id 7 turns up again in the expected log text.
Data::NewLevelData Record(int startColorId, int allColorValue, const std::vector<std::vector<int>>& pipes) {
  Data::NewLevelData record;
  record.levelId = 7;
  record.startColorId = startColorId;
  record.allColorValue = allColorValue;
  for (const auto& slots : pipes) {
    std::vector<WaterData> waters;
    for (int t : slots) waters.push_back({t, 1});
    record.pipeDatas.emplace_back(waters, std::vector<int>{});
  }
  return record;
}

// Colour lists are compared by how often each colour occurs, so a test does not depend on the
// order in which they are dealt.
std::map<int, int> Tally(const std::vector<int>& colours) {
  std::map<int, int> out;
  for (int c : colours) ++out[c];
  return out;
}

// Steps are numbered from 1 and step n pays 10 * n coins, so Steps(1, {100, 200, 300}) pays 10, 20
// and 30. An empty list gives a configuration without steps. The score is what a finished pipe
// adds.
LimitedTimeLevelConfigs Steps(int difficulty, std::vector<int> needs, int score = 50) {
  LimitedTimeLevelConfigs config;
  config.difficultyLevel = difficulty;
  config.score = score;
  for (size_t i = 0; i < needs.size(); ++i) {
    config.RewardItems.push_back({static_cast<int>(i) + 1, needs[i], {PropData(PropType::Gold, 10 * (static_cast<int>(i) + 1))}});
  }
  return config;
}

// These rules need no booted game: the manager is a plain member and receives its records, palette
// and configurations as arguments. Both random generators are seeded so that the draws repeat from
// run to run.
class LimitedTimeRules : public ::testing::Test {
protected:
  LimitedTimeRules() {
    engine::Random::InitState(11);
    core::ShuffleRandom::InitState(11);
  }
  LimitedTimeLevelManager manager;
  ColorList palette = Palette();
};

TEST_F(LimitedTimeRules, TheColourListStartsWithThreeOfTheFirstAndRecoloursEveryUnit) {
  // 12 units over three palette colours 2, 3, 4.
  const auto record = Record(2, 3, {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});
  const auto list = manager.GetAllWaterColors(record, 12, palette);
  // Three units of the first colour are set aside, and the other 9 are shared equally among the
  // three colours. Colour 2 gets 3 + 3 = 6, and colours 3 and 4 get 3 each.
  EXPECT_EQ(Tally(list), (std::map<int, int>{{2, 6}, {3, 3}, {4, 3}}));
  EXPECT_EQ(manager.allColorId_CurLevel, (std::vector<int>{2, 3, 4}));

  // The board's copy: coloured units recoloured in order, empty slots kept.
  auto copy = Record(2, 3, {{5, 5, 6, 6}, {0, 0, 6, 6}, {5, 5, 6, 6}, {0, 0, 0, 0}});
  manager.SetLimitedTimePipesData(copy, palette);
  std::vector<int> dealt;
  for (const auto& pipe : copy.pipeDatas)
    for (const auto& w : pipe.waterDatas)
      if (w.type > 0) dealt.push_back(w.type);
  // The board has 16 slots but only 4 + 2 + 4 = 10 coloured units. After the first three, 7
  // remain, which go 3, 2 and 2 to the colours, so colour 2 ends with 6.
  EXPECT_EQ(Tally(dealt), (std::map<int, int>{{2, 6}, {3, 2}, {4, 2}}));
  EXPECT_EQ(copy.pipeDatas[1].waterDatas[0].type, 0);
  EXPECT_EQ(copy.pipeDatas[3].waterDatas[3].type, 0);
}

TEST_F(LimitedTimeRules, RefillsTakeDifferentColoursOnlyFromMoreThanThree) {
  // Asks for no units; the call is made to set the level's colours, from which refills are drawn.
  manager.GetAllWaterColors(Record(1, 3, {}), 0, palette);
  bool repeated = false;
  for (int i = 0; i < 50; ++i) {
    const auto four = manager.GetWaterColors_OnePipe();
    ASSERT_EQ(four.size(), 4u);
    for (int c : four) ASSERT_TRUE(c >= 1 && c <= 3);
    repeated |= std::set<int>(four.begin(), four.end()).size() < 4;
  }
  EXPECT_TRUE(repeated);  // four from three must repeat
  manager.GetAllWaterColors(Record(1, 5, {}), 0, palette);
  for (int i = 0; i < 50; ++i) {
    const auto four = manager.GetWaterColors_OnePipe();
    // With five colours to choose from, a refill of four must not repeat one, so the set is as
    // large as the list.
    ASSERT_EQ(std::set<int>(four.begin(), four.end()).size(), 4u);
    for (int c : four) ASSERT_TRUE(c >= 1 && c <= 5);
  }
}

TEST_F(LimitedTimeRules, APaletteWithoutColoursKeepsTheRecordAndNeverTakesTheHiddenColour) {
  engine::testing::LogCapture log;
  // From 6 asking for 4: 6 and 7 only, 8 is the hidden-layer colour.
  manager.GetAllWaterColors(Record(6, 4, {}), 4, palette);
  EXPECT_EQ(manager.allColorId_CurLevel, (std::vector<int>{6, 7}));
  // Three ways to end up without a colour: starting on the hidden colour, starting beyond the
  // palette, and asking for none. The refill list must be empty too, which shows that the 6 and 7
  // of the call above are not carried over.
  for (const auto& [start, count] : std::vector<std::pair<int, int>>{{8, 4}, {20, 4}, {1, 0}}) {
    auto record = Record(start, count, {{5, 5, 6, 6}});
    manager.SetLimitedTimePipesData(record, palette);
    EXPECT_EQ(record.pipeDatas[0].waterDatas[2].type, 6);
    EXPECT_TRUE(manager.GetWaterColors_OnePipe().empty());
  }
  // One message for each record in the loop. The first call found two colours and so logs nothing.
  EXPECT_EQ(log.Count("[LimitedTimeLevelManager] record 7: no palette colour"), 3);
}

TEST_F(LimitedTimeRules, TheConfigurationOfTheDifficultyAndOneWithoutSteps) {
  engine::testing::LogCapture log;
  const std::vector<LimitedTimeLevelConfigs> configs{Steps(1, {}), Steps(2, {100, 200, 300}), Steps(3, {150, 300, 450})};
  auto record = Record(1, 4, {});
  record.difficultyLevel = 3;
  // A leftover score from an earlier level, which Init has to clear.
  manager.gainScore = 80;
  manager.Init(record, configs);
  EXPECT_EQ(manager.levelConfigs.difficultyLevel, 3);
  EXPECT_EQ(manager.gainScore, 0);
  // The top score is the need of the last step.
  EXPECT_EQ(manager.TopScore(), 450);
  EXPECT_TRUE(log.Errors().empty());
  record.difficultyLevel = 9;  // no match: the first with steps, logged
  manager.Init(record, configs);
  // The configuration for difficulty 1 comes first in the list but has no steps, so the fallback
  // passes over it and takes difficulty 2.
  EXPECT_EQ(manager.levelConfigs.difficultyLevel, 2);
  EXPECT_TRUE(log.Contains("no configuration for difficulty 9"));

  // An exact match wins even without steps, so there is no fallback to difficulty 2 here.
  record.difficultyLevel = 1;  // no steps: played without score
  manager.Init(record, configs);
  EXPECT_TRUE(manager.IsScoreless());
  EXPECT_TRUE(log.Contains("difficulty 1 has no reward steps"));
  // Even a high score must not finish a level without steps, since there is no top score to reach
  // and no reward to give.
  manager.gainScore = 500;
  EXPECT_FALSE(manager.CheckIsGetHighestScore(0));
  EXPECT_FALSE(manager.isGetHighestScore);
  EXPECT_FALSE(manager.GetRewardsData().has_value());
  // An empty list of configurations ends in the same scoreless play.
  manager.Init(record, {});
  EXPECT_TRUE(manager.IsScoreless());
}

TEST_F(LimitedTimeRules, TheStepReachedAndTheTopScore) {
  auto record = Record(1, 4, {});
  manager.Init(record, {Steps(1, {100, 200, 300})});
  // The lowest step is granted from a score of 0 and the highest is kept beyond its need. Between
  // them the last step whose need is met counts, so 250 gives step 2.
  const struct {
    int score, step;
  } cases[] = {{0, 1}, {99, 1}, {100, 1}, {250, 2}, {300, 3}, {1000, 3}};
  for (const auto& c : cases) {
    manager.gainScore = c.score;
    ASSERT_TRUE(manager.GetRewardsData());
    EXPECT_EQ(manager.GetRewardsData()->step, c.step) << c.score;
  }
  manager.gainScore = 200;
  EXPECT_FALSE(manager.CheckIsGetHighestScore(0));  // 200 + 50
  manager.gainScore = 250;
  // Were the 40 added on top of the configured 50, the sum would be 340 and the answer true. The
  // false result shows that it is not.
  EXPECT_FALSE(manager.CheckIsGetHighestScore(40));
  EXPECT_FALSE(manager.isGetHighestScore);
  EXPECT_TRUE(manager.CheckIsGetHighestScore(0));  // the pipe's 50 reaches 300
  // The flag is set by the check itself, not only reported, and stays set until Restart clears it
  // together with the score.
  EXPECT_TRUE(manager.isGetHighestScore);
  manager.Restart();
  EXPECT_EQ(manager.gainScore, 0);
  EXPECT_FALSE(manager.isGetHighestScore);
}

// Finishing a level writes to the save and the game state, so these tests boot the whole game and
// use the shared manager.
class LimitedTimeLevelTest : public ::testing::Test {
protected:
  LimitedTimeLevelTest() {
    root = testsupport::BootFreshGame(app, "LimitedTimeLevelTest");
    // This number is expected back as passedSpecialLevelId once the level is finished.
    GameManager::Instance()->currentLevel = 15;
    GameManager::Instance()->gameMode = GameMode::SpecialLevel_LimitedTime;
    GameManager::Instance()->GameState = GameStatus::Playing;
  }
  ~LimitedTimeLevelTest() override { ScriptsCode::StoreDataControl::Instance.reset(); }
  engine::testing::HeadlessApp app;
  std::shared_ptr<ScriptsCode::StoreDataControl> root;
};

TEST_F(LimitedTimeLevelTest, TheLevelFinishesOnce) {
  auto* manager = LimitedTimeLevelManager::Instance();
  EXPECT_TRUE(manager->LevelFinish());
  EXPECT_FALSE(manager->LevelFinish());  // the top score and a skip in the same level
  EXPECT_TRUE(manager->isLeveFinish);
  EXPECT_EQ(root->PlayData->passedSpecialLevelId, 15);
  EXPECT_EQ(root->PlayData->specialType_lastUse, GameMode::SpecialLevel_LimitedTime);
  EXPECT_EQ(GameManager::Instance()->GameState, GameStatus::Won);
  // Clearing the finished flag is what allows a later level to finish on the same shared manager.
  manager->ClearData();
  EXPECT_FALSE(manager->isLeveFinish);
  EXPECT_TRUE(manager->allColorId_CurLevel.empty());
}

// Ties the shipped level records to the shipped configurations, so that new content in one without
// the other is caught here and not covered up by the fallback in Init.
TEST_F(LimitedTimeLevelTest, EveryShippedRecordHasItsConfigurationTheScheduleParsesAndTheAnimalShips) {
  const auto& levels = *GameResourceManager::I()->LevelConfigs;
  const auto& configs = levels.specialLevelConfigs_LimitedTime.itemLists;
  const std::string text = testsupport::ReadWholeFile(testsupport::ShippedAssetRoot() / "LevelConfigs" /
                                                      "SpecialLevelData_LimitedTimeLevel.txt");
  const auto records = Data::LevelFileCutter::CutBraces(text);
  // Without this the loops below would have nothing to check and the test would pass on an empty
  // file.
  ASSERT_FALSE(records.empty());
  std::set<int> difficulties;
  for (const auto& one : records) {
    Data::NewLevelData record;
    ASSERT_TRUE(Data::ReadLevelRecord(one, record).ok());
    difficulties.insert(record.difficultyLevel);
  }
  for (int d : difficulties) {
    const auto it = std::find_if(configs.begin(), configs.end(), [d](const auto& c) { return c.difficultyLevel == d; });
    // Must hold before the iterator is read below, hence an assert and not an expectation.
    ASSERT_NE(it, configs.end()) << "difficulty " << d;
    EXPECT_EQ(it->RewardItems.size(), 3u) << "difficulty " << d;
    for (size_t i = 0; i < it->RewardItems.size(); ++i) {
      EXPECT_EQ(it->RewardItems[i].step, static_cast<int>(i) + 1);
      EXPECT_FALSE(it->RewardItems[i].rewardProps.empty());
      if (i > 0) {
        // Needs have to rise from step to step, because the last one serves as the top score.
        EXPECT_GT(it->RewardItems[i].needScore, it->RewardItems[i - 1].needScore);
      }
    }
    EXPECT_GT(it->score, 0);
  }
  // The coin level's animal is one of the shipped skeletons.
  const std::string& pig = levels.specialLevelConfigs.goldPigAsset;
  EXPECT_FALSE(pig.empty());
  EXPECT_FALSE(testsupport::ReadWholeFile(testsupport::ShippedAssetRoot() / (pig + ".json")).empty()) << pig;
  // The shipped schedule is two numbers.
  engine::testing::LogCapture log;
  // The three callbacks answer the A/B first level, the passed level and the current level, in
  // that order. An A/B value of 0 leaves the first level to the shipped text.
  SpecialLevelData_Gold data(levels.specialLevelConfigs, {[] { return 0; }, [] { return 0; }, [] { return 1; }});
  data.Init();
  // Called for its side effect: the schedule is parsed at the first question, and until then
  // firstLevelId_Special is -1.
  data.IsUseSpecialLevel(1);
  EXPECT_GT(data.firstLevelId_Special, 0);
  // An interval of 0 would parse too, but would make only the first level special.
  EXPECT_GT(data.interval_Special, 0);
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
