#pragma once
// The callback half of the Android-bridge stand-in: the SDK's answers are
// string messages (receiver object name, method name, one payload) that
// wait in one queue and reach the receiver on the main thread. Owns that
// queue and the receiver interface.
//
// Where in the frame: at the start of every frame (FramePhase::BeginFrame,
// before input, Starts and Updates) the oldest entry is taken and handled,
// one entry a frame step. A message sent while another is handled, or from
// inside a bridge call, waits for a later frame, so no answer ever arrives
// inside the call that caused it. Backends may also queue steps of their own
// (the app pausing around an advertisement) so those keep their place in the
// order.
#include <cstddef>
#include <functional>
#include <string>

namespace engine::sdk {

// Implemented by the component that takes SDK messages. Returns false when
// it has no such method (the message is then dropped with a warning).
class MessageReceiver {
public:
  virtual ~MessageReceiver() = default;
  virtual bool ReceiveSdkMessage(const std::string& method, const std::string& payload) = 0;
};

class MessageQueue {
public:
  // Any thread.
  static void Send(std::string receiver, std::string method, std::string payload);
  static void Post(std::function<void()> step);
  static std::size_t Pending();

  // Handles the oldest entry: a message goes to every enabled receiver
  // component on the active object of that name. False when the queue was
  // empty. The frame hook calls this once a frame; tests may too.
  static bool DeliverNext();
  // Handles entries until none is left (at most limit).
  static int DeliverAll(int limit = 10000);
  static void Clear();
};

}  // namespace engine::sdk
