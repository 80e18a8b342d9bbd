#pragma once
// Ends the special level being played as won, as a last pour would, for the
// skip and the count-down: once, through the board's win latch.

#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {
class Image;
}

namespace specialwin {

// Books the win and opens its result; false (logged with who) when the level
// is won already, so nothing is booked or paid twice.
bool FinishAsWon(const char* who);

// The result windows close the level's HUD (opened by the screens above) by name.
void CloseLevelHud();

// A result's evaluation: a random sprite of the first list when a prop was
// used in the level, else of the second, at its own size.
void ShowEvaluation(engine::Image* image, const std::vector<engine::SpritePtr>& useProp,
                    const std::vector<engine::SpritePtr>& unUseProp);

}  // namespace specialwin
