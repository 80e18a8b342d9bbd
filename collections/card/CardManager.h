#pragma once
// The card collection. Stand-in until the feature lands: nothing to load.
#include <memory>

namespace ScriptsCode {
struct StoreDataControl;
}

namespace Card::Logic {

class CardManager {
public:
  void Init(const std::shared_ptr<ScriptsCode::StoreDataControl>& /*storeDataControl*/) {}
  // Whether the player owns a card; none until the feature lands.
  bool IsFunctionOpen() const { return false; }
};

}  // namespace Card::Logic
