#pragma once
// The account kinds a player signs in with. Only FaceBook and PlayGames are
// sign-in platforms; None means signed out. Saved as a number.
#include "engine/text/EnumTable.h"

namespace Zelmo {

enum class EPlatform : int {
  None = 0,
  FaceBook = 1,
  PlayGames = 2,
  Anonymous = 3,
  FireBase = 4,
};
ENGINE_ENUM_NAMES(EPlatform, {EPlatform::None, "None"}, {EPlatform::FaceBook, "FaceBook"},
                  {EPlatform::PlayGames, "PlayGames"}, {EPlatform::Anonymous, "Anonymous"},
                  {EPlatform::FireBase, "FireBase"})

}  // namespace Zelmo
