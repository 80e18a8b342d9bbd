#pragma once
// The result flow's popup queue, one per owner: steps run one at a time in
// push order, each led on by its run-once continuation.
#include <functional>

#include "ui/popup/PopupStepQueue.h"

class PopQueueUIHelper {
public:
  using Step = ScriptsCode::Manager::PopupStepQueue::Step;

  // A step that calls Execute itself when its popup closes.
  PopQueueUIHelper& Push(std::function<void()> showAction);
  // A step handed its continuation (see PopupContinuation.h).
  PopQueueUIHelper& Push(Step showAction);
  void Execute() { _queue.Advance(); }
  void Clean() { _queue.Clear(); }
  int Count() const { return _queue.Count(); }

private:
  ScriptsCode::Manager::PopupStepQueue _queue;
};
