#pragma once
// The routine scheduler: owns every started routine, resumes the ones whose
// wait is over once a frame (and at the end of the frame), drops the ones
// whose host is gone, and drives waiting tasks. One instance belongs to the
// app (Main()); the object model stops a component's routines through it.
// Nothing thrown by a routine or a task ever leaves it. Main thread only.
#include <cstddef>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Task.h"
#include "engine/routine/Waits.h"

namespace engine {

namespace detail {
class SchedulerState;
struct SchedulerAccess;
}  // namespace detail

class RoutineScheduler {
public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // The process-wide scheduler; tasks always run on it.
  static RoutineScheduler& Main();
  // Destroys every routine and every unfinished task of Main(). Tests only,
  // and never from inside a routine or a task.
  static void ResetForTests();

  // Runs the routine's first step before returning. A null host makes a
  // global routine; a host ref whose object is already gone is refused.
  RoutineHandle Start(const Ref<Object>& host, Routine routine);
  // Stopping the routine that is running right now takes effect at its next wait.
  void Stop(RoutineHandle handle);
  // Every routine started on this host (nothing for a null host).
  void StopAll(const Object* host);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const;

  // Once a frame, after Updates: completed task callbacks, waiting tasks, then routines.
  void ResumeFrame();
  // After LateUpdate and rendering: whatever waits for the end of the frame.
  void ResumeEndOfFrame();

  // Destroys all routines (and, on Main(), the waiting tasks) of this scheduler.
  void Clear();

private:
  friend struct detail::SchedulerAccess;
  std::unique_ptr<detail::SchedulerState> s_;
};

}  // namespace engine
