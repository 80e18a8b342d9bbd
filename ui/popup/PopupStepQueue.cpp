#include "ui/popup/PopupStepQueue.h"

#include "engine/core/Guard.h"

namespace ScriptsCode::Manager {

PopupStepQueue::PopupStepQueue() : state_(std::make_shared<State>()) {}

void PopupStepQueue::Push(Step step) { state_->steps.push_back(std::move(step)); }

void PopupStepQueue::Push(std::function<void()> step) {
  if (!step) {
    state_->steps.push_back(nullptr);
    return;
  }
  state_->steps.push_back([step = std::move(step)](const Continuation&) { step(); });
}

void PopupStepQueue::Advance() { Advance(state_); }

void PopupStepQueue::Clear() { state_->steps.clear(); }

int PopupStepQueue::Count() const { return static_cast<int>(state_->steps.size()); }

void PopupStepQueue::Advance(const std::shared_ptr<State>& state) {
  const uint64_t serial = ++state->serial;
  // A null entry is skipped so the run goes on with the next real step.
  while (!state->steps.empty() && !state->steps.front()) state->steps.pop_front();
  if (state->steps.empty()) return;
  Step step = std::move(state->steps.front());
  state->steps.pop_front();
  std::weak_ptr<State> weak = state;
  Continuation next = [weak, serial] {
    std::shared_ptr<State> live = weak.lock();
    // Run once: a later advance (this one or a manual one) retires it.
    if (!live || live->serial != serial) return;
    Advance(live);
  };
  // A step that throws shows nothing: carry on with the next.
  if (!engine::Guard("[PopupStepQueue] step", [&] { step(next); })) next();
}

}  // namespace ScriptsCode::Manager
