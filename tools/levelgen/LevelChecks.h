#pragma once
// Everything the tool demands of a record before it ships, apart from the
// proof: the level reader's own validation, a board build without a logged
// error, layout tables that cover every pipe count the board can reach
// (add-pipe prop included) with no squeezed row and no pipe past the board's
// edge, and the checks of big-pipe and limited-time records.
#include <string>
#include <vector>

#include "tools/levelgen/LevelBoard.h"
#include "tools/levelgen/LevelSolver.h"
#include "tools/levelgen/LogCapture.h"

namespace levelgen {

// Problems of a normal-board record (normal, overlay, difficult variant,
// limited-time); empty when it may ship.
std::vector<std::string> CheckNormalBoardRecord(const LevelContext& context, LevelKind kind,
                                                const Data::NewLevelData& record);
// Problems of a big-pipe record (coin, daily, big-pipe level 1).
std::vector<std::string> CheckBigPipeRecord(const LevelContext& context, LevelKind kind,
                                            const Data::DailyChallengeLevelData& record);

// The layout part alone: tables and placement for a board of `pipeCount`
// pipes with these rows, and for every count the add-pipe prop reaches.
std::vector<std::string> CheckLayoutTables(const LevelContext& context, int pipeCount, bool threeRows);

// A log line of a board build or an added pipe that means the board does not
// fit: an error, a squeezed row ("间距不够") or a pipe past the board's edge.
bool IsBuildFault(const CapturedLine& line);

// Whether the record hides layers (the proof then runs with the player's
// hidden-layer setting on and off).
bool HasHiddenLayers(const Data::NewLevelData& record);

struct Proof {
  bool ok = false;
  std::string why;
  SolveResult settingOn;   // the hidden-layer setting on (the default)
  SolveResult settingOff;  // only for records with hidden layers
};

// Solves with the game's rules: setting on, and off too when layers hide.
Proof ProveRecord(const LevelContext& context, LevelKind kind, const Data::NewLevelData& record,
                  const SolveOptions& options = {});
Proof ProveRecord(const LevelContext& context, LevelKind kind, const Data::DailyChallengeLevelData& record,
                  const SolveOptions& options = {});

}  // namespace levelgen
