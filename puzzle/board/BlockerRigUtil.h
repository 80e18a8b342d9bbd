#pragma once
// What every blocker view does the same way: play an unlock animation whose
// end finishes the unlock, and play a burst of particles. An unlock whose
// skeleton or animation is missing is logged by its owner and finishes at
// once: several of these ends release a lose-check hold or destroy a base,
// and an end that never comes would leave the level stuck.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SkeletonComponent;
class TrackEntry;
}  // namespace engine

namespace ScriptsCode::Pipe::BlockerRigUtil {

// Restarts the skeleton and plays `animation` on `track` once; `onEnd` runs
// at its completion, or now (with an error naming owner and animation) when
// it cannot play. Returns the entry, or null when it finished at once.
engine::TrackEntry* PlayUnlockOrFinish(engine::SkeletonComponent* rig, const std::string& owner,
                                       const std::string& animation, int track, std::function<void()> onEnd);

// A one-shot burst of particles under parent at pos (the parent's own space).
struct Burst {
  std::string sprite = "Atlas/Pipe/spark";
  engine::Color color{1, 1, 1, 1};
  engine::Color endColor{1, 1, 1, 0};  // multiplies the start colour at the end of a life
  int count = 14;
  float speed = 260;
  float speedSpread = 0.5f;  // the slowest start at speed x (1 - spread)
  float size = 24;
  float lifetime = 0.55f;
  float radius = 20;
  float gravity = 0;  // pixels per second squared, downwards
  float spin = 180;   // start rotation up to this many degrees
};
engine::ParticleSystem* AddBurst(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                                 const Burst& look);
// Clears every track and shows the setup pose at once.
void ResetStandState(engine::SkeletonComponent* rig);
// Shows the effect and plays it from its start (nothing without one).
void PlayEffect(engine::ParticleSystem* effect);

}  // namespace ScriptsCode::Pipe::BlockerRigUtil
