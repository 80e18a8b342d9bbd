#pragma once
// The returning-player gift: days away, the rewards and the finished levels
// needed. The economy reads it.
#include <vector>

#include "engine/text/Json.h"
#include "runtime/config/PropData.h"

namespace Zelmo {

struct PlayerReturnRewardConfig {
  int day = 0;
  std::vector<ScriptsCode::PropData> rewardList;
  int limitLevel = 0;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("day", &PlayerReturnRewardConfig::day),
                                                      engine::json::F("rewardList", &PlayerReturnRewardConfig::rewardList),
                                                      engine::json::F("limitLevel", &PlayerReturnRewardConfig::limitLevel));
};

}  // namespace Zelmo
