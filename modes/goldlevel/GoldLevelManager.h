#pragma once
// The special-level schedule. Stand-in until the special levels land: no
// schedule is configured, so no level has a special level before it. The
// schedule rule itself is here so a configured schedule drives level starts.
#include "core/singletons/Singleton.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "services/ab/GameABTestManager.h"

class GoldLevelManager : public Singleton<GoldLevelManager> {
public:
  // The schedule: first special level and interval; 0 means none configured.
  int firstLevel = 0;
  int interval = 0;

  // Coins this level has gained: all of them, and those of the small pipes.
  int gainGoldCount = 0;
  int gainGoldCount_AllLitttlePipe = 0;

  void Init() {}

  // The coin level's settings (coins per pipe, what a coin is worth): none
  // until the coin levels have settings, so no pipe gets coins.
  int GetProductGoldCount() const { return 0; }
  int GetGoldRewardCount_SmallPipe() const { return 0; }

  // True when a special level is due before this level.
  bool IsUseSpecialLevel(int level) const {
    const auto& root = GameManager::Instance()->StoreDataControl;
    if (root && root->PlayData && level == root->PlayData->passedSpecialLevelId) return false;
    int first = firstLevel;
    const int abFirst = Brantle::GameABTestManager::Instance()->GetSpecialOpenLevel();
    if (abFirst > 0 && first > 0) first = abFirst;
    if (first <= 0 || interval <= 0) return false;
    const int current = GameManager::Instance()->currentLevel;
    return current >= first && (current - first) % interval == 0;
  }
};
