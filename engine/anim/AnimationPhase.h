#pragma once
// The animation phase of a frame: after routines and tweens, before
// LateUpdate. TweenManager::Tick() advances tweens and then runs these steps
// in order of their rank, so skeletons, clips, timelines and particles all
// show this frame's pose to LateUpdate (slot-alpha readers, mesh builders).
//
// Header-only so that the timeline and particle parts, which link only the
// object model, can register their steps too.
#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

class AnimationPhase {
public:
  // Ranks of the engine's own steps; lower runs first.
  enum Rank { kSkeletons = 100, kClips = 200, kTimelines = 300, kParticles = 400 };

  // Adds a step; returns an id for Remove. Steps of equal rank run in the order added.
  static int Add(int rank, std::function<void()> step) {
    auto& s = State();
    int id = ++s.nextId;
    auto at = std::upper_bound(s.steps.begin(), s.steps.end(), rank,
                               [](int r, const Entry& e) { return r < e.rank; });
    s.steps.insert(at, Entry{id, rank, std::move(step)});
    return id;
  }
  static void Remove(int id) {
    auto& s = State();
    std::erase_if(s.steps, [&](const Entry& e) { return e.id == id; });
  }
  // Runs every step (a snapshot: a step may add or remove steps).
  static void Run() {
    auto snapshot = State().steps;
    for (auto& e : snapshot) e.step();
  }
  static size_t size() { return State().steps.size(); }

private:
  struct Entry {
    int id;
    int rank;
    std::function<void()> step;
  };
  struct Steps {
    std::vector<Entry> steps;
    int nextId = 0;
  };
  static Steps& State() {
    static Steps s;
    return s;
  }
};

}  // namespace engine
