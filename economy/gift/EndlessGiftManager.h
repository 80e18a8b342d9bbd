#pragma once
// The endless gift chain. Stand-in until the offer lands: closed.
#include <memory>

namespace ScriptsCode {
struct StoreDataControl;
}

namespace Zelmo {

class EndlessGiftManager {
public:
  void Init(const std::shared_ptr<ScriptsCode::StoreDataControl>& /*storeDataControl*/) {}
};

}  // namespace Zelmo
