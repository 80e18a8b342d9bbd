#pragma once
// The coin special level: its parsed settings, the coins collected in the
// level being played and the skip from inside it. The schedule decides which
// levels have a special level before them (coin and limited-time in turn).
#include <memory>

#include "core/singletons/Singleton.h"
#include "modes/goldlevel/SpecialLevelData_Gold.h"

class GoldLevelManager : public Singleton<GoldLevelManager> {
public:
  std::unique_ptr<SpecialLevelData_Gold> specialLevelData;  // none until Init
  int gainGoldCount_AllLitttlePipe = 0;                     // coins of the layer coins collected
  int gainGoldCount_BigPipe = 0;                            // the big pipe's pay, 0 = not drawn yet

  // Parses the shipped settings (none without the configuration, logged).
  void Init();
  void Init(const SpecialLevelConfigs_Gold& config, SpecialLevelData_Gold::Sources sources = {});

  bool IsUseSpecialLevel(int level);
  int GetProductGoldCount() const;
  int GetGoldRewardCount_SmallPipe() const;
  // Drawn on the first ask in a level and kept, so the skip window and the
  // result show the same amount.
  int GetGoldRewardCount_BigPipe();
  // What the level pays now: the big pipe and the collected layer coins.
  int RewardAmount() { return GetGoldRewardCount_BigPipe() + gainGoldCount_AllLitttlePipe; }
  void ClearData_SpecialLevel();

  // Finishes the coin level as won, as a last pour would. Refused (false)
  // when the level is won already: a pour in flight may have completed it
  // while the skip window was open, and a second booking would pay twice.
  bool SkipLevel();
};
