/*
 * Carries SDK answers and backend steps from any thread to the main thread through one
 * mutex-guarded deque. Send and Post append; the begin-frame hook takes one entry from the front
 * and either hands it to the components of the named object or runs it. A static initializer
 * registers both the hook and the test reset. A message that finds no taker is dropped, not
 * retried.
 */
#include "engine/sdk/SdkMessages.h"

#include <deque>
#include <mutex>
#include <variant>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/StateReset.h"
#include "engine/object/App.h"
#include "engine/object/EngineHooks.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

namespace engine::sdk {

namespace {
struct Message {
  std::string receiver;
  std::string method;
  std::string payload;
};
using Entry = std::variant<Message, std::function<void()>>;

struct QueueState {
  std::mutex mutex;
  std::deque<Entry> entries;
};
QueueState& Q() {
  static QueueState state;
  return state;
}

const bool kInstalled = [] {
  EngineHooks::AddInstaller([] { App::AddFrameHook(FramePhase::BeginFrame, [] { MessageQueue::DeliverNext(); }); });
  StateReset::Add("engine.sdk.MessageQueue", [] { MessageQueue::Clear(); });
  return true;
}();

void Deliver(const Message& m) {
  GameObject* object = FindGameObject(m.receiver);
  if (!object) {
    Debug::LogWarning("[SdkMessages] no active object '" + m.receiver + "' for " + m.method + "; message dropped");
    return;
  }
  bool handled = false;
  // Gathered before any is called, so a receiver that adds or removes components meanwhile does
  // not upset the walk; each one is checked again at its turn.
  std::vector<Ref<Component>> receivers;
  for (auto& c : object->components()) {
    if (dynamic_cast<MessageReceiver*>(c.get())) receivers.emplace_back(c.get());
  }
  for (auto& ref : receivers) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    auto* receiver = dynamic_cast<MessageReceiver*>(c);
    Guard("[SdkMessages] " + m.receiver + "." + m.method, [&] {
      // Only ever set to true, so one component's refusal does not hide another's acceptance.
      if (receiver->ReceiveSdkMessage(m.method, m.payload)) handled = true;
    });
  }
  if (!handled) Debug::LogWarning("[SdkMessages] nothing on '" + m.receiver + "' takes " + m.method + "; message dropped");
}
}  // namespace

void MessageQueue::Send(std::string receiver, std::string method, std::string payload) {
  (void)kInstalled;
  std::lock_guard lock(Q().mutex);
  Q().entries.emplace_back(Message{std::move(receiver), std::move(method), std::move(payload)});
}

void MessageQueue::Post(std::function<void()> step) {
  (void)kInstalled;
  if (!step) return;
  std::lock_guard lock(Q().mutex);
  Q().entries.emplace_back(std::move(step));
}

std::size_t MessageQueue::Pending() {
  std::lock_guard lock(Q().mutex);
  return Q().entries.size();
}

bool MessageQueue::DeliverNext() {
  // Moved out and popped under the lock, then handled with the lock released: a handler may call
  // Send or Post, which take the same non-recursive mutex.
  Entry entry;
  {
    std::lock_guard lock(Q().mutex);
    if (Q().entries.empty()) return false;
    entry = std::move(Q().entries.front());
    Q().entries.pop_front();
  }
  if (auto* m = std::get_if<Message>(&entry)) {
    Deliver(*m);
  } else {
    Guard("[SdkMessages] backend step", std::get<std::function<void()>>(entry));
  }
  return true;
}

int MessageQueue::DeliverAll(int limit) {
  // The limit ends a run in which handled entries keep queueing new ones.
  int n = 0;
  while (n < limit && DeliverNext()) ++n;
  return n;
}

void MessageQueue::Clear() {
  std::lock_guard lock(Q().mutex);
  Q().entries.clear();
}

}  // namespace engine::sdk
