#pragma once
// The content plan: what a level of each kind should hold at each point of
// the game (colours, spare pipes, hidden layers, which blockers and how
// many), before any layer is dealt. The curve lives here; the builders turn
// a spec into a record and the search decides whether it ships.
#include <array>
#include <string>
#include <vector>

#include "puzzle/level/LevelData.h"
#include "tools/levelgen/LevelBoard.h"
#include "tools/levelgen/LevelRng.h"

namespace levelgen {

// The blocker kinds in the order of the TeachConfigs entries.
enum class Blocker { Cloth = 0, Base = 1, Package = 2, Link = 3, Curtain = 4, ShortPipe = 5, Scroll = 6, Label = 7 };
constexpr int kBlockerKinds = 8;
const char* BlockerName(Blocker kind);

// Which blocker kinds a record holds.
std::array<bool, kBlockerKinds> BlockersIn(const Data::NewLevelData& record);

// The TeachConfigs levels used when the hub has none: level 3 or later, all
// different, none a difficult level, in the entries' order.
std::vector<int> DefaultTeachLevels();

struct NormalSpec {
  int level = 1;
  int colors = 3;           // colours in play, four units each
  int spares = 2;           // empty pipes at the start
  int hiddenPerMille = 0;   // chance that a layer under a pipe's top starts hidden
  bool forceMarkOn = false; // every layer under a top hidden
  bool threeRows = false;   // lay the board out in three rows
  std::array<int, kBlockerKinds> blockers{};  // how many of each kind
  int tutorial = 0;         // 1..3: the tutorial needs of levels 1 to 3
  int& count(Blocker b) { return blockers[static_cast<int>(b)]; }
  int count(Blocker b) const { return blockers[static_cast<int>(b)]; }
};

// Blocker kinds that may (and must) appear on a level, from the teach levels.
struct BlockerRules {
  std::array<bool, kBlockerKinds> allowed{};
  std::array<bool, kBlockerKinds> required{};
};
BlockerRules BlockerRulesFor(const LevelContext& context, int level);

// The curve for a generated normal level (31 and later, and every level of
// the overlays past what the base file shows). `variant` 0 is the level
// itself; 1..5 lean easier or harder for the difficult variants.
NormalSpec PlanNormalLevel(const LevelContext& context, int level, int variant, LevelRng& rng);

// A spec that repeats what a given record holds (its colours, spares,
// hidden layers and blocker kinds), for alternative openings of a level
// whose base record is hand-made.
NormalSpec SpecLike(const LevelContext& context, const Data::NewLevelData& record, int level);

// Leans a spec easier (negative steps) or harder; keeps the blocker kinds.
NormalSpec Lean(NormalSpec spec, int steps, const LevelContext& context);

// The largest number of colours a normal board may hold.
int MaxColors(const LevelContext& context);

}  // namespace levelgen
