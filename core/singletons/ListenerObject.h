#pragma once
// A plain object tied to the event package: its listener registers when the
// object is made and unregisters when it goes.
#include <memory>

#include "core/singletons/EventListener.h"

namespace Brantle {

class ListenerObject {
public:
  ListenerObject() : _eventListener(std::make_unique<EventListener>(this)) { EventListener::Register(_eventListener.get()); }
  virtual ~ListenerObject() { EventListener::Unregister(_eventListener.get()); }
  ListenerObject(const ListenerObject&) = delete;
  ListenerObject& operator=(const ListenerObject&) = delete;

  EventListener& eventListener() { return *_eventListener; }

protected:
  std::unique_ptr<EventListener> _eventListener;
};

}  // namespace Brantle
