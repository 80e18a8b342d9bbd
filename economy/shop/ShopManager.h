#pragma once
// The shop's sign-in ladder. Stand-in until the shop lands: closed.
#include "core/singletons/Singleton.h"

namespace ScriptsCode::Manager {

class ShopManager : public Singleton<ShopManager> {
public:
  void Init() {}
};

}  // namespace ScriptsCode::Manager
