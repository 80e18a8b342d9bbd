/*
 * Makes the shared node on demand and hands out its transform; once the held reference reads null,
 * the next call builds another.
 */
#include "core/singletons/PersistentNode.h"

#include "engine/core/StateReset.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

namespace Brantle {

engine::Transform* PersistentNode::getNode() {
  if (!_instance) {
    // The static's initialiser runs once, so a node made again later does not add a second reset.
    static const bool registered = (engine::StateReset::Add("Brantle.PersistentNode", [] { _instance.reset(); }), true);
    (void)registered;
    engine::GameObject* node = engine::GameObject::Create("PersistentNode");
    _instance = node->AddComponent<PersistentNode>();
  }
  return _instance->transform();
}

// Only getNode remembers the node; waking just keeps the object.
void PersistentNode::Awake() { engine::SceneManager::DontDestroyOnLoad(gameObject()); }

}  // namespace Brantle
