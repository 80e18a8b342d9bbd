#pragma once
// The one body behind every singleton base in this folder. Get() answers the
// live instance; else, when the policy refuses (an instance is being made,
// or the run is shutting down), the policy's answer; else it registers the
// policy's reset with StateReset once and makes the instance. A policy says
// how the instance is held, guarded, refused and made; each base keeps its
// own name, access function and extras, so its callers never see this.
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "core/detail/SingletonSupport.h"
#include "engine/core/Ref.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

namespace core {

// The guard of a policy that takes no lock (main thread only).
struct NoLock {};
// What Get() passes to a policy that makes its instance without a factory.
struct NoCreate {};

// A policy provides:
//   static Held Live();             the live instance, or null
//   static constexpr bool kLockFirst;  lock before the first look (else look, lock, look again)
//   static auto Lock();             a guard held from the second look to the end
//   static bool Refuse(Held& out);  true: do not make, answer out (starts null)
//   static Held Make(Create);       makes, holds and answers the instance
//   static void Reset();            forgets everything between runs
template <class T, class Policy>
struct SingletonBody {
  using Held = decltype(Policy::Live());

  // name labels the reset (name<T>); create, when given, returns a new T.
  template <class Create = NoCreate>
  static Held Get(const char* name, Create create = {}) {
    if constexpr (!Policy::kLockFirst) {
      if (Held live = Policy::Live()) return live;
    }
    [[maybe_unused]] auto guard = Policy::Lock();
    if (Held live = Policy::Live()) return live;
    Held answer{};
    if (Policy::Refuse(answer)) return answer;
    detail::RegisterSingletonReset<Policy, T>(name, &Policy::Reset);
    return Policy::Make(create);
  }
};

// A plain object owned here, made by the base's create: the base's own
// member builds it, so a constructor that befriends the base stays reachable.
// A same-type access from inside the constructor answers null.
template <class T, class Tag>
struct OwnedObject {
  static inline std::unique_ptr<T> owned;
  static inline bool making = false;

  static constexpr bool kLockFirst = false;
  static NoLock Lock() { return {}; }
  static T* Live() { return owned.get(); }
  static bool Refuse(T*&) { return making; }
  template <class Create>
  static T* Make(Create create) {
    making = true;
    try {
      owned.reset(create());
    } catch (...) {
      making = false;
      throw;
    }
    making = false;
    return owned.get();
  }
  static void Reset() { std::unique_ptr<T> gone = std::move(owned); }
};

// A component held by reference: it reads null once its object is destroyed.
template <class T, class Tag>
struct HeldComponent {
  static inline engine::Ref<T> instance;

  static constexpr bool kLockFirst = false;
  static NoLock Lock() { return {}; }
  static T* Live() { return instance.get(); }
  static bool Refuse(T*&) { return false; }
  static void Reset() { instance.reset(); }
};

// A component made under a lock on a new root object named hostName, kept
// across scene loads. A same-type access while it is being added answers the
// component being made.
template <class T, class Tag>
struct ComponentOnNewObject : HeldComponent<T, Tag> {
  static inline std::recursive_mutex lock;

  static std::lock_guard<std::recursive_mutex> Lock() { return std::lock_guard<std::recursive_mutex>(lock); }
  static bool Refuse(T*& out) { return detail::BeingMade<T>(out); }
  static T* MakeOn(std::string hostName) {
    T* made = detail::AddToNewObject<T>(std::move(hostName));
    HeldComponent<T, Tag>::instance = made;
    engine::SceneManager::DontDestroyOnLoad(made->gameObject());
    return made;
  }
};

}  // namespace core
