#pragma once
// The configuration of the simulated leaderboard: the opponent bands the
// boards are made from and the growth rules, one set per board for a player
// outside and inside its shown ranks. The shown rows (300) and the name base
// (400) are fixed, not read.
#include <vector>

#include "engine/text/Json.h"
#include "runtime/config/features/RankTypes.h"

struct RankGrowthProbability {
  Zelmo::ERankPlayerType rankPlayerType = Zelmo::ERankPlayerType::None;
  float growtProbability = 30;  // percent
  int completedlevels = 10;     // wins after which every Craze opponent takes one more step

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("rankPlayerType", &RankGrowthProbability::rankPlayerType),
                           engine::json::F("growtProbability", &RankGrowthProbability::growtProbability),
                           engine::json::F("completedlevels", &RankGrowthProbability::completedlevels));
};

struct RankDetailData {
  std::vector<RankGrowthProbability> growthProbabilities;
  int completedLevels = 5;  // wins after which the whole board steps

  // The first rule for that temperament; null when there is none.
  const RankGrowthProbability* Find(Zelmo::ERankPlayerType type) const {
    for (const auto& rule : growthProbabilities) {
      if (rule.rankPlayerType == type) return &rule;
    }
    return nullptr;
  }

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("growthProbabilities", &RankDetailData::growthProbabilities),
                           engine::json::F("completedLevels", &RankDetailData::completedLevels));
};

struct RankRuleInfo {
  int startRank = 0;
  int endRank = 0;
  int startLevel = 0;
  int endLevel = 0;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("startRank", &RankRuleInfo::startRank), engine::json::F("endRank", &RankRuleInfo::endRank),
      engine::json::F("startLevel", &RankRuleInfo::startLevel), engine::json::F("endLevel", &RankRuleInfo::endLevel));
};

struct RankConfigs {
  int allRankCount_ShowUI = 300;
  int allRankCount_Data = 400;
  int maxUpLevelCount = 30;
  int needTimeToUpOneLevel_1 = 3;
  int needTimeToUpOneLevel_2 = 6;
  int needTimeToUpOneLevel_3 = 15;
  RankDetailData worldData_OutRank;
  RankDetailData worldData_OnRank;
  RankDetailData areaData_OutRank;
  RankDetailData areaData_OnRank;
  std::vector<RankRuleInfo> rankRuleInfos_World;
  std::vector<RankRuleInfo> rankRuleInfos_Area;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("maxUpLevelCount", &RankConfigs::maxUpLevelCount),
      engine::json::F("needTimeToUpOneLevel_1", &RankConfigs::needTimeToUpOneLevel_1),
      engine::json::F("needTimeToUpOneLevel_2", &RankConfigs::needTimeToUpOneLevel_2),
      engine::json::F("needTimeToUpOneLevel_3", &RankConfigs::needTimeToUpOneLevel_3),
      engine::json::F("worldData_OutRank", &RankConfigs::worldData_OutRank),
      engine::json::F("worldData_OnRank", &RankConfigs::worldData_OnRank),
      engine::json::F("areaData_OutRank", &RankConfigs::areaData_OutRank),
      engine::json::F("areaData_OnRank", &RankConfigs::areaData_OnRank),
      engine::json::F("rankRuleInfos_World", &RankConfigs::rankRuleInfos_World),
      engine::json::F("rankRuleInfos_Area", &RankConfigs::rankRuleInfos_Area));
};
