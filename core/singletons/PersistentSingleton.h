#pragma once
// The studio library's persistent component singleton: its instance lives on
// the shared "PersistentNode" object for the whole run. A T placed on any
// other object makes that object persistent too when it wakes.
#include "core/singletons/ListenerComponent.h"
#include "core/singletons/PersistentNode.h"
#include "core/singletons/SingletonBody.h"
#include "engine/object/GameObject.h"

namespace Brantle {

template <class T>
class PersistentSingleton : public ListenerComponent {
public:
  static T* Instance() { return Body::Get("Brantle.PersistentSingleton"); }

protected:
  void Awake() override {
    ListenerComponent::Awake();
    Policy::instance = static_cast<T*>(this);
    gameObject()->template GetOrAddComponent<PersistentNode>();
  }

private:
  struct Policy : core::HeldComponent<T, PersistentSingleton> {
    static T* Make(core::NoCreate) {
      Policy::instance = PersistentNode::getNode()->gameObject()->AddComponent<T>();
      return Policy::instance.get();
    }
  };
  using Body = core::SingletonBody<T, Policy>;
};

}  // namespace Brantle
