#pragma once
// The daily challenge's rules: when it opens, which days of the month are
// done, the monthly steps and their claims, the past-day allowance, the red
// dots and the once-a-day opening. Counts and claims are looked up by the
// month key of "now", so a new month starts from nothing by itself. The
// saved part is StoreDataControl::dailyChallenge. What the big-pipe boards
// read of the configuration (the templates per big-pipe type, the small
// pipes' template, where small pipe i stands) is here too: the level-1
// big-pipe board and the coin levels use it as well.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/singletons/Singleton.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/text/EnumTable.h"
#include "puzzle/config/ChallengePipeConfig.h"
#include "runtime/config/PropData.h"

namespace Data {
class DailyChallengeLevelData;
}

namespace ScriptsCode {
struct StoreDataControl;
}

namespace Zelmo {

struct DailyChallengeLocalData;
struct DailyChallengeConfigs;

enum class ECalendarDayState : int { None = 0, Completed = 1, Selected = 2, unSelect = 3 };
ENGINE_ENUM_NAMES(ECalendarDayState, {ECalendarDayState::None, "None"}, {ECalendarDayState::Completed, "Completed"},
                  {ECalendarDayState::Selected, "Selected"}, {ECalendarDayState::unSelect, "unSelect"})

enum class ERewardState : int { None = 0, Unable = 1, IsAbleToGetReward = 2, IsGain = 3 };
ENGINE_ENUM_NAMES(ERewardState, {ERewardState::None, "None"}, {ERewardState::Unable, "Unable"},
                  {ERewardState::IsAbleToGetReward, "IsAbleToGetReward"}, {ERewardState::IsGain, "IsGain"})

struct CalendarDayItemData {
  ECalendarDayState State = ECalendarDayState::None;
  engine::DateTime dateTime;  // the day at midnight
};

class DailyChallengeManager : public Singleton<DailyChallengeManager> {
public:
  engine::DateTime curSelectDay = engine::Clock::Now();
  // A day was newly completed since the calendar last opened.
  bool isFinish = false;
  bool IsInit = false;
  // The calendar has been opened since launch.
  bool IsShowed = false;

  // Where a completion or a claim sends the record; the game's cloud sync by
  // default. Tests record the calls.
  static inline std::function<void(const std::string& collection)> UploadForTests;

  // Unlock levels from "ready_open"; an open text without "_" leaves both
  // at -1, so every level counts as open.
  int GetOpenLevel() const;
  int GetReadyOpenLevel() const;
  bool IsOpen() const;
  bool IsReadyOpen() const;

  // Only while open and once: the month terms and the month counts.
  void Initialize(const std::shared_ptr<ScriptsCode::StoreDataControl>& storeDataControl);
  void InitData();
  // The cloud replaced the record.
  void UpdateLocalData();

  static std::string FormatCoinKey(const engine::DateTime& date);
  static int DayCountOfMouth(const engine::DateTime& date);
  void AddMonthDay(const engine::DateTime& date);
  int GetAllCompleteDays_Month(const engine::DateTime& date) const;
  bool IsCompletedCurDay(const engine::DateTime& date) const;
  bool IsChallengeUnfinished() const;
  std::vector<CalendarDayItemData> GetCalendarDayItems() const;
  engine::DateTime GetNotCompleteDate(const engine::DateTime& defaultDate) const;
  bool IsAblePlayDailyChallenge_PassDay() const;
  void UpdateLeftTimes_ChallengePassDay();
  // No date: the day being played. False when the day was already recorded.
  bool AddCompleteDate(std::optional<engine::DateTime> date = std::nullopt);

  float GetCurProgress(bool isPlayFinishAnimation) const;
  ERewardState GetRewardState(int rewardStep);
  std::optional<std::vector<ScriptsCode::PropData>> GetReward(int rewardStep) const;
  void GetStepReward(const engine::DateTime& date, int rewardStep, const std::vector<ScriptsCode::PropData>& rewards);
  bool CheckIsGetReward_Step(const engine::DateTime& date, int rewardStep);
  bool HasUnclaimedRewards();
  void UpdateRedDotState(bool isForce);

  bool IsTodayFirstShow() const;
  void SetTodayShown();
  bool IsShowDailyChallengePopUI() const;
  // The term of month 1..12; empty before Initialize or out of range.
  std::string GetMonthName(int month) const;
  void Test_CompleteAllDate(const engine::DateTime& curDay) const { (void)curDay; }

  DailyChallengeLocalData* localData() const;
  const DailyChallengeConfigs* configs() const;

  // The first template of that big-pipe type; none (logged) when the
  // configuration has no such type.
  const ScriptsCode::Pipe::ChallengePipeConfig* GetChallengePipeConfig(int type) const;
  // The first configured template, for a board whose type is missing.
  const ScriptsCode::Pipe::ChallengePipeConfig* GetFirstChallengePipeConfig() const;
  std::string GetChallengeSmallPipe() const;
  // Entry i of the record's small-pipe positions; (1, 1), logged, past its end.
  engine::Vector2 GetDailyChallengeSmallPipePosition(int i, const Data::DailyChallengeLevelData& data) const;

private:
  bool ParseOpenText(bool useAB) const;
  void Upload() const;

  std::vector<std::string> calendarMonthText;
  std::map<std::string, int> _monthData;
  mutable int openLevel = -1;
  mutable int readyLevel = -1;
  mutable bool loggedNoSteps = false;
};

}  // namespace Zelmo
