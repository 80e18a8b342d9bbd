/*
 * Draws random sets of ids and converts or tests times and strings. GetRandomIDs turns its bounds
 * into a length and leaves the shuffling and any topping up to RandomIds, while GetRandomIntArray
 * lists its values and hands them to the array draw. The tick-based functions check the DateTime
 * range before building a date and throw when it is exceeded.
 */
#include "core/collections/SystemExtend.h"

#include <cmath>
#include <stdexcept>

#include "core/detail/Convert.h"
#include "core/detail/NumberParse.h"

std::vector<int> SystemExtend::RandomIds(int n, int first, int count, bool fillWhenShort) {
  if (n < 0 || count < 0) throw std::length_error("Arithmetic operation resulted in an overflow: negative array length.");
  std::vector<int> ids(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) ids[i] = first + i;
  // A Fisher-Yates shuffle from the back: each pass swaps a random id among the first a into slot
  // a - 1, which later passes leave alone.
  for (int a = n; a >= 1; --a) {
    const int j = engine::Random::Range(0, a);
    std::swap(ids[j], ids[a - 1]);
  }
  // With 3 ids and a count of 5, the result has 3 entries, or 5 when fillWhenShort is set: the 3
  // distinct ids, then 2 independent draws that may repeat them.
  const int length = (!fillWhenShort && count > n) ? n : count;
  std::vector<int> result(static_cast<size_t>(length));
  const int copied = std::min(count, n);
  for (int i = 0; i < copied; ++i) result[i] = ids[i];
  if (copied < length) {
    engine::Debug::LogWarning(engine::Format("随机数量超过数组长度 , {0}  {1}", length, n));
    for (int i = copied; i < length; ++i) result[i] = first + engine::Random::Range(0, n);
  }
  return result;
}

std::optional<std::vector<int>> SystemExtend::GetRandomIntArray(int start, int end, int count) {
  if (start >= end) return std::nullopt;
  std::vector<int> values;
  // Here end is included, and the 64-bit counter lets the loop finish even when end is the largest
  // int.
  for (int64_t v = start; v <= end; ++v) values.push_back(static_cast<int>(v));
  return GetRandomArrayInArray(values, count, true);
}

std::vector<int> SystemExtend::GetRandomIDs(int minID, int maxID, int count, bool canRepeat) {
  // Subtracted in 64 bits because the distance between two ints may not fit in one; maxID itself
  // is excluded.
  const int64_t n = int64_t{maxID} - minID;
  if (n > INT32_MAX) throw std::length_error("Array dimensions exceeded supported range.");
  return RandomIds(static_cast<int>(n), minID, count, canRepeat);
}

int64_t SystemExtend::GetTotalTimeSec(const engine::DateTime& t) {
  return static_cast<int64_t>(static_cast<double>(t.Ticks()) * 0.0000001);
}

// Compares calendar dates, not elapsed time: 23:59 and 00:01 the next day are different days.
bool SystemExtend::IsSameDay(const engine::DateTime& dateTime, const engine::DateTime& other) {
  return dateTime.Year() == other.Year() && dateTime.Month() == other.Month() && dateTime.Day() == other.Day();
}

bool SystemExtend::IsSameDay(int64_t ticks, int64_t ticksOther) {
  for (int64_t t : {ticks, ticksOther}) {
    if (t < engine::DateTime::MinTicks || t > engine::DateTime::MaxTicks) {
      throw std::out_of_range("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    }
  }
  return IsSameDay(engine::DateTime(ticks), engine::DateTime(ticksOther));
}

std::string SystemExtend::ToMillisecondTimeString(float second) {
  // Wide integers keep the arithmetic defined for any saturated input.
  const int64_t minutes = core::detail::SaturatingInt32(static_cast<double>(second / 60.0f));
  // The seconds are what remains after the whole minutes: 75.5 gives 1 minute, 15 seconds and 50
  // hundredths, "01:15:50".
  const int64_t seconds = core::detail::SaturatingInt32(static_cast<double>(second)) - minutes * 60;
  const int64_t hundredths = core::detail::SaturatingInt32(static_cast<double>(second * 100.0f)) % 100;
  return engine::Format("{0:D2}:{1:D2}:{2:D2}", minutes, seconds, hundredths);
}

bool SystemExtend::IsZero(float f) { return f > -0.00001f && f < 0.00001f; }

engine::DateTime SystemExtend::ToDateTime(std::string_view str) {
  if (str.empty()) return engine::DateTime::FromParts(1900, 1, 1);
  const int64_t ticks = core::detail::ParseInt64(str);
  if (ticks < engine::DateTime::MinTicks || ticks > engine::DateTime::MaxTicks) {
    throw std::out_of_range("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
  }
  return engine::DateTime(ticks);
}

bool SystemExtend::IsAlphaNumeric(std::string_view str) {
  // One trailing newline is tolerated, so "ab1\n" passes, but "\n" alone becomes empty and fails.
  if (!str.empty() && str.back() == '\n') str.remove_suffix(1);
  if (str.empty()) return false;
  for (char c : str) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) return false;
  }
  return true;
}
