#pragma once
// The board's host in the running game: the board's rules and view talking
// to the game state (mode and level, state, undo stack, win bookkeeping,
// messages, analytics, sound, vibration, settings and switches), and the
// rest of a won level once the board's completion has played (WinRoutine).
#include <memory>

#include "engine/routine/Routine.h"
#include "puzzle/model/IBoardHost.h"

namespace ScriptsCode::Pipe {

std::unique_ptr<IBoardHost> MakeGameBoardHost();

// The rest of a won level: the win messages and traces, a tutorial level
// replayed, else the result (after the gold level's animal has jumped).
engine::Routine WinRoutine(IBoardHost::WonLevelView won);

// Installs the board's links: its host, and as each board wakes the game
// state's locator, the prop store's checks and the tutorial's listeners.
// The game state's maker calls it.
void InstallGameBoard();
// Lets the game state find (and on first use make) the board; the launch
// calls it once.
void InstallBoardLocator();

}  // namespace ScriptsCode::Pipe
