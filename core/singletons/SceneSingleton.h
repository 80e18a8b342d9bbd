#pragma once
// The studio library's scene component singleton: its instance lives on the
// scene's "SceneSingletonNode" object and goes with the scene; the next
// access after a scene load makes it on the new scene's node.
#include "core/singletons/ListenerComponent.h"
#include "core/singletons/SceneSingletonNode.h"
#include "core/singletons/SingletonBody.h"
#include "engine/object/GameObject.h"

namespace Brantle {

template <class T>
class SceneSingleton : public ListenerComponent {
public:
  static T* Instance() { return Body::Get("Brantle.SceneSingleton"); }
  static void SetInstance(T* instance) { Policy::instance = instance; }
  static bool HaveInstance() { return static_cast<bool>(Policy::instance); }

protected:
  void Awake() override {
    ListenerComponent::Awake();
    Policy::instance = static_cast<T*>(this);
  }

private:
  // Made on the scene's node, or the T already there.
  struct Policy : core::HeldComponent<T, SceneSingleton> {
    static T* Make(core::NoCreate) {
      engine::GameObject* node = SceneSingletonNode::getNode()->gameObject();
      T* found = node->GetComponent<T>();
      Policy::instance = found ? found : node->AddComponent<T>();
      return Policy::instance.get();
    }
  };
  using Body = core::SingletonBody<T, Policy>;
};

}  // namespace Brantle
