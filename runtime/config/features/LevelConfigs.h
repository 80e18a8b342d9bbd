#pragma once
// The special levels' designer data: the schedule and coin settings of the
// coin level, and the limited-time level's count-down and reward steps per
// difficulty. JSON keys are the field names; absent keys keep these defaults.
#include <string>
#include <vector>

#include "engine/text/Json.h"
#include "runtime/config/PropData.h"

struct SpecialLevelConfigs_Gold {
  std::string specialLevelInfo;                   // "first_interval"; empty: no special levels
  std::string productGoldInfo = "1_10,2_30,3_20";  // count_weight pairs: coin layers per pipe
  std::string getGoldCount_SmallPipe = "2_4";      // min_max coins per layer coin
  std::string getGoldCount_BigPipe = "10_20";      // min_max coins for the big pipe
  std::string goldPigAsset;                       // the coin level's animal skeleton; empty: none

  // Designers' check of the weighted pick: one pick over a single weight, dropped.
  void test() const;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("specialLevelInfo", &SpecialLevelConfigs_Gold::specialLevelInfo),
      engine::json::F("productGoldInfo", &SpecialLevelConfigs_Gold::productGoldInfo),
      engine::json::F("getGoldCount_SmallPipe", &SpecialLevelConfigs_Gold::getGoldCount_SmallPipe),
      engine::json::F("getGoldCount_BigPipe", &SpecialLevelConfigs_Gold::getGoldCount_BigPipe),
      engine::json::F("goldPigAsset", &SpecialLevelConfigs_Gold::goldPigAsset));
};

// One reward step of a limited-time level: its box level (1-based), the score
// that opens it and what it pays.
struct LimitedTimeLevel_Reward {
  int step = 1;
  int needScore = 0;
  std::vector<ScriptsCode::PropData> rewardProps;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("step", &LimitedTimeLevel_Reward::step),
                                                      engine::json::F("needScore", &LimitedTimeLevel_Reward::needScore),
                                                      engine::json::F("rewardProps", &LimitedTimeLevel_Reward::rewardProps));
};

// One difficulty's limited-time settings; RewardItems ascend in needScore and
// the last one's needScore is the top score.
struct LimitedTimeLevelConfigs {
  int difficultyLevel = 1;
  int time = 180;  // seconds of the count-down
  int score = 0;   // points per completed pipe
  std::vector<LimitedTimeLevel_Reward> RewardItems;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("difficultyLevel", &LimitedTimeLevelConfigs::difficultyLevel),
      engine::json::F("time", &LimitedTimeLevelConfigs::time), engine::json::F("score", &LimitedTimeLevelConfigs::score),
      engine::json::F("RewardItems", &LimitedTimeLevelConfigs::RewardItems));
};

struct SpecialLevelConfigs_LimitedTime {
  std::vector<LimitedTimeLevelConfigs> itemLists;

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("itemLists", &SpecialLevelConfigs_LimitedTime::itemLists));
};

struct LevelConfigs {
  SpecialLevelConfigs_Gold specialLevelConfigs;
  SpecialLevelConfigs_LimitedTime specialLevelConfigs_LimitedTime;

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("specialLevelConfigs", &LevelConfigs::specialLevelConfigs),
                           engine::json::F("specialLevelConfigs_LimitedTime", &LevelConfigs::specialLevelConfigs_LimitedTime));
};
