#pragma once
// The level-step reward box of the normal result window: where the boxes
// start, the level gaps between them, their rewards and the advert rate.
#include <vector>

#include "engine/text/Json.h"
#include "runtime/config/PropData.h"

struct LevelResultConfig {
  int startLevel = 0;
  std::vector<int> rewardInterval;
  std::vector<ScriptsCode::PropData> rewardList;
  int resultAdRate = 2;

  // The first and last gap. The hub loader logs an empty list; here an empty
  // list reads as 0 rather than past the end.
  int GetFirstLevelInterval() const { return rewardInterval.empty() ? 0 : rewardInterval.front(); }
  int GetLastLevelInterval() const { return rewardInterval.empty() ? 0 : rewardInterval.back(); }
  int ResultAdRate() const { return resultAdRate; }

  static constexpr auto Fields = engine::json::Fields(engine::json::F("startLevel", &LevelResultConfig::startLevel),
                                                      engine::json::F("rewardInterval", &LevelResultConfig::rewardInterval),
                                                      engine::json::F("rewardList", &LevelResultConfig::rewardList),
                                                      engine::json::F("resultAdRate", &LevelResultConfig::resultAdRate));
};
