#pragma once
// The studio library's persistent component singleton: its instance lives on
// the shared "PersistentNode" object for the whole run. A T placed on any
// other object makes that object persistent too when it wakes.
#include "core/detail/SingletonSupport.h"
#include "core/singletons/ListenerComponent.h"
#include "core/singletons/PersistentNode.h"
#include "engine/object/GameObject.h"

namespace Brantle {

template <class T>
class PersistentSingleton : public ListenerComponent {
public:
  static T* Instance() {
    if (!_instance) {
      core::detail::RegisterSingletonReset<PersistentSingleton, T>("Brantle.PersistentSingleton", [] { _instance.reset(); });
      _instance = PersistentNode::getNode()->gameObject()->AddComponent<T>();
    }
    return _instance.get();
  }

protected:
  void Awake() override {
    ListenerComponent::Awake();
    _instance = static_cast<T*>(this);
    gameObject()->template GetOrAddComponent<PersistentNode>();
  }

private:
  static inline engine::Ref<T> _instance;
};

}  // namespace Brantle
