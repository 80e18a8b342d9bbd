#pragma once
// The board's rules talking to the running game: mode and level, state,
// undo stack, win bookkeeping, messages, analytics, sound and settings.
#include <memory>

#include "puzzle/model/IBoardHost.h"

namespace ScriptsCode::Pipe {

std::unique_ptr<IBoardHost> MakeGameBoardHost();

}  // namespace ScriptsCode::Pipe
