/*
 * Converts between calendar fields and one count of 100 ns ticks starting at 0001-01-01. Dates
 * pass through day numbers relative to 1970: DaysFromCivil one way, CivilFromDays the other, and
 * the year, month and day getters redo that split on each call. Arithmetic that leaves the valid
 * range logs and clamps to an end, while TryFromParts and TryParse answer bad input with nullopt.
 * Steps given as a double are first rounded to whole milliseconds.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int64_t kDaysToUnixEpoch = DateTime::UnixEpochTicks / DateTime::TicksPerDay;  // 719162
// The largest millisecond count that can still be multiplied into ticks without overflow.
constexpr int64_t kMaxMillis = INT64_MAX / TimeSpan::TicksPerMillisecond;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the very end.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day within the March-based year: 1 March gives 0 and 1 January gives 306.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 days separate 0000-03-01 from 1970-01-01. For
  // 1970-01-01 the era is 4 and doe 135080, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

struct Civil {
  int year, month, day;
};
// The inverse of DaysFromCivil, with the same March-based years and 400-year eras.
Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out of doe, so that dividing by 365 gives the year of the era, 0 to 399.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts from March as 0, so 10 and 11 are January and February, for which the next line adds
  // the year back.
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// Whole days since 0001-01-01, shifted to count from 1970. Plain division is enough because ticks
// in the valid range are not negative.
Civil CivilOf(int64_t ticks) { return CivilFromDays(ticks / DateTime::TicksPerDay - kDaysToUnixEpoch); }

int64_t TicksOfDate(int year, int month, int day) {
  return (DaysFromCivil(year, month, day) + kDaysToUnixEpoch) * DateTime::TicksPerDay;
}

// Rounds value * millisPerUnit to whole milliseconds, halves away from zero.
int64_t RoundToMillis(double value, double millisPerUnit) {
  if (std::isnan(value)) return 0;
  // The cast below cuts towards zero, so half a unit is added away from zero first: 1000.6 becomes
  // 1001.1 and then 1001, and -1000.6 becomes -1001.
  const double millis = value * millisPerUnit + (value >= 0 ? 0.5 : -0.5);
  // Tested before the cast, which is undefined for values that do not fit; infinities end here
  // too.
  if (millis >= static_cast<double>(kMaxMillis)) return kMaxMillis;
  if (millis <= -static_cast<double>(kMaxMillis)) return -kMaxMillis;
  return static_cast<int64_t>(millis);
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

void LogOutOfRange(const char* what) {
  Debug::LogError(std::string("[DateTime] ") + what + " is outside 0001-01-01..9999-12-31; clamped");
}

}  // namespace

TimeSpan TimeSpan::FromDays(double value) { return {RoundToMillis(value, 86'400'000.0) * TicksPerMillisecond}; }
TimeSpan TimeSpan::FromHours(double value) { return {RoundToMillis(value, 3'600'000.0) * TicksPerMillisecond}; }
TimeSpan TimeSpan::FromMinutes(double value) { return {RoundToMillis(value, 60'000.0) * TicksPerMillisecond}; }
TimeSpan TimeSpan::FromSeconds(double value) { return {RoundToMillis(value, 1'000.0) * TicksPerMillisecond}; }
TimeSpan TimeSpan::FromMilliseconds(double value) { return {RoundToMillis(value, 1.0) * TicksPerMillisecond}; }

std::optional<DateTime> DateTime::TryFromParts(int year, int month, int day, int hour, int minute, int second,
                                               int millisecond, DateTimeKind kind) {
  // The month is checked before DaysInMonth is asked about it. Second 60 is refused, so leap
  // seconds cannot be expressed.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    return std::nullopt;
  }
  const int64_t ticks = TicksOfDate(year, month, day) + hour * TicksPerHour + minute * TicksPerMinute +
                        second * TicksPerSecond + millisecond * TicksPerMillisecond;
  return DateTime(ticks, kind);
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond,
                             DateTimeKind kind) {
  if (auto exact = TryFromParts(year, month, day, hour, minute, second, millisecond, kind)) return *exact;
  char text[160];
  std::snprintf(text, sizeof text, "[DateTime] invalid date %d-%d-%d %d:%d:%d.%d; clamped into range", year, month,
                day, hour, minute, second, millisecond);
  Debug::LogError(text);
  year = Clamp(year, 1, 9999);
  month = Clamp(month, 1, 12);
  // Needs the clamped year and month, because they set the limit: 2023-02-31 becomes 2023-02-28.
  day = Clamp(day, 1, DaysInMonth(year, month));
  // Every field is in range by now, so the optional holds a value.
  return *TryFromParts(year, month, day, Clamp(hour, 0, 23), Clamp(minute, 0, 59), Clamp(second, 0, 59),
                       Clamp(millisecond, 0, 999), kind);
}

int DateTime::Year() const { return CivilOf(ticks_).year; }
int DateTime::Month() const { return CivilOf(ticks_).month; }
int DateTime::Day() const { return CivilOf(ticks_).day; }
int DateTime::DayOfYear() const {
  const int year = Year();
  return static_cast<int>((ticks_ - TicksOfDate(year, 1, 1)) / TicksPerDay) + 1;
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  int64_t result = 0;
  // The builtin catches a sum that does not fit in 64 bits, which a range test alone could miss.
  // The sign of the step then picks the end to clamp to.
  if (__builtin_add_overflow(ticks_, ticks, &result) || result < MinTicks || result > MaxTicks) {
    LogOutOfRange("date-time sum");
    return DateTime(ticks < 0 ? MinTicks : MaxTicks, kind_);
  }
  return DateTime(result, kind_);
}

DateTime DateTime::operator-(TimeSpan span) const {
  // Negating INT64_MIN would overflow; subtracting it is adding the largest span.
  if (span.ticks == INT64_MIN) return AddTicks(INT64_MAX);
  return AddTicks(-span.ticks);
}

DateTime DateTime::AddMilliseconds(double value) const {
  // Steps below half a millisecond vanish: adding 0.4 changes nothing. AddTicks keeps full
  // precision.
  return AddTicks(RoundToMillis(value, 1.0) * TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double value) const {
  return AddTicks(RoundToMillis(value, 1'000.0) * TicksPerMillisecond);
}
DateTime DateTime::AddMinutes(double value) const {
  return AddTicks(RoundToMillis(value, 60'000.0) * TicksPerMillisecond);
}
DateTime DateTime::AddHours(double value) const {
  return AddTicks(RoundToMillis(value, 3'600'000.0) * TicksPerMillisecond);
}
DateTime DateTime::AddDays(double value) const {
  return AddTicks(RoundToMillis(value, 86'400'000.0) * TicksPerMillisecond);
}

DateTime DateTime::AddMonths(int months) const {
  const Civil c = CivilOf(ticks_);
  // Counts months from year 0, so carrying into other years is plain arithmetic. 2024-01-31 plus
  // one month gives 24289, which is year 2024 and month 2, and the day is cut to 29.
  const int64_t index = int64_t{c.year} * 12 + (c.month - 1) + months;
  // Rounds down for negative indexes as well, so -1 belongs to year -1 and not to year 0.
  const int64_t year = index >= 0 ? index / 12 : (index - 11) / 12;
  if (year < 1 || year > 9999) {
    LogOutOfRange("month sum");
    return DateTime(months < 0 ? MinTicks : MaxTicks, kind_);
  }
  const int month = static_cast<int>(index - year * 12) + 1;
  const int day = std::min(c.day, DaysInMonth(static_cast<int>(year), month));
  // The remainder is the time of day, which carries over unchanged.
  return DateTime(TicksOfDate(static_cast<int>(year), month, day) + ticks_ % TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
  // The whole range is shorter than 10000 years, so larger steps always leave it; refusing them
  // here also keeps years * 12 from overflowing.
  if (years > 10000 || years < -10000) {
    LogOutOfRange("year sum");
    return DateTime(years < 0 ? MinTicks : MaxTicks, kind_);
  }
  return AddMonths(years * 12);
}

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month outside 1 to 12 gives 0, which also protects the table lookup below.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::string DateTime::ToString() const {
  const Civil c = CivilOf(ticks_);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, Hour(), Minute(),
                Second());
  return text;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
  // Reads exactly `count` digits at `pos`.
  auto digits = [&](size_t pos, size_t count) -> std::optional<int> {
    if (pos + count > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  auto at = [&](size_t pos, char c) { return pos < text.size() && text[pos] == c; };

  // The length selects the form: 10 is a date alone, 19 a date with time, 20 the same with a
  // closing Z. No spaces around the text and no fractions of a second are accepted.
  if (text.size() != 10 && text.size() != 19 && text.size() != 20) return std::nullopt;
  const char dateSep = text.size() > 4 ? text[4] : '\0';
  if (dateSep != '-' && dateSep != '/') return std::nullopt;
  auto year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
  if (!year || !month || !day || !at(7, dateSep)) return std::nullopt;
  if (text.size() == 10) {
    // Slashes are accepted only when a time follows, so 2024/01/31 alone is refused.
    if (dateSep != '-') return std::nullopt;
    return TryFromParts(*year, *month, *day);
  }

  const char timeSep = text[10];
  DateTimeKind kind = DateTimeKind::Unspecified;
  if (text.size() == 20) {
    if (timeSep != 'T' || text[19] != 'Z') return std::nullopt;
    kind = DateTimeKind::Utc;
  }
  // A slash date takes only a space before the time; a dash date takes a space or a T.
  const bool separatorsMatch = dateSep == '/' ? timeSep == ' ' : (timeSep == ' ' || timeSep == 'T');
  if (!separatorsMatch) return std::nullopt;
  auto hour = digits(11, 2), minute = digits(14, 2), second = digits(17, 2);
  if (!hour || !minute || !second || !at(13, ':') || !at(16, ':')) return std::nullopt;
  // The digits may still form an impossible date such as 2023-02-30, which gives nullopt here.
  return TryFromParts(*year, *month, *day, *hour, *minute, *second, 0, kind);
}

void PrintTo(const DateTime& value, std::ostream* os) {
  // Indexed by the enum's numeric value, so the order must match DateTimeKind.
  static constexpr const char* kKinds[] = {"Unspecified", "Utc", "Local"};
  char fraction[16];
  // Ticks within the second, padded to seven digits: half a second prints as .5000000.
  std::snprintf(fraction, sizeof fraction, ".%07lld",
                static_cast<long long>(value.Ticks() % DateTime::TicksPerSecond));
  *os << value.ToString() << fraction << " (" << kKinds[static_cast<int>(value.Kind())] << ")";
}

void PrintTo(const TimeSpan& value, std::ostream* os) { *os << value.ticks << " ticks"; }

}  // namespace engine
