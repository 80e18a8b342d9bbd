#pragma once
// Yesterday's statistics, kept inside the user record.
#include "engine/text/Json.h"

namespace ScriptsCode {

struct LastDayData {
  int rewardAdShowCount_LastDay = 0;  // rewarded advertisements watched on the previous day

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("rewardAdShowCount_LastDay", &LastDayData::rewardAdShowCount_LastDay));
};

}  // namespace ScriptsCode
