#pragma once
// The quit and restart dialogs' style bits (which ladder panels show) and kinds.
#include "engine/text/EnumTable.h"

namespace Zelmo {

enum class ELevelQuitWindowStyle : int { None = 0, WinStreak = 1, TimedChallenge = 2, TowerClimb = 4 };
ENGINE_ENUM_NAMES(ELevelQuitWindowStyle, {ELevelQuitWindowStyle::None, "None"},
                  {ELevelQuitWindowStyle::WinStreak, "WinStreak"},
                  {ELevelQuitWindowStyle::TimedChallenge, "TimedChallenge"},
                  {ELevelQuitWindowStyle::TowerClimb, "TowerClimb"})

enum class LevelQuitType : int { Restart = 0, Quit = 1 };
ENGINE_ENUM_NAMES(LevelQuitType, {LevelQuitType::Restart, "Restart"}, {LevelQuitType::Quit, "Quit"})

// The level's style, the one place it is computed: the ladders a restart or
// a quit of a normal level would break (none in any other mode).
ELevelQuitWindowStyle CurrentLevelQuitStyle();
// What giving up a normal level with a style costs the ladders.
void RunLadderLosses();

}  // namespace Zelmo
