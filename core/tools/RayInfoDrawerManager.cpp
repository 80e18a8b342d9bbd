/*
 * Drops stored rays after a delay and turns the remaining ones into long line segments for the
 * caller's draw function.
 */
#include "core/tools/RayInfoDrawerManager.h"

#include "engine/core/Ref.h"
#include "engine/routine/Waits.h"

namespace Brantle::Util {
namespace {

// Looks the manager up again after the wait, because it may be gone by then. Erasing a key already
// removed does nothing.
engine::Routine RemoveLater(engine::Ref<RayInfoDrawerManager> manager, float duration, int key) {
  co_await engine::WaitSeconds(duration);
  if (RayInfoDrawerManager* live = manager.get()) live->rays.erase(key);
}

}  // namespace

engine::Routine RayInfoDrawerManager::DelayRemoveRay(core::physics::Ray ray, float duration, int key) {
  (void)ray;
  return RemoveLater(engine::Ref<RayInfoDrawerManager>(this), duration, key);
}

void RayInfoDrawerManager::DrawGizmos(const std::function<void(engine::Vector3, engine::Vector3)>& drawLine) const {
  if (!drawLine) return;
  for (const auto& [key, ray] : rays) drawLine(ray.origin, ray.origin + ray.direction * 10000.0f);
}

}  // namespace Brantle::Util
