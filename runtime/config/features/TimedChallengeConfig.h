#pragma once
// The timed challenge's designer data: how many levels a step takes (its
// top), how long a period lasts, how many opponents race and the steps with
// the rewards each pays.
#include <string>
#include <vector>

#include "engine/text/Json.h"
#include "runtime/config/PropData.h"

namespace TimedChallenge {

struct TimedChallengeStepConfig {
  int _stepId = 0;
  std::vector<ScriptsCode::PropData> _rewardList;

  int StepId() const { return _stepId; }
  const std::vector<ScriptsCode::PropData>& RewardList() const { return _rewardList; }

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("_stepId", &TimedChallengeStepConfig::_stepId),
                           engine::json::F("_rewardList", &TimedChallengeStepConfig::_rewardList));
};

struct TimedChallengeConfig {
  // Four strength tags and four opponent skins: no more opponents than that.
  static constexpr int kMaxNpcCount = 4;

  int _stepLevelCount = 0;
  double _durationDay = 0;
  int npcCount = 0;
  std::vector<TimedChallengeStepConfig> _steps;

  int StepLevelCount() const { return _stepLevelCount; }
  double DurationDay() const { return _durationDay; }
  int NpcCount() const { return npcCount < 0 ? 0 : (npcCount > kMaxNpcCount ? kMaxNpcCount : npcCount); }
  const std::vector<TimedChallengeStepConfig>& Steps() const { return _steps; }
  // The step's rewards; none for an index outside the list.
  std::vector<ScriptsCode::PropData> StepRewards(int step) const {
    if (step < 0 || step >= static_cast<int>(_steps.size())) return {};
    return _steps[static_cast<size_t>(step)]._rewardList;
  }
  // The race needs a top of at least 2 (the cat's height divides by top - 1)
  // and a step to race.
  bool IsUsable() const { return _stepLevelCount >= 2 && !_steps.empty(); }
  // What is wrong with the data, one line each; empty when nothing is.
  std::vector<std::string> Problems() const;

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("_stepLevelCount", &TimedChallengeConfig::_stepLevelCount),
                           engine::json::F("_durationDay", &TimedChallengeConfig::_durationDay),
                           engine::json::F("npcCount", &TimedChallengeConfig::npcCount),
                           engine::json::F("_steps", &TimedChallengeConfig::_steps));
};

inline std::vector<std::string> TimedChallengeConfig::Problems() const {
  std::vector<std::string> lines;
  if (_stepLevelCount < 2) {
    lines.push_back("[TimedChallenge] _stepLevelCount " + std::to_string(_stepLevelCount) +
                    " is below 2; the race stays closed");
  }
  if (_steps.empty()) lines.push_back("[TimedChallenge] no steps configured; the race stays closed");
  if (npcCount > kMaxNpcCount) {
    lines.push_back("[TimedChallenge] npcCount " + std::to_string(npcCount) + " is above 4; four opponents race");
  } else if (npcCount < 1) {
    lines.push_back("[TimedChallenge] npcCount " + std::to_string(npcCount) + " is below 1; no opponents race");
  }
  for (size_t i = 0; i < _steps.size(); ++i) {
    if (_steps[i]._rewardList.size() < 2) {
      lines.push_back("[TimedChallenge] step " + std::to_string(i) + " has " +
                      std::to_string(_steps[i]._rewardList.size()) + " rewards; the race window shows two");
    }
  }
  return lines;
}

}  // namespace TimedChallenge
