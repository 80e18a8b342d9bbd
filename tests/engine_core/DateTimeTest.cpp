/*
 * Checks DateTime and TimeSpan: calendar fields, month arithmetic, rounding, saturation, text
 * output and parsing. Both types rest on a signed 64-bit tick count, and most expectations compare
 * those counts, either directly or through values built by FromParts. Equality ignores the kind,
 * so tests that care about it check Kind separately. Cases that must log run under an ErrorLog,
 * whose line count shows which calls complained and which stayed silent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

namespace {

// Collects error lines for the cases that must log.
class ErrorLog {
public:
  // The sink captures this, so the object must not move while it is registered. The console is off
  // for the same span, which keeps expected errors out of the test output.
  ErrorLog() {
    engine::Debug::SetConsole(false);
    id_ = engine::Debug::AddSink([this](engine::LogLevel level, std::string_view text) {
      if (level >= engine::LogLevel::Error) lines.emplace_back(text);
    });
  }
  ~ErrorLog() {
    engine::Debug::RemoveSink(id_);
    engine::Debug::SetConsole(true);
  }
  std::vector<std::string> lines;

private:
  int id_ = 0;
};

// One row of known facts about a date. Weekdays run from 0 for Sunday to 6 for Saturday, and the
// day of the year starts at 1.
struct CalendarCase {
  int year, month, day;
  int64_t days;  // since 0001-01-01
  int dayOfWeek, dayOfYear;
};

TEST(DateTime, CalendarFieldsMatchKnownDates) {
  const CalendarCase cases[] = {
      {1, 1, 1, 0, 1, 1},                // Monday
      {1970, 1, 1, 719162, 4, 1},        // Thursday
      {2000, 1, 1, 730119, 6, 1},        // Saturday
      {2000, 2, 29, 730178, 2, 60},      // Tuesday, a leap day of a 400-year
      {2024, 12, 31, 739250, 2, 366},    // Tuesday
      {2025, 3, 1, 739310, 6, 60},       // Saturday, not a leap year
      {9999, 12, 31, 3652058, 5, 365},   // Friday
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    // The same time of day is added to all the rows, so a field that mixes date and time would
    // show up.
    const DateTime d = DateTime::FromParts(c.year, c.month, c.day, 13, 45, 10, 250);
    // Integer division drops the time of day and leaves whole days since 0001-01-01.
    EXPECT_EQ(d.Ticks() / DateTime::TicksPerDay, c.days);
    EXPECT_EQ(d.Year(), c.year);
    EXPECT_EQ(d.Month(), c.month);
    EXPECT_EQ(d.Day(), c.day);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 45);
    EXPECT_EQ(d.Second(), 10);
    EXPECT_EQ(d.Millisecond(), 250);
    EXPECT_EQ(d.DayOfWeek(), c.dayOfWeek);
    EXPECT_EQ(d.DayOfYear(), c.dayOfYear);
    EXPECT_EQ(d.Date(), DateTime::FromParts(c.year, c.month, c.day));
    // The 10 seconds and 250 ms are given together as 10.25 s.
    EXPECT_EQ(d.TimeOfDay(), TimeSpan::FromHours(13) + TimeSpan::FromMinutes(45) + TimeSpan::FromSeconds(10.25));
  }
  EXPECT_EQ(DateTime::FromParts(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  // A millisecond has 10000 ticks, so .999 is 9999 ticks short of the last representable one.
  EXPECT_EQ(DateTime::FromParts(9999, 12, 31, 23, 59, 59, 999).Ticks(), DateTime::MaxTicks - 9999);
}

TEST(DateTime, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_TRUE(DateTime::IsLeapYear(2024));
  // Centuries are leap years when 400 divides them: 2000 is one, 1900 and 2100 are not.
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_FALSE(DateTime::IsLeapYear(2023));
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2025, 4), 30);
  EXPECT_EQ(DateTime::DaysInMonth(2025, 12), 31);
  // A month outside 1 to 12 has zero days, which lets callers see a bad month without an error.
  EXPECT_EQ(DateTime::DaysInMonth(2025, 0), 0);
  EXPECT_EQ(DateTime::DaysInMonth(2025, 13), 0);
}

// The day is cut to the length of the target month and the time of day is kept: 31 January 2024 at
// 08:00 plus one month is 29 February at 08:00. Negative counts cross year ends, so January 2025
// less 13 months is December 2023.
TEST(DateTime, MonthAndYearArithmeticClampsTheDay) {
  struct Case {
    DateTime from;
    int months;
    DateTime expected;
  };
  const Case cases[] = {
      {DateTime::FromParts(2024, 1, 31, 8), 1, DateTime::FromParts(2024, 2, 29, 8)},
      {DateTime::FromParts(2023, 1, 31), 1, DateTime::FromParts(2023, 2, 28)},
      {DateTime::FromParts(2024, 3, 31), -1, DateTime::FromParts(2024, 2, 29)},
      {DateTime::FromParts(2025, 1, 15), -13, DateTime::FromParts(2023, 12, 15)},
      {DateTime::FromParts(2025, 11, 30), 3, DateTime::FromParts(2026, 2, 28)},
      {DateTime::FromParts(2024, 2, 29), 12, DateTime::FromParts(2025, 2, 28)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.from.AddMonths(c.months), c.expected) << c.from.ToString() << " + " << c.months;
  }
  EXPECT_EQ(DateTime::FromParts(2024, 2, 29).AddYears(1), DateTime::FromParts(2025, 2, 28));
  // 2020 is a leap year too, so the 29th survives.
  EXPECT_EQ(DateTime::FromParts(2024, 2, 29).AddYears(-4), DateTime::FromParts(2020, 2, 29));
}

TEST(DateTime, AddersKeepTheKindAndRoundToMilliseconds) {
  const DateTime d = DateTime::FromParts(2024, 12, 31, 23, 30, 0, 0, DateTimeKind::Utc);
  // The expected values have no kind, which is fine because equality compares ticks.
  EXPECT_EQ(d.AddMinutes(45), DateTime::FromParts(2025, 1, 1, 0, 15));
  EXPECT_EQ(d.AddDays(0.5), DateTime::FromParts(2025, 1, 1, 11, 30));
  // 2024 has 366 days, so this lands on the same date a year earlier.
  EXPECT_EQ(d.AddDays(-366), DateTime::FromParts(2023, 12, 31, 23, 30));
  EXPECT_EQ(d.AddHours(1.5).Kind(), DateTimeKind::Utc);
  EXPECT_EQ(d.AddMonths(1).Kind(), DateTimeKind::Utc);
  EXPECT_EQ((d + TimeSpan::FromSeconds(1)).Kind(), DateTimeKind::Utc);
  EXPECT_EQ(d.Date().Kind(), DateTimeKind::Utc);
  // Fractions round to the nearest millisecond with halves away from zero: 0.4 ms adds nothing,
  // 0.5 ms adds one, and -1.5 ms takes off two.
  EXPECT_EQ(d.AddSeconds(0.0004), d);
  EXPECT_EQ(d.AddSeconds(0.0005).Ticks() - d.Ticks(), DateTime::TicksPerMillisecond);
  EXPECT_EQ(d.AddMilliseconds(-1.5).Ticks() - d.Ticks(), -2 * DateTime::TicksPerMillisecond);
  // AddTicks takes the count as it is, with no rounding to milliseconds.
  EXPECT_EQ(d.AddTicks(7).Ticks() - d.Ticks(), 7);
  // NaN counts as no change.
  EXPECT_EQ(d.AddDays(std::nan("")), d);
}

TEST(DateTime, DifferencesAndComparisonsUseTicksOnly) {
  const DateTime a = DateTime::FromParts(2025, 1, 1, 0, 0, 0, 0, DateTimeKind::Local);
  const DateTime b = DateTime::FromParts(2025, 1, 2, 1, 2, 3, 0, DateTimeKind::Utc);
  const TimeSpan diff = b - a;
  EXPECT_EQ(diff.Days(), 1);
  EXPECT_EQ(diff.Hours(), 1);
  EXPECT_EQ(diff.Minutes(), 2);
  EXPECT_EQ(diff.Seconds(), 3);
  EXPECT_EQ(a + diff, b);
  EXPECT_EQ(b - diff, a);
  EXPECT_LT(a, b);
  EXPECT_EQ(a, DateTime::SpecifyKind(a, DateTimeKind::Utc));  // kind takes no part
  // The difference is a little over one day below zero, and Days cuts towards zero; rounding down
  // would give -2.
  EXPECT_EQ((a - b).Days(), -1);
}

TEST(DateTime, OutOfRangeResultsSaturateAndLog) {
  ErrorLog log;
  EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().AddTicks(-1), DateTime::MinValue());
  EXPECT_EQ(DateTime::FromParts(9999, 12, 1).AddMonths(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime::FromParts(1, 1, 1).AddYears(-1), DateTime::MinValue());
  // Two billion years are 24 billion months, more than an int holds, so the sum must not wrap into
  // a valid date.
  EXPECT_EQ(DateTime::FromParts(2025, 1, 1).AddYears(2'000'000'000), DateTime::MaxValue());
  // INT64_MIN has no positive counterpart, so subtracting it cannot be done by negating and
  // adding. The result still has to end at the upper limit.
  EXPECT_EQ(DateTime::MinValue() - TimeSpan{INT64_MIN}, DateTime::MaxValue());
  EXPECT_EQ(DateTime::MaxValue() + TimeSpan{INT64_MAX}, DateTime::MaxValue());
  EXPECT_EQ(DateTime(-5).Ticks(), 0);
  EXPECT_EQ(DateTime(INT64_MAX).Ticks(), DateTime::MaxTicks);
  // Seven lines for the seven sums above; the two constructor calls clamp without logging.
  EXPECT_EQ(log.lines.size(), 7u);
}

TEST(DateTime, InvalidPartsAreClampedWithAnError) {
  ErrorLog log;
  EXPECT_EQ(DateTime::FromParts(2025, 2, 30), DateTime::FromParts(2025, 2, 28));
  // Five parts are out of range here, yet the whole call logs one line, as the count below shows.
  EXPECT_EQ(DateTime::FromParts(2025, 13, 1, 24, 60, 60, 1000), DateTime::FromParts(2025, 12, 1, 23, 59, 59, 999));
  EXPECT_EQ(DateTime::FromParts(0, 0, 0), DateTime::MinValue());
  ASSERT_EQ(log.lines.size(), 3u);
  // The message quotes the parts as they were passed in, before clamping.
  EXPECT_NE(log.lines[0].find("[DateTime] invalid date 2025-2-30"), std::string::npos);
  EXPECT_FALSE(DateTime::TryFromParts(2023, 2, 29));
  EXPECT_TRUE(DateTime::TryFromParts(2024, 2, 29));
  EXPECT_EQ(log.lines.size(), 3u);  // the Try form stays silent
}

TEST(TimeSpan, ComponentsCarryTheSign) {
  const TimeSpan span = TimeSpan::FromDays(1) + TimeSpan::FromHours(2) + TimeSpan::FromMinutes(3) +
                        TimeSpan::FromSeconds(4) + TimeSpan::FromMilliseconds(5);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 2);
  EXPECT_EQ(span.Minutes(), 3);
  EXPECT_EQ(span.Seconds(), 4);
  EXPECT_EQ(span.Milliseconds(), 5);
  // 26 hours, 3 minutes and 4.005 seconds, all turned into hours.
  EXPECT_DOUBLE_EQ(span.TotalHours(), 26 + 3 / 60.0 + 4.005 / 3600.0);

  const TimeSpan negative = TimeSpan::FromSeconds(-75);
  // -75 s splits into -1 minute and -15 seconds. The parts share the sign and add up to the whole,
  // and the empty hour is plain 0.
  EXPECT_EQ(negative.Hours(), 0);
  EXPECT_EQ(negative.Minutes(), -1);
  EXPECT_EQ(negative.Seconds(), -15);
  EXPECT_DOUBLE_EQ(negative.TotalMinutes(), -1.25);
  EXPECT_EQ(negative.Duration(), TimeSpan::FromSeconds(75));
  EXPECT_EQ(-negative, TimeSpan::FromSeconds(75));
  EXPECT_LT(negative, TimeSpan::Zero());
}

TEST(TimeSpan, FactoriesRoundToMillisecondsAndSaturate) {
  // 1/60 s is 16.67 ms, which rounds to 17.
  EXPECT_EQ(TimeSpan::FromSeconds(1.0 / 60).ticks, 17 * TimeSpan::TicksPerMillisecond);
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.49).ticks, 0);
  EXPECT_EQ(TimeSpan::FromMilliseconds(-0.5).ticks, -TimeSpan::TicksPerMillisecond);
  EXPECT_DOUBLE_EQ(TimeSpan::FromDays(1.5).TotalDays(), 1.5);
  EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());
  // 1e7 days still fit in 64-bit ticks, whose limit is near 10.7 million days. 1e300 days do not,
  // and must stop at the limit instead of wrapping to the other sign.
  EXPECT_GT(TimeSpan::FromDays(1e300), TimeSpan::FromDays(1e7));
  EXPECT_LT(TimeSpan::FromDays(-1e300), TimeSpan::FromDays(-1e7));
  EXPECT_EQ((TimeSpan{INT64_MAX} + TimeSpan{1}).ticks, INT64_MAX);
  EXPECT_EQ((TimeSpan{INT64_MIN} - TimeSpan{1}).ticks, INT64_MIN);
  // Plain negation of INT64_MIN would overflow, so the result stops at INT64_MAX.
  EXPECT_EQ((-TimeSpan{INT64_MIN}).ticks, INT64_MAX);
}

TEST(DateTime, ToStringIsTheLogPattern) {
  // Fields are padded with zeros and milliseconds are cut off: .999 does not round the second up.
  EXPECT_EQ(DateTime::FromParts(2025, 3, 7, 9, 5, 1, 999).ToString(), "2025-03-07 09:05:01");
  EXPECT_EQ(DateTime::MinValue().ToString(), "0001-01-01 00:00:00");
}

// An empty expected value means the text must be refused. The kind matters for accepted rows and
// defaults to Unspecified.
struct ParseCase {
  const char* text;
  std::optional<DateTime> expected;
  DateTimeKind kind = DateTimeKind::Unspecified;
};

// The separators belong together: slashes need a space and a time, T needs dashes, and a final Z
// is taken after the T form alone, where it marks the value as UTC. Digit counts are fixed, and
// impossible dates or times are refused, not clamped as in FromParts.
TEST(DateTime, TryParseAcceptsTheFourPatternsOnly) {
  const DateTime afternoon = DateTime::FromParts(2025, 1, 31, 13, 45, 10);
  const ParseCase cases[] = {
      {"2025-01-31", DateTime::FromParts(2025, 1, 31)},
      {"2025-01-31 13:45:10", afternoon},
      {"2025/01/31 13:45:10", afternoon},
      {"2025-01-31T13:45:10", afternoon},
      {"2025-01-31T13:45:10Z", afternoon, DateTimeKind::Utc},
      {"2024-02-29 23:59:59", DateTime::FromParts(2024, 2, 29, 23, 59, 59)},
      {"", std::nullopt},
      {"2025-1-31", std::nullopt},
      {"2025/01/31", std::nullopt},
      {"2025-01/31 13:45:10", std::nullopt},
      {"2025/01/31T13:45:10", std::nullopt},
      {"2025-01-31 13:45:10Z", std::nullopt},
      {"2025-01-31 13:45", std::nullopt},
      {"2025-01-31T13:45:10+01:00", std::nullopt},
      {"2025-01-31 13:45:10.5", std::nullopt},
      {" 2025-01-31", std::nullopt},
      {"2025-01-31 13:45:1 ", std::nullopt},
      {"2025-02-30", std::nullopt},
      {"2023-02-29", std::nullopt},
      {"2025-13-01", std::nullopt},
      {"0000-01-01", std::nullopt},
      {"2025-01-31 24:00:00", std::nullopt},
      {"2025-01-31 12:60:00", std::nullopt},
      {"2025-01-31 12:00:60", std::nullopt},
      {"+025-01-31", std::nullopt},
      {"2025-0a-31", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = DateTime::TryParse(c.text);
    // Stops the test on a mismatch, so neither optional is read while empty below.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value());
    if (!parsed) continue;
    EXPECT_EQ(*parsed, *c.expected);
    // Compared on its own because the equality above does not look at the kind.
    EXPECT_EQ(parsed->Kind(), c.kind);
  }
}

}  // namespace
