/*
 * Builds the waits that routines and tasks co_await, and decides which need no suspension. Each
 * factory fills in the kind and the one field that kind uses. await_ready then lets the coroutine
 * run straight on or leaves the parking to await_suspend.
 */
#include "engine/routine/Waits.h"

#include <stdexcept>

namespace engine {

namespace {
RoutineWait Make(detail::WaitKind kind) {
  detail::Wait wait;
  wait.kind = kind;
  return RoutineWait(std::move(wait));
}
RoutineWait MakeSeconds(detail::WaitKind kind, double seconds) {
  detail::Wait wait;
  wait.kind = kind;
  wait.seconds = seconds;
  return RoutineWait(std::move(wait));
}
RoutineWait MakePredicate(detail::WaitKind kind, std::function<bool()> predicate) {
  detail::Wait wait;
  wait.kind = kind;
  wait.predicate = std::move(predicate);
  return RoutineWait(std::move(wait));
}
}  // namespace

// Timed waits suspend even for 0 seconds; only frame counts and predicates can be over already.
bool RoutineWait::await_ready() {
  switch (wait_.kind) {
    case detail::WaitKind::Frames:
      return wait_.frames <= 0;
    case detail::WaitKind::Until:
    case detail::WaitKind::While:
      // Thrown at the co_await, so the awaiting coroutine can catch it.
      if (!wait_.predicate) throw std::invalid_argument("[Routine] WaitUntil/WaitWhile without a predicate");
      // For While, a predicate returning false compares false == false, so the wait is over.
      return wait_.predicate() == (wait_.kind == detail::WaitKind::Until);
    case detail::WaitKind::ScaledSeconds:
    case detail::WaitKind::RealSeconds:
    case detail::WaitKind::EndOfFrame:
    case detail::WaitKind::Task:
      return false;
  }
  return false;
}

RoutineWait NextFrame() { return WaitFrames(1); }

RoutineWait WaitFrames(int frames) {
  detail::Wait wait;
  wait.kind = detail::WaitKind::Frames;
  wait.frames = frames;
  return RoutineWait(std::move(wait));
}

RoutineWait WaitSeconds(double seconds) { return MakeSeconds(detail::WaitKind::ScaledSeconds, seconds); }
RoutineWait WaitSecondsRealtime(double seconds) { return MakeSeconds(detail::WaitKind::RealSeconds, seconds); }
RoutineWait WaitUntil(std::function<bool()> predicate) {
  return MakePredicate(detail::WaitKind::Until, std::move(predicate));
}
RoutineWait WaitWhile(std::function<bool()> predicate) {
  return MakePredicate(detail::WaitKind::While, std::move(predicate));
}
RoutineWait EndOfFrame() { return Make(detail::WaitKind::EndOfFrame); }

// Like an async delay of zero, a non-positive delay is already over.
RoutineWait Delay(int milliseconds) {
  // Zero frames pass await_ready, which a zero-second wait would not.
  if (milliseconds <= 0) return WaitFrames(0);
  // The double divisor keeps fractions: 1500 becomes 1.5.
  return MakeSeconds(detail::WaitKind::RealSeconds, milliseconds / 1000.0);
}

}  // namespace engine
