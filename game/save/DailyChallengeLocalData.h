#pragma once
// The saved part of the daily challenge: every completed day (day numbers
// since 1970-01-01, local calendar, never pruned), the steps claimed per
// month, the day the calendar last opened by itself and the past days
// started by advertisement today. Also the body of the cloud document.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/Json.h"
#include "game/save/BaseStoreData.h"

namespace Zelmo {

struct DailyChallengeRewardData {
  std::string date;  // month key "2026-03"
  std::vector<int> rewardSteps;

  DailyChallengeRewardData() = default;
  DailyChallengeRewardData(std::string monthKey, int step) : date(std::move(monthKey)), rewardSteps{step} {}

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("date", &DailyChallengeRewardData::date),
                           engine::json::F("rewardSteps", &DailyChallengeRewardData::rewardSteps));
};

struct DailyChallengeLocalData : ScriptsCode::BaseStoreData {
  // Optional so a record that lost a list reads as "nothing completed" and
  // gets its claims list back on the next claim.
  std::optional<std::vector<int64_t>> CompletedDateTimes = std::vector<int64_t>{};
  std::optional<std::vector<DailyChallengeRewardData>> RewardDatas = std::vector<DailyChallengeRewardData>{};
  int64_t LastShowDate = 0;
  int leftTimes_ChallengePassDay = 0;

  void Reset() {
    CompletedDateTimes = std::vector<int64_t>{};
    RewardDatas = std::vector<DailyChallengeRewardData>{};
    LastShowDate = 0;
  }
  void CleanData_NewDay() { leftTimes_ChallengePassDay = 0; }
  bool IsChallengeCompleted(int64_t dayNumber) const {
    return CompletedDateTimes &&
           std::find(CompletedDateTimes->begin(), CompletedDateTimes->end(), dayNumber) != CompletedDateTimes->end();
  }

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("CompletedDateTimes", &DailyChallengeLocalData::CompletedDateTimes),
      engine::json::F("RewardDatas", &DailyChallengeLocalData::RewardDatas),
      engine::json::F("LastShowDate", &DailyChallengeLocalData::LastShowDate),
      engine::json::F("leftTimes_ChallengePassDay", &DailyChallengeLocalData::leftTimes_ChallengePassDay));
};

}  // namespace Zelmo
