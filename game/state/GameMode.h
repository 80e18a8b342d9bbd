#pragma once
// The game's mode and level status. One definition for the whole game: the
// board's rule model declares them (it is the lower layer), the game state
// and the save use the same types under their short names. GameMode values
// are also saved (the kind of the last special level offered), so their
// numbers are fixed.
#include "engine/text/EnumTable.h"
#include "puzzle/model/GameTypes.h"

namespace ScriptsCode::Pipe {

ENGINE_ENUM_NAMES(GameMode, {GameMode::None, "None"}, {GameMode::Normal, "Normal"},
                  {GameMode::DailyChallenge, "DailyChallenge"}, {GameMode::SpecialLevel_Gold, "SpecialLevel_Gold"},
                  {GameMode::SpecialLevel_LimitedTime, "SpecialLevel_LimitedTime"},
                  {GameMode::SpecialLevel_BigPipe, "SpecialLevel_BigPipe"}, {GameMode::NewLevel, "NewLevel"})

ENGINE_ENUM_NAMES(GameStatus, {GameStatus::OffLevel, "OffLevel"}, {GameStatus::Start, "Start"},
                  {GameStatus::Playing, "Playing"}, {GameStatus::Won, "Won"}, {GameStatus::Dead, "Dead"},
                  {GameStatus::Fail, "Fail"})

}  // namespace ScriptsCode::Pipe

using GameMode = ScriptsCode::Pipe::GameMode;
using GameStatus = ScriptsCode::Pipe::GameStatus;
