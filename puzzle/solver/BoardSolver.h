#pragma once
// Plays a board to its win on the game's own rules: a best-first search over
// boards at rest, every pour run as the board's own rule steps (PourInstant,
// then the queued completions), the moves a player can make
// (BoardModel::IsPlayablePour) and the game's own win latch. No props.
// The level tool proves its levels with it; the replay's `solve` plays the
// board on screen with it, searching on a headless copy.
#include <string>
#include <vector>

#include "puzzle/model/BoardModel.h"
#include "puzzle/model/BoardStateCodec.h"
#include "puzzle/model/IBoardHost.h"

namespace ScriptsCode::Pipe {

struct PourMove {
  int from = 0;  // pipe ids (board indexes)
  int to = 0;
  bool operator==(const PourMove&) const = default;
};

struct SearchOptions {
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

// What a board asks while it is searched: the mode, the level and the
// hidden-layer setting; every other hook keeps its harmless default.
class SearchHost : public IBoardHost {
public:
  GameMode mode = GameMode::Normal;
  bool markWaterSetting = true;
  int level = 1;
  GameMode gameMode() const override { return mode; }
  int currentLevel() const override { return level; }
  bool IsMarkWaterSettingOn() const override { return markWaterSetting; }
};

// Searches from the board as it stands (at rest). The codec must have been
// made on this board right after its build; the board is put back as it
// stood when the search ends.
SolveResult SolveBoard(BoardModel& board, BoardStateCodec& codec, bool bigPipe, const SearchOptions& options);

// The game's win is latched and nothing is left to play: every short-pipe
// queue used up and, on big-pipe boards, the big pipe full (not the logged
// default win).
bool IsCleanWin(const BoardModel& board, bool bigPipe);

// A lower bound on the pours still needed (exposed for tests).
int EstimatePours(const BoardModel& board, bool bigPipe);

}  // namespace ScriptsCode::Pipe
