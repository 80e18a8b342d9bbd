#pragma once
// The user record: install data, the day counters, today's statistics and
// one-off flags. Members are written in declaration order; the accessors
// are code only and never reach the file.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/text/Json.h"
#include "game/save/BaseStoreData.h"
#include "game/save/IsoDateTime.h"
#include "game/save/LastDayData.h"
#include "runtime/config/features/ETeachStep.h"

namespace ScriptsCode {

struct UserStoreData : BaseStoreData {
  IsoDateTime installTime;     // "InstallTime": first launch, local time
  std::string installVersion;  // "InstallVersion": app version at first launch
  int preLoginDayTime = 0;     // day number of the last day the game saw
  std::string lastQuitTime;    // local ticks at the last background or quit, as decimal text
  std::string lastQuitCPUTime; // uptime milliseconds at that moment, as decimal text
  int installDays = 0;         // days since install, the install day counting as 1
  int liveDays = 0;            // distinct days on which the game ran
  int loadingTextId = 0;
  bool isShownReviewToday = false;  // "HasShownRateUsDialog"
  int64_t noAdGiftLastShowDate = 0;
  int64_t winStreakLastShowDate = 0;
  int64_t timedChallengeLastShowDate = 0;
  bool IsReviewed = false;
  bool isShowStartGuide = false;     // "HasShowMatchGuide"
  bool isShowSpecialGuide1 = false;  // "HasShowFlowerGuide"
  bool isShowSpecialGuide2 = false;  // "HasShowSeasonGuide"
  int interAdShowCount = 0;
  // Null in a loaded save empties it; LastDayRewardAdShowCount creates it again.
  std::optional<ScriptsCode::LastDayData> LastDayData = ScriptsCode::LastDayData{};
  Zelmo::ETeachStep currentTeachStep = Zelmo::ETeachStep::None;
  int rewardAdShowCount_Today = 0;
  int useTotalPropCount_Today = 0;
  int totalLevelsComplete_Today = 0;
  int totalLevelsStart_Today = 0;
  int64_t LastPowerRecoveryTime = 0;  // ticks
  int64_t UnlimitPowerEndTime = 0;    // ticks
  bool isGetOldPlayerAllJourneyReward = false;
  bool isShowedCardGuide = false;
  bool hasGainGiveGiftReward = false;
  bool isClickPreviewBtn = false;
  bool isShowedCleanMarkBtnGuide = false;

  // Install time = now (local), install version = the app's version.
  void SetDefault();
  // Yesterday's rewarded-advertisement count takes today's, then today's
  // counters and flags are cleared.
  void CleanData_NewDay();

  int64_t AppInstallTime() const { return installTime.Ticks(); }
  const std::string& AppInstallVersion() const { return installVersion; }
  int PreLoginDayTime() const { return preLoginDayTime; }
  void SetPreLoginDayTime(int day) { preLoginDayTime = day; }
  const std::string& LastQuitTime() const { return lastQuitTime; }
  void SetLastQuitTime(std::string value) { lastQuitTime = std::move(value); }
  const std::string& LastQuitCPUTime() const { return lastQuitCPUTime; }
  void SetLastQuitCPUTime(std::string value) { lastQuitCPUTime = std::move(value); }
  int InstallDays() const { return installDays; }
  int PlayerLiveDays() const { return liveDays; }
  bool IsShownReviewToday() const { return isShownReviewToday; }
  void SetIsShownReviewToday(bool value) { isShownReviewToday = value; }
  bool IsShowStartGuide() const { return isShowStartGuide; }
  void SetIsShowStartGuide(bool value) { isShowStartGuide = value; }
  bool IsShowSpecialGuide1() const { return isShowSpecialGuide1; }
  void SetIsShowSpecialGuide1(bool value) { isShowSpecialGuide1 = value; }
  bool IsShowSpecialGuide2() const { return isShowSpecialGuide2; }
  void SetIsShowSpecialGuide2(bool value) { isShowSpecialGuide2 = value; }
  int InterAdShowCount() const { return interAdShowCount; }
  void SetInterAdShowCount(int value) { interAdShowCount = value; }
  // Both create LastDayData when it is missing.
  int LastDayRewardAdShowCount();
  void SetLastDayRewardAdShowCount(int value);

  int64_t GetNoAdGiftLastShowDate() const { return noAdGiftLastShowDate; }
  void SetNoAdGiftLastShowDate(int64_t day) { noAdGiftLastShowDate = day; }
  int64_t GetWinSteakLastShowDate() const { return winStreakLastShowDate; }
  void SetWinStreakLastShowDate(int64_t day) { winStreakLastShowDate = day; }
  int64_t GetTimedChallengeLastShowDate() const { return timedChallengeLastShowDate; }
  void SetTimedChallengeLastShowDate(int64_t day) { timedChallengeLastShowDate = day; }

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("InstallTime", &UserStoreData::installTime),
      engine::json::F("InstallVersion", &UserStoreData::installVersion),
      engine::json::F("preLoginDayTime", &UserStoreData::preLoginDayTime),
      engine::json::F("lastQuitTime", &UserStoreData::lastQuitTime),
      engine::json::F("lastQuitCPUTime", &UserStoreData::lastQuitCPUTime),
      engine::json::F("installDays", &UserStoreData::installDays),
      engine::json::F("liveDays", &UserStoreData::liveDays),
      engine::json::F("loadingTextId", &UserStoreData::loadingTextId),
      engine::json::F("HasShownRateUsDialog", &UserStoreData::isShownReviewToday),
      engine::json::F("noAdGiftLastShowDate", &UserStoreData::noAdGiftLastShowDate),
      engine::json::F("winStreakLastShowDate", &UserStoreData::winStreakLastShowDate),
      engine::json::F("timedChallengeLastShowDate", &UserStoreData::timedChallengeLastShowDate),
      engine::json::F("IsReviewed", &UserStoreData::IsReviewed),
      engine::json::F("HasShowMatchGuide", &UserStoreData::isShowStartGuide),
      engine::json::F("HasShowFlowerGuide", &UserStoreData::isShowSpecialGuide1),
      engine::json::F("HasShowSeasonGuide", &UserStoreData::isShowSpecialGuide2),
      engine::json::F("interAdShowCount", &UserStoreData::interAdShowCount),
      engine::json::F("LastDayData", &UserStoreData::LastDayData),
      engine::json::F("currentTeachStep", &UserStoreData::currentTeachStep),
      engine::json::F("rewardAdShowCount_Today", &UserStoreData::rewardAdShowCount_Today),
      engine::json::F("useTotalPropCount_Today", &UserStoreData::useTotalPropCount_Today),
      engine::json::F("totalLevelsComplete_Today", &UserStoreData::totalLevelsComplete_Today),
      engine::json::F("totalLevelsStart_Today", &UserStoreData::totalLevelsStart_Today),
      engine::json::F("LastPowerRecoveryTime", &UserStoreData::LastPowerRecoveryTime),
      engine::json::F("UnlimitPowerEndTime", &UserStoreData::UnlimitPowerEndTime),
      engine::json::F("isGetOldPlayerAllJourneyReward", &UserStoreData::isGetOldPlayerAllJourneyReward),
      engine::json::F("isShowedCardGuide", &UserStoreData::isShowedCardGuide),
      engine::json::F("hasGainGiveGiftReward", &UserStoreData::hasGainGiveGiftReward),
      engine::json::F("isClickPreviewBtn", &UserStoreData::isClickPreviewBtn),
      engine::json::F("isShowedCleanMarkBtnGuide", &UserStoreData::isShowedCleanMarkBtnGuide));
};

}  // namespace ScriptsCode
