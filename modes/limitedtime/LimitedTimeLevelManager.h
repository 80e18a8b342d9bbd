#pragma once
// The limited-time special level. Stand-in until the mode lands: no reward
// step is ever reached, no fresh colours are dealt (so no first-row pipe
// refills), and a completed pipe scores the configured 0. The score token
// is made for real: the board's fly-out needs it whenever the mode opens.
#include <optional>
#include <vector>

#include "core/singletons/Singleton.h"
#include "runtime/config/PropData.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct LimitedTimeLevel_Reward {
  std::vector<ScriptsCode::PropData> rewardProps;
  int step = 0;
};

// The running level's configuration, as far as the board reads it.
struct LimitedTimeLevelConfig {
  int score = 0;  // what one completed pipe pays
};

class LimitedTimeLevelManager : public Singleton<LimitedTimeLevelManager> {
public:
  static constexpr const char* kScoreTokenPath = "Pipe/LimitedTimeLevelPipeScore";

  LimitedTimeLevelConfig levelConfigs;
  int gainScore = 0;
  bool isLeveFinish = false;
  bool isGetHighestScore = false;

  std::optional<LimitedTimeLevel_Reward> GetRewardsData() const { return std::nullopt; }
  // Four fresh colours for an emptied first-row pipe; none while closed.
  std::vector<int> GetWaterColors_OnePipe() const { return {}; }
  void CheckIsGetHighestScore(int /*score*/) {}
  // A new score token, the last child of the HUD's pool; none (logged by
  // the loader) when the template or the pool is missing.
  engine::GameObject* SwapPipeScoreFlyItemControl(engine::Transform* poolRoot);
};
