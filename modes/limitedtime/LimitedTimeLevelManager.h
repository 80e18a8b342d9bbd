#pragma once
// The limited-time special level. Stand-in until the mode lands: no reward
// step is ever reached.
#include <optional>
#include <vector>

#include "core/singletons/Singleton.h"
#include "runtime/config/PropData.h"

struct LimitedTimeLevel_Reward {
  std::vector<ScriptsCode::PropData> rewardProps;
  int step = 0;
};

class LimitedTimeLevelManager : public Singleton<LimitedTimeLevelManager> {
public:
  std::optional<LimitedTimeLevel_Reward> GetRewardsData() const { return std::nullopt; }
};
