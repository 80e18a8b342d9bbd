/*
 * Passes routine requests to the main scheduler with this component as owner, which lets
 * ObjectTree stop them by owner.
 */
#include "engine/core/Log.h"
#include "engine/object/Component.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

RoutineHandle Component::StartCoroutine(Routine routine) {
  // Only the object's activity is checked, so a disabled component on an active object can still
  // start routines.
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    Debug::LogError("[Component] routine not started: " + (gameObject_ ? gameObject_->name() : std::string("?")) +
                    " is inactive");
    return RoutineHandle{};
  }
  return RoutineScheduler::Main().Start(Ref<Object>(this), std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) { RoutineScheduler::Main().Stop(handle); }

void Component::StopAllCoroutines() { RoutineScheduler::Main().StopAll(this); }

}  // namespace engine
