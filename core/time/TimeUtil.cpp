/*
 * Converts between date-times and time counted from LocalEpoch, which is worked out anew on each
 * call. GetTimeSpan subtracts that epoch and GetDateTime adds it back; the whole-second totals
 * pass through ToUInt64.
 */
#include "core/time/TimeUtil.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Clock.h"

namespace ZelmoCoreEx {
namespace {

uint64_t ToUInt64(double value) {
  // The platform's rule: anything from -0.5 (excluded) up to 2^64 (excluded) rounds.
  if (!(value > -0.5 && value < 18446744073709551616.0)) {
    throw std::overflow_error("Value was either too large or too small for a UInt64.");
  }
  const double rounded = std::nearbyint(value);
  if (rounded >= 18446744073709551616.0) throw std::overflow_error("Value was either too large or too small for a UInt64.");
  // Values such as -0.3 round to negative zero and come out as 0.
  return rounded <= 0 ? 0 : static_cast<uint64_t>(rounded);
}

}  // namespace

engine::DateTime TimeUtil::LocalEpoch() {
  return engine::Clock::ToLocal(engine::DateTime(engine::DateTime::UnixEpochTicks, engine::DateTimeKind::Utc));
}

// With a local clock at UTC+8 the epoch reads 08:00, so the result is 28800 seconds below Unix
// time.
engine::TimeSpan TimeUtil::GetTimeSpan_UtcNow() { return engine::Clock::UtcNow() - LocalEpoch(); }

engine::TimeSpan TimeUtil::GetTimeSpan(const engine::DateTime& dt) { return dt - LocalEpoch(); }

uint64_t TimeUtil::GetTimeSpanTotalSeconds_UtcNow() { return ToUInt64(GetTimeSpan_UtcNow().TotalSeconds()); }

uint64_t TimeUtil::GetTimeSpanTotalSeconds(const engine::DateTime& dt) { return ToUInt64(GetTimeSpan(dt).TotalSeconds()); }

engine::DateTime TimeUtil::GetDateTime(const engine::TimeSpan& ts) { return LocalEpoch().AddSeconds(ts.TotalSeconds()); }

engine::DateTime TimeUtil::GetDateTime(uint64_t TotalSeconds) {
  return LocalEpoch().AddSeconds(static_cast<double>(TotalSeconds));
}

}  // namespace ZelmoCoreEx
