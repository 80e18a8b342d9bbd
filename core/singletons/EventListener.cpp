/*
 * Keeps one process-wide list of raw listener pointers and sends events over it by name. The list
 * owns nothing: a listener's destructor takes it out, so no entry outlives its object. Register
 * ignores null and duplicates, so one Unregister is enough.
 */
#include "core/singletons/EventListener.h"

#include <algorithm>
#include <vector>

#include "engine/core/StateReset.h"

namespace Brantle {
namespace {

std::vector<EventListener*>& Registered() {
  static std::vector<EventListener*>* list = [] {
    // The reset only empties the list. The vector is never deleted, so listeners destroyed late at
    // exit can still unregister.
    engine::StateReset::Add("Brantle.EventListener", [] { Registered().clear(); });
    return new std::vector<EventListener*>();
  }();
  return *list;
}

}  // namespace

EventListener::~EventListener() { Unregister(this); }

void EventListener::Register(EventListener* listener) {
  if (!listener || IsRegistered(listener)) return;
  Registered().push_back(listener);
}

bool EventListener::Unregister(EventListener* listener) {
  auto& list = Registered();
  auto it = std::find(list.begin(), list.end(), listener);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

bool EventListener::IsRegistered(const EventListener* listener) {
  const auto& list = Registered();
  return std::find(list.begin(), list.end(), listener) != list.end();
}

int EventListener::RegisteredCount() { return static_cast<int>(Registered().size()); }

void EventListener::Send(const std::string& eventName, const std::any& payload) {
  // Handlers may change the list, which would invalidate iterators over it, so the loop walks a
  // copy.
  const std::vector<EventListener*> snapshot = Registered();
  for (EventListener* listener : snapshot) {
    // A handler may unregister (or free) a later listener.
    if (!IsRegistered(listener) || !listener->active) continue;
    auto it = listener->handlers_.find(eventName);
    if (it != listener->handlers_.end() && it->second) it->second(payload);
  }
}

}  // namespace Brantle
