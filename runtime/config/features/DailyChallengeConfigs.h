#pragma once
// The configuration of the daily challenge board and rewards. Its feature adds the members it reads;
// until then the JSON may hold them already (unknown keys are ignored).
#include "engine/text/Json.h"

namespace Zelmo {

struct DailyChallengeConfigs {
  static constexpr auto Fields = engine::json::Fields();
};

}  // namespace Zelmo
