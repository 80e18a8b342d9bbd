#pragma once
// The simulated leaderboard. Stand-in until the feature lands: locked.
#include <memory>

namespace ScriptsCode {
struct StoreDataControl;
}

namespace Zelmo {

class RankManager {
public:
  void Initialize(const std::shared_ptr<ScriptsCode::StoreDataControl>& /*storeDataControl*/) {}
  void UpdateData() {}
};

}  // namespace Zelmo
