#pragma once
// Local wall times for tests on the fake clock: Unix seconds of a local
// date-time in the current zone, and a jump of the wall clock to one.
#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"

namespace testsupport {

inline int64_t LocalUnix(int y, int m, int d, int h = 0, int mi = 0) {
  return engine::Clock::ToUnixSeconds(engine::DateTime::FromParts(y, m, d, h, mi, 0, 0, engine::DateTimeKind::Local));
}

inline void SetLocalClock(int y, int m, int d, int h, int mi = 0) {
  engine::Clock::SetFakeUnixMilliseconds(LocalUnix(y, m, d, h, mi) * 1000);
}

}  // namespace testsupport
