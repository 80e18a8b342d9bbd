#pragma once
// The studio library's plain-object singleton that also listens to the event
// package (see ListenerObject). Made on first access, no lock.
#include "core/singletons/ListenerObject.h"
#include "core/singletons/SingletonBody.h"

namespace Brantle {

template <class T>
class SingletonWithEvent : public ListenerObject {
public:
  static T* Instance() { return Body::Get("Brantle.SingletonWithEvent", [] { return new T(); }); }

protected:
  SingletonWithEvent() = default;

private:
  using Body = core::SingletonBody<T, core::OwnedObject<T, SingletonWithEvent>>;
};

}  // namespace Brantle
