#include "game/save/WinStreakLocalData.h"

#include "core/time/DateTimeExtension.h"

namespace Zelmo {

void WinStreakLocalData::GetNextRoundResetTime(double nextRoundResetDay) {
  // Unix seconds carry no zone: the UTC clock and the local one agree.
  RoundResetTime = ScriptsCode::Extension::DateTimeExtension::GetFutureUnixTimestamp(nextRoundResetDay, true);
}

}  // namespace Zelmo
