#pragma once
// A measured difficulty: how often a casual player loses the level. Casual
// players are seeded random playouts on the game's board that take a
// finishing pour when they see one, mostly pour onto a matching colour or
// into an empty pipe, never pour straight back, and give up when stuck or
// after many pours. The score mixes their losing rate with the length of the
// shortest solution found, so two levels that nobody loses still compare.
#include <cstdint>

#include "tools/levelgen/LevelBoard.h"

namespace levelgen {

struct DifficultyScore {
  int losses = 0;    // per mille of the playouts
  int solution = 0;  // pours of the shortest solution found
  int value = 0;     // losses + 10 per pour
};

// The playouts are seeded from the record's own text (its variant number
// left out), so a shipped variant measures the same when checked later.
DifficultyScore MeasureDifficulty(const LevelContext& context, LevelKind kind, const Data::NewLevelData& record,
                                  int solutionLength, int playouts = 48);

}  // namespace levelgen
