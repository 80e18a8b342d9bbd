#pragma once
// A debug service that keeps rays by key for an editor to draw. Nothing in
// the game adds rays; DrawRay does nothing here.
#include <functional>
#include <map>

#include "core/extensions/PhysicsTypes.h"
#include "core/singletons/PersistentSingleton.h"
#include "engine/routine/Routine.h"

namespace Brantle::Util {

class RayInfoDrawerManager : public PersistentSingleton<RayInfoDrawerManager> {
public:
  int keyIndex = 0;
  std::map<int, core::physics::Ray> rays;

  void DrawRay(const core::physics::Ray& ray, float duration) {
    (void)ray;
    (void)duration;
  }
  // A routine for the caller to start: waits duration seconds of game time,
  // then forgets key. The ray itself is not read.
  engine::Routine DelayRemoveRay(core::physics::Ray ray, float duration, int key);
  // What an editor draws: for each ray a line from its origin to 10000 units along it.
  void DrawGizmos(const std::function<void(engine::Vector3 from, engine::Vector3 to)>& drawLine) const;
};

}  // namespace Brantle::Util
