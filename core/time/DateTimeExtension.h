#pragma once
// The game's date helpers: local day numbers counted from 1970-01-01 (daily
// resets, sign-in, calendars), days from 2025-01-01, the "en-US" date-text
// parse, the countdown and duration texts of the screens and Unix-second
// deadlines. "Now" is engine::Clock's, so tests move it.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/text/Delegate.h"

namespace ScriptsCode::Extension {

class DateTimeExtension {
public:
  // 1970-01-01 00:00:00 with no zone: differences against it are taken on the
  // clock values as they are, so a local date-time gives local days.
  static constexpr engine::DateTime TheStartTime = engine::DateTime(engine::DateTime::UnixEpochTicks);
  static constexpr std::string_view TimeProvider = "en-US";

  static int DaysFromStart(const engine::DateTime& dateTime);
  static int64_t TotalDaysFromStart(const engine::DateTime& dateTime);
  static int64_t TotalSecondsFromStart(const engine::DateTime& dateTime);
  static engine::DateTime DaysToDateTime(int64_t days);
  static engine::DateTime DaysToDateTimeFromStart(int days);

  // Accepted, with white space around: "yyyy-M-d", "yyyy/M/d" and "M/d/yyyy",
  // each optionally followed (after a space or "T") by "H:mm", "H:mm:ss" or
  // "H:mm:ss.fffffff", an optional " AM"/" PM" (hours 1..12) and an optional
  // "Z" (a UTC time, given back as local time). Anything else gives
  // 0001-01-01 00:00:00.
  static engine::DateTime TryParseDateTime(std::string_view timeStr);
  // Whole days from 2025-01-01 00:00 to the parsed value; 0 for an empty or
  // unreadable text (and for 2025-01-01 itself).
  static int TryParseDaysFrom20250101(std::string_view timeStr);

  static float TicksToSeconds(int64_t ticks);
  static bool IsSameDayTime(const engine::DateTime& curTime, const engine::DateTime& fromTime);
  static bool IsSameMonthTime(const engine::DateTime& curTime, const engine::DateTime& fromTime);
  static std::string ToYYYYMMDD(const engine::DateTime& dateTime);

  // From the local now to the next local midnight.
  static engine::TimeSpan GetRemainingTimeOfToday();
  // Unix seconds of now (the UTC clock with useUTC, else the local clock) plus day days.
  static int64_t GetFutureUnixTimestamp(double day, bool useUTC);

  // "0h 0m 0s" / "{h}h {m}m {s}s" / "{d}d {h}h {m}m"
  static std::string GetTimeTextStr(const engine::TimeSpan& timeSpan);
  // "0m 0s" / "0m {s}s" / "{h}h {m}m" / "{d}d {h}h"
  static std::string GetTimeTextStr2(const engine::TimeSpan& timeSpan);
  // "00:00" / "mm:ss" / "hh:mm:ss" with the whole total hours (may pass 23)
  static std::string GetTimeTextStr3(const engine::TimeSpan& timeSpan);
  // "{d}d {h}h {m}m" of time seconds
  static std::string GetTimeTextStr4(double time);
  // "mm:ss" of totalSeconds / 60 and totalSeconds % 60
  static std::string GetTimeTextStr_Second(int totalSeconds);
  // The same for a value rounded down to whole seconds (saturating at the int range).
  static std::string GetTimeTextStr_Second(float totalSeconds);

  // The countdown to a Unix-seconds target: finishStr (after running
  // endAction) once the target is reached, else "{d}d {h}h" with a day or
  // more left and "{h}h {m}m" below a day. isShowSecond changes nothing: the
  // seconds text "{0:D1}m {1:D1}s" is kept out, so the sign-in button counts
  // down in hours and minutes like every other screen.
  static std::string GetCountTimeTextStr(int64_t targetTime, const engine::Action<>& endAction, bool isShowSecond,
                                         std::string_view finishStr);
};

}  // namespace ScriptsCode::Extension
