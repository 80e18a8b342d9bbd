#pragma once
// The studio library's scene component singleton: its instance lives on the
// scene's "SceneSingletonNode" object and goes with the scene; the next
// access after a scene load makes it on the new scene's node.
#include "core/detail/SingletonSupport.h"
#include "core/singletons/ListenerComponent.h"
#include "core/singletons/SceneSingletonNode.h"
#include "engine/object/GameObject.h"

namespace Brantle {

template <class T>
class SceneSingleton : public ListenerComponent {
public:
  static T* Instance() {
    if (!_instance) {
      core::detail::RegisterSingletonReset<SceneSingleton, T>("Brantle.SceneSingleton", [] { _instance.reset(); });
      engine::GameObject* node = SceneSingletonNode::getNode()->gameObject();
      T* found = node->GetComponent<T>();
      _instance = found ? found : node->AddComponent<T>();
    }
    return _instance.get();
  }
  static void SetInstance(T* instance) { _instance = instance; }
  static bool HaveInstance() { return static_cast<bool>(_instance); }

protected:
  void Awake() override {
    ListenerComponent::Awake();
    _instance = static_cast<T*>(this);
  }

private:
  static inline engine::Ref<T> _instance;
};

}  // namespace Brantle
