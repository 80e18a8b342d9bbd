#pragma once
// The configuration of the timed challenge. Its feature adds the members it reads;
// until then the JSON may hold them already (unknown keys are ignored).
#include "engine/text/Json.h"

namespace TimedChallenge {

struct TimedChallengeConfig {
  static constexpr auto Fields = engine::json::Fields();
};

}  // namespace TimedChallenge
