#pragma once
// The framework's seconds-since-epoch helpers. Their epoch is 1970-01-01
// 00:00 UTC read on the device's local clock (the "local epoch"), so
// GetTimeSpan_UtcNow differs from Unix time by the local UTC offset.
#include <cstdint>

#include "engine/core/DateTime.h"

namespace ZelmoCoreEx {

class TimeUtil {
public:
  static engine::DateTime LocalEpoch();
  static engine::TimeSpan GetTimeSpan_UtcNow();
  static engine::TimeSpan GetTimeSpan(const engine::DateTime& dt);
  // Total seconds rounded half to even; a total of -0.5 s or less throws
  // std::overflow_error.
  static uint64_t GetTimeSpanTotalSeconds_UtcNow();
  static uint64_t GetTimeSpanTotalSeconds(const engine::DateTime& dt);
  static engine::DateTime GetDateTime(const engine::TimeSpan& ts);
  static engine::DateTime GetDateTime(uint64_t TotalSeconds);
};

}  // namespace ZelmoCoreEx
