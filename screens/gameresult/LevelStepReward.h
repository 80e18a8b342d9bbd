#pragma once
// The level-step bar and box rules of the result screen, and the reading of
// the A/B box texts, kept apart from the window so they can be checked alone.
#include <string>
#include <vector>

#include "runtime/config/PropData.h"

struct LevelResultConfig;

namespace Zelmo::LevelStepReward {

struct Bar {
  bool shown = false;
  bool fiveCells = false;
  int max = 0;
  int progress = 0;
};

// S is the saved number of boxes granted so far, curLevel the next level.
Bar BarFor(const LevelResultConfig& config, int S, int curLevel);
bool IsBoxDue(const LevelResultConfig& config, int S, int curLevel);

// The rate-us rule after finishing curLevel - 1 (O first level, N interval).
bool IsRateUsDue(int currentLevel, int O, int N, bool boxDue, bool reviewed, bool shownToday);

struct BoxContents {
  std::vector<ScriptsCode::PropData> rewards;
  int adRewardRate = 2;
  bool fromText = false;
};

// The box contents: the A/B text when it reads whole and grants only coins or
// board props with counts from 1 to maxCount; else (logged when the text is
// not empty) a copy of the configured rewards and multiple. withRate: the
// plain box's text, led by the multiple.
BoxContents ReadBoxText(const std::string& text, bool withRate, const LevelResultConfig& config, int maxCount);

}  // namespace Zelmo::LevelStepReward
