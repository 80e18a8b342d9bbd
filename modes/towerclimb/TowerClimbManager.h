#pragma once
// The tower climb. Stand-in until the mode lands: closed.
#include <memory>

namespace ScriptsCode {
struct StoreDataControl;
}

namespace Zelmo {

class TowerClimbManager {
public:
  void Init(const std::shared_ptr<ScriptsCode::StoreDataControl>& /*storeDataControl*/) {}
  bool IsTowerClimbAvailable() const { return false; }
  bool IsShowTowerClimbResultUI() const { return false; }
  bool IsShowTowerClimbDecreaseUI() const { return false; }
  void DecreaseTowerClimb() {}
  void TryRegistTowerClimbOpenTime() {}
  void InCreaseTowerClimb() {}
};

}  // namespace Zelmo
