#pragma once
// The studio library's plain-object singleton that also listens to the event
// package (see ListenerObject). Made on first access, no lock.
#include <memory>

#include "core/detail/SingletonSupport.h"
#include "core/singletons/ListenerObject.h"

namespace Brantle {

template <class T>
class SingletonWithEvent : public ListenerObject {
public:
  static T* Instance() {
    if (!_instance && !constructing_) {
      core::detail::RegisterSingletonReset<SingletonWithEvent, T>("Brantle.SingletonWithEvent", [] {
        std::unique_ptr<T> gone = std::move(_instance);
      });
      constructing_ = true;
      try {
        _instance.reset(new T());
      } catch (...) {
        constructing_ = false;
        throw;
      }
      constructing_ = false;
    }
    return _instance.get();
  }

protected:
  SingletonWithEvent() = default;

private:
  static inline std::unique_ptr<T> _instance;
  static inline bool constructing_ = false;
};

}  // namespace Brantle
