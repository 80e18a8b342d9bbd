#pragma once
// The framework's plain-object singleton base (action registries, tutor
// data): no scene object at all. Made on first access under a
// double-checked lock. A same-type access from inside T's own constructor
// answers null instead of recursing.
#include <atomic>
#include <mutex>

#include "core/singletons/SingletonBody.h"

namespace ZelmoCoreEx {

template <class T>
class SingletonHideInHierarchy {
public:
  virtual ~SingletonHideInHierarchy() = default;

  static T* GetInstance() { return Body::Get("ZelmoCoreEx.SingletonHideInHierarchy", [] { return new T(); }); }

protected:
  SingletonHideInHierarchy() = default;

private:
  using Owned = core::OwnedObject<T, SingletonHideInHierarchy>;
  // The owned object is also published for reading without the lock.
  struct Policy : Owned {
    static inline std::atomic<T*> instance{nullptr};
    static inline std::recursive_mutex syslock;

    static T* Live() { return instance.load(std::memory_order_acquire); }
    static std::lock_guard<std::recursive_mutex> Lock() { return std::lock_guard<std::recursive_mutex>(syslock); }
    template <class Create>
    static T* Make(Create create) {
      T* made = Owned::Make(create);
      instance.store(made, std::memory_order_release);
      return made;
    }
    static void Reset() {
      instance.store(nullptr);
      Owned::Reset();
    }
  };
  using Body = core::SingletonBody<T, Policy>;
};

}  // namespace ZelmoCoreEx
