/*
 * Supplies wall time, uptime and zone conversion on top of ticks of 100 ns. Current time comes
 * from UtcTicksNow, which reads the system clock or, when the switch is on, the fake state;
 * UptimeMilliseconds makes the same choice. Local results add the zone's offset at that instant,
 * taken from the C library. The fake and the zone each have their own mutex, and no code here
 * holds both at once.
 */
#include "engine/core/Clock.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int64_t kTicksPerMs = DateTime::TicksPerMillisecond;
constexpr int64_t kTicksPerSecond = DateTime::TicksPerSecond;
// The whole seconds, and below them the milliseconds, that fit DateTime's range. Inputs are
// clamped to these before being multiplied into ticks, so the products cannot overflow.
constexpr int64_t kMinUnixSeconds = (DateTime::MinTicks - DateTime::UnixEpochTicks) / kTicksPerSecond;
constexpr int64_t kMaxUnixSeconds = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / kTicksPerSecond;
constexpr int64_t kMinUnixMs = (DateTime::MinTicks - DateTime::UnixEpochTicks) / kTicksPerMs;
constexpr int64_t kMaxUnixMs = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / kTicksPerMs;
// The fake uptime counts ticks modulo one full turn of the 32-bit millisecond counter.
constexpr uint64_t kUptimeTurnTicks = (uint64_t{1} << 32) * kTicksPerMs;

// C++ division cuts towards zero, which would put times before 1970 in the wrong unit. For -1 /
// 86400 the quotient is 0 with a remainder and differing signs, so the result becomes -1: the last
// second of 1969 lies in day -1.
int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
int64_t ClampI64(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The mutex guards the numbers; the switch is atomic so that readers of the real clock need no
// lock.
struct FakeState {
  std::mutex mutex;
  std::atomic<bool> on{false};
  int64_t ticks = DateTime::UnixEpochTicks;  // UTC wall time
  double fractionTicks = 0;                  // sub-tick remainder of the steps, in [-0.5, 0.5)
  uint64_t uptimeTicks = 0;
};
FakeState& Fake() {
  static FakeState state;
  return state;
}

// localtime_r, mktime and tzset share the C library's zone state; setenv is
// not safe beside them either. Every zone access goes through this lock.
struct ZoneState {
  std::mutex mutex;
  bool captured = false;
  std::optional<std::string> original;  // TZ as the process started, unset when nullopt
};
ZoneState& Zone() {
  static ZoneState state;
  return state;
}

int64_t RealUtcTicks() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  // One tick is 100 ns, hence the division of the nanoseconds.
  return DateTime::UnixEpochTicks + int64_t{ts.tv_sec} * kTicksPerSecond + ts.tv_nsec / 100;
}

int64_t UtcTicksNow() {
  auto& fake = Fake();
  if (!fake.on.load(std::memory_order_acquire)) return RealUtcTicks();
  std::lock_guard lock(fake.mutex);
  return fake.ticks;
}

// Caller holds the zone lock.
int64_t OffsetAtLocked(int64_t unixSeconds) {
  const time_t t = static_cast<time_t>(unixSeconds);
  tm parts{};
  if (!localtime_r(&t, &parts)) return 0;
  // Seconds east of UTC, so a zone one hour ahead gives 3600. The failure case above gives 0,
  // which treats local time as UTC.
  return parts.tm_gmtoff;
}

int64_t OffsetAt(int64_t unixSeconds) {
  std::lock_guard lock(Zone().mutex);
  return OffsetAtLocked(unixSeconds);
}

int64_t UnixSecondsOfTicks(int64_t ticks) { return FloorDiv(ticks - DateTime::UnixEpochTicks, kTicksPerSecond); }

// A zone name (no digits, so no POSIX rule) must name a zone file, or the C
// library quietly falls back to UTC.
bool ZoneNameKnown(std::string_view tz) {
  // POSIX allows a leading colon before a zone name. It is removed for this check only; the caller
  // passes on the full text.
  if (!tz.empty() && tz.front() == ':') tz.remove_prefix(1);
  if (tz.empty() || tz == "UTC" || tz == "GMT") return true;
  if (tz.find_first_of("0123456789") != std::string_view::npos) return true;  // a POSIX rule
  if (tz.find("..") != std::string_view::npos) return false;
  std::string path;
  if (tz.front() == '/') {
    path = std::string(tz);
  } else {
    const char* dir = std::getenv("TZDIR");
    path = std::string(dir && *dir ? dir : "/usr/share/zoneinfo") + "/" + std::string(tz);
  }
  return access(path.c_str(), R_OK) == 0;
}

void ApplyTzLocked(const std::optional<std::string>& tz) {
  if (tz) {
    setenv("TZ", tz->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  // localtime_r need not look at TZ again by itself, so without this call the former zone could
  // stay in use.
  tzset();
}

}  // namespace

DateTime Clock::UtcNow() { return DateTime(UtcTicksNow(), DateTimeKind::Utc); }
DateTime Clock::Now() { return ToLocal(UtcNow()); }
int64_t Clock::UnixSeconds() { return UnixSecondsOfTicks(UtcTicksNow()); }
int64_t Clock::UnixMilliseconds() { return FloorDiv(UtcTicksNow() - DateTime::UnixEpochTicks, kTicksPerMs); }
int Clock::LocalDayNumber() { return LocalDayNumberOf(UnixSeconds()); }

int Clock::LocalDayNumberOf(int64_t unixSeconds) {
  unixSeconds = ClampI64(unixSeconds, kMinUnixSeconds, kMaxUnixSeconds);
  // The offset is added before dividing, so days change at local midnight. With an offset of 3600,
  // 23:30 UTC on day 0 is 84600 + 3600 = 88200, which is day 1.
  return static_cast<int>(FloorDiv(unixSeconds + OffsetAt(unixSeconds), 86'400));
}

int32_t Clock::UptimeMilliseconds() {
  auto& fake = Fake();
  uint64_t ms = 0;
  if (fake.on.load(std::memory_order_acquire)) {
    std::lock_guard lock(fake.mutex);
    ms = fake.uptimeTicks / kTicksPerMs;
  } else {
    timespec ts{};
    // CLOCK_BOOTTIME also counts time spent suspended; CLOCK_MONOTONIC is the fallback where it
    // cannot be read.
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) clock_gettime(CLOCK_MONOTONIC, &ts);
    ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1'000'000u;
  }
  // Keeps the low 32 bits, so 2147483648 ms, nearly 25 days, reads as -2147483648. Callers should
  // compare readings by their wrapped difference.
  return static_cast<int32_t>(static_cast<uint32_t>(ms));  // wraps like the device's tick count
}

int64_t Clock::UtcOffsetSeconds(const DateTime& utcInstant) {
  const DateTime utc = utcInstant.Kind() == DateTimeKind::Local ? ToUtc(utcInstant) : utcInstant;
  return OffsetAt(UnixSecondsOfTicks(utc.Ticks()));
}

DateTime Clock::ToLocal(const DateTime& utc) {
  if (utc.Kind() == DateTimeKind::Local) return utc;
  const int64_t offset = OffsetAt(UnixSecondsOfTicks(utc.Ticks()));
  // AddTicks clamps and logs if the offset leads outside the valid range.
  return DateTime::SpecifyKind(utc.AddTicks(offset * kTicksPerSecond), DateTimeKind::Local);
}

DateTime Clock::ToUtc(const DateTime& local) {
  if (local.Kind() == DateTimeKind::Utc) return local;
  const int64_t localSeconds = UnixSecondsOfTicks(local.Ticks());
  // mktime knows only whole seconds, so the rest is set aside here and added back at the end. As
  // localSeconds is rounded down, the rest is never negative, also before 1970.
  const int64_t subSecond = (local.Ticks() - DateTime::UnixEpochTicks) - localSeconds * kTicksPerSecond;
  tm parts{};
  parts.tm_year = local.Year() - 1900;
  parts.tm_mon = local.Month() - 1;
  parts.tm_mday = local.Day();
  parts.tm_hour = local.Hour();
  parts.tm_min = local.Minute();
  parts.tm_sec = local.Second();
  parts.tm_isdst = -1;  // let the zone decide, also in a gap or an overlap
  int64_t utcSeconds = 0;
  {
    std::lock_guard lock(Zone().mutex);
    // -1 is also the valid answer for the last second of 1969, so only errno tells it from a
    // failure, and it must be cleared first.
    errno = 0;
    const time_t t = mktime(&parts);
    if (t == static_cast<time_t>(-1) && errno != 0) {
      // Outside what mktime handles: use the offset at the same wall time read as UTC.
      utcSeconds = localSeconds - OffsetAtLocked(localSeconds);
    } else {
      utcSeconds = t;
    }
  }
  // Near either end of the range the zone shift can lead outside it.
  utcSeconds = ClampI64(utcSeconds, kMinUnixSeconds, kMaxUnixSeconds);
  return DateTime(DateTime::UnixEpochTicks + utcSeconds * kTicksPerSecond + subSecond, DateTimeKind::Utc);
}

DateTime Clock::FromUnixSeconds(int64_t unixSeconds, DateTimeKind kind) {
  unixSeconds = ClampI64(unixSeconds, kMinUnixSeconds, kMaxUnixSeconds);
  const DateTime utc(DateTime::UnixEpochTicks + unixSeconds * kTicksPerSecond, DateTimeKind::Utc);
  if (kind == DateTimeKind::Local) return ToLocal(utc);
  return DateTime::SpecifyKind(utc, kind);
}

int64_t Clock::ToUnixSeconds(const DateTime& value) {
  const DateTime utc = value.Kind() == DateTimeKind::Local ? ToUtc(value) : value;
  return UnixSecondsOfTicks(utc.Ticks());
}

void Clock::SetTimeZone(std::string_view tz) {
  const bool known = ZoneNameKnown(tz);
  {
    auto& zone = Zone();
    std::lock_guard lock(zone.mutex);
    // Only the first call saves TZ; a later one would save a zone set here instead of the one from
    // the start.
    if (!zone.captured) {
      const char* current = std::getenv("TZ");
      if (current) zone.original = current;
      zone.captured = true;
    }
    ApplyTzLocked(known ? std::string(tz) : std::string("UTC"));
  }
  // Logged after the lock is released: the mutex is not recursive, so a logger asking for local
  // time under it would hang.
  if (!known) Debug::LogWarning("[Clock] unknown time zone \"" + std::string(tz) + "\", local time is UTC");
}

void Clock::ResetTimeZone() {
  auto& zone = Zone();
  std::lock_guard lock(zone.mutex);
  // Without an earlier SetTimeZone, TZ is untouched and nothing was saved to restore.
  if (!zone.captured) return;
  ApplyTzLocked(zone.original);
}

void Clock::UseFake(int64_t unixMilliseconds) {
  auto& fake = Fake();
  std::lock_guard lock(fake.mutex);
  fake.ticks = DateTime::UnixEpochTicks + ClampI64(unixMilliseconds, kMinUnixMs, kMaxUnixMs) * kTicksPerMs;
  fake.fractionTicks = 0;
  // Switched on last, once the new time is in place.
  fake.on.store(true, std::memory_order_release);
}

// Does not switch the fake on; while the real clock is in use the value set here is not seen.
void Clock::SetFakeUnixMilliseconds(int64_t unixMilliseconds) {
  auto& fake = Fake();
  std::lock_guard lock(fake.mutex);
  fake.ticks = DateTime::UnixEpochTicks + ClampI64(unixMilliseconds, kMinUnixMs, kMaxUnixMs) * kTicksPerMs;
  fake.fractionTicks = 0;
}

void Clock::AdvanceFake(double seconds) {
  if (!std::isfinite(seconds)) {
    Debug::LogError("[Clock] AdvanceFake ignored a step that is not a finite number");
    return;
  }
  auto& fake = Fake();
  std::lock_guard lock(fake.mutex);
  // Steps of 1/60 s do not fall on whole ticks; carrying the remainder keeps
  // sixty of them exactly one second.
  const double exact = seconds * static_cast<double>(kTicksPerSecond) + fake.fractionTicks;
  const double limit = static_cast<double>(DateTime::MaxTicks);
  // Rounds to the nearest tick. A step of 1/60 s is 166666.67 ticks: the first adds 166667 and
  // carries -0.33, the second adds 166666 and carries 0.33, the third adds 166667, together
  // exactly 500000.
  const double whole = std::floor(exact + 0.5);
  // Converting a double too large for int64_t is undefined, so the step is limited before the
  // cast.
  const int64_t step = whole >= limit ? DateTime::MaxTicks : (whole <= -limit ? -DateTime::MaxTicks
                                                                                : static_cast<int64_t>(whole));
  fake.fractionTicks = std::fabs(whole) < limit ? exact - whole : 0;
  // Time and step are each at most MaxTicks in size, so their sum fits in 64 bits before it is
  // clamped.
  fake.ticks = ClampI64(fake.ticks + step, DateTime::MinTicks, DateTime::MaxTicks);
  if (step > 0) {
    fake.uptimeTicks = (fake.uptimeTicks + static_cast<uint64_t>(step) % kUptimeTurnTicks) % kUptimeTurnTicks;
  }
}

void Clock::SetFakeUptime(int32_t milliseconds) {
  auto& fake = Fake();
  std::lock_guard lock(fake.mutex);
  // Going through uint32_t keeps the bit pattern: -1 is stored as 4294967295 ms and reads back as
  // -1.
  fake.uptimeTicks = uint64_t{static_cast<uint32_t>(milliseconds)} * kTicksPerMs;
}

void Clock::UseReal() { Fake().on.store(false, std::memory_order_release); }
bool Clock::IsFake() { return Fake().on.load(std::memory_order_acquire); }

}  // namespace engine
