#pragma once
// Calendar values: TimeSpan (a signed tick count) and DateTime (ticks of
// 100 ns since 0001-01-01 00:00 in the proleptic Gregorian calendar, plus a
// kind saying whether the wall time is UTC, local or unspecified). Pure
// values with no clock or time zone; Clock owns "now" and the zone.
//
// Out-of-range results saturate at DateTime::MinValue()/MaxValue() (with a
// logged error) instead of throwing: a bad date in a save must not stop a frame.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

struct TimeSpan {
  int64_t ticks = 0;

  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 600'000'000;
  static constexpr int64_t TicksPerHour = 36'000'000'000;
  static constexpr int64_t TicksPerDay = 864'000'000'000;

  static constexpr TimeSpan FromTicks(int64_t t) { return TimeSpan{t}; }
  // Like the classic runtime, these round to the nearest millisecond
  // (halves away from zero); NaN gives zero, overflow saturates.
  static TimeSpan FromDays(double value);
  static TimeSpan FromHours(double value);
  static TimeSpan FromMinutes(double value);
  static TimeSpan FromSeconds(double value);
  static TimeSpan FromMilliseconds(double value);
  static constexpr TimeSpan Zero() { return TimeSpan{0}; }

  constexpr int64_t Ticks() const { return ticks; }
  double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
  double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
  double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
  double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

  // Components carry the span's sign: -75 s is 0 h, -1 min, -15 s.
  constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
  constexpr int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
  constexpr int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
  constexpr int Milliseconds() const { return static_cast<int>((ticks / TicksPerMillisecond) % 1000); }

  // Arithmetic saturates at the int64 range rather than overflowing.
  constexpr TimeSpan Duration() const { return ticks < 0 ? -*this : *this; }
  constexpr TimeSpan operator-() const { return TimeSpan{ticks == INT64_MIN ? INT64_MAX : -ticks}; }
  constexpr TimeSpan operator+(TimeSpan o) const {
    int64_t r = 0;
    if (__builtin_add_overflow(ticks, o.ticks, &r)) r = o.ticks < 0 ? INT64_MIN : INT64_MAX;
    return TimeSpan{r};
  }
  constexpr TimeSpan operator-(TimeSpan o) const {
    int64_t r = 0;
    if (__builtin_sub_overflow(ticks, o.ticks, &r)) r = o.ticks > 0 ? INT64_MIN : INT64_MAX;
    return TimeSpan{r};
  }
  constexpr TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
  constexpr TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }
  constexpr auto operator<=>(const TimeSpan&) const = default;
  constexpr bool operator==(const TimeSpan&) const = default;
};

class DateTime {
public:
  static constexpr int64_t TicksPerMillisecond = TimeSpan::TicksPerMillisecond;
  static constexpr int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
  static constexpr int64_t TicksPerMinute = TimeSpan::TicksPerMinute;
  static constexpr int64_t TicksPerHour = TimeSpan::TicksPerHour;
  static constexpr int64_t TicksPerDay = TimeSpan::TicksPerDay;
  static constexpr int64_t MinTicks = 0;                        // 0001-01-01 00:00:00
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00

  constexpr DateTime() = default;
  // Ticks outside [MinTicks, MaxTicks] saturate.
  constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
      : ticks_(ticks < MinTicks ? MinTicks : (ticks > MaxTicks ? MaxTicks : ticks)), kind_(kind) {}

  // Parts out of range (month 13, 30 February, hour 24 ...) are clamped into
  // range and logged as an error; TryFromParts reports them as nullopt instead.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
  static std::optional<DateTime> TryFromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                              int second = 0, int millisecond = 0,
                                              DateTimeKind kind = DateTimeKind::Unspecified);
  static constexpr DateTime MinValue() { return DateTime(MinTicks); }
  static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
  static constexpr DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
  int Minute() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
  int Second() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
  int Millisecond() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }
  int DayOfYear() const;  // 1..366
  int DayOfWeek() const { return static_cast<int>((ticks_ / TicksPerDay + 1) % 7); }  // 0 = Sunday
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay, kind_); }
  TimeSpan TimeOfDay() const { return TimeSpan{ticks_ % TicksPerDay}; }

  // The fractional adders round to the nearest millisecond, as the classic runtime does.
  DateTime AddTicks(int64_t ticks) const;
  DateTime Add(TimeSpan span) const { return AddTicks(span.ticks); }
  DateTime AddMilliseconds(double value) const;
  DateTime AddSeconds(double value) const;
  DateTime AddMinutes(double value) const;
  DateTime AddHours(double value) const;
  DateTime AddDays(double value) const;
  // The day is clamped to the target month's length (31 Jan + 1 month = 28/29 Feb).
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const;

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

  // "yyyy-MM-dd HH:mm:ss", for logs.
  std::string ToString() const;

  // Accepts exactly "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "yyyy/MM/dd HH:mm:ss"
  // and "yyyy-MM-ddTHH:mm:ss" with an optional "Z" (which makes the kind Utc).
  static std::optional<DateTime> TryParse(std::string_view text);

  constexpr TimeSpan operator-(const DateTime& other) const { return TimeSpan{ticks_ - other.ticks_}; }
  DateTime operator+(TimeSpan span) const { return AddTicks(span.ticks); }
  DateTime operator-(TimeSpan span) const;
  DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

  // Compared by ticks only; the kind takes no part.
  constexpr bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  constexpr auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// Readable values in test failure messages.
void PrintTo(const DateTime& value, std::ostream* os);
void PrintTo(const TimeSpan& value, std::ostream* os);

}  // namespace engine
