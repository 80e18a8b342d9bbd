#pragma once
// The board's replay commands:
//   pour I J   wait until neither pipe is busy, tap pipe I, wait 0.1 s, tap
//              pipe J (0-based board ids) with the pointer; a refused pour,
//              or a pipe something else covers, fails the script.
//   solve      play the board as it stands to its win: the level tool's
//              search (puzzle/solver) on a headless copy, then each pour as
//              `pour` makes it, the board at rest before each. Fails with
//              the level's id when no solution is found within the search's
//              bound, and on limited-time boards (random refills).
#include <string>

#include "puzzle/solver/BoardSolver.h"

namespace ScriptsCode::Pipe {

class PipeManager;

void RegisterBoardCommands();

// The search `solve` runs: on a headless copy of the board as it stands,
// built from the same record and brought to the same state. why is set when
// no search could run (no record, a board a prop changed).
struct BoardSolution {
  SolveResult result;
  int levelId = 0;
  std::string why;
};
BoardSolution SolveFromHere(const PipeManager& board);

}  // namespace ScriptsCode::Pipe
