#pragma once
// The game-wide mode and status values as the board reads them. The game
// state keeps the current values; the board only asks (through IBoardHost).
// Same names and numbers as the game state's enums, so they convert 1:1.
namespace ScriptsCode::Pipe {

enum class GameMode {
  None = 0,
  Normal = 1,
  DailyChallenge = 2,
  SpecialLevel_Gold = 3,
  SpecialLevel_LimitedTime = 4,
  SpecialLevel_BigPipe = 5,
  NewLevel = 6,
};

enum class GameStatus { OffLevel = 0, Start = 1, Playing = 2, Won = 3, Dead = 4, Fail = 5 };

// Daily challenge, coin level and the big-pipe first level: boards with one big pipe.
constexpr bool IsBigPipeMode(GameMode m) {
  return m == GameMode::DailyChallenge || m == GameMode::SpecialLevel_Gold || m == GameMode::SpecialLevel_BigPipe;
}

}  // namespace ScriptsCode::Pipe
