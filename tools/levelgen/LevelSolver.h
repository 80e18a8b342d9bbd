#pragma once
// Proves a level solvable by playing the game's rules (puzzle/solver's
// search on a board built from the record); a found solution is replayed on
// a fresh board before it counts. No props.
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/solver/BoardSolver.h"
#include "tools/levelgen/LevelBoard.h"

namespace levelgen {

using ScriptsCode::Pipe::PourMove;
using ScriptsCode::Pipe::SolveOutcome;
using ScriptsCode::Pipe::SolveResult;
using ScriptsCode::Pipe::ToString;

struct SolveOptions : ScriptsCode::Pipe::SearchOptions {
  bool markWaterSetting = true;
};

SolveResult SolveLevel(const LevelContext& context, LevelKind kind, const Data::NewLevelData& record,
                       const SolveOptions& options);
SolveResult SolveLevel(const LevelContext& context, LevelKind kind, const Data::DailyChallengeLevelData& record,
                       const SolveOptions& options);

// Plays the moves on a freshly built board with the given setting; true
// when every pour is one a player can make, the game latches its win on the
// last pour and nothing is left to play (LevelBoard::IsCleanWin).
bool ReplaySolution(const LevelContext& context, LevelKind kind, const Data::NewLevelData& record,
                    bool markWaterSetting, const std::vector<PourMove>& moves, std::string* why = nullptr);
bool ReplaySolution(const LevelContext& context, LevelKind kind, const Data::DailyChallengeLevelData& record,
                    const std::vector<PourMove>& moves, std::string* why = nullptr);

// A lower bound on the pours still needed (exposed for tests).
using ScriptsCode::Pipe::EstimatePours;

}  // namespace levelgen
