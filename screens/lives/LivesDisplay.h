#pragma once
// The lives figures the home page and the lives window show: the time to
// the next free life and the time left of an unlimited-life period.
#include <cstdint>
#include <string>

namespace Zelmo::LivesDisplay {

// The next life comes LastPowerRecoveryTime + the recovery interval from now;
// never below zero, as "mm:ss" (or "hh:mm:ss").
std::string NextLifeText(int64_t nowTicks);
// The span from now to endTicks as "mm:ss" (or "hh:mm:ss").
std::string UnlimitedLeftText(int64_t endTicks, int64_t nowTicks);
// Whether an unlimited-life period runs now.
bool IsUnlimited(int64_t nowTicks);

}  // namespace Zelmo::LivesDisplay
