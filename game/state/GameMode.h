#pragma once
// The game's mode and level status. GameMode values are also saved (the kind
// of the last special level offered), so their numbers are fixed.
#include "engine/text/EnumTable.h"

enum class GameMode : int {
  None = 0,
  Normal = 1,
  DailyChallenge = 2,
  SpecialLevel_Gold = 3,
  SpecialLevel_LimitedTime = 4,
  SpecialLevel_BigPipe = 5,
  NewLevel = 6,
};

ENGINE_ENUM_NAMES(GameMode, {GameMode::None, "None"}, {GameMode::Normal, "Normal"},
                  {GameMode::DailyChallenge, "DailyChallenge"}, {GameMode::SpecialLevel_Gold, "SpecialLevel_Gold"},
                  {GameMode::SpecialLevel_LimitedTime, "SpecialLevel_LimitedTime"},
                  {GameMode::SpecialLevel_BigPipe, "SpecialLevel_BigPipe"}, {GameMode::NewLevel, "NewLevel"})

enum class GameStatus : int {
  OffLevel = 0,
  Start = 1,
  Playing = 2,
  Won = 3,
  Dead = 4,
  Fail = 5,
};

ENGINE_ENUM_NAMES(GameStatus, {GameStatus::OffLevel, "OffLevel"}, {GameStatus::Start, "Start"},
                  {GameStatus::Playing, "Playing"}, {GameStatus::Won, "Won"}, {GameStatus::Dead, "Dead"},
                  {GameStatus::Fail, "Fail"})
