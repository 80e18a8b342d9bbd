#pragma once
// The framework's plain-object singleton base (action registries, tutor
// data): no scene object at all. Made on first access under a
// double-checked lock. A same-type access from inside T's own constructor
// answers null instead of recursing.
#include <atomic>
#include <memory>
#include <mutex>

#include "core/detail/SingletonSupport.h"

namespace ZelmoCoreEx {

template <class T>
class SingletonHideInHierarchy {
public:
  virtual ~SingletonHideInHierarchy() = default;

  static T* GetInstance() {
    if (T* live = instance_.load(std::memory_order_acquire)) return live;
    std::lock_guard<std::recursive_mutex> lock(syslock);
    if (T* live = instance_.load(std::memory_order_relaxed)) return live;
    if (constructing_) return nullptr;
    core::detail::RegisterSingletonReset<SingletonHideInHierarchy, T>("ZelmoCoreEx.SingletonHideInHierarchy", [] {
      instance_.store(nullptr);
      std::unique_ptr<T> gone = std::move(owned_);
    });
    constructing_ = true;
    std::unique_ptr<T> made;
    try {
      made.reset(new T());
    } catch (...) {
      constructing_ = false;
      throw;
    }
    constructing_ = false;
    owned_ = std::move(made);
    instance_.store(owned_.get(), std::memory_order_release);
    return owned_.get();
  }

protected:
  SingletonHideInHierarchy() = default;

private:
  static inline std::unique_ptr<T> owned_;
  static inline std::atomic<T*> instance_{nullptr};  // owned_, read without the lock
  static inline std::recursive_mutex syslock;
  static inline bool constructing_ = false;
};

}  // namespace ZelmoCoreEx
