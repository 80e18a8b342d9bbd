/*
 * Checks how the day counters react to a new calendar day, both at launch and while the game runs,
 * on a fake clock. A test launches, changes the saved user record, moves the clock, then runs
 * frames or launches again. The fixture's DayChange listener copies the counters at the moment of
 * the message, so a test can tell what had been cleaned by then. What has to survive a restart
 * goes through Quit, which saves, and then Launch, which loads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "collections/dailyquest/DailyQuestManager.h"
#include "core/message/MessageHandler.h"
#include "core/time/DateTimeExtension.h"
#include "engine/core/Clock.h"
#include "game/save/StoreDataManager.h"
#include "game/save/UserDataManager.h"
#include "game/state/GameManager.h"
#include "SaveTestSupport.h"

namespace {

using ScriptsCode::StoreDataControl;
using ScriptsCode::StoreDataManager;
using ScriptsCode::UserDataManager;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

// The fake clock takes milliseconds since the Unix epoch, so the distance in ticks is divided down
// to them.
int64_t UnixMs(int year, int month, int day, int hour, int minute, int second) {
  return (engine::DateTime::FromParts(year, month, day, hour, minute, second).Ticks() -
          engine::DateTime::UnixEpochTicks) /
         engine::DateTime::TicksPerMillisecond;
}

// What a DayChange listener saw of the counters when it heard the news.
struct Heard {
  int days;
  int levelsToday;
  int liveDays;
};

class DayCountersTest : public savetest::SaveFixture {
protected:
  // The listener is added before a Launch, because OnStart can already post DayChange; added
  // later, it would miss the first day.
  DayCountersTest() {
    MessageHandler::Add<int>(MessageType::DayChange, [this](int days) {
      const auto& user = StoreDataControl::Instance->UserStoreData();
      heard.push_back({days, user.totalLevelsComplete_Today, user.liveDays});
    });
  }

  // One launch: load (or create) the save, start the day counters.
  void Launch() {
    // The old counters go before the record they were started with, and dropping the shared
    // Instance leaves the new launch with what Init provides.
    counters.reset();
    StoreDataControl::Instance.reset();
    store = std::make_unique<StoreDataManager>("");
    auto record = store->Init();
    counters = std::make_unique<UserDataManager>();
    counters->Initialize(record);
    counters->OnStart();
  }
  void Quit() {
    // A failed save leaves only this method, since ASSERT returns from the function it stands in;
    // the calling test goes on.
    ASSERT_TRUE(store->Save());
    counters.reset();
  }
  // Frames with the bus's per-frame message, as GameManager posts it.
  void RunSeconds(double seconds) {
    // Sixty frames make a second, and the 0.5 rounds to the nearest frame: 2.5 seconds give 150.5,
    // cut to 150.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      app.Step();
      MessageHandler::Dispatch(MessageType::Update);
    }
  }
  ScriptsCode::UserStoreData& User() { return StoreDataControl::Instance->UserStoreData(); }

  std::unique_ptr<StoreDataManager> store;
  std::unique_ptr<UserDataManager> counters;
  std::vector<Heard> heard;
};

TEST_F(DayCountersTest, TheFirstLaunchCountsAsANewDay) {
  Launch();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].days, 1);
  EXPECT_EQ(User().liveDays, 1);
  EXPECT_EQ(User().installDays, 1);
  EXPECT_EQ(User().preLoginDayTime, ScriptsCode::Extension::DateTimeExtension::DaysFromStart(engine::Clock::Now()));
  EXPECT_TRUE(Zelmo::DailyQuestManager::Instance()->IsNewDay);
  EXPECT_TRUE(traces.empty());  // no summary of a previous day
}

TEST_F(DayCountersTest, MidnightWhileRunningClearsTheDayBeforeAnnouncingIt) {
  // Three seconds before midnight: 2.5 seconds of frames stay on 2 March, and one more reaches
  // 00:00:00.5 on the 3rd.
  engine::Clock::SetFakeUnixMilliseconds(UnixMs(2026, 3, 2, 23, 59, 57));
  Launch();
  // The launch has announced its own new day, which must not count below.
  heard.clear();
  User().totalLevelsComplete_Today = 5;
  User().rewardAdShowCount_Today = 2;
  User().isShownReviewToday = true;
  User().hasGainGiveGiftReward = true;
  StoreDataControl::Instance->PlayData->finishLevelCount_OneDay = 5;

  RunSeconds(2.5);  // 23:59:59.5: still the same day
  EXPECT_TRUE(heard.empty());
  RunSeconds(1.0);  // past midnight: found within a second
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].days, 1);
  EXPECT_EQ(heard[0].levelsToday, 0);
  EXPECT_EQ(heard[0].liveDays, 2);
  EXPECT_FALSE(User().isShownReviewToday);
  EXPECT_TRUE(User().hasGainGiveGiftReward) << "the one-time gift comes once per save, not once a day";
  // Today's two ads moved to the last-day count instead of being lost in the clean-up.
  EXPECT_EQ(User().LastDayRewardAdShowCount(), 2);
  EXPECT_EQ(StoreDataControl::Instance->PlayData->finishLevelCount_OneDay, 0);
  EXPECT_EQ(User().installDays, 2);
  // Sent before the clean-up, with yesterday's counters.
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_NE(traces[0].find("daily_summary "), std::string::npos);
  EXPECT_NE(traces[0].find("ads_watch_count=2"), std::string::npos);
  EXPECT_NE(traces[0].find("total_levels_passed=5"), std::string::npos);

  RunSeconds(5);
  EXPECT_EQ(heard.size(), 1u);  // once per new day
}

TEST_F(DayCountersTest, AReturnAfterThreeDaysCountsOneLiveDay) {
  Launch();
  User().hasGainGiveGiftReward = true;
  Quit();
  heard.clear();
  // 2 March 10:00 becomes 5 March 10:00. The message carries the three days gone by, liveDays goes
  // from 1 to 2 for the one new day played, and installDays goes from 1 to 4.
  engine::Clock::AdvanceFake(3 * 24 * 3600.0);
  Launch();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].days, 3);
  EXPECT_EQ(User().liveDays, 2);
  EXPECT_EQ(User().installDays, 4);
  EXPECT_TRUE(User().hasGainGiveGiftReward);
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_EQ(traces[0].rfind("daily_summary ", 0), 0u);

  // A launch later the same day is no new day.
  Quit();
  heard.clear();
  engine::Clock::AdvanceFake(3600.0);
  Launch();
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(User().liveDays, 2);
}

TEST_F(DayCountersTest, AClockSetBackIsADayChangeWithANegativeCount) {
  Launch();
  Quit();
  heard.clear();
  // 28 February is two days before 2 March in 2026, hence -2. liveDays still gains one, while
  // installDays follows the calendar: 1 - 2 = -1.
  engine::Clock::SetFakeUnixMilliseconds(UnixMs(2026, 2, 28, 12, 0, 0));
  Launch();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].days, -2);
  EXPECT_EQ(User().liveDays, 2);
  EXPECT_EQ(User().installDays, -1);
}

TEST_F(DayCountersTest, QuitTimesReachGameManagerAndExitStopsTheChecks) {
  Launch();
  // Both texts have to pass through the save file: the second Launch loads them and hands them to
  // GameManager.
  User().lastQuitTime = "639000000000000000";
  User().lastQuitCPUTime = "12345";
  Quit();
  Launch();
  EXPECT_EQ(GameManager::Instance()->lastQuitTime, "639000000000000000");
  EXPECT_EQ(GameManager::Instance()->lastQuitCPUTime, "12345");

  counters->OnExit();
  heard.clear();
  // A whole day passes, and two seconds of frames are more than the one second in which a running
  // check finds a new day, so the silence comes from OnExit.
  engine::Clock::AdvanceFake(24 * 3600.0);
  RunSeconds(2);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
