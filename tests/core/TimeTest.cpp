/*
 * Pins the results of the day, duration, date-text and number helpers to fixed expected values.
 * The time tests share a fixture with a headless app and steer a fake clock: a test picks a time
 * zone, places the clock at a wall time in that zone, and then reads the helpers that depend on
 * the current time. The zone has to be set first, because the wall time is turned into Unix time
 * through it. Tests of plain conversions pass their dates in directly, and the number texts at the
 * end need no app.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/time/DateTimeExtension.h"
#include "core/time/MathUtil.h"
#include "core/time/TimeUtil.h"
#include "engine/core/Clock.h"
#include "engine/testing/HeadlessApp.h"

using Brantle::Util::MathUtil;
using engine::Clock;
using engine::DateTime;
using engine::TimeSpan;
using ScriptsCode::Extension::DateTimeExtension;
using ZelmoCoreEx::TimeUtil;

namespace {

// A POSIX zone rule, where the sign is inverted: CET-1 is one hour ahead of UTC. Summer time runs
// from the last Sunday of March, at the default 02:00, to the last Sunday of October at 03:00.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

// The parts are summed as ticks, so they may be negative: Span(0, 0, 0, -5) is five seconds below
// zero.
TimeSpan Span(int days, int hours, int minutes, int seconds) {
  return TimeSpan::FromTicks(days * TimeSpan::TicksPerDay + hours * TimeSpan::TicksPerHour +
                             minutes * TimeSpan::TicksPerMinute + seconds * TimeSpan::TicksPerSecond);
}

class TimeTest : public ::testing::Test {
protected:
  engine::testing::HeadlessApp app;

  // Puts the fake clock at a local wall time of the current zone.
  static void SetLocal(int y, int mo, int d, int h, int mi, int s = 0) {
    // The Local kind makes the conversion go through the zone offset, so Clock::SetTimeZone has to
    // come before this call. In the Berlin winter, 12:00 becomes 11:00 UTC.
    DateTime local = DateTime::FromParts(y, mo, d, h, mi, s, 0, engine::DateTimeKind::Local);
    Clock::SetFakeUnixMilliseconds(Clock::ToUnixSeconds(local) * 1000);
  }
  static int Today() { return DateTimeExtension::DaysFromStart(Clock::Now()); }
};

TEST_F(TimeTest, DayNumbersCountWholeDaysFromTheStart) {
  EXPECT_EQ(DateTimeExtension::DaysFromStart(DateTime::FromParts(1970, 1, 1)), 0);
  EXPECT_EQ(DateTimeExtension::DaysFromStart(DateTime::FromParts(1970, 1, 2, 23, 59)), 1);
  // 56 years of 365 days plus 14 leap days give 20454 for 1 January 2026; 60 more days reach 2
  // March, and the ten hours are dropped.
  EXPECT_EQ(DateTimeExtension::TotalDaysFromStart(DateTime::FromParts(2026, 3, 2, 10, 0)), 20514);
  EXPECT_EQ(DateTimeExtension::TotalSecondsFromStart(DateTime::FromParts(1970, 1, 2, 0, 0, 1)), 86401);
  // Spans truncate toward zero: half a day before the start is still day 0.
  EXPECT_EQ(DateTimeExtension::DaysFromStart(DateTime::FromParts(1969, 12, 31, 12, 0)), 0);
  EXPECT_EQ(DateTimeExtension::DaysToDateTime(20514), DateTime::FromParts(2026, 3, 2));
  EXPECT_EQ(DateTimeExtension::DaysToDateTimeFromStart(1), DateTime::FromParts(1970, 1, 2));
}

TEST_F(TimeTest, TodayAdvancesByOneAcrossMidnightMonthEndsAndDaylightSaving) {
  Clock::SetTimeZone(kBerlin);
  struct Case {
    const char* what;
    int y, mo, d, h, mi;  // the last minute before midnight, local
  } cases[] = {
      {"ordinary night", 2026, 3, 2, 23, 59},
      {"end of January", 2026, 1, 31, 23, 59},
      {"leap day", 2024, 2, 29, 23, 59},
      {"end of the year", 2025, 12, 31, 23, 59},
      {"night before summer time", 2026, 3, 28, 23, 59},
      {"first night of summer time", 2026, 3, 29, 23, 59},
      {"night of the autumn change", 2026, 10, 24, 23, 59},
  };
  for (const Case& c : cases) {
    SetLocal(c.y, c.mo, c.d, c.h, c.mi);
    const int before = Today();
    // 61 seconds from 23:59:00 reach 00:00:01, just past midnight, so the day number has to rise
    // by exactly one.
    Clock::AdvanceFake(61);
    EXPECT_EQ(Today(), before + 1) << c.what;
  }
  // The 23-hour and 25-hour days are each one day.
  SetLocal(2026, 3, 29, 0, 30);
  const int shortDay = Today();
  // 00:30 is at UTC+1 and 23:30 at UTC+2, so in UTC these two moments fall on 28 and 29 March.
  // Dividing Unix seconds by 86400 would give two day numbers; the wall date gives one.
  SetLocal(2026, 3, 29, 23, 30);
  EXPECT_EQ(Today(), shortDay);
  SetLocal(2026, 10, 25, 0, 30);
  const int longDay = Today();
  Clock::AdvanceFake(24 * 3600);  // 00:30 + 24 h is still 23:30 of the long day
  EXPECT_EQ(Today(), longDay);
  EXPECT_EQ(longDay - shortDay, 210);
}

TEST_F(TimeTest, FutureTimestampsAddDaysOnTheChosenClock) {
  Clock::SetTimeZone(kBerlin);
  // Noon on this Saturday is 11:00 UTC, and noon on the Sunday of the change is 10:00 UTC.
  SetLocal(2026, 3, 28, 12, 0);
  const int64_t now = Clock::UnixSeconds();
  // With true a day is a fixed 86400 seconds, fractions included; with false the days are added to
  // the local wall time.
  EXPECT_EQ(DateTimeExtension::GetFutureUnixTimestamp(1, true), now + 86400);
  // One local day across the spring change is 23 hours.
  EXPECT_EQ(DateTimeExtension::GetFutureUnixTimestamp(1, false), now + 82800);
  EXPECT_EQ(DateTimeExtension::GetFutureUnixTimestamp(0.5, true), now + 43200);
}

TEST_F(TimeTest, RemainingTimeOfTodayRunsToLocalMidnight) {
  Clock::SetTimeZone(kBerlin);
  SetLocal(2026, 3, 2, 22, 30);
  EXPECT_EQ(DateTimeExtension::GetRemainingTimeOfToday(), Span(0, 1, 30, 0));
}

TEST_F(TimeTest, DurationTexts) {
  // text1 shows three units, starting at days when there is at least one and at hours otherwise.
  // text2 shows two units and moves down to minutes and seconds below one minute. text3 is a clock
  // whose hours absorb the days, so 1 day 2 hours reads 26, and are left out when zero. A negative
  // span reads as zero in all three.
  struct Case {
    TimeSpan span;
    const char* text1;
    const char* text2;
    const char* text3;
  } cases[] = {
      {Span(1, 2, 3, 0), "1d 2h 3m", "1d 2h", "26:03:00"},
      {Span(0, 0, 0, 59), "0h 0m 59s", "0m 59s", "00:59"},
      {Span(0, 0, 1, 1), "0h 1m 1s", "0h 1m", "01:01"},
      {Span(0, 0, 3, 4), "0h 3m 4s", "0h 3m", "03:04"},
      {Span(1, 1, 3, 4), "1d 1h 3m", "1d 1h", "25:03:04"},
      {Span(0, 0, 0, 0), "0h 0m 0s", "0m 0s", "00:00"},
      {Span(0, 0, 0, -5), "0h 0m 0s", "0m 0s", "00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateTimeExtension::GetTimeTextStr(c.span), c.text1);
    EXPECT_EQ(DateTimeExtension::GetTimeTextStr2(c.span), c.text2);
    EXPECT_EQ(DateTimeExtension::GetTimeTextStr3(c.span), c.text3);
  }
  // 90061 is 86400 + 3600 + 60 + 1. This form takes seconds, keeps units that are zero and drops
  // the odd second.
  EXPECT_EQ(DateTimeExtension::GetTimeTextStr4(90061), "1d 1h 1m");
  EXPECT_EQ(DateTimeExtension::GetTimeTextStr4(59), "0d 0h 0m");
}

TEST_F(TimeTest, SecondTexts) {
  EXPECT_EQ(DateTimeExtension::GetTimeTextStr_Second(125), "02:05");
  EXPECT_EQ(DateTimeExtension::GetTimeTextStr_Second(6000), "100:00");
  EXPECT_EQ(DateTimeExtension::GetTimeTextStr_Second(59.9f), "00:59");
  // Fractions round down, so -0.5 becomes -1 just as 59.9 becomes 59.
  EXPECT_EQ(DateTimeExtension::GetTimeTextStr_Second(-0.5f), "00:-01");
  // Out of the int range the float form saturates instead of overflowing.
  EXPECT_EQ(DateTimeExtension::GetTimeTextStr_Second(1e20f), "35791394:07");
}

TEST_F(TimeTest, CountdownTexts) {
  const int64_t now = Clock::UnixSeconds();
  int ended = 0;
  engine::Action<> onEnd([&] { ++ended; });
  EXPECT_EQ(DateTimeExtension::GetCountTimeTextStr(now + 90, onEnd, false, "finished"), "0h 1m");
  EXPECT_EQ(DateTimeExtension::GetCountTimeTextStr(now + 29 * 3600, onEnd, false, "finished"), "1d 5h");
  EXPECT_EQ(DateTimeExtension::GetCountTimeTextStr(now + 30 * 60, onEnd, true, "finished"), "0h 30m");
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(DateTimeExtension::GetCountTimeTextStr(now - 1, onEnd, false, "finished"), "finished");
  EXPECT_EQ(DateTimeExtension::GetCountTimeTextStr(now, nullptr, false, ""), "");
  EXPECT_EQ(ended, 1);
}

TEST_F(TimeTest, EnUsDateTexts) {
  EXPECT_EQ(DateTimeExtension::TryParseDaysFrom20250101("2025-01-31"), 30);
  EXPECT_EQ(DateTimeExtension::TryParseDaysFrom20250101("1/31/2025"), 30);
  EXPECT_EQ(DateTimeExtension::TryParseDaysFrom20250101(" 2025/2/1 23:59:59 "), 31);
  EXPECT_EQ(DateTimeExtension::TryParseDaysFrom20250101("2024-12-31 12:00:00"), 0);  // truncated toward zero
  EXPECT_EQ(DateTimeExtension::TryParseDaysFrom20250101("2024-12-30"), -2);
  // Text that cannot be read also gives 0, the same number as 1 January 2025 itself.
  EXPECT_EQ(DateTimeExtension::TryParseDaysFrom20250101(""), 0);
  EXPECT_EQ(DateTimeExtension::TryParseDaysFrom20250101("soon"), 0);

  // Slash dates are read month first, so 3/4 is 4 March. 12 AM is hour 0, 5 PM is hour 17, and .5
  // is 500 milliseconds. Refused text comes back as DateTime::MinValue(), including a day the
  // month lacks, hour 25 and 13 PM.
  struct Case {
    const char* text;
    DateTime expected;
  } cases[] = {
      {"2025-03-04", DateTime::FromParts(2025, 3, 4)},
      {"2025-03-04 05:06:07", DateTime::FromParts(2025, 3, 4, 5, 6, 7)},
      {"2025-03-04T05:06", DateTime::FromParts(2025, 3, 4, 5, 6)},
      {"3/4/2025 5:06:07 PM", DateTime::FromParts(2025, 3, 4, 17, 6, 7)},
      {"3/4/2025 12:00:00 AM", DateTime::FromParts(2025, 3, 4)},
      {"2025-03-04 05:06:07.5", DateTime::FromParts(2025, 3, 4, 5, 6, 7, 500)},
      {"2025-02-30", DateTime::MinValue()},
      {"2025-03-04 25:00", DateTime::MinValue()},
      {"3/4/2025 13:00:00 PM", DateTime::MinValue()},
      {"04.03.2025", DateTime::MinValue()},
      {"", DateTime::MinValue()},
  };
  for (const Case& c : cases) EXPECT_EQ(DateTimeExtension::TryParseDateTime(c.text), c.expected) << c.text;

  Clock::SetTimeZone(kBerlin);
  EXPECT_EQ(DateTimeExtension::TryParseDateTime("2025-07-01T10:00:00Z"), DateTime::FromParts(2025, 7, 1, 12, 0));
}

TEST_F(TimeTest, CalendarHelpers) {
  const DateTime a = DateTime::FromParts(2026, 3, 2, 0, 0);
  EXPECT_TRUE(DateTimeExtension::IsSameDayTime(a, DateTime::FromParts(2026, 3, 2, 23, 59)));
  EXPECT_FALSE(DateTimeExtension::IsSameDayTime(a, DateTime::FromParts(2026, 3, 3, 0, 1)));
  EXPECT_TRUE(DateTimeExtension::IsSameMonthTime(a, DateTime::FromParts(2026, 3, 31)));
  EXPECT_FALSE(DateTimeExtension::IsSameMonthTime(a, DateTime::FromParts(2025, 3, 2)));
  EXPECT_EQ(DateTimeExtension::ToYYYYMMDD(DateTime::FromParts(2026, 3, 2, 10, 0)), "2026-03-02");
  EXPECT_FLOAT_EQ(DateTimeExtension::TicksToSeconds(15'000'000), 1.5f);
}

TEST_F(TimeTest, FrameworkSecondsCountFromTheLocalEpoch) {
  // UTC+8 without summer time, so the start of Unix time reads 08:00 local.
  Clock::SetTimeZone("CST-8");
  EXPECT_EQ(TimeUtil::LocalEpoch(), DateTime::FromParts(1970, 1, 1, 8, 0));
  const DateTime epoch = TimeUtil::LocalEpoch();
  // Halves round to the even neighbour: 1.5 and 2.5 both give 2, 3.5 gives 4. Rounding comes
  // before the range check, so -0.4 becomes 0 and is accepted.
  struct Case {
    double seconds;
    uint64_t expected;
  } cases[] = {{1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.4, 0}, {86400, 86400}};
  for (const Case& c : cases) {
    EXPECT_EQ(TimeUtil::GetTimeSpanTotalSeconds(epoch.AddMilliseconds(c.seconds * 1000)), c.expected) << c.seconds;
  }
  // A negative total is an overflow, not a wrapped unsigned number.
  EXPECT_THROW(TimeUtil::GetTimeSpanTotalSeconds(epoch.AddSeconds(-1)), std::overflow_error);
  EXPECT_THROW(TimeUtil::GetTimeSpanTotalSeconds(DateTime::FromParts(1970, 1, 1)), std::overflow_error);

  // The UTC reading differs from Unix time by the offset.
  EXPECT_EQ(static_cast<int64_t>(TimeUtil::GetTimeSpanTotalSeconds_UtcNow()), Clock::UnixSeconds() - 8 * 3600);
  EXPECT_EQ(TimeUtil::GetDateTime(uint64_t{60}), DateTime::FromParts(1970, 1, 1, 8, 1));
  EXPECT_EQ(TimeUtil::GetDateTime(TimeSpan::FromSeconds(90)), DateTime::FromParts(1970, 1, 1, 8, 1, 30));
}

TEST(MathUtilTest, NumberTexts) {
  EXPECT_EQ(MathUtil::IntToRomanString(1994), "MCMXCIV");
  EXPECT_EQ(MathUtil::IntToRomanString(4), "IV");
  EXPECT_EQ(MathUtil::IntToRomanString(4000), "MMMM");
  EXPECT_EQ(MathUtil::IntToRomanString(0), "");
  EXPECT_EQ(MathUtil::IntToRomanString(-3), "");

  // Both forms cut off instead of rounding: 123456 reads 123.4k. The short text still shows 99999
  // in full digits and goes on after t with letter pairs, aa for 1e15. The byte text steps by
  // 1000, not 1024, and takes the next unit early: 150 is already 0.1K. It stays at T for 1e15,
  // which reads 1000T.
  struct Case {
    double count;
    const char* shortText;
    const char* byteText;
  } cases[] = {
      {50, "50", "50B"},
      {150, "150", "0.1K"},
      {99999, "99999", "99.9K"},
      {123456, "123.4k", "0.1MB"},
      {1200000, "1.2m", "1.2MB"},
      {2000000, "2m", "2MB"},
      {1.5e12, "1.5t", "1.5T"},
      {1e15, "1aa", "1000T"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathUtil::CountToShortStr(c.count), c.shortText) << c.count;
    EXPECT_EQ(MathUtil::ByteToString(c.count), c.byteText) << c.count;
  }
  EXPECT_EQ(MathUtil::SecToTicks(1.5f), 15'000'000);
  EXPECT_EQ(MathUtil::Min(-2, 3), -2);
  EXPECT_EQ(MathUtil::Max(-2, 3), 3);
}

}  // namespace
