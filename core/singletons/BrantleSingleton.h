#pragma once
// The studio library's plain-object singleton base (ads, A/B tests): made on
// first access with T's default constructor, no lock, kept for the run. A
// same-type access from inside T's own constructor answers null.
#include <memory>

#include "core/detail/SingletonSupport.h"

namespace Brantle {

template <class T>
class Singleton {
public:
  virtual ~Singleton() = default;

  static T* Instance() {
    if (!_instance && !constructing_) {
      core::detail::RegisterSingletonReset<Singleton, T>("Brantle.Singleton", [] {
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
  Singleton() = default;

private:
  static inline std::unique_ptr<T> _instance;
  static inline bool constructing_ = false;
};

}  // namespace Brantle
