#pragma once
// The first-in-first-out run of popups behind the home queue and the result
// queue. Each step gets a run-once continuation that advances the run; the
// step's opener ties it to the popup's close and to its destruction (see
// PopupContinuation.h), so a popup that is destroyed without closing, or
// never opened, cannot stall the run. Steps advancing by hand (calling
// Advance) stay supported: an Advance retires every older continuation.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace ScriptsCode::Manager {

class PopupStepQueue {
public:
  using Continuation = std::function<void()>;
  // A step shows its popup and arranges for next to run when it is done.
  using Step = std::function<void(const Continuation& next)>;

  PopupStepQueue();

  void Push(Step step);
  // A step that advances the queue itself.
  void Push(std::function<void()> step);
  // Runs the first non-null step; nothing when the queue is empty.
  void Advance();
  void Clear();
  int Count() const;

private:
  struct State {
    std::deque<Step> steps;
    uint64_t serial = 0;
  };
  static void Advance(const std::shared_ptr<State>& state);
  // Held by the owner only: continuations keep the queue weakly, so a queue
  // dies with its owner.
  std::shared_ptr<State> state_;
};

}  // namespace ScriptsCode::Manager
