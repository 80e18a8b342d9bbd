#pragma once
// The coin level's settings as parsed from the designers' texts: the special
// level schedule and the coin draws behind GoldLevelManager.
#include <functional>
#include <string>
#include <vector>

#include "runtime/config/features/LevelConfigs.h"

class SpecialLevelData_Gold {
public:
  // The schedule's answer needs the A/B first level, the level whose special
  // level is passed and the level about to be played; the game's by default.
  struct Sources {
    std::function<int()> abFirstLevel;
    std::function<int()> passedLevel;
    std::function<int()> currentLevel;
  };

  explicit SpecialLevelData_Gold(SpecialLevelConfigs_Gold config, Sources sources = {});

  int firstLevelId_Special = -1;  // -1 until the schedule is parsed
  int interval_Special = 0;
  std::vector<int> productGoldCount;
  std::vector<int> productGoldWights;
  std::vector<int> getGoldCount_SmallPipe;  // min, max when both parsed
  std::vector<int> getGoldCount_BigPipe;

  // Parses the coin settings (the schedule waits for its first query).
  void Init();

  // True when a special level is due before `level`.
  bool IsUseSpecialLevel(int level);

  // The index the weighted pick takes for r: the first whose running sum of
  // weights is at least r. With 10, 30, 20 and r in 0..59 that is 11, 30 and
  // 19 values (the core pick's "above r" would give 10, 30, 20).
  static int PickCountIndex(const std::vector<int>& weights, int r);

  int GetProductGoldCount() const;
  int GetGoldRewardCount_SmallPipe() const;
  // A fresh big-pipe draw (the manager caches it).
  int DrawGoldRewardCount_BigPipe() const;

  const SpecialLevelConfigs_Gold& config() const { return config_; }

private:
  void ParseSchedule();
  void ParseRange(const std::string& text, std::vector<int>& into);

  SpecialLevelConfigs_Gold config_;
  Sources sources_;
  bool scheduleBroken_ = false;  // a bad schedule means no special levels for the run
};
