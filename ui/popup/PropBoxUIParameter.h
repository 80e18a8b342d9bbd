#pragma once
// What a giver hands the reward box: the rewards it has already granted,
// the callbacks, the box skin and whether an advertisement may double them.
#include <vector>

#include "ui/popup/EBoxType.h"
#include "engine/text/Delegate.h"
#include "runtime/config/PropData.h"

namespace Zelmo {

struct PropBoxUIParameter {
  std::vector<ScriptsCode::PropData> rewards;
  engine::Action<bool> closeAction;
  engine::Action<> openBoxAction;
  ScriptsCode::UI::EBoxType boxType = ScriptsCode::UI::EBoxType::None;
  bool isShowDoubleAD = true;
  int adRewardRate = 2;
};

}  // namespace Zelmo
