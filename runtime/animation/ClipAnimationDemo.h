#pragma once
// The clip-animation demo (`demo clip`): our droplet mascot played by a
// ClipAnimation under a timeline built in code, beside a second player
// wearing the mint suit. The timeline ("ClipDemo", 6 s, played by a
// PlayableDirectorControl half a second after the demo opens, and again
// half a second after each end):
//   0.0 - 2.0 s  play-action clip: action 0 (idle), looping
//   2.0 - 3.0 s  gap: the player plays on by itself
//   3.0 - 5.5 s  play-action clip: action 1 (cheer), with a flip clip mirroring it
//   5.5 - 6.0 s  gap
// It draws with a camera of its own over whatever the game shows; no game
// scene carries it.
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/timeline/TimelineAsset.h"

namespace ZelmoCoreEx {

inline constexpr const char* kClipDemoAsset = "ClipAnimation/DemoClip";

std::shared_ptr<engine::TimelineAsset> MakeClipDemoTimeline();
// Builds the demo under a new root "ClipAnimationDemo"; null (logged) when
// its asset cannot be read.
engine::GameObject* BuildClipAnimationDemo();
// Registers it as the demo "clip" (engine/testing/DemoRegistry.h).
void RegisterClipAnimationDemo();

}  // namespace ZelmoCoreEx
