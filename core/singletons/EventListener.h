#pragma once
// The studio library's event package, as small as its users need: a
// listener belongs to one owner object, registers with the package, and
// receives events sent by name through the handlers its owner marked with
// Listen(). Main thread only.
#include <any>
#include <functional>
#include <string>
#include <unordered_map>

namespace Brantle {

class EventListener {
public:
  using Handler = std::function<void(const std::any& payload)>;

  explicit EventListener(const void* owner) : owner_(owner) {}
  ~EventListener();
  EventListener(const EventListener&) = delete;
  EventListener& operator=(const EventListener&) = delete;

  const void* Owner() const { return owner_; }
  // Marks a handler for an event name (a later one replaces it).
  void Listen(const std::string& eventName, Handler handler) { handlers_[eventName] = std::move(handler); }
  // An inactive listener stays registered but receives nothing.
  bool active = true;

  static void Register(EventListener* listener);
  // False when the listener was not registered.
  static bool Unregister(EventListener* listener);
  static bool IsRegistered(const EventListener* listener);
  static int RegisteredCount();
  // Calls the handler for eventName of every active registered listener, in
  // registration order. Listeners registered during the send wait for the next one.
  static void Send(const std::string& eventName, const std::any& payload = {});

private:
  const void* owner_;
  std::unordered_map<std::string, Handler> handlers_;
};

}  // namespace Brantle
