#pragma once
// The journey reward track. Stand-in until the mode lands: no nodes, no rewards.
#include "core/singletons/Singleton.h"

namespace Zelmo {

// One node of the track: the level that reaches it.
struct JourneyItemData {
  int targetLevel = 1;
};

class JourneyManager : public Singleton<JourneyManager> {
public:
  void InitData() {}
  void RefreshItemsData() {}
  void TryGetJourneyReward() {}
  // The last finished level of the track; 0 without a track.
  int GetFinishedLevel() const { return 0; }
  // The node reached at that level; null without a track.
  const JourneyItemData* GetDataByLevel(int /*level*/) const { return nullptr; }
};

}  // namespace Zelmo
