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
  // Copies the owner's head, name and level into the board (the test panel's
  // level jump asks for it); nothing to copy while locked.
  void RefreshPlayerRankInfo() {}
  // Whether the leaderboard is open; locked until the feature lands.
  bool IsUnlock() const { return false; }
};

}  // namespace Zelmo
