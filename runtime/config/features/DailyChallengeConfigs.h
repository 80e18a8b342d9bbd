#pragma once
// The configuration of the daily challenge board and rewards: the small
// pipes' template, one big-pipe template per `specialPipeType` and the
// monthly progress steps (ascending `day`, the step's identity).
#include <string>
#include <vector>

#include "engine/text/Json.h"
#include "runtime/config/PropData.h"
#include "puzzle/config/ChallengePipeConfig.h"

namespace Zelmo {

// A monthly step: reached at `day` completed days of the month, drawn at
// `progress` (0..1) on the slider; the calendar shows the first reward.
struct ChallengeReward {
  int day = 0;
  float progress = 0;
  std::vector<ScriptsCode::PropData> reward;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("day", &ChallengeReward::day),
                                                      engine::json::F("progress", &ChallengeReward::progress),
                                                      engine::json::F("reward", &ChallengeReward::reward));
};

struct DailyChallengeConfigs {
  std::string smallPipe;  // skeleton of the small pipes of big-pipe boards
  std::vector<ScriptsCode::Pipe::ChallengePipeConfig> ChallengePipeConfigs;
  std::vector<ChallengeReward> Rewards;

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("smallPipe", &DailyChallengeConfigs::smallPipe),
                           engine::json::F("ChallengePipeConfigs", &DailyChallengeConfigs::ChallengePipeConfigs),
                           engine::json::F("Rewards", &DailyChallengeConfigs::Rewards));
};

}  // namespace Zelmo
