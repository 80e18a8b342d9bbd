/*
 * Forwards both kinds of step to one PopupStepQueue and returns itself for chaining.
 */
#include "ui/popup/PopQueueUIHelper.h"

PopQueueUIHelper& PopQueueUIHelper::Push(std::function<void()> showAction) {
  _queue.Push(std::move(showAction));
  return *this;
}

PopQueueUIHelper& PopQueueUIHelper::Push(Step showAction) {
  _queue.Push(std::move(showAction));
  return *this;
}
