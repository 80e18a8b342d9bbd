/*
 * Decides when the daily challenge opens by player level, which days count as completed, which
 * monthly reward steps can be claimed, and which configured pipes its board uses. The saved record
 * holds completed days and claimed steps as the source of truth; the per-month counts are derived
 * from it, rebuilt by InitData and raised by AddCompleteDate. Completing a day or claiming a step
 * first changes the record, then refreshes the red dots that are computed from it, and uploads
 * last. Initialize does nothing until the level has passed the open level, so it has to be called
 * again after that for the counts and month texts to be built.
 */
#include "modes/dailychallenge/DailyChallengeManager.h"

#include <algorithm>
#include <charconv>

#include "core/time/DateTimeExtension.h"
#include "economy/PropManager.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "game/save/DailyChallengeLocalData.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "game/sync/ServerDataManager.h"
#include "puzzle/level/LevelData.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/GameCommonConfigs.h"
#include "services/ab/GameABTestManager.h"
#include "services/analytics/EFromPlace.h"
#include "services/analytics/LogServer.h"
#include "ui/reddot/RedDotManager.h"

namespace Zelmo {

namespace {

using ScriptsCode::Extension::DateTimeExtension;

// Must stay equal to ServerDataManager::DailyChallengeData, since the sync selects the collection
// by this name.
constexpr const char* kCollection = "DailyChallengeData";

// The saved record stores days in this numbering, and InitData turns them back with
// DaysToDateTime, so the two conversions must stay a pair.
int64_t DayNumber(const engine::DateTime& date) { return DateTimeExtension::TotalDaysFromStart(date); }

engine::DateTime Today() { return engine::Clock::Now(); }

int CurrentLevel() { return GameManager::Instance()->currentLevel; }

// A level number of the open text; -1 (logged) when it is not a number.
int ParseLevel(std::string_view text) {
  // The whole text has to be digits with an optional minus: empty text, "12a", a leading space and
  // a number too large for int all give -1.
  int value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    engine::Debug::LogError(engine::Format("DailyChallenge open level is not a number: {0}", std::string(text)));
    return -1;
  }
  return value;
}

}  // namespace

// Null while there is no root record or it has no daily part. Looked up on every call instead of
// being kept, so a replaced record is picked up at once.
DailyChallengeLocalData* DailyChallengeManager::localData() const {
  const auto& root = ScriptsCode::StoreDataControl::Instance;
  return root && root->dailyChallenge ? &*root->dailyChallenge : nullptr;
}

const DailyChallengeConfigs* DailyChallengeManager::configs() const {
  auto* resources = GameResourceManager::I();
  return resources && resources->GameCommonConfigs ? resources->GameCommonConfigs->DailyChallengeConfigs.get() : nullptr;
}

// ---- unlock levels ----

bool DailyChallengeManager::ParseOpenText(bool useAB) const {
  // One text holds both levels, split at the first underscore: "18_25" gives ready level 18 and
  // open level 25, or 21 in place of 25 when useAB is set and the test value is above 0. Without
  // configs or an underscore both members stay as they were, and the getters parse again on later
  // calls until their value is positive.
  auto* resources = GameResourceManager::I();
  if (!resources || !resources->GameCommonConfigs) return false;
  const std::string& text = resources->GameCommonConfigs->functionOpenConfigs.DaliyChallengeOpenData;
  const auto split = text.find('_');
  if (split == std::string::npos) return false;
  readyLevel = ParseLevel(std::string_view(text).substr(0, split));
  const int open = ParseLevel(std::string_view(text).substr(split + 1));
  openLevel = useAB && Brantle::GameABTestManager::Instance()->GetABDailyChallengeOpenLevel() > 0 ? 21 : open;
  return true;
}

int DailyChallengeManager::GetOpenLevel() const {
  if (openLevel > 0) return openLevel;
  ParseOpenText(true);
  return openLevel;
}

int DailyChallengeManager::GetReadyOpenLevel() const {
  if (readyLevel > 0) return readyLevel;
  ParseOpenText(false);
  return readyLevel;
}

bool DailyChallengeManager::IsOpen() const { return CurrentLevel() > GetOpenLevel(); }

bool DailyChallengeManager::IsReadyOpen() const {
  const int level = CurrentLevel();
  // The ready band excludes its lower end and includes its upper one: with levels 18 and 25 it
  // covers 19 to 25, and IsOpen takes over from 26.
  return level > GetReadyOpenLevel() && level <= GetOpenLevel();
}

// ---- month counts ----

void DailyChallengeManager::Initialize(const std::shared_ptr<ScriptsCode::StoreDataControl>& /*storeDataControl*/) {
  if (!IsOpen() || IsInit) return;
  calendarMonthText.clear();
  for (int month = 1; month <= 12; ++month) calendarMonthText.push_back(engine::Format("common_month_{0}", month));
  InitData();
  IsInit = true;
}

void DailyChallengeManager::InitData() {
  const DailyChallengeLocalData* local = localData();
  // Returns before the clear, so counts already built survive when there is no saved list.
  if (!local || !local->CompletedDateTimes) return;
  // The rebuild starts from nothing; otherwise each further call would add every saved day a
  // second time.
  _monthData.clear();
  for (int64_t day : *local->CompletedDateTimes) AddMonthDay(DateTimeExtension::DaysToDateTime(day));
}

void DailyChallengeManager::UpdateLocalData() {
  // Before Initialize there is nothing to refresh, because it will count from the record itself.
  if (IsInit) InitData();
}

std::string DailyChallengeManager::FormatCoinKey(const engine::DateTime& date) {
  // Year and month padded with zeros, such as "2024-03". The same key indexes the month counts and
  // is saved with the claimed steps, so a changed format would no longer match claims already
  // stored.
  return engine::Format("{0:D4}-{1:D2}", date.Year(), date.Month());
}

int DailyChallengeManager::DayCountOfMouth(const engine::DateTime& date) {
  return engine::DateTime::DaysInMonth(date.Year(), date.Month());
}

void DailyChallengeManager::AddMonthDay(const engine::DateTime& date) { ++_monthData[FormatCoinKey(date)]; }

int DailyChallengeManager::GetAllCompleteDays_Month(const engine::DateTime& date) const {
  const auto found = _monthData.find(FormatCoinKey(date));
  return found == _monthData.end() ? 0 : found->second;
}

bool DailyChallengeManager::IsCompletedCurDay(const engine::DateTime& date) const {
  const DailyChallengeLocalData* local = localData();
  return local && local->IsChallengeCompleted(DayNumber(date));
}

bool DailyChallengeManager::IsChallengeUnfinished() const { return !IsCompletedCurDay(Today()); }

std::vector<CalendarDayItemData> DailyChallengeManager::GetCalendarDayItems() const {
  // The clock is read once, so every item belongs to the same month even if midnight passes during
  // the loop.
  const engine::DateTime now = Today();
  std::vector<CalendarDayItemData> items;
  const int days = DayCountOfMouth(now);
  for (int day = 1; day <= days; ++day) {
    CalendarDayItemData item;
    item.dateTime = engine::DateTime::FromParts(now.Year(), now.Month(), day, 0, 0, 0, 0, now.Kind());
    item.State = IsCompletedCurDay(item.dateTime) ? ECalendarDayState::Completed : ECalendarDayState::unSelect;
    items.push_back(item);
  }
  return items;
}

// Returns the given day if it is still open. Otherwise, while past-day plays are left, it searches
// that month backwards for an open day, and failing that gives the following day. With today and
// the given day both 10 March, and the 9th and 10th completed, the result is 8 March; with no
// plays left it is 11 March.
engine::DateTime DailyChallengeManager::GetNotCompleteDate(const engine::DateTime& defaultDate) const {
  if (!IsCompletedCurDay(defaultDate)) return defaultDate;
  if (IsAblePlayDailyChallenge_PassDay()) {
    const engine::DateTime now = Today();
    const int year = defaultDate.Year();
    const int month = defaultDate.Month();
    int day = engine::DateTime::DaysInMonth(year, month);
    if (year == now.Year()) {
      if (month == now.Month()) {
        // In the current month the search starts at today, so later days are not offered; an
        // earlier month starts at its last day.
        day = now.Day();
      } else if (month > now.Month()) {
        return engine::DateTime::FromParts(year, month, 1, 0, 0, 0, 0, defaultDate.Kind());
      }
    }
    for (; day >= 1; --day) {
      const auto date = engine::DateTime::FromParts(year, month, day, 0, 0, 0, 0, defaultDate.Kind());
      if (!IsCompletedCurDay(date)) return date;
    }
  }
  return defaultDate.AddDays(1);
}

bool DailyChallengeManager::IsAblePlayDailyChallenge_PassDay() const {
  const int allowed = Brantle::GameABTestManager::Instance()->GetPlayDailyChallengeTimes_PassDay();
  const DailyChallengeLocalData* local = localData();
  // Despite its name the saved number counts plays used, not plays left: with 2 allowed, 0 and 1
  // pass and 2 does not. An allowance of 0 switches past days off.
  return allowed != 0 && local && local->leftTimes_ChallengePassDay < allowed;
}

void DailyChallengeManager::UpdateLeftTimes_ChallengePassDay() {
  if (DailyChallengeLocalData* local = localData()) ++local->leftTimes_ChallengePassDay;
}

bool DailyChallengeManager::AddCompleteDate(std::optional<engine::DateTime> date) {
  DailyChallengeLocalData* local = localData();
  if (!local) return false;
  const engine::DateTime day = date.value_or(curSelectDay);
  // A day enters the list only once, which keeps the month count right; a repeat returns false
  // with no upload.
  if (local->IsChallengeCompleted(DayNumber(day))) return false;
  if (!local->CompletedDateTimes) local->CompletedDateTimes.emplace();
  local->CompletedDateTimes->push_back(DayNumber(day));
  AddMonthDay(day);
  isFinish = true;
  // Has to follow both the list and the month count: the daily dot reads the first, the reward dot
  // the second.
  UpdateRedDotState(false);
  Upload();
  return true;
}

// ---- progress and steps ----

float DailyChallengeManager::GetCurProgress(bool isPlayFinishAnimation) const {
  const DailyChallengeConfigs* config = configs();
  if (!config || config->Rewards.empty()) {
    // Logged only once, as the flag stays set afterwards.
    if (!loggedNoSteps) engine::Debug::LogError("DailyChallenge: no reward steps configured");
    loggedNoSteps = true;
    return 0;
  }
  const auto& steps = config->Rewards;
  // During the finish animation the newest day is left out, so the bar starts from its previous
  // position.
  const int n = GetAllCompleteDays_Month(Today()) - (isPlayFinishAnimation ? 1 : 0);
  if (n <= 0) return 0;
  // Reaching the last step gives a full bar whatever progress is configured for it. Steps must be
  // sorted by rising day for this and for the search below.
  if (n >= steps.back().day) return 1;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].day < n) continue;
    if (i == 0) return steps[0].progress * static_cast<float>(n) / static_cast<float>(steps[0].day);
    const auto& last = steps[i - 1];
    const auto& next = steps[i];
    // Linear between the two steps around n. With steps at day 7 (0.25) and day 14 (0.5), 10 days
    // give 0.25 + 3/7 * 0.25, about 0.36. The earlier step's day is below n and the next is not,
    // so the divisor is never zero.
    return last.progress + static_cast<float>(n - last.day) / static_cast<float>(next.day - last.day) *
                               (next.progress - last.progress);
  }
  return 1;
}

ERewardState DailyChallengeManager::GetRewardState(int rewardStep) {
  const engine::DateTime now = Today();
  // A claim is checked before the count, so a claimed step stays claimed even if the month count
  // is below it. A step is named by its day count: step 7 is Unable at 6 days and can be claimed
  // at 7.
  if (CheckIsGetReward_Step(now, rewardStep)) return ERewardState::IsGain;
  if (GetAllCompleteDays_Month(now) < rewardStep) return ERewardState::Unable;
  return ERewardState::IsAbleToGetReward;
}

std::optional<std::vector<ScriptsCode::PropData>> DailyChallengeManager::GetReward(int rewardStep) const {
  if (const DailyChallengeConfigs* config = configs())
    for (const auto& step : config->Rewards)
      if (step.day == rewardStep) return step.reward;
  return std::nullopt;
}

bool DailyChallengeManager::CheckIsGetReward_Step(const engine::DateTime& date, int rewardStep) {
  DailyChallengeLocalData* local = localData();
  if (!local) return false;
  if (!local->RewardDatas) {
    // Creates the missing list on a mere query, which is why this check and the methods built on
    // it are not const.
    local->RewardDatas.emplace();
    return false;
  }
  const std::string key = FormatCoinKey(date);
  for (const auto& entry : *local->RewardDatas) {
    if (entry.date != key) continue;
    if (std::find(entry.rewardSteps.begin(), entry.rewardSteps.end(), rewardStep) != entry.rewardSteps.end())
      return true;
  }
  return false;
}

// Precondition: the caller has made sure the step is reached and unclaimed, since neither is
// tested here. Without a saved record nothing is granted.
void DailyChallengeManager::GetStepReward(const engine::DateTime& date, int rewardStep,
                                          const std::vector<ScriptsCode::PropData>& rewards) {
  DailyChallengeLocalData* local = localData();
  if (!local) {
    engine::Debug::LogError("DailyChallenge: no saved record for the step claim");
    return;
  }
  if (!local->RewardDatas) local->RewardDatas.emplace();
  const std::string key = FormatCoinKey(date);
  auto entry = std::find_if(local->RewardDatas->begin(), local->RewardDatas->end(),
                            [&key](const DailyChallengeRewardData& data) { return data.date == key; });
  if (entry != local->RewardDatas->end()) {
    // Each month keeps one entry that gathers its steps; the first claim of a month creates it.
    entry->rewardSteps.push_back(rewardStep);
  } else {
    local->RewardDatas->emplace_back(key, rewardStep);
  }
  ScriptsCode::Manager::PropManager::Get().AddProps(rewards, ScriptsCode::GameEnum::EFromPlace::DailyCoin);
  // Runs after the claim is recorded, so this step no longer lights the reward dot.
  UpdateRedDotState(false);
  ScriptsCode::LogServer::GetDailyChallengeReward(rewardStep);
  Upload();
}

bool DailyChallengeManager::HasUnclaimedRewards() {
  const DailyChallengeConfigs* config = configs();
  if (!config) return false;
  for (const auto& step : config->Rewards)
    if (GetRewardState(step.day) == ERewardState::IsAbleToGetReward) return true;
  return false;
}

void DailyChallengeManager::UpdateRedDotState(bool isForce) {
  auto* dots = RedDotManager::Instance();
  dots->SetValue("/challenge/daily", IsChallengeUnfinished() ? 1 : 0, isForce);
  dots->SetValue("/challenge/reward", HasUnclaimedRewards() ? 1 : 0, isForce);
}

// ---- the once-a-day opening, texts ----

bool DailyChallengeManager::IsTodayFirstShow() const {
  const DailyChallengeLocalData* local = localData();
  // The saved date covers earlier runs of the game too; without a record, or with another date in
  // it, IsShowed alone decides.
  if (local && local->LastShowDate == DayNumber(Today())) return false;
  return !IsShowed;
}

void DailyChallengeManager::SetTodayShown() {
  if (DailyChallengeLocalData* local = localData()) local->LastShowDate = DayNumber(Today());
}

bool DailyChallengeManager::IsShowDailyChallengePopUI() const { return IsOpen() && IsChallengeUnfinished(); }

std::string DailyChallengeManager::GetMonthName(int month) const {
  // Empty until Initialize has filled the list, which is not treated as an error; a month outside
  // 1 to 12 after that is logged.
  if (calendarMonthText.empty()) return {};
  if (month >= 1 && month <= static_cast<int>(calendarMonthText.size())) return calendarMonthText[month - 1];
  engine::Debug::LogError("Month index out of range.");
  return {};
}

void DailyChallengeManager::Upload() const {
  // When set, this hook replaces the sync completely and receives the collection name.
  if (UploadForTests) {
    UploadForTests(kCollection);
    return;
  }
  if (auto& sync = GameManager::Instance()->ServerDataManager) sync->TryUpdateServeDataByCollectionName(kCollection);
}

// ---- board layout ----

const ScriptsCode::Pipe::ChallengePipeConfig* DailyChallengeManager::GetChallengePipeConfig(int type) const {
  if (const DailyChallengeConfigs* config = configs())
    for (const auto& entry : config->ChallengePipeConfigs)
      if (entry.type == type) return &entry;
  engine::Debug::LogError(engine::Format("配置错误 pipeType=  {0}", type));
  return nullptr;
}

const ScriptsCode::Pipe::ChallengePipeConfig* DailyChallengeManager::GetFirstChallengePipeConfig() const {
  const DailyChallengeConfigs* config = configs();
  return config && !config->ChallengePipeConfigs.empty() ? &config->ChallengePipeConfigs.front() : nullptr;
}

std::string DailyChallengeManager::GetChallengeSmallPipe() const {
  const DailyChallengeConfigs* config = configs();
  return config ? config->smallPipe : std::string();
}

engine::Vector2 DailyChallengeManager::GetDailyChallengeSmallPipePosition(int i,
                                                                         const Data::DailyChallengeLevelData& data) const {
  const Data::PipePosition p = Data::SmallPipePosition(data, i);
  return {p.X, p.Y};
}

}  // namespace Zelmo
