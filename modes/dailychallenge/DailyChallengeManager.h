#pragma once
// The daily challenge. Stand-in until the mode lands: closed, nothing to
// initialise; the chosen calendar day starts as today.
#include <memory>

#include "core/singletons/Singleton.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"

namespace ScriptsCode {
struct StoreDataControl;
}

namespace Zelmo {

class DailyChallengeManager : public Singleton<DailyChallengeManager> {
public:
  engine::DateTime curSelectDay = engine::Clock::Now();

  void Initialize(const std::shared_ptr<ScriptsCode::StoreDataControl>& /*storeDataControl*/) {}
  // Closed until the mode lands.
  bool IsOpen() const { return false; }
};

}  // namespace Zelmo
