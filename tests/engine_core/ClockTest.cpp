/*
 * Checks the engine clock: its fake time, Unix conversions, local days, daylight saving and the
 * wrapping uptime counter. The fixture pins a fake instant, and tests move it by steps or absolute
 * jumps, then compare the clock's answers with dates built by the Utc and Local helpers. Clock and
 * zone are process-wide state, which is why teardown restores both. Zone changes come before any
 * local value is converted, since the conversion uses the zone in force at that moment.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

using engine::Clock;
using engine::DateTime;
using engine::DateTimeKind;

namespace {

// A POSIX zone rule: one hour ahead of UTC in winter, summer time from the last Sunday of March
// (week 5 means last) to the last Sunday of October at 03:00. The rule is spelled out in the
// string, whereas a name such as Europe/Berlin needs a zone database.
constexpr const char* kBerlinRule = "CET-1CEST,M3.5.0,M10.5.0/3";

// Ticks count from 0001-01-01, so the epoch is subtracted before scaling to milliseconds.
int64_t UnixMsOf(const DateTime& utc) { return (utc.Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerMillisecond; }
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTime::FromParts(y, mo, d, h, mi, s, 0, DateTimeKind::Utc);
}
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTime::FromParts(y, mo, d, h, mi, s, 0, DateTimeKind::Local);
}

// Every test starts on a fake clock and leaves the real clock and the
// process's own zone behind.
class ClockTest : public ::testing::Test {
protected:
  void SetUp() override { Clock::UseFake(UnixMsOf(Utc(2025, 6, 10, 12))); }
  void TearDown() override {
    Clock::UseReal();
    Clock::ResetTimeZone();
  }
};

// Collects log lines of warning level and above while it lives, with the console switched off. The
// sink captures this, so the object must stay in place until the destructor removes the sink.
class WarningLog {
public:
  WarningLog() {
    engine::Debug::SetConsole(false);
    id_ = engine::Debug::AddSink([this](engine::LogLevel level, std::string_view text) {
      if (level >= engine::LogLevel::Warning) lines.emplace_back(text);
    });
  }
  ~WarningLog() {
    engine::Debug::RemoveSink(id_);
    engine::Debug::SetConsole(true);
  }
  std::vector<std::string> lines;

private:
  int id_ = 0;
};

TEST_F(ClockTest, FakeMovesOnlyWhenAdvanced) {
  const int64_t start = UnixMsOf(Utc(2025, 6, 10, 12));
  EXPECT_TRUE(Clock::IsFake());
  EXPECT_EQ(Clock::UnixMilliseconds(), start);
  EXPECT_EQ(Clock::UnixSeconds(), start / 1000);
  EXPECT_EQ(Clock::UtcNow(), Utc(2025, 6, 10, 12));
  EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(Clock::UnixMilliseconds(), start);

  // Sixty frame steps make one second exactly, though 1/60 s is no whole tick.
  for (int i = 0; i < 60; ++i) Clock::AdvanceFake(1.0 / 60);
  // Equality is to the tick. Rounding each step to 166667 ticks would end 20 ticks late, so the
  // fraction has to carry over between steps.
  EXPECT_EQ(Clock::UtcNow(), Utc(2025, 6, 10, 12, 0, 1));

  // Fake time may also go back: one second past start, less 2.5 s, is start - 1500 ms.
  Clock::AdvanceFake(-2.5);
  EXPECT_EQ(Clock::UnixMilliseconds(), start - 1500);

  Clock::SetFakeUnixMilliseconds(start + 86'400'000);
  EXPECT_EQ(Clock::UtcNow(), Utc(2025, 6, 11, 12));

  // A step that is not finite must leave the time alone and log one line.
  WarningLog log;
  Clock::AdvanceFake(std::nan(""));
  Clock::AdvanceFake(INFINITY);
  EXPECT_EQ(Clock::UtcNow(), Utc(2025, 6, 11, 12));
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(ClockTest, UnixTimeBeforeTheEpochRoundsDown) {
  Clock::UseFake(-1500);
  EXPECT_EQ(Clock::UnixMilliseconds(), -1500);
  // -1.5 s floors to -2; plain integer division would give -1 and merge the seconds on both sides
  // of the epoch.
  EXPECT_EQ(Clock::UnixSeconds(), -2);
  Clock::SetTimeZone("UTC");
  EXPECT_EQ(Clock::LocalDayNumber(), -1);
  EXPECT_EQ(Clock::LocalDayNumberOf(-1), -1);
  EXPECT_EQ(Clock::LocalDayNumberOf(0), 0);
  // POSIX offsets count westward, so the -9 here means nine hours ahead of UTC.
  Clock::SetTimeZone("<+09>-9");  // 1969-12-31 23:59:59 UTC is 08:59:59 on the 1st there
  EXPECT_EQ(Clock::LocalDayNumberOf(-1), 0);
}

TEST_F(ClockTest, CrossingLocalMidnightStartsTheNextDay) {
  // The local day number counts from 1970-01-01, while ticks count from year 1, so the epoch's own
  // day count is taken off.
  const int64_t june10 = DateTime::FromParts(2025, 6, 10).Ticks() / DateTime::TicksPerDay -
                         DateTime::UnixEpochTicks / DateTime::TicksPerDay;
  for (const char* zone : {"UTC", "<+09>-9", "America/New_York", "Europe/Berlin", kBerlinRule}) {
    SCOPED_TRACE(zone);
    Clock::SetTimeZone(zone);
    // Converted after the zone is set, because local midnight is a different instant in each: in
    // Berlin it is 22:00 UTC on the 9th.
    const int64_t midnightMs = Clock::ToUnixSeconds(Local(2025, 6, 10)) * 1000;
    Clock::SetFakeUnixMilliseconds(midnightMs - 1);
    EXPECT_EQ(Clock::LocalDayNumber(), june10 - 1);
    EXPECT_EQ(Clock::Now().Day(), 9);
    EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(Clock::Now().Millisecond(), 999);  // local time keeps the milliseconds
    Clock::AdvanceFake(0.001);
    EXPECT_EQ(Clock::LocalDayNumber(), june10);
    EXPECT_EQ(Clock::Now(), Local(2025, 6, 10));
  }
}

// Runs each test with the zone given once by name and once as a rule, so both forms must give the
// same answers. The base setup installs the fake clock, and the inherited teardown puts the zone
// back.
class DaylightSaving : public ClockTest, public ::testing::WithParamInterface<const char*> {
protected:
  void SetUp() override {
    ClockTest::SetUp();
    Clock::SetTimeZone(GetParam());
  }
};

TEST_P(DaylightSaving, OffsetFollowsTheSeason) {
  EXPECT_EQ(Clock::UtcOffsetSeconds(Utc(2025, 1, 15, 12)), 3600);
  EXPECT_EQ(Clock::UtcOffsetSeconds(Utc(2025, 7, 15, 12)), 7200);
  EXPECT_EQ(Clock::UtcOffsetSeconds(Local(2025, 7, 15, 12)), 7200);  // a local value is placed first
  EXPECT_EQ(Clock::ToLocal(Utc(2025, 7, 15, 12)), Local(2025, 7, 15, 14));
  EXPECT_EQ(Clock::ToUtc(Local(2025, 1, 15, 12)), Utc(2025, 1, 15, 11));
  EXPECT_EQ(Clock::ToUtc(Local(2025, 1, 15, 12)).Kind(), DateTimeKind::Utc);
  EXPECT_EQ(Clock::ToLocal(Local(2025, 1, 15, 12)), Local(2025, 1, 15, 12));  // already local
}

TEST_P(DaylightSaving, NowJumpsAnHourAtTheChanges) {
  // Summer time starts at 01:00 UTC, so this is the last second of winter time. One second later
  // the wall clock goes from 01:59:59 to 03:00:00, on the same day.
  Clock::SetFakeUnixMilliseconds(UnixMsOf(Utc(2025, 3, 30, 0, 59, 59)));
  EXPECT_EQ(Clock::Now(), Local(2025, 3, 30, 1, 59, 59));
  const int day = Clock::LocalDayNumber();
  Clock::AdvanceFake(1);
  EXPECT_EQ(Clock::Now(), Local(2025, 3, 30, 3, 0, 0));
  EXPECT_EQ(Clock::LocalDayNumber(), day);

  // Summer time ends at 01:00 UTC as well, and the step after 02:59:59 repeats the hour from
  // 02:00:00.
  Clock::SetFakeUnixMilliseconds(UnixMsOf(Utc(2025, 10, 26, 0, 59, 59)));
  EXPECT_EQ(Clock::Now(), Local(2025, 10, 26, 2, 59, 59));
  Clock::AdvanceFake(1);
  EXPECT_EQ(Clock::Now(), Local(2025, 10, 26, 2, 0, 0));
}

TEST_P(DaylightSaving, GapAndOverlapMapToARealInstant) {
  // 02:30 on the spring day never happens; it lands an hour either side.
  const DateTime gap = Clock::ToUtc(Local(2025, 3, 30, 2, 30));
  // Read with the winter offset of one hour, 02:30 is 01:30 UTC; with the summer offset of two it
  // is 00:30 UTC.
  EXPECT_TRUE(gap == Utc(2025, 3, 30, 0, 30) || gap == Utc(2025, 3, 30, 1, 30)) << gap.ToString();
  // 02:30 on the autumn day happens twice; either reading is fine.
  const DateTime overlap = Clock::ToUtc(Local(2025, 10, 26, 2, 30));
  EXPECT_TRUE(overlap == Utc(2025, 10, 26, 0, 30) || overlap == Utc(2025, 10, 26, 1, 30)) << overlap.ToString();
}

INSTANTIATE_TEST_SUITE_P(Berlin, DaylightSaving, ::testing::Values("Europe/Berlin", kBerlinRule));

TEST_F(ClockTest, UnixSecondsRoundTripInEveryKind) {
  Clock::SetTimeZone("Europe/Berlin");
  // 1'743'296'399 and 1'743'296'400 are the last second before the spring change of 2025 and the
  // first one after it. The final value is 1900-01-01, well before the epoch.
  const int64_t seconds[] = {0, -1, 1, 1'700'000'000, 1'743'296'399, 1'743'296'400, -2'208'988'800};
  for (int64_t s : seconds) {
    for (DateTimeKind kind : {DateTimeKind::Utc, DateTimeKind::Local, DateTimeKind::Unspecified}) {
      SCOPED_TRACE(std::to_string(s) + " kind " + std::to_string(static_cast<int>(kind)));
      const DateTime value = Clock::FromUnixSeconds(s, kind);
      EXPECT_EQ(value.Kind(), kind);
      EXPECT_EQ(Clock::ToUnixSeconds(value), s);
    }
  }
  // The extremes of the calendar, kept clear of the zone's offset.
  for (int64_t s : {int64_t{-62'135'596'800}, int64_t{253'402'300'799}}) {
    EXPECT_EQ(Clock::ToUnixSeconds(Clock::FromUnixSeconds(s, DateTimeKind::Utc)), s);
  }
  EXPECT_EQ(Clock::FromUnixSeconds(0, DateTimeKind::Local), Local(1970, 1, 1, 1));
  EXPECT_EQ(Clock::ToUnixSeconds(Local(1970, 1, 1)), -3600);
  EXPECT_EQ(Clock::ToUnixSeconds(DateTime::FromParts(1970, 1, 1)), 0);  // unspecified reads as UTC
  // Half seconds round down on both sides of the epoch: 0.5 gives 0 and -0.5 gives -1.
  EXPECT_EQ(Clock::ToUnixSeconds(DateTime::FromParts(1970, 1, 1, 0, 0, 0, 500)), 0);
  EXPECT_EQ(Clock::ToUnixSeconds(DateTime::FromParts(1969, 12, 31, 23, 59, 59, 500)), -1);
}

TEST_F(ClockTest, UptimeWrapsLikeA32BitCounter) {
  Clock::SetFakeUptime(INT32_MAX - 500);
  EXPECT_EQ(Clock::UptimeMilliseconds(), INT32_MAX - 500);
  const int32_t before = Clock::UptimeMilliseconds();
  Clock::AdvanceFake(1);
  // 501 ms reach INT32_MIN, and the other 499 count up from there.
  EXPECT_EQ(Clock::UptimeMilliseconds(), INT32_MIN + 499);
  // Unsigned subtraction works modulo 2^32, so the elapsed time is right across the wrap, where a
  // signed difference would overflow.
  EXPECT_EQ(static_cast<uint32_t>(Clock::UptimeMilliseconds()) - static_cast<uint32_t>(before), 1000u);

  Clock::SetFakeUptime(-1);
  // 1.5 ms moves the counter by one whole millisecond, from -1 to 0; the half is not rounded up.
  Clock::AdvanceFake(0.0015);
  EXPECT_EQ(Clock::UptimeMilliseconds(), 0);
}

// Uptime follows positive AdvanceFake steps. Setting the wall clock, in either direction, leaves
// it at 5000.
TEST_F(ClockTest, OnlyForwardStepsMoveTheUptime) {
  Clock::SetFakeUptime(5000);
  Clock::AdvanceFake(-60);                                                // the clock set back
  Clock::SetFakeUnixMilliseconds(UnixMsOf(Utc(2025, 6, 13)));             // or jumped days ahead
  Clock::UseFake(UnixMsOf(Utc(2030, 1, 1)));                              // a fresh fake keeps the device's uptime
  EXPECT_EQ(Clock::UptimeMilliseconds(), 5000);
  Clock::AdvanceFake(3 * 86'400.0);
  EXPECT_EQ(Clock::UptimeMilliseconds(), 5000 + 3 * 86'400'000);
}

TEST_F(ClockTest, AnUnknownZoneNameWarnsAndFallsBackToUtc) {
  WarningLog log;
  Clock::SetTimeZone("Mars/Olympus_Mons");
  Clock::SetTimeZone("../../etc/passwd");
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0], "[Clock] unknown time zone \"Mars/Olympus_Mons\", local time is UTC");
  EXPECT_EQ(Clock::UtcOffsetSeconds(Utc(2025, 7, 1)), 0);
  Clock::SetTimeZone("Asia/Tokyo");
  Clock::SetTimeZone(kBerlinRule);
  // A known name and a full rule add no warning, so the count stays at two.
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(ClockTest, ResetRestoresTheProcessZone) {
  // Leaves the process zone first, so the offset read below is one that ResetTimeZone had to bring
  // back.
  Clock::SetTimeZone("UTC");
  Clock::ResetTimeZone();
  const int64_t processOffset = Clock::UtcOffsetSeconds(Utc(2025, 7, 1));
  // Picks a zone that is sure to differ: a process already at two hours ahead gets three, and any
  // other gets two.
  Clock::SetTimeZone(processOffset == 7200 ? "<+03>-3" : "<+02>-2");
  EXPECT_NE(Clock::UtcOffsetSeconds(Utc(2025, 7, 1)), processOffset);
  Clock::ResetTimeZone();
  EXPECT_EQ(Clock::UtcOffsetSeconds(Utc(2025, 7, 1)), processOffset);
}

TEST_F(ClockTest, RealClockReadsTheSystem) {
  Clock::UseReal();
  EXPECT_FALSE(Clock::IsFake());
  EXPECT_NEAR(static_cast<double>(Clock::UnixSeconds()), static_cast<double>(std::time(nullptr)), 2.0);
  EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
  const uint32_t first = static_cast<uint32_t>(Clock::UptimeMilliseconds());
  const uint32_t second = static_cast<uint32_t>(Clock::UptimeMilliseconds());
  // A step back would turn into a huge unsigned difference and fail here, while a wrap between the
  // two reads still gives a small one.
  EXPECT_LT(second - first, 60'000u);  // monotonic: never a step back
}

}  // namespace
