#pragma once
// Lends the prop store what it needs of the board and the undo stack, for
// the members their owners have not installed themselves: the level screen
// installs them when it opens, so the props work in every level.
namespace Zelmo {

void InstallMissingBoardPropLinks();

}  // namespace Zelmo
