#pragma once
// Plays the named clips of the win-streak views and tells their length, the
// one way every view waits for a clip (a missing clip is 0 s long).
#include <string>

namespace engine {
class Animation;
}

namespace Zelmo::winstreak {

// Rewinds and plays the clip; its length, 0 when there is none.
float PlayClip(engine::Animation* animation, const std::string& clip);
// The clip's length, or fallback when the animation or the clip is missing.
float ClipLength(engine::Animation* animation, const std::string& clip, float fallback);
// A sound of the configuration hub, through the game's sound manager.
void PlaySound(const std::string& path);

}  // namespace Zelmo::winstreak
