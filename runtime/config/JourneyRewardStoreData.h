/*
 * Carries one claim as two text ids and a 64-bit day number, with a table that maps the three to
 * JSON under their own names.
 */
#pragma once
// A journey reward claim (journey, reward and day); nothing stores it yet.
#include <cstdint>
#include <string>

#include "engine/text/Json.h"

namespace Brantle::GameUI {

struct JourneyRewardStoreData {
  std::string journeyId;
  std::string rewardId;
  int64_t rewardDay = 0;

  // Has to be spelled out: the constructor below suppresses the implicit one, and without it no
  // empty record could be made and then filled field by field.
  JourneyRewardStoreData() = default;
  JourneyRewardStoreData(std::string journey, std::string reward, int64_t day)
      : journeyId(std::move(journey)), rewardId(std::move(reward)), rewardDay(day) {}

  static constexpr auto Fields = engine::json::Fields(engine::json::F("journeyId", &JourneyRewardStoreData::journeyId),
                                                      engine::json::F("rewardId", &JourneyRewardStoreData::rewardId),
                                                      engine::json::F("rewardDay", &JourneyRewardStoreData::rewardDay));
};

}  // namespace Brantle::GameUI
