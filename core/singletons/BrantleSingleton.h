#pragma once
// The studio library's plain-object singleton base (ads, A/B tests): made on
// first access with T's default constructor, no lock, kept for the run. A
// same-type access from inside T's own constructor answers null.
#include "core/singletons/SingletonBody.h"

namespace Brantle {

template <class T>
class Singleton {
public:
  virtual ~Singleton() = default;

  static T* Instance() { return Body::Get("Brantle.Singleton", [] { return new T(); }); }

protected:
  Singleton() = default;

private:
  using Body = core::SingletonBody<T, core::OwnedObject<T, Singleton>>;
};

}  // namespace Brantle
