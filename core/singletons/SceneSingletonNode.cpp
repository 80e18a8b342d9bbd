/*
 * Finds or makes the node that hosts scene singletons, caching it until its scene goes.
 */
#include "core/singletons/SceneSingletonNode.h"

#include "engine/core/StateReset.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

namespace Brantle {

engine::Transform* SceneSingletonNode::getNode() {
  if (!_instance) {
    static const bool registered = (engine::StateReset::Add("Brantle.SceneSingletonNode", [] { _instance.reset(); }), true);
    (void)registered;
    // Searching by name first reuses a node already in the scene, even one without this component,
    // which is then added.
    engine::GameObject* node = engine::FindGameObject("SceneSingletonNode");
    if (!node) node = engine::GameObject::Create("SceneSingletonNode");
    _instance = node->GetOrAddComponent<SceneSingletonNode>();
  }
  return _instance->transform();
}

void SceneSingletonNode::Awake() { _instance = this; }

}  // namespace Brantle
