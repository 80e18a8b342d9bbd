#pragma once
// The game's scene-component singleton base (board, resources, pools, frame
// rate, debug). I() answers an active T already in the loaded scenes, else
// makes a root object named after T's simple name with a T on it and keeps
// it across scene loads; a T found in a scene lives and dies with its scene.
// The lock is taken only on the making path.
#include "core/singletons/SingletonBody.h"
#include "engine/object/Component.h"

template <class T>
class BehaviourSingleton : public engine::Component {
public:
  static T* I() { return Body::Get("BehaviourSingleton"); }

  static bool IsNull() { return false; }

protected:
  // Empty here; a derived wake-up calls the base first.
  void Awake() override {}
  // The next access searches or makes again.
  void OnDestroy() override {
    if (Policy::instance.get() == static_cast<engine::Component*>(this)) Policy::instance.reset();
  }

private:
  using OnNewObject = core::ComponentOnNewObject<T, BehaviourSingleton>;
  // Looks once without the lock, and in the loaded scenes before making.
  struct Policy : OnNewObject {
    static constexpr bool kLockFirst = false;

    static T* Make(core::NoCreate) {
      if (T* found = engine::FindObjectOfType<T>()) {
        OnNewObject::instance = found;
        return found;
      }
      return OnNewObject::MakeOn(engine::SimpleTypeName<T>());
    }
  };
  using Body = core::SingletonBody<T, Policy>;
};
