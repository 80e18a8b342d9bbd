#pragma once
// The saved part of the win streak: the points of the current round, when
// the round ends (Unix seconds, 0 until first set) and which round of the
// round table it is. The multiplier lives in memory only.
#include <cstdint>

#include "engine/text/Json.h"
#include "game/save/BaseStoreData.h"

namespace Zelmo {

struct WinStreakLocalData : ScriptsCode::BaseStoreData {
  int Points = 0;
  int64_t RoundResetTime = 0;
  int Round = 0;

  void Reset() {
    Points = 0;
    RoundResetTime = 0;
    Round = 0;
  }
  // The round ends nextRoundResetDay days (fractions kept) from now.
  void GetNextRoundResetTime(double nextRoundResetDay);

  static constexpr auto Fields = engine::json::Fields(engine::json::F("Points", &WinStreakLocalData::Points),
                                                      engine::json::F("RoundResetTime", &WinStreakLocalData::RoundResetTime),
                                                      engine::json::F("Round", &WinStreakLocalData::Round));
};

}  // namespace Zelmo
