/*
 * Passes a hook to the engine the first time its pointer is seen; null and repeats are ignored.
 */
#include "runtime/actions/EngineStartHook.h"

#include <set>

#include "engine/object/App.h"

namespace ZelmoCoreEx {

void AddEngineStartHookOnce(void (*hook)()) {
  static std::set<void (*)()> added;
  if (!hook || !added.insert(hook).second) return;
  engine::App::AddAfterFirstSceneHook(hook);
}

}  // namespace ZelmoCoreEx
