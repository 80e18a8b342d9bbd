#pragma once
// Plays a window's timeline and runs what follows when it stops. A missing
// director or timeline still leads on (on the next frame), so a screen
// without its animation never hangs the flow that waits for it.
#include <functional>

namespace engine {
class PlayableDirector;
}

namespace Zelmo {

void PlayThen(engine::PlayableDirector* director, std::function<void()> stopped);

}  // namespace Zelmo
