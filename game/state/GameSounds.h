#pragma once
// Sounds of the game's own windows that several layers play: through the
// game's sound manager, when there is one and sound is on.
namespace Zelmo::gamesound {

// Sound_OpenUIPanel once, when sound is on.
void PlayOpenUIPanel();

}  // namespace Zelmo::gamesound
