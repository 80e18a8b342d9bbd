#pragma once
// The configuration of the daily challenge board and rewards: the small
// pipes' template and one big-pipe template per `specialPipeType`. The
// mode adds the rest it reads (unknown keys are ignored until then).
#include <string>
#include <vector>

#include "engine/text/Json.h"
#include "puzzle/config/ChallengePipeConfig.h"

namespace Zelmo {

struct DailyChallengeConfigs {
  std::string smallPipe;  // skeleton of the small pipes of big-pipe boards
  std::vector<ScriptsCode::Pipe::ChallengePipeConfig> ChallengePipeConfigs;

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("smallPipe", &DailyChallengeConfigs::smallPipe),
                           engine::json::F("ChallengePipeConfigs", &DailyChallengeConfigs::ChallengePipeConfigs));
};

}  // namespace Zelmo
