#pragma once
// A component tied to the event package: its listener registers on wake-up
// and unregisters on destroy. With ListenOnlyActive() it receives events only
// while the component is enabled.
#include <memory>

#include "core/singletons/EventListener.h"
#include "engine/object/Component.h"

namespace Brantle {

class ListenerComponent : public engine::Component {
public:
  ListenerComponent() = default;
  // A copy (Instantiate) gets its own listener when it wakes.
  ListenerComponent(const ListenerComponent& other) : engine::Component(other) {}
  ~ListenerComponent() override {
    if (_eventListener) EventListener::Unregister(_eventListener.get());
  }

  virtual bool ListenOnlyActive() const { return false; }
  EventListener* eventListener() const { return _eventListener.get(); }

protected:
  void Awake() override {
    if (!_eventListener) _eventListener = std::make_unique<EventListener>(this);
    _eventListener->active = !ListenOnlyActive();
    EventListener::Register(_eventListener.get());
  }
  void OnEnable() override {
    if (_eventListener && ListenOnlyActive()) _eventListener->active = true;
  }
  void OnDisable() override {
    if (_eventListener && ListenOnlyActive()) _eventListener->active = false;
  }
  void OnDestroy() override {
    if (_eventListener) EventListener::Unregister(_eventListener.get());
  }

private:
  std::unique_ptr<EventListener> _eventListener;
};

}  // namespace Brantle
