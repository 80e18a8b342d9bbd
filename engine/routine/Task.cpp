/*
 * Ends a task and settles who learns of its error: awaiting coroutines are resumed or queued, and
 * an error with no handle and no awaiter left to see it is logged once.
 */
#include "engine/routine/Task.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::detail {

std::string ErrorText(const std::exception_ptr& error) {
  if (!error) return "no error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

void TaskStateBase::Finish(bool deferContinuations) noexcept {
  completed = true;
  if (error && handles == 0 && continuations.empty()) ReportUnobserved();
  if (continuations.empty()) return;
  // Emptying the member first means a resumed coroutine that touches the list cannot disturb this
  // loop.
  std::vector<std::coroutine_handle<>> waiting;
  waiting.swap(continuations);
  for (std::coroutine_handle<> coroutine : waiting) {
    if (deferContinuations) {
      PostReady(coroutine);
    } else {
      coroutine.resume();
    }
  }
}

void TaskStateBase::DropHandle() noexcept {
  // Handles may reach 0 before the task ends; Finish then does the reporting.
  if (--handles == 0 && completed && error && !observed) ReportUnobserved();
}

void TaskStateBase::RemoveContinuation(std::coroutine_handle<> coroutine) noexcept {
  auto it = std::find(continuations.begin(), continuations.end(), coroutine);
  if (it != continuations.end()) continuations.erase(it);
}

void TaskStateBase::ReportUnobserved() noexcept {
  observed = true;
  Debug::LogException("[Task] Unobserved task error: " + ErrorText(error));
}

}  // namespace engine::detail
