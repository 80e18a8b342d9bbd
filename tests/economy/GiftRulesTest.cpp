// The returning-player and one-time gift rules on the fake clock with a
// settable uptime.
#include <string>
#include <vector>

#include "EconomyTestSupport.h"
#include "engine/core/DateTime.h"
#include "game/state/DebugManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "ui/popup/UIPopupManager.h"

namespace {

using namespace economytest;
using ScriptsCode::Manager::UIPopupManager;

// Milliseconds in a 32-bit count, like the uptimes in the cases. The largest value built from it,
// 500 * kHour = 1,800,000,000, still fits below 2,147,483,647; 597 hours would not.
constexpr int32_t kHour = 3'600'000;

// No zone is applied: the parts become ticks as written, the same local reading in which the tests
// store the quit time.
int64_t LocalTicks(int month, int day, int hour, int minute) {
  return engine::DateTime::FromParts(2026, month, day, hour, minute, 0).Ticks();
}

// Sets the local wall clock of the fake.
void SetLocalNow(int month, int day, int hour, int minute) {
  // The Local kind sends the conversion through the zone in force, so the zone must be set first.
  // Under Asia/Tokyo 12:00 becomes 03:00 UTC.
  const engine::DateTime local = engine::DateTime::FromParts(2026, month, day, hour, minute, 0, 0,
                                                             engine::DateTimeKind::Local);
  engine::Clock::SetFakeUnixMilliseconds(engine::Clock::ToUnixSeconds(local) * 1000);
}

class GiftRulesTest : public EconomyFixture {
protected:
  // The config is overwritten after Initialize, so the cases rest on these thresholds and not on
  // the loaded data.
  GiftRulesTest() {
    GameResourceManager::I()->Initialize();
    auto& config = GameResourceManager::I()->GameCommonConfigs->PlayerReturnRewardConfig;
    config.day = 3;
    config.limitLevel = 10;
    config.rewardList = {PropData(PropType::Gold, 100), PropData(PropType::Tap, 1)};
    // Local days differ from UTC ones here, so the rule must use the local calendar.
    engine::Clock::SetTimeZone("Asia/Tokyo");
    // The flag is static and outlives the fixture, so a grant in an earlier test would block the
    // first one here.
    UIPopupManager::isHavedReward = false;
    ScriptsCode::StoreDataControl::Instance = root;
  }
  // Undoes process-wide settings; a leftover Tokyo zone or debug switch would change what later
  // tests in the same run see.
  ~GiftRulesTest() override {
    ScriptsCode::StoreDataControl::Instance.reset();
    engine::Clock::ResetTimeZone();
    DebugManager::I()->IsDebug = false;
  }

  // The previous run quit at that local time with that uptime (decimal texts).
  static void QuitAt(const std::string& ticks, const std::string& uptime) {
    GameManager::Instance()->lastQuitTime = ticks;
    GameManager::Instance()->lastQuitCPUTime = uptime;
  }
  // Not a plain query: a true answer has also granted the rewards and set isHavedReward, so
  // balances must be read before the call.
  static bool Ask() { return UIPopupManager::Instance()->ShouldGetReturnReward(); }
  int Coins() { return props.GetPropCount(PropType::Gold); }
  int Warnings(const std::string& text) { return app.log().Count(text); }
};

struct ReturnCase {
  const char* name;
  int level;
  int quitMonth, quitDay, quitHour, quitMinute;
  int nowMonth, nowDay, nowHour, nowMinute;
  int32_t quitUptime, nowUptime;
  bool debug;
  bool granted;
  const char* warning;  // a logged warning the case expects, or null
};

TEST_F(GiftRulesTest, TheReturningGiftNeedsTheDaysTheLevelsAndAnUptimeThatAgrees) {
  // Dates: 1 March 23:50 to 4 March 00:10 is only 48 h 20 min but three dates, so it passes.
  // Uptime: 20 minutes now less 10 at the quit leaves 10 minutes against three calendar days,
  // which is refused. After the reboot 600,000 - 1,800,000,000 is negative and, wrapped at 2^32,
  // becomes about 693 hours, which passes. In the last row 59 / 60 gives the 0.98 hours of the
  // warning.
  const ReturnCase cases[] = {
      {"three days away at level 11", 11, 3, 1, 12, 0, 3, 4, 12, 0, 10 * 60'000, 72 * kHour, false, true, nullptr},
      {"two days away", 11, 3, 1, 12, 0, 3, 3, 12, 0, 10 * 60'000, 48 * kHour, false, false, nullptr},
      {"nine levels finished", 10, 3, 1, 12, 0, 3, 4, 12, 0, 10 * 60'000, 72 * kHour, false, false, nullptr},
      // Calendar days, not 24-hour spans.
      {"23:50 to 00:10 three dates on", 11, 3, 1, 23, 50, 3, 4, 0, 10, 10 * 60'000, 49 * kHour, false, true, nullptr},
      {"23:50 to 00:10 two dates on", 11, 3, 1, 23, 50, 3, 3, 0, 10, 10 * 60'000, 25 * kHour, false, false, nullptr},
      {"a quit in the future", 11, 3, 9, 12, 0, 3, 4, 12, 0, 10 * 60'000, 72 * kHour, false, false, nullptr},
      // The device ran ten minutes while the calendar moved three days.
      {"a clock moved on", 11, 3, 1, 12, 0, 3, 4, 12, 0, 10 * 60'000, 20 * 60'000, false, false, "检测到本地时间篡改"},
      {"the debug switch skips the guard", 11, 3, 1, 12, 0, 3, 4, 12, 0, 10 * 60'000, 20 * 60'000, true, true,
       nullptr},
      // A restart began the counter again: the difference wraps large.
      {"after a reboot", 11, 3, 1, 12, 0, 3, 4, 12, 0, 500 * kHour, 10 * 60'000, false, true, nullptr},
      {"59 minutes of uptime", 11, 3, 1, 12, 0, 3, 4, 12, 0, 0, 59 * 60'000, false, false, "硬件跨度:0.98小时"},
  };
  for (const ReturnCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A granted case leaves the flag set, and the next one would then be refused whatever its
    // dates.
    UIPopupManager::isHavedReward = false;
    app.log().Clear();
    GameManager::Instance()->currentLevel = c.level;
    DebugManager::I()->IsDebug = c.debug;
    QuitAt(std::to_string(LocalTicks(c.quitMonth, c.quitDay, c.quitHour, c.quitMinute)), std::to_string(c.quitUptime));
    SetLocalNow(c.nowMonth, c.nowDay, c.nowHour, c.nowMinute);
    engine::Clock::SetFakeUptime(c.nowUptime);
    const int coins = Coins();
    // The read also settles Tap at its default 3. A grant before any read would start from 0 and
    // end at 1 instead of 4.
    const int taps = props.GetPropCount(PropType::Tap);
    EXPECT_EQ(Ask(), c.granted);
    EXPECT_EQ(UIPopupManager::isHavedReward, c.granted);
    EXPECT_EQ(Coins() - coins, c.granted ? 100 : 0);
    EXPECT_EQ(props.GetPropCount(PropType::Tap) - taps, c.granted ? 1 : 0);
    // Null means the log is not checked, not that it must stay empty.
    if (c.warning) {
      EXPECT_EQ(Warnings(c.warning), 1);
    }
  }
}

TEST_F(GiftRulesTest, TheReturningGiftIsGrantedOncePerRunWithItsSource) {
  GameManager::Instance()->currentLevel = 41;
  QuitAt(std::to_string(LocalTicks(3, 1, 12, 0)), "600000");
  SetLocalNow(3, 5, 9, 0);
  // 90 hours less the 600,000 ms at the quit leaves 89 h 50 min, enough uptime for the four dates
  // that passed.
  engine::Clock::SetFakeUptime(90 * kHour);
  ASSERT_TRUE(Ask());
  EXPECT_EQ(TraceCount("coinget"), 1);
  EXPECT_EQ(traces.back(), "coinget backgiftcoin=100");
  const int coins = Coins();
  // Level, quit time and clock are unchanged, so only the state left by the first grant can
  // refuse.
  EXPECT_FALSE(Ask());
  EXPECT_EQ(Coins(), coins);
}

TEST_F(GiftRulesTest, AnUnreadableQuitTimeIsWarnedAndGivesNothing) {
  GameManager::Instance()->currentLevel = 41;
  SetLocalNow(3, 5, 9, 0);
  // Not numbers, and numbers outside the date range (which would wrap into a date).
  for (const std::string text : {"abc", "", "12x", "-1", "3155378976000000000", "99999999999999999999"}) {
    SCOPED_TRACE(text);
    app.log().Clear();
    QuitAt(text, "600000");
    EXPECT_FALSE(Ask());
    EXPECT_EQ(Warnings("日期解析失败，待解析的日期为：" + text), 1);
  }
  EXPECT_FALSE(UIPopupManager::isHavedReward);
  // An unreadable quit uptime skips the guard instead.
  QuitAt(std::to_string(LocalTicks(3, 1, 12, 0)), "not a number");
  EXPECT_TRUE(Ask());
}

TEST_F(GiftRulesTest, TheOneTimeGiftNeedsTheSwitchNoAddPipeAndNoEarlierGift) {
  struct Case {
    const char* name;
    int abType;
    int addPipe;  // -1: never read
    bool taken;
    bool offered;
  };
  const Case cases[] = {
      {"none left, switch on", 1, 0, false, true},
      {"switch off", 0, 0, false, false},
      {"three left", 1, 3, false, false},
      {"already taken", 1, 0, true, false},
      // A never-read count starts at its default (3).
      {"a fresh save", 1, -1, false, false},
  };
  auto& ab = Brantle::GameABTestManager::Instance()->gameABTestConfig.ui_GiveGiftShowType;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An emptied store makes the fresh-save case real: without Hold, AddPipe is unread and the
    // rule's own read gives 3, not 0.
    root->PropStore->Reset();
    if (c.addPipe != -1) Hold(PropType::AddPipe, c.addPipe);
    ab.defaultValue = c.abType;
    user().hasGainGiveGiftReward = c.taken;
    EXPECT_EQ(UIPopupManager::Instance()->IsShowGiveGiftUI(), c.offered);
  }
  // The config belongs to a singleton, so the switch is left on whichever case ran last.
  ab.defaultValue = 1;
}

}  // namespace
