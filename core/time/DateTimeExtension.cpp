/*
 * Converts between date text, date-times, day or second counts and the duration texts shown on
 * screens, without keeping any state. Both text entry points go through ParseEnUs, which reports
 * failure as an empty optional that each of them replaces with its own fallback value. Day and
 * second counts are differences against TheStartTime, taken on the clock fields as they stand. The
 * functions that depend on the present time read it from engine::Clock.
 */
#include "core/time/DateTimeExtension.h"

#include <cmath>
#include <limits>
#include <optional>

#include "core/detail/NumberParse.h"
#include "core/detail/Convert.h"
#include "engine/core/Clock.h"
#include "engine/text/Format.h"

namespace ScriptsCode::Extension {
namespace {

using engine::DateTime;
using engine::TimeSpan;

// Reads up to maxDigits digits at pos; nothing when there is none.
std::optional<int> Digits(std::string_view s, size_t& pos, size_t minDigits, size_t maxDigits) {
  size_t start = pos;
  int value = 0;
  while (pos < s.size() && pos - start < maxDigits && s[pos] >= '0' && s[pos] <= '9') value = value * 10 + (s[pos++] - '0');
  // On too few digits pos has already moved past those that were read. That does no harm here
  // because ParseEnUs gives up on the whole text then; a caller wanting to try another layout must
  // restore pos itself.
  if (pos - start < minDigits) return std::nullopt;
  return value;
}

// Leaves pos alone on a mismatch, so it can also test for optional parts such as ":ss" or "Z".
bool Take(std::string_view s, size_t& pos, char c) {
  if (pos < s.size() && s[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

std::optional<DateTime> ParseEnUs(std::string_view text) {
  const std::string_view s = core::detail::TrimWhite(text);
  size_t pos = 0;
  int year = 0, month = 0, day = 0;
  // The date: year first ("2025-01-31", "2025/1/31") or month first ("1/31/2025").
  size_t probe = 0;
  // The length of the first number picks the layout: four digits before "-" or "/" are a year, one
  // or two before "/" are a month. Reading with probe leaves pos for the chosen branch to set.
  // "123/1/2025" fits neither branch and fails.
  auto first = Digits(s, probe, 1, 4);
  if (!first) return std::nullopt;
  if (probe == 4 && probe < s.size() && (s[probe] == '-' || s[probe] == '/')) {
    const char sep = s[probe];
    pos = probe + 1;
    auto m = Digits(s, pos, 1, 2);
    // The second separator must repeat the first, so "2025-1/31" fails.
    if (!m || !Take(s, pos, sep)) return std::nullopt;
    auto d = Digits(s, pos, 1, 2);
    if (!d) return std::nullopt;
    year = *first;
    month = *m;
    day = *d;
  } else if (probe <= 2 && probe < s.size() && s[probe] == '/') {
    pos = probe + 1;
    auto d = Digits(s, pos, 1, 2);
    if (!d || !Take(s, pos, '/')) return std::nullopt;
    // Exactly four digits: "1/31/25" fails here, and a fifth digit fails at the check for a space
    // or "T" below.
    auto y = Digits(s, pos, 4, 4);
    if (!y) return std::nullopt;
    month = *first;
    day = *d;
    year = *y;
  } else {
    return std::nullopt;
  }

  int hour = 0, minute = 0, second = 0;
  int64_t fraction = 0;
  bool utc = false;
  if (pos < s.size()) {
    if (s[pos] != ' ' && s[pos] != 'T') return std::nullopt;
    ++pos;
    auto h = Digits(s, pos, 1, 2);
    if (!h || !Take(s, pos, ':')) return std::nullopt;
    auto mi = Digits(s, pos, 2, 2);
    if (!mi) return std::nullopt;
    hour = *h;
    minute = *mi;
    if (Take(s, pos, ':')) {
      auto se = Digits(s, pos, 2, 2);
      if (!se) return std::nullopt;
      second = *se;
      if (Take(s, pos, '.')) {
        size_t start = pos;
        int64_t scale = DateTime::TicksPerSecond;
        // Each digit is worth a tenth of the one before: ".25" adds 2 tenths and 5 hundredths of
        // TicksPerSecond. Digits after the seventh are consumed but dropped, so longer fractions
        // still parse.
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
          if (pos - start < 7) {
            scale /= 10;
            fraction += (s[pos] - '0') * scale;
          }
          ++pos;
        }
        if (pos == start) return std::nullopt;
      }
    }
    // A space here must introduce a marker of two characters; anything but AM or PM in one case
    // fails.
    if (pos + 2 < s.size() && s[pos] == ' ') {
      const std::string_view marker = s.substr(pos + 1, 2);
      const bool am = marker == "AM" || marker == "am";
      const bool pm = marker == "PM" || marker == "pm";
      if (!am && !pm) return std::nullopt;
      if (hour < 1 || hour > 12) return std::nullopt;
      // The remainder turns 12 into 0 before the afternoon offset: 12 AM gives 0, 12 PM gives 12
      // and 3 PM gives 15.
      hour = (hour % 12) + (pm ? 12 : 0);
      pos += 3;
    }
    if (Take(s, pos, 'Z')) utc = true;
    // Leftover characters reject the whole text instead of being ignored.
    if (pos != s.size()) return std::nullopt;
  }
  // Apart from an hour with an AM/PM marker, no field has been range-checked yet; an empty result
  // from TryFromParts becomes a failed parse.
  auto parsed = DateTime::TryFromParts(year, month, day, hour, minute, second, 0,
                                       utc ? engine::DateTimeKind::Utc : engine::DateTimeKind::Unspecified);
  if (!parsed) return std::nullopt;
  DateTime value = parsed->AddTicks(fraction);
  // Converted last, with the fraction already in, so a "Z" text can land on a different calendar
  // day than the one written.
  if (utc) value = engine::Clock::ToLocal(value);
  return value;
}

}  // namespace

int DateTimeExtension::DaysFromStart(const DateTime& dateTime) { return (dateTime - TheStartTime).Days(); }

int64_t DateTimeExtension::TotalDaysFromStart(const DateTime& dateTime) {
  // The cast drops the fraction toward zero, so half a day before the start gives 0, not -1.
  return static_cast<int64_t>((dateTime - TheStartTime).TotalDays());
}

int64_t DateTimeExtension::TotalSecondsFromStart(const DateTime& dateTime) {
  return static_cast<int64_t>((dateTime - TheStartTime).TotalSeconds());
}

DateTime DateTimeExtension::DaysToDateTime(int64_t days) { return TheStartTime.AddDays(static_cast<double>(days)); }

DateTime DateTimeExtension::DaysToDateTimeFromStart(int days) { return TheStartTime.AddDays(days); }

DateTime DateTimeExtension::TryParseDateTime(std::string_view timeStr) {
  return ParseEnUs(timeStr).value_or(DateTime::MinValue());
}

int DateTimeExtension::TryParseDaysFrom20250101(std::string_view timeStr) {
  if (timeStr.empty()) return 0;
  auto parsed = ParseEnUs(timeStr);
  if (!parsed) return 0;
  // Truncates toward zero: 2025-01-03 18:00 is 2.75 days and gives 2, while 2024-12-31 12:00 is
  // -0.5 and gives 0.
  return static_cast<int>((*parsed - DateTime::FromParts(2025, 1, 1)).TotalDays());
}

// A float holds about seven significant digits, so large tick counts lose their fine steps.
float DateTimeExtension::TicksToSeconds(int64_t ticks) { return static_cast<float>(ticks) * 0.0000001f; }

bool DateTimeExtension::IsSameDayTime(const DateTime& curTime, const DateTime& fromTime) {
  // Compares calendar fields without any zone conversion, so both values must be on the same
  // clock. 23:59 and 00:01 two minutes later are different days.
  return curTime.Year() == fromTime.Year() && curTime.Month() == fromTime.Month() && curTime.Day() == fromTime.Day();
}

bool DateTimeExtension::IsSameMonthTime(const DateTime& curTime, const DateTime& fromTime) {
  return curTime.Year() == fromTime.Year() && curTime.Month() == fromTime.Month();
}

std::string DateTimeExtension::ToYYYYMMDD(const DateTime& dateTime) { return engine::Format("{0:yyyy-MM-dd}", dateTime); }

TimeSpan DateTimeExtension::GetRemainingTimeOfToday() {
  // The clock is read once so that the midnight and the subtracted time belong to the same day. At
  // 18:00 the result is six hours.
  const DateTime now = engine::Clock::Now();
  return now.Date().AddDays(1) - now;
}

int64_t DateTimeExtension::GetFutureUnixTimestamp(double day, bool useUTC) {
  const DateTime now = useUTC ? engine::Clock::UtcNow() : engine::Clock::Now();
  return engine::Clock::ToUnixSeconds(now.AddDays(day));
}

std::string DateTimeExtension::GetTimeTextStr(const TimeSpan& timeSpan) {
  if (timeSpan.TotalSeconds() <= 0) return "0h 0m 0s";
  // Seconds show only below one day: 90061 seconds, one day more than 1h 1m 1s, reads "1d 1h 1m".
  if (timeSpan.Days() <= 0) return engine::Format("{0}h {1}m {2}s", timeSpan.Hours(), timeSpan.Minutes(), timeSpan.Seconds());
  return engine::Format("{0}d {1}h {2}m", timeSpan.Days(), timeSpan.Hours(), timeSpan.Minutes());
}

std::string DateTimeExtension::GetTimeTextStr2(const TimeSpan& timeSpan) {
  const double total = timeSpan.TotalSeconds();
  if (total <= 0) return "0m 0s";
  // Seconds appear only in the first minute; 150 seconds already reads "0h 2m".
  if (total < 60) return engine::Format("{0}m {1}s", 0, timeSpan.Seconds());
  if (timeSpan.Days() <= 0) return engine::Format("{0}h {1}m", timeSpan.Hours(), timeSpan.Minutes());
  return engine::Format("{0}d {1}h", timeSpan.Days(), timeSpan.Hours());
}

std::string DateTimeExtension::GetTimeTextStr3(const TimeSpan& timeSpan) {
  if (timeSpan.TotalSeconds() <= 0) return "00:00";
  // Taken from the total ticks because Hours() leaves out whole days: 26 hours, 5 minutes and 9
  // seconds must read "26:05:09".
  const int64_t hours = timeSpan.Ticks() / TimeSpan::TicksPerHour;
  if (hours <= 0) return engine::Format("{0:D2}:{1:D2}", timeSpan.Minutes(), timeSpan.Seconds());
  return engine::Format("{0:D2}:{1:D2}:{2:D2}", hours, timeSpan.Minutes(), timeSpan.Seconds());
}

std::string DateTimeExtension::GetTimeTextStr4(double time) {
  const TimeSpan span = TimeSpan::FromSeconds(time);
  return engine::Format("{0}d {1:D1}h {2:D1}m", span.Days(), span.Hours(), span.Minutes());
}

std::string DateTimeExtension::GetTimeTextStr_Second(int totalSeconds) {
  // Minutes are not carried into hours, so 3725 seconds reads "62:05".
  return engine::Format("{0:D2}:{1:D2}", totalSeconds / 60, totalSeconds % 60);
}

std::string DateTimeExtension::GetTimeTextStr_Second(float totalSeconds) {
  // Floors first, so 59.9 reads "00:59". The saturating conversion matters because casting an
  // out-of-range floating value to int is undefined.
  return GetTimeTextStr_Second(core::detail::SaturatingInt32(std::floor(static_cast<double>(totalSeconds))));
}

std::string DateTimeExtension::GetCountTimeTextStr(int64_t targetTime, const engine::Action<>& endAction,
                                                   bool /*isShowSecond*/, std::string_view finishStr) {
  const int64_t remaining = targetTime - engine::Clock::UnixSeconds();
  // endAction runs on every call made at or after the target, not just the first, so a caller that
  // polls must stop by itself.
  if (remaining <= 0) {
    endAction.Invoke();
    return std::string(finishStr);
  }
  const TimeSpan span = TimeSpan::FromSeconds(static_cast<double>(remaining));
  if (span.Days() >= 1) return engine::Format("{0}d {1:D1}h", span.Days(), span.Hours());
  // During the last minute this reads "0h 0m" although endAction has not run yet.
  return engine::Format("{0:D1}h {1:D1}m", span.Hours(), span.Minutes());
}

}  // namespace ScriptsCode::Extension
