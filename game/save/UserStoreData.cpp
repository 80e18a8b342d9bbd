/*
 * Fills in a new user record, rolls its daily counters over and reaches the last day's
 * advertisement count through an optional sub-record. Both accessors create that sub-record when
 * it is empty, so even a read can change the record.
 */
#include "game/save/UserStoreData.h"

#include "engine/core/Clock.h"
#include "game/state/AppVersion.h"

namespace ScriptsCode {

void UserStoreData::SetDefault() {
  installTime = engine::Clock::Now();
  installVersion = AppVersion();
}

void UserStoreData::CleanData_NewDay() {
  // Must come before rewardAdShowCount_Today is zeroed below, or the last day's count would become
  // 0.
  SetLastDayRewardAdShowCount(rewardAdShowCount_Today);
  isShownReviewToday = false;
  totalLevelsComplete_Today = 0;
  totalLevelsStart_Today = 0;
  rewardAdShowCount_Today = 0;
  useTotalPropCount_Today = 0;
}

int UserStoreData::LastDayRewardAdShowCount() {
  if (!LastDayData) LastDayData.emplace();
  return LastDayData->rewardAdShowCount_LastDay;
}

void UserStoreData::SetLastDayRewardAdShowCount(int value) {
  if (!LastDayData) LastDayData.emplace();
  LastDayData->rewardAdShowCount_LastDay = value;
}

}  // namespace ScriptsCode
