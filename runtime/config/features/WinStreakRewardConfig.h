#pragma once
// The win streak's designer data: how long a round lasts, the multiplier a
// win gets after k wins in a row (entry k, the last entry from then on) and
// the round table, each round a list of reward nodes from the bottom up.
#include <vector>

#include "engine/text/Json.h"
#include "runtime/config/PropData.h"

namespace Zelmo {

struct WSRate {
  int _wsCount = 0;  // a label for the designers; nothing reads it
  int _rate = 1;

  int WSCount() const { return _wsCount; }
  int Rate() const { return _rate; }

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("_wsCount", &WSRate::_wsCount), engine::json::F("_rate", &WSRate::_rate));
};

struct WSReward {
  int _level = 0;      // the number printed on the node
  int _needPoint = 0;  // points beyond the previous node
  ScriptsCode::PropData _propData;

  int Level() const { return _level; }
  int NeedPoint() const { return _needPoint; }
  const ScriptsCode::PropData& PropData() const { return _propData; }

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("_level", &WSReward::_level), engine::json::F("_needPoint", &WSReward::_needPoint),
                           engine::json::F("_propData", &WSReward::_propData));
};

struct WSRewardRoundData {
  std::vector<WSReward> _rewards;

  const std::vector<WSReward>& Rewards() const { return _rewards; }

  static constexpr auto Fields = engine::json::Fields(engine::json::F("_rewards", &WSRewardRoundData::_rewards));
};

struct WinStreakRewardConfig {
  double nextRoundResetDay = 0;
  std::vector<WSRate> _wsRates;
  std::vector<WSRewardRoundData> _wsRewardRound;

  double NextRoundResetDay() const { return nextRoundResetDay; }
  const std::vector<WSRate>& WSRates() const { return _wsRates; }
  const std::vector<WSRewardRoundData>& WSRewardRound() const { return _wsRewardRound; }

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("nextRoundResetDay", &WinStreakRewardConfig::nextRoundResetDay),
                           engine::json::F("_wsRates", &WinStreakRewardConfig::_wsRates),
                           engine::json::F("_wsRewardRound", &WinStreakRewardConfig::_wsRewardRound));
};

}  // namespace Zelmo
