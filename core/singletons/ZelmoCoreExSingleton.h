#pragma once
// The framework's component singleton base (window manager, sound, pools,
// back key, routines, ...). GetInstance() takes the lock on every call and,
// when there is no live instance, makes a root object named "(singleton) "
// plus T's full type name with a T on it, kept across scene loads. A T placed
// in a scene is never looked for, and access never refuses: after the
// instance was destroyed (also during shutdown) a new object is made.
#include <mutex>
#include <string>

#include "core/detail/SingletonSupport.h"
#include "engine/object/Component.h"
#include "engine/object/Scene.h"

namespace ZelmoCoreEx {

template <class T>
class Singleton : public engine::Component {
public:
  static T* GetInstance() {
    std::lock_guard<std::recursive_mutex> lock(_lock);
    if (T* live = _instance.get()) return live;
    T* making = nullptr;
    if (core::detail::BeingMade<T>(making)) return making;
    core::detail::RegisterSingletonReset<Singleton, T>("ZelmoCoreEx.Singleton", [] { _instance.reset(); });
    T* made = core::detail::AddToNewObject<T>("(singleton) " + engine::FullTypeName<T>());
    _instance = made;
    engine::SceneManager::DontDestroyOnLoad(made->gameObject());
    return made;
  }

  // Whether a live instance exists, without making one.
  static bool IsInstantiated() { return static_cast<bool>(_instance); }

  // Destroys this component and forgets the instance at once.
  void Destory() {
    engine::Component::Destroy(this);
    if (_instance.get() == static_cast<engine::Component*>(this)) _instance.reset();
  }

  virtual std::string GetRegisterName() { return std::string(); }
  void RegisterToManagerOfManagers() {}

protected:
  // No effect of its own; derived managers extend it and call the base.
  void OnDestroy() override {}

private:
  static inline engine::Ref<T> _instance;
  static inline std::recursive_mutex _lock;
};

}  // namespace ZelmoCoreEx
