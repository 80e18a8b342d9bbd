#pragma once
// What a routine or a task can wait for: frames, scaled or real seconds, a
// predicate, the end of the frame, and Delay(ms) for tasks. Each wait lives
// in the awaiting coroutine's frame; the scheduler only points at it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/routine/Routine.h"

namespace engine {

class RoutineWait;

namespace detail {
struct TaskStateBase;

enum class WaitKind : std::uint8_t { Frames, ScaledSeconds, RealSeconds, Until, While, EndOfFrame, Task };

struct Wait {
  WaitKind kind = WaitKind::Frames;
  int frames = 1;
  double seconds = 0;
  double deadline = 0;     // set when parked
  std::int64_t stamp = 0;  // frame (or end-of-frame pass) the wait was parked in
  std::function<bool()> predicate;
  std::shared_ptr<TaskStateBase> task;
  std::exception_ptr error;  // a predicate that threw: rethrown at the co_await
};

// The scheduler side of a suspension: a routine parks on its own scheduler,
// anything else (tasks) on RoutineScheduler::Main().
void ParkRoutine(Routine::Handle routine, Wait* wait) noexcept;
void ParkCoroutine(std::coroutine_handle<> coroutine, Wait* wait);

template <>
inline constexpr bool kRoutineAwaitable<RoutineWait> = true;
}  // namespace detail

class RoutineWait {
public:
  explicit RoutineWait(detail::Wait wait) : wait_(std::move(wait)) {}
  RoutineWait(RoutineWait&&) = default;

  bool await_ready();
  void await_suspend(Routine::Handle routine) noexcept { detail::ParkRoutine(routine, &wait_); }
  void await_suspend(std::coroutine_handle<> coroutine) { detail::ParkCoroutine(coroutine, &wait_); }
  void await_resume() {
    if (wait_.error) std::rethrow_exception(std::exchange(wait_.error, nullptr));
  }

private:
  detail::Wait wait_;
};

RoutineWait NextFrame();
// Resumes on the n-th frame after this one; n <= 0 goes on at once.
RoutineWait WaitFrames(int frames);
// Game time: follows Time::timeScale, so a scale of 0 holds it.
RoutineWait WaitSeconds(double seconds);
RoutineWait WaitSecondsRealtime(double seconds);
// A predicate that already holds goes on at once; otherwise it is tested once a frame.
// Make a wait whose predicate captures something with a destructor (a Ref, a
// shared_ptr) before the co_await, and await it moved: GCC 12 destroys such a
// lambda twice when it is a temporary of the co_await expression itself.
//   auto shown = WaitWhile([ref] { return ref && ref->activeSelf(); });
//   co_await std::move(shown);
RoutineWait WaitUntil(std::function<bool()> predicate);
RoutineWait WaitWhile(std::function<bool()> predicate);
RoutineWait EndOfFrame();
// Real milliseconds, checked on ResumeFrame; 0 or less goes on at once.
RoutineWait Delay(int milliseconds);

}  // namespace engine
