#pragma once
// Shared by the component singleton bases: making a component on a new host
// object, answering recursive accesses made while it is being made, and
// registering each instantiation's state with StateReset.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/StateReset.h"
#include "engine/core/TypeName.h"
#include "engine/object/GameObject.h"

namespace core::detail {

template <class T>
struct Making {
  static inline bool active = false;
  static inline engine::Ref<engine::GameObject> host;
};

// A same-type access from inside T's constructor or wake-up, while T is being
// added to its new host: the component being made (null in its constructor).
// Answering with it, instead of making another, keeps a wake-up that reaches
// for its own singleton from recursing without end.
template <class T>
bool BeingMade(T*& out) {
  if (!Making<T>::active) return false;
  engine::GameObject* host = Making<T>::host.get();
  out = host ? host->template GetComponent<T>() : nullptr;
  return true;
}

// A new root object named name with a T on it. If T's constructor throws, the
// bare host is destroyed again and the error goes on to the caller.
template <class T>
T* AddToNewObject(std::string name) {
  engine::GameObject* host = engine::GameObject::Create(std::move(name));
  engine::Ref<engine::GameObject> alive(host);
  Making<T>::active = true;
  Making<T>::host = alive;
  try {
    T* made = host->template AddComponent<T>();
    Making<T>::active = false;
    Making<T>::host.reset();
    return made;
  } catch (...) {
    Making<T>::active = false;
    Making<T>::host.reset();
    if (alive) engine::GameObject::DestroyImmediate(alive.get());
    throw;
  }
}

// Registers reset once per (base, T) pair.
template <class Base, class T>
void RegisterSingletonReset(const char* baseName, std::function<void()> reset) {
  static const bool registered = [&] {
    engine::StateReset::Add(std::string(baseName) + "<" + engine::FullTypeName<T>() + ">", std::move(reset));
    return true;
  }();
  (void)registered;
}

}  // namespace core::detail
