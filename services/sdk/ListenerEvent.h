#pragma once
// One static event of the SDK listener: an ordered list of callbacks.
// Subscribing appends; unsubscribing removes the last equal callback (same
// object and method, see engine::Delegate); a raise walks the list as it
// stood when the raise began. Safe to change from any thread; raised on the
// main thread.
#include <mutex>

#include "engine/text/Delegate.h"

namespace com::zelmo::sdk {

template <class... Args>
class ListenerEvent {
public:
  using DelegateType = engine::Delegate<Args...>;

  void Add(DelegateType callback) {
    std::lock_guard lock(mutex_);
    list_.Add(std::move(callback));
  }
  bool Remove(const DelegateType& callback) {
    std::lock_guard lock(mutex_);
    return list_.Remove(callback);
  }
  ListenerEvent& operator+=(DelegateType callback) {
    Add(std::move(callback));
    return *this;
  }
  ListenerEvent& operator-=(const DelegateType& callback) {
    Remove(callback);
    return *this;
  }

  bool HasSubscribers() const {
    std::lock_guard lock(mutex_);
    return !list_.Empty();
  }
  int Count() const {
    std::lock_guard lock(mutex_);
    return list_.Count();
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    list_.Clear();
  }

  // A failure of a callback skips the rest and reaches the caller.
  void Raise(Args... args) const {
    engine::Action<Args...> snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot = list_;
    }
    snapshot.Invoke(args...);
  }

private:
  mutable std::mutex mutex_;
  engine::Action<Args...> list_;
};

}  // namespace com::zelmo::sdk
