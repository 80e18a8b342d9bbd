#pragma once
// The timed challenge. Stand-in until the mode lands: closed.
#include <memory>

namespace ScriptsCode {
struct StoreDataControl;
}

namespace TimedChallenge {

enum class ETimeChallengeLevelOperation { Decrease = 0, Increase = 1 };

class TimedChallengeManager {
public:
  void Init(const std::shared_ptr<ScriptsCode::StoreDataControl>& /*storeDataControl*/) {}
  bool IsTimedChallengeAvailable() const { return false; }
  bool IsShowTimedChallengeResultUI() const { return false; }
  bool IsShowTimedChallengeLevelLoseUI() const { return false; }
  void UpdateTimedChallengePlayerData(ETimeChallengeLevelOperation /*operation*/) {}
};

}  // namespace TimedChallenge
