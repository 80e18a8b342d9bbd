#pragma once
// Turns a spec into a level record: picks the colours, lays out rows, gives
// the blockers their pipes, deals the layers and hides some of them, and
// writes the blocker strings. A builder may fail for a spec it cannot place
// (too few pipes for its blockers); whether a record is good is the checks'
// and the solver's to say.
#include <optional>
#include <string>

#include "puzzle/level/LevelData.h"
#include "tools/levelgen/LevelPlan.h"

namespace levelgen {

std::optional<Data::NewLevelData> BuildNormalRecord(const LevelContext& context, const NormalSpec& spec, LevelRng& rng,
                                                    std::string* why = nullptr);

// The tutorial needs of levels 1 to 3: level 1's first pipe holds water and
// has a legal target (the finger starts there); on level 2 some pipe has
// both a legal and an illegal target (both marks show).
std::vector<std::string> CheckTutorialNeeds(const LevelContext& context, const Data::NewLevelData& record, int level);

struct BigPipeSpec {
  int smallPipes = 4;
  int specialUnits = 4;   // units of the big pipe's colour on the small pipes
  int otherColors = 2;
  int freeSlots = 4;      // empty slots over all small pipes
  int startValue = 1;
  bool topOnly = false;   // the big pipe's colour lies on top (big-pipe level 1)
  float smallPipeScale = 0.6f;
};

std::optional<Data::DailyChallengeLevelData> BuildBigPipeRecord(const LevelContext& context, const BigPipeSpec& spec,
                                                                int levelId, LevelRng& rng);

struct LimitedTimeSpec {
  int sources = 3;        // pipes of row 1, full
  int others = 6;         // the rest of the board
  bool threeRows = true;
  int allColorValue = 5;
  int difficultyLevel = 1;
};

std::optional<Data::NewLevelData> BuildLimitedTimeRecord(const LevelContext& context, const LimitedTimeSpec& spec,
                                                         int levelId, LevelRng& rng);

}  // namespace levelgen
