#pragma once
// The one wall-clock source of the program: UTC and local now, Unix time,
// local day numbers, the boot-time uptime counter and the time zone used for
// local time. Real by default; tests and headless runs switch to a fake that
// only moves when told (AdvanceFake each frame, SetFakeUnixMilliseconds to
// jump). Frame time (deltaTime and friends) lives in Time, not here.
#include <cstdint>
#include <string_view>

#include "engine/core/DateTime.h"

namespace engine {

class Clock {
public:
  static DateTime UtcNow();  // kind Utc
  static DateTime Now();     // kind Local
  static int64_t UnixSeconds();
  static int64_t UnixMilliseconds();
  // Whole local calendar days since 1970-01-01, for now or for an instant.
  static int LocalDayNumber();
  static int LocalDayNumberOf(int64_t unixSeconds);
  // Milliseconds since boot as a wrapping signed 32-bit counter.
  static int32_t UptimeMilliseconds();

  // Local <-> UTC through the current zone. A Local-kind argument to
  // UtcOffsetSeconds is converted to UTC first. ToLocal of a Local value and
  // ToUtc of a Utc value return it unchanged; Unspecified counts as the
  // source side. Local times in a daylight-saving gap or overlap map to what
  // mktime picks.
  static int64_t UtcOffsetSeconds(const DateTime& utcInstant);
  static DateTime ToLocal(const DateTime& utc);
  static DateTime ToUtc(const DateTime& local);
  // Local gives the wall time in the current zone; Utc and Unspecified give UTC wall time.
  static DateTime FromUnixSeconds(int64_t unixSeconds, DateTimeKind kind);
  // Local values go through the zone; Utc and Unspecified are taken as UTC. Rounds down.
  static int64_t ToUnixSeconds(const DateTime& value);

  // A POSIX TZ string ("CET-1CEST,M3.5.0,M10.5.0/3") or a zone name
  // ("Europe/Berlin", "UTC"). An unknown name logs a warning; local time is
  // then UTC. ResetTimeZone restores the zone the process started with.
  static void SetTimeZone(std::string_view tz);
  static void ResetTimeZone();

  // The fake. UseFake sets the wall time and leaves the fake uptime where it
  // was (0 at start), as if the same device kept running. AdvanceFake moves
  // both forward; a negative step moves only the wall clock back (uptime is
  // monotonic). SetFakeUnixMilliseconds jumps the wall clock alone, like a
  // player changing the device clock.
  static void UseFake(int64_t unixMilliseconds);
  static void SetFakeUnixMilliseconds(int64_t unixMilliseconds);
  static void AdvanceFake(double seconds);
  static void SetFakeUptime(int32_t milliseconds);
  static void UseReal();
  static bool IsFake();
};

}  // namespace engine
