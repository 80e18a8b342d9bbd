/*
 * Collects weakly held objects while the component lives and destroys those that remain when it
 * goes.
 */
#include "runtime/assets/ReleaseObjectsHelper.h"

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"

namespace ZelmoCoreEx {

void ReleaseObjectsHelper::AddReleaseObject(engine::Object* obj) {
  if (!obj) return;
  for (auto& held : mWaitForRelease_) {
    // An object added twice is held once, so it is logged and destroyed once.
    if (held.get() == obj) return;
  }
  mWaitForRelease_.emplace_back(obj);
}

void ReleaseObjectsHelper::OnDestroy() {
  for (auto& held : mWaitForRelease_) {
    engine::Object* obj = held.get();
    // Something else destroyed this one earlier.
    if (!obj) continue;
    engine::Debug::Log("<color=#00ff00>Will Release " + obj->name() + "</color>");
    engine::GameObject::Destroy(obj);
  }
  mWaitForRelease_.clear();
}

}  // namespace ZelmoCoreEx
