/*
 * Looks up a registered builder by path, builds an instance from it and, when the template has a
 * key, attaches the release component to that instance.
 */
#include "runtime/assets/GameObjectTemplate.h"

#include "engine/core/Log.h"
#include "engine/object/Templates.h"
#include "runtime/assets/AddressableAutoRelease.h"

namespace ZelmoCoreEx {

std::string GameObjectTemplate::name() const {
  // "ui/popups/Gift" gives "Gift", a path without a slash is returned whole, and one ending in a
  // slash gives an empty name.
  auto slash = path_.find_last_of('/');
  return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

bool GameObjectTemplate::Exists(const std::string& path) { return engine::Templates::Exists(path); }

engine::GameObject* GameObjectTemplate::Instantiate(engine::GameObject* parent) const {
  engine::GameObject* instance = engine::Templates::Instantiate(path_, parent);
  if (!instance) {
    engine::Debug::LogError("[GameObjectTemplate] no template is registered under " + path_);
    return nullptr;
  }
  if (!key_.empty()) {
    // Made with its key: on a live object it wakes (and counts) at once.
    instance->AddComponent<AddressableAutoRelease>(key_);
  }
  return instance;
}

}  // namespace ZelmoCoreEx
