#pragma once
// The framework's component singleton base (window manager, sound, pools,
// back key, routines, ...). GetInstance() takes the lock on every call and,
// when there is no live instance, makes a root object named "(singleton) "
// plus T's full type name with a T on it, kept across scene loads. A T placed
// in a scene is never looked for, and access never refuses: after the
// instance was destroyed (also during shutdown) a new object is made.
#include <string>

#include "core/singletons/SingletonBody.h"
#include "engine/object/Component.h"

namespace ZelmoCoreEx {

template <class T>
class Singleton : public engine::Component {
public:
  static T* GetInstance() { return Body::Get("ZelmoCoreEx.Singleton"); }

  // Whether a live instance exists, without making one.
  static bool IsInstantiated() { return static_cast<bool>(Policy::instance); }

  // Destroys this component and forgets the instance at once.
  void Destory() {
    engine::Component::Destroy(this);
    if (Policy::instance.get() == static_cast<engine::Component*>(this)) Policy::instance.reset();
  }

  virtual std::string GetRegisterName() { return std::string(); }
  void RegisterToManagerOfManagers() {}

protected:
  // No effect of its own; derived managers extend it and call the base.
  void OnDestroy() override {}

private:
  struct Policy : core::ComponentOnNewObject<T, Singleton> {
    static constexpr bool kLockFirst = true;

    static T* Make(core::NoCreate) { return Policy::MakeOn("(singleton) " + engine::FullTypeName<T>()); }
  };
  using Body = core::SingletonBody<T, Policy>;
};

}  // namespace ZelmoCoreEx
