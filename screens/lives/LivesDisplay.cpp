/*
 * Turns save data and configuration into the lives timers' texts. Callers pass the current time
 * in, so figures made with the same nowTicks agree.
 */
#include "screens/lives/LivesDisplay.h"

#include <algorithm>

#include "core/time/DateTimeExtension.h"
#include "game/save/UserStoreData.h"
#include "runtime/config/GameConstConfigs.h"
#include "screens/ScreenData.h"

namespace Zelmo::LivesDisplay {

namespace {
// One tick is 100 nanoseconds: 10,000,000 a second times 60.
constexpr int64_t kTicksPerMinute = 600'000'000;
}

std::string NextLifeText(int64_t nowTicks) {
  const auto* user = screendata::User();
  const int64_t last = user ? user->LastPowerRecoveryTime : nowTicks;
  // With an interval of 30, a recovery 10 minutes ago leaves 20 minutes; one 40 minutes ago gives
  // 0.
  const int64_t left =
      std::max<int64_t>(0, last + screendata::Consts().powerProp_RecoveryInterval * kTicksPerMinute - nowTicks);
  return ScriptsCode::Extension::DateTimeExtension::GetTimeTextStr3(engine::TimeSpan::FromTicks(left));
}

std::string UnlimitedLeftText(int64_t endTicks, int64_t nowTicks) {
  return ScriptsCode::Extension::DateTimeExtension::GetTimeTextStr3(engine::TimeSpan::FromTicks(endTicks - nowTicks));
}

bool IsUnlimited(int64_t nowTicks) {
  const auto* user = screendata::User();
  return user && nowTicks < user->UnlimitPowerEndTime;
}

}  // namespace Zelmo::LivesDisplay
