#pragma once
// What a reward's fly-in carries on the bus (PlayGetRewardAnimation, 66):
// the rewards already granted, as they should arrive.
#include <vector>

#include "runtime/config/PropData.h"

namespace Zelmo {

struct RewardAnimationPara {
  std::vector<ScriptsCode::PropData> propDatas;
};

}  // namespace Zelmo
