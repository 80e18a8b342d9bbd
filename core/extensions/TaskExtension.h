#pragma once
// Waits for a task inside a frame routine: one frame at a time until it is
// done, then the task's error (if any) is raised in the routine.
#include "engine/routine/Routine.h"
#include "engine/routine/Task.h"
#include "engine/routine/Waits.h"

class TaskExtension {
public:
  template <class T>
  static engine::Routine AsIEnumerator(engine::Task<T> task) {
    while (!task.IsCompleted()) co_await engine::NextFrame();
    if (auto error = task.Error()) std::rethrow_exception(error);
  }
};
