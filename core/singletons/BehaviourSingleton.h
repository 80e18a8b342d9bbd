#pragma once
// The game's scene-component singleton base (board, resources, pools, frame
// rate, debug). I() answers an active T already in the loaded scenes, else
// makes a root object named after T's simple name with a T on it and keeps
// it across scene loads; a T found in a scene lives and dies with its scene.
// The lock is taken only on the making path.
#include <mutex>

#include "core/detail/SingletonSupport.h"
#include "engine/object/Component.h"
#include "engine/object/Scene.h"

template <class T>
class BehaviourSingleton : public engine::Component {
public:
  static T* I() {
    if (T* live = _instance.get()) return live;
    std::lock_guard<std::recursive_mutex> lock(lockObject);
    if (T* live = _instance.get()) return live;
    T* making = nullptr;
    if (core::detail::BeingMade<T>(making)) return making;
    core::detail::RegisterSingletonReset<BehaviourSingleton, T>("BehaviourSingleton", [] { _instance.reset(); });
    if (T* found = engine::FindObjectOfType<T>()) {
      _instance = found;
      return found;
    }
    T* made = core::detail::AddToNewObject<T>(engine::SimpleTypeName<T>());
    _instance = made;
    engine::SceneManager::DontDestroyOnLoad(made->gameObject());
    return made;
  }

  static bool IsNull() { return false; }

protected:
  // Empty here; a derived wake-up calls the base first.
  void Awake() override {}
  // The next access searches or makes again.
  void OnDestroy() override {
    if (_instance.get() == static_cast<engine::Component*>(this)) _instance.reset();
  }

private:
  static inline engine::Ref<T> _instance;
  static inline std::recursive_mutex lockObject;
};
