// The daily challenge's rules on the fake clock: the unlock levels, the
// slider between steps, completions and their uploads, claims per month,
// the past-day allowance across midnight and the day the calendar selects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/time/DateTimeExtension.h"
#include "economy/PropManager.h"
#include "engine/core/Clock.h"
#include "engine/testing/HeadlessApp.h"
#include "game/save/StoreDataControl.h"
#include "game/save/UserDataManager.h"
#include "game/state/GameManager.h"
#include "modes/dailychallenge/CalendarButtons.h"
#include "modes/dailychallenge/DailyChallengeManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/GameCommonConfigs.h"
#include "services/ab/GameABTestManager.h"
#include "tests/support/FreshGame.h"
#include "ui/reddot/RedDotManager.h"

namespace {

using ScriptsCode::PropData;
using ScriptsCode::PropType;
using ScriptsCode::Extension::DateTimeExtension;
using Zelmo::DailyChallengeManager;
using Zelmo::ERewardState;

engine::DateTime Date(int year, int month, int day, int hour = 0) {
  return engine::DateTime::FromParts(year, month, day, hour);
}

// The config hub, the A/B values and the singletons are shared by the whole process, so the
// fixture copies the settings it changes and puts them back in the destructor; a test may edit
// those settings freely.
class DailyChallengeTest : public ::testing::Test {
protected:
  DailyChallengeTest() {
    root = testsupport::BootFreshGame(app, "DailyChallengeTest");
    hub = GameResourceManager::I()->GameCommonConfigs;
    savedConfig = *hub->DailyChallengeConfigs;
    savedOpen = hub->functionOpenConfigs;
    savedAB = ab().gameABTestConfig;
    // Three steps as days, slider position and gifts. The progress and claim tests are worked out
    // from these numbers: 3 days at 0.2, 7 at 0.5 and 15 at 1.0.
    hub->DailyChallengeConfigs->Rewards = {{3, 0.2f, {PropData(PropType::Gold, 10)}},
                                           {7, 0.5f, {PropData(PropType::Tap, 1)}},
                                           {15, 1.0f, {PropData(PropType::Gold, 30)}}};
    hub->functionOpenConfigs.DaliyChallengeOpenData = "18_20";
    RedDotManager::ResetForTests();
    // Collects the name of each upload for the tests. The callback holds this, so the destructor
    // has to clear it before the fixture goes.
    DailyChallengeManager::UploadForTests = [this](const std::string& name) { uploads.push_back(name); };
    // Past the 20 of the open text, so the challenge is open unless a test lowers the level.
    GameManager::Instance()->currentLevel = 30;
    // Comes after the configuration and the level, because Initialize decides from them whether
    // the challenge is open.
    Fresh();
  }
  ~DailyChallengeTest() override {
    DailyChallengeManager::UploadForTests = {};
    DailyChallengeManager::Instance()->Dispose();
    *hub->DailyChallengeConfigs = savedConfig;
    hub->functionOpenConfigs = savedOpen;
    ab().gameABTestConfig = savedAB;
    RedDotManager::ResetForTests();
    ScriptsCode::StoreDataControl::Instance.reset();
  }

  static Brantle::GameABTestManager& ab() { return *Brantle::GameABTestManager::Instance(); }
  // A manager of a new run, initialised as the launch does.
  DailyChallengeManager& Fresh() {
    // The pointer is fetched again after Dispose, so a reference kept from an earlier Fresh must
    // not be used past this point.
    DailyChallengeManager::Instance()->Dispose();
    manager = DailyChallengeManager::Instance();
    manager->Initialize(root);
    return *manager;
  }
  static void SetNow(const engine::DateTime& local) {
    // Ticks are 100 nanoseconds, so 10'000 of them make a millisecond. The date is taken as it
    // stands; no time zone offset is applied.
    engine::Clock::SetFakeUnixMilliseconds((local.Ticks() - engine::DateTime::UnixEpochTicks) / 10'000);
  }
  // Fails on a day that is already complete, as AddCompleteDate then returns false. The assertion
  // leaves this helper only, and the test itself runs on.
  void Complete(const engine::DateTime& day) { ASSERT_TRUE(manager->AddCompleteDate(day)); }
  Zelmo::DailyChallengeLocalData& local() { return *root->dailyChallenge; }

  engine::testing::HeadlessApp app;
  std::shared_ptr<ScriptsCode::StoreDataControl> root;
  std::shared_ptr<::GameCommonConfigs> hub;
  Zelmo::DailyChallengeConfigs savedConfig;
  Zelmo::FunctionOpenConfigs savedOpen;
  Brantle::GameABTestConfig savedAB;
  DailyChallengeManager* manager = nullptr;
  std::vector<std::string> uploads;
};

TEST_F(DailyChallengeTest, TheOpenTextAndTheABValueDecideComingSoonAndOpen) {
  struct Row {
    std::string text;
    int ab;
    int level;
    bool ready;
    bool open;
  };
  // With 18_20, coming soon starts above level 18 and the challenge opens above level 20. An A/B
  // value of 1 moves the opening up by one: level 21 is still coming soon and 22 is open.
  const std::vector<Row> rows = {
      {"18_20", 0, 18, false, false}, {"18_20", 0, 19, true, false}, {"18_20", 0, 20, true, false},
      {"18_20", 0, 21, false, true},  {"18_20", 1, 21, true, false}, {"18_20", 1, 22, false, true},
      // Without an underscore both levels stay -1: every level is open.
      {"5", 0, 1, false, true},       {"", 0, 1, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text + " ab " + std::to_string(row.ab) + " level " + std::to_string(row.level));
    hub->functionOpenConfigs.DaliyChallengeOpenData = row.text;
    ab().gameABTestConfig.game_ABDailyChallengeOpenLevel = row.ab;
    GameManager::Instance()->currentLevel = row.level;
    Fresh();
    EXPECT_EQ(manager->IsReadyOpen(), row.ready);
    EXPECT_EQ(manager->IsOpen(), row.open);
    // Closed, Initialize leaves the month terms empty.
    EXPECT_EQ(manager->IsInit, row.open);
  }
}

TEST_F(DailyChallengeTest, TheSliderRunsBetweenTheStepsOfThisMonth) {
  const engine::DateTime march = Date(2026, 3, 1);
  SetNow(Date(2026, 3, 20, 10));
  struct Row {
    int days;
    // Asks for the slider as it stood before the newest completion, so 3 days with the flag give
    // the value of 2.
    bool flag;
    float progress;
  };
  // Between two steps the slider moves evenly. Two days are two thirds of the way to 0.2; five
  // days are halfway from day 3 to day 7, so 0.2 + 0.3 * 2 / 4 = 0.35. Beyond 15 days it stays at
  // 1.
  const std::vector<Row> rows = {{0, false, 0},      {2, false, 0.2f * 2 / 3}, {3, true, 0.2f * 2 / 3},
                                 {5, false, 0.35f},  {7, false, 0.5f},         {15, false, 1},
                                 {16, false, 1},     {1, true, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.days) + (row.flag ? " before the newest" : ""));
    // Reset comes before Fresh, since a new manager rebuilds its month counts from this record and
    // would otherwise carry over the last row's days.
    local().Reset();
    Fresh();
    for (int d = 0; d < row.days; ++d) Complete(march.AddDays(d));
    EXPECT_NEAR(manager->GetCurProgress(row.flag), row.progress, 1e-6);
  }
  // Days of another month do not move this month's slider.
  local().Reset();
  Fresh();
  Complete(Date(2026, 2, 10));
  EXPECT_EQ(manager->GetCurProgress(false), 0);
}

TEST_F(DailyChallengeTest, NoConfiguredStepsGiveNoProgressAndNothingToClaim) {
  hub->DailyChallengeConfigs->Rewards.clear();
  SetNow(Date(2026, 3, 20, 10));
  // Five days would pass the first of the usual steps, so it is the empty step list and not a lack
  // of days that yields nothing.
  for (int d = 1; d <= 5; ++d) Complete(Date(2026, 3, d));
  // Cleared so that the count below covers the two progress queries, which together log a single
  // message.
  app.log().Clear();
  EXPECT_EQ(manager->GetCurProgress(false), 0);
  EXPECT_EQ(manager->GetCurProgress(true), 0);
  EXPECT_EQ(app.log().Count("no reward steps configured"), 1);
  EXPECT_FALSE(manager->HasUnclaimedRewards());
  EXPECT_FALSE(manager->GetReward(3).has_value());
}

TEST_F(DailyChallengeTest, ADayCompletedTwiceCountsAndUploadsOnce) {
  SetNow(Date(2026, 3, 2, 10));
  // AddCompleteDate without an argument completes the selected day, so this has to be set first.
  manager->curSelectDay = engine::Clock::Now();
  EXPECT_EQ(RedDotManager::Instance()->GetValue("/challenge/daily"), 0);
  manager->UpdateRedDotState(true);
  EXPECT_EQ(RedDotManager::Instance()->GetValue("/challenge/daily"), 1);

  EXPECT_TRUE(manager->AddCompleteDate());
  EXPECT_TRUE(manager->isFinish);
  EXPECT_EQ(uploads, std::vector<std::string>{"DailyChallengeData"});
  EXPECT_EQ(manager->GetAllCompleteDays_Month(engine::Clock::Now()), 1);
  EXPECT_EQ(RedDotManager::Instance()->GetValue("/challenge/daily"), 0);
  ASSERT_TRUE(local().CompletedDateTimes.has_value());
  // A completion is kept as a day number, so ten in the morning and midnight of 2 March are the
  // same entry.
  EXPECT_EQ(*local().CompletedDateTimes,
            std::vector<int64_t>{DateTimeExtension::TotalDaysFromStart(Date(2026, 3, 2))});

  // Cleared by hand to show that a repeated completion leaves the flag alone.
  manager->isFinish = false;
  EXPECT_FALSE(manager->AddCompleteDate());
  EXPECT_FALSE(manager->isFinish);
  EXPECT_EQ(uploads.size(), 1u);
  EXPECT_EQ(manager->GetAllCompleteDays_Month(engine::Clock::Now()), 1);
  EXPECT_EQ(local().CompletedDateTimes->size(), 1u);

  // A new run rebuilds the month counts from the record.
  Fresh();
  EXPECT_EQ(manager->GetAllCompleteDays_Month(engine::Clock::Now()), 1);
  // Compared by day: 23:00 still counts as completed although the completion was made at 10:00.
  EXPECT_TRUE(manager->IsCompletedCurDay(Date(2026, 3, 2, 23)));
  EXPECT_FALSE(manager->IsCompletedCurDay(Date(2026, 3, 3)));
}

TEST_F(DailyChallengeTest, StepsAreClaimedOncePerMonthAndLastMonthsAreLost) {
  SetNow(Date(2026, 3, 20, 10));
  auto& props = ScriptsCode::Manager::PropManager::Get();
  Complete(Date(2026, 3, 1));
  Complete(Date(2026, 3, 2));
  EXPECT_EQ(manager->GetRewardState(3), ERewardState::Unable);
  EXPECT_FALSE(manager->HasUnclaimedRewards());
  Complete(Date(2026, 3, 3));
  EXPECT_EQ(manager->GetRewardState(3), ERewardState::IsAbleToGetReward);
  EXPECT_EQ(manager->GetRewardState(7), ERewardState::Unable);
  manager->UpdateRedDotState(true);
  EXPECT_EQ(RedDotManager::Instance()->GetValue("/challenge"), 2);  // today open and a step to claim

  const int coins = props.GetPropCount(PropType::Gold);
  // The three completions uploaded too; clearing leaves the claim's upload alone in the list.
  uploads.clear();
  // GetReward looks up the step's gifts; GetStepReward then grants them, marks the step as claimed
  // and uploads.
  const auto rewards = manager->GetReward(3);
  ASSERT_TRUE(rewards.has_value());
  manager->GetStepReward(engine::Clock::Now(), 3, *rewards);
  EXPECT_EQ(props.GetPropCount(PropType::Gold) - coins, 10);
  EXPECT_EQ(manager->GetRewardState(3), ERewardState::IsGain);
  EXPECT_EQ(uploads.size(), 1u);
  EXPECT_EQ(RedDotManager::Instance()->GetValue("/challenge/reward"), 0);
  ASSERT_EQ(local().RewardDatas->size(), 1u);
  // Claims are filed under year and month, which keeps a step claimed in March apart from the same
  // step in April.
  EXPECT_EQ(local().RewardDatas->front().date, "2026-03");
  EXPECT_EQ(local().RewardDatas->front().rewardSteps, std::vector<int>{3});

  // Seven days in March, step 7 never claimed: April starts from nothing.
  for (int d = 4; d <= 7; ++d) Complete(Date(2026, 3, d));
  EXPECT_EQ(manager->GetRewardState(7), ERewardState::IsAbleToGetReward);
  // The clock alone moves on; the same manager has to notice the new month without being
  // initialised again.
  SetNow(Date(2026, 4, 1, 9));
  EXPECT_EQ(manager->GetRewardState(3), ERewardState::Unable);
  EXPECT_EQ(manager->GetRewardState(7), ERewardState::Unable);
  EXPECT_FALSE(manager->HasUnclaimedRewards());
  EXPECT_EQ(manager->GetCurProgress(false), 0);

  // A record that lost its claims list gets it back on the next query.
  local().RewardDatas.reset();
  EXPECT_EQ(manager->GetRewardState(3), ERewardState::Unable);
  EXPECT_TRUE(local().RewardDatas.has_value());
}

TEST_F(DailyChallengeTest, ThePastDayAllowanceComesBackAfterMidnight) {
  ab().gameABTestConfig.ui_PlayDailyChallengeTimes_PassDay = 2;
  SetNow(Date(2026, 3, 10, 22));
  ScriptsCode::UserDataManager days;
  days.Initialize(root);
  days.CheckDayChange();  // the launch's check of the first day

  const engine::DateTime now = engine::Clock::Now();
  EXPECT_EQ(manager->GetNotCompleteDate(now), now);  // today not played
  Complete(now.Date());
  Complete(Date(2026, 3, 9));
  // Today done: the latest earlier day not played.
  EXPECT_EQ(manager->GetNotCompleteDate(now), Date(2026, 3, 8));
  // Each call spends one of the two past-day plays: after the first a play is left, after the
  // second none is.
  manager->UpdateLeftTimes_ChallengePassDay();
  EXPECT_TRUE(manager->IsAblePlayDailyChallenge_PassDay());
  manager->UpdateLeftTimes_ChallengePassDay();
  EXPECT_FALSE(manager->IsAblePlayDailyChallenge_PassDay());
  // Allowance spent: tomorrow, a locked day.
  EXPECT_EQ(manager->GetNotCompleteDate(now), now.AddDays(1));

  SetNow(Date(2026, 3, 11, 0) + engine::TimeSpan::FromMinutes(5));
  EXPECT_TRUE(days.CheckDayChange());
  // This counts plays used rather than plays remaining: 0 is a full allowance, and reaching the
  // configured 2 means that none is left.
  EXPECT_EQ(local().leftTimes_ChallengePassDay, 0);
  EXPECT_TRUE(manager->IsAblePlayDailyChallenge_PassDay());

  // No allowance at all: never a past day.
  ab().gameABTestConfig.ui_PlayDailyChallengeTimes_PassDay = 0;
  EXPECT_FALSE(manager->IsAblePlayDailyChallenge_PassDay());
}

TEST_F(DailyChallengeTest, EveryDayOfDecemberDoneSelectsTheFirstDayOfNextYear) {
  SetNow(Date(2026, 12, 31, 20));
  // Today, the 31st, is among them, so no day of the month is left to fall back on.
  for (int d = 1; d <= 31; ++d) Complete(Date(2026, 12, d));
  const engine::DateTime now = engine::Clock::Now();
  const engine::DateTime next = manager->GetNotCompleteDate(now);
  EXPECT_EQ(next.Year(), 2027);
  EXPECT_EQ(next.Month(), 1);
  EXPECT_EQ(next.Day(), 1);
  const auto items = manager->GetCalendarDayItems();
  ASSERT_EQ(items.size(), 31u);
  for (const auto& item : items) EXPECT_EQ(item.State, Zelmo::ECalendarDayState::Completed);
  // A later month of this year starts from its first day.
  EXPECT_EQ(manager->GetNotCompleteDate(Date(2026, 12, 31)), Date(2027, 1, 1));
}

TEST_F(DailyChallengeTest, TheCalendarOpensByItselfOnceADay) {
  SetNow(Date(2026, 3, 2, 10));
  EXPECT_TRUE(manager->IsTodayFirstShow());
  manager->SetTodayShown();
  EXPECT_FALSE(manager->IsTodayFirstShow());
  SetNow(Date(2026, 3, 3, 10));
  EXPECT_TRUE(manager->IsTodayFirstShow());
  // This flag outweighs the new day, though SetTodayShown was not called for 3 March.
  manager->IsShowed = true;  // opened by hand this run
  EXPECT_FALSE(manager->IsTodayFirstShow());
}

TEST_F(DailyChallengeTest, MonthNamesAreTermsOnceInitialised) {
  GameManager::Instance()->currentLevel = 1;
  Fresh();
  EXPECT_EQ(manager->GetMonthName(3), "");  // closed: never initialised
  GameManager::Instance()->currentLevel = 30;
  Fresh();
  EXPECT_EQ(manager->GetMonthName(1), "common_month_1");
  EXPECT_EQ(manager->GetMonthName(12), "common_month_12");
  app.log().Clear();
  // Months count from 1, so 0 and 13 are the nearest values outside; each gives an empty name and
  // one logged message.
  EXPECT_EQ(manager->GetMonthName(0), "");
  EXPECT_EQ(manager->GetMonthName(13), "");
  EXPECT_EQ(app.log().Count("Month index out of range."), 2);
}

TEST_F(DailyChallengeTest, TheBottomButtonFollowsTheChosenDateAndTheAllowance) {
  using Zelmo::ECalendarButton;
  // With an allowance of one, a single update in the loop turns a row from allowed to spent.
  ab().gameABTestConfig.ui_PlayDailyChallengeTimes_PassDay = 1;
  SetNow(Date(2026, 3, 10, 23));
  const engine::DateTime now = engine::Clock::Now();
  struct Row {
    engine::DateTime day;
    ECalendarButton allowed, spent;
  };
  // Dates decide, not hours: 23:30 today lies ahead of the clock yet is playable, while midnight
  // of the 11th, an hour away, is locked. A spent allowance changes the past days alone.
  const std::vector<Row> rows = {
      {Date(2026, 3, 10), ECalendarButton::Play, ECalendarButton::Play},
      {Date(2026, 3, 10, 23) + engine::TimeSpan::FromMinutes(30), ECalendarButton::Play, ECalendarButton::Play},
      {Date(2026, 3, 11), ECalendarButton::Locked, ECalendarButton::Locked},
      {Date(2026, 4, 1), ECalendarButton::Locked, ECalendarButton::Locked},
      {Date(2026, 3, 9, 23), ECalendarButton::PastDayByAd, ECalendarButton::PastDaySpent},
      {Date(2026, 3, 1), ECalendarButton::PastDayByAd, ECalendarButton::PastDaySpent},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.day.ToString());
    local().leftTimes_ChallengePassDay = 0;
    EXPECT_EQ(Zelmo::CalendarButtonFor(row.day, now, manager->IsAblePlayDailyChallenge_PassDay()), row.allowed);
    manager->UpdateLeftTimes_ChallengePassDay();
    EXPECT_EQ(Zelmo::CalendarButtonFor(row.day, now, manager->IsAblePlayDailyChallenge_PassDay()), row.spent);
  }
}

}  // namespace
