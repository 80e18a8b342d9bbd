#pragma once
// The tower climb as saved ("TowerClimbLocalData"): when the season began
// (Unix seconds, 0 before the first), the checkpoint (the climb level of the
// last Stay node reached this season) and the levels of the nodes already
// paid this season, in the order paid. The climb itself is never saved: each
// launch resumes at the checkpoint.
#include <cstdint>
#include <vector>

#include "engine/text/Json.h"
#include "game/save/BaseStoreData.h"

namespace Zelmo {

struct TowerClimbLocalData : ScriptsCode::BaseStoreData {
  int64_t ActivityOpenTime = 0;
  int SaveLevel = 0;
  std::vector<int> GotRewardLevels;

  // A new season's climb; the season's start is the caller's.
  void Reset() {
    SaveLevel = 0;
    GotRewardLevels.clear();
  }

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("ActivityOpenTime", &TowerClimbLocalData::ActivityOpenTime),
                           engine::json::F("SaveLevel", &TowerClimbLocalData::SaveLevel),
                           engine::json::F("GotRewardLevels", &TowerClimbLocalData::GotRewardLevels));
};

}  // namespace Zelmo
