#pragma once
// The configuration of the simulated leaderboard. Its feature adds the members it reads;
// until then the JSON may hold them already (unknown keys are ignored).
#include "engine/text/Json.h"

struct RankConfigs {
  static constexpr auto Fields = engine::json::Fields();
};
