#pragma once
// The journey reward track. Stand-in until the mode lands: no nodes, no rewards.
#include "core/singletons/Singleton.h"

namespace Zelmo {

class JourneyManager : public Singleton<JourneyManager> {
public:
  void InitData() {}
  void RefreshItemsData() {}
  void TryGetJourneyReward() {}
};

}  // namespace Zelmo
