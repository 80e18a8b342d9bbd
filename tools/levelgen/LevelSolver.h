#pragma once
// Proves a level solvable by playing the game's rules: a best-first search
// over boards at rest, every pour run as the board's own rule steps
// (PourInstant, then the queued completions), the moves a player can make
// (BoardModel::IsPlayablePour) and the game's own win latch. A found
// solution is replayed on a fresh board before it counts. No props.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/levelgen/LevelBoard.h"

namespace levelgen {

struct PourMove {
  int from = 0;  // pipe ids (board indexes)
  int to = 0;
  bool operator==(const PourMove&) const = default;
};

struct SolveOptions {
  bool markWaterSetting = true;
  // Boards expanded before the search gives up.
  int nodeBudget = 150000;
  // Weight of the estimate against the pours made (1 = plain A*, shortest
  // within the budget; more = faster, longer solutions).
  int weightTenths = 20;
  // After the first solution, keep searching with plain A* for a shorter
  // one within this many more expansions (0: stop at the first).
  int improveBudget = 0;
};

enum class SolveOutcome {
  Solved = 0,
  Unsolvable = 1,   // every reachable board was searched
  OutOfBudget = 2,
  BuildFailed = 3,  // the board refused the record
  ReplayFailed = 4, // the found moves did not win on a fresh board (a fault of the tool)
};

const char* ToString(SolveOutcome outcome);

struct SolveResult {
  SolveOutcome outcome = SolveOutcome::BuildFailed;
  std::vector<PourMove> moves;  // the shortest solution found
  int expanded = 0;             // boards expanded
  int distinct = 0;             // distinct boards met
  int firstLength = 0;          // length of the first solution found
  bool solved() const { return outcome == SolveOutcome::Solved; }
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
int EstimatePours(const BoardModel& board, bool bigPipe);

}  // namespace levelgen
