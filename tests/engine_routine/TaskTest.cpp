/*
 * Steps coroutine tasks through frames by hand to check when they run, how values and exceptions
 * reach whoever awaits them, and who reports an error that is not read. Small coroutines suspend
 * on engine waits; the tests then look at the task handle, at out-parameters or at captured log
 * lines. A task starts inside the call that makes it, while a routine is handed to the scheduler.
 * The coroutines write through pointers to test locals, so those locals must outlive the waits.
 */
#include <stdexcept>
#include <string>

#include "tests/engine_routine/RoutineFixture.h"

namespace routine_test {
namespace {

using engine::Routine;
using engine::Task;
using engine::TaskCompletionSource;

Task<int> Doubled(int value, int delayMs) {
  co_await engine::Delay(delayMs);
  co_return value * 2;
}

// The message is taken by value so that it lives in the coroutine frame; a reference to a caller's
// temporary would dangle once the delay suspends.
Task<int> Fails(std::string message, int delayMs) {
  co_await engine::Delay(delayMs);
  throw std::runtime_error(message);
}

// The second task is created only after the first has finished, so the waits add up instead of
// overlapping. For 1 and 2 the result is 2 + 4 = 6.
Task<int> SumOfDoubles(int a, int b) {
  int first = co_await Doubled(a, 250);
  int second = co_await Doubled(b, 250);
  co_return first + second;
}

// The inner exception is rethrown at the co_await, so the flag stays false and the error moves
// into this task's own handle.
Task<void> AwaitsFailing(bool* after) {
  co_await Fails("inner broke", 250);
  *after = true;
}

// Carries a task's outcome out of a routine through pointers. On failure the assignment is never
// reached, so the value keeps what the caller put there.
Routine AwaitTask(Task<int> task, int* value, std::string* caught) {
  try {
    *value = co_await task;
  } catch (const std::exception& e) {
    *caught = e.what();
  }
}

Routine AwaitTaskUncaught(Task<int> task, bool* after) {
  co_await task;
  *after = true;
}

using TaskTest = RoutineFixture;

TEST_F(TaskTest, ATaskRunsToItsFirstWaitAndFinishesOnLaterFrames) {
  Task<int> task = Doubled(4, 500);
  EXPECT_FALSE(task.IsCompleted());
  // Reading a result too early throws instead of blocking.
  EXPECT_THROW(task.Result(), std::logic_error);
  // The 500 ms wait spans two frames: still pending after the first, over on the second.
  Frame();
  EXPECT_FALSE(task.IsCompleted());
  Frame();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_FALSE(task.IsFaulted());
  EXPECT_EQ(task.Result(), 8);

  Task<int> now = Doubled(5, 0);  // nothing to wait for: done inside the call
  ASSERT_TRUE(now.IsCompleted());
  EXPECT_EQ(now.Result(), 10);
}

TEST_F(TaskTest, TasksAwaitTasksAndCarryTheirErrors) {
  Task<int> sum = SumOfDoubles(1, 2);
  Frames(3);
  ASSERT_TRUE(sum.IsCompleted());
  EXPECT_EQ(sum.Result(), 6);

  bool after = false;
  Task<void> outer = AwaitsFailing(&after);
  Frames(2);
  ASSERT_TRUE(outer.IsFaulted());
  EXPECT_FALSE(after);
  EXPECT_THROW(outer.Result(), std::runtime_error);
  EXPECT_TRUE(Lines(engine::LogLevel::Exception).empty());  // the inner error was observed by outer
}

TEST_F(TaskTest, ARoutineAwaitingATaskGetsItsValueOrItsError) {
  int value = 0;
  std::string caught;
  Scheduler().Start(nullptr, AwaitTask(Doubled(3, 250), &value, &caught));
  Frames(3);
  EXPECT_EQ(value, 6);

  // Cleared so that the 6 from the first routine cannot hide whether the failing one wrote a
  // value.
  value = 0;
  Scheduler().Start(nullptr, AwaitTask(Fails("task broke", 250), &value, &caught));
  Frames(3);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(caught, "task broke");

  bool after = false;
  Scheduler().Start(nullptr, AwaitTaskUncaught(Fails("uncaught", 250), &after));
  Frames(3);
  EXPECT_FALSE(after);
  auto errors = Lines(engine::LogLevel::Exception);
  ASSERT_EQ(errors.size(), 1u);  // logged as the routine's failure, not as unobserved
  EXPECT_NE(errors[0].find("uncaught"), std::string::npos);
  EXPECT_EQ(errors[0].find("Unobserved"), std::string::npos);
  // A routine that ends by an exception leaves the scheduler just as one that finishes does.
  EXPECT_EQ(Scheduler().Count(), 0u);
}

TEST_F(TaskTest, AnErrorNobodyObservesIsLoggedOnce) {
  struct Case {
    const char* name;
    void (*run)();
    size_t expected;
  };
  // The first two rows give up the handle before the error exists, the third after it: with no
  // delay the task has already failed when its temporary handle is destroyed.
  const Case cases[] = {
      {"forgotten", [] { Fails("forgotten", 250).Forget(); }, 1},
      {"dropped", [] { (void)Fails("dropped", 250); }, 1},
      {"failed at once and dropped", [] { (void)Fails("at once", 0); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.clear();
    c.run();
    Frames(3);
    EXPECT_EQ(Lines(engine::LogLevel::Exception).size(), c.expected);
  }

  // A held task is reported when its last handle goes, and not if it was read.
  logs.clear();
  {
    Task<int> held = Fails("held", 250);
    Frames(2);
    EXPECT_TRUE(Lines(engine::LogLevel::Exception).empty());
  }
  EXPECT_EQ(Lines(engine::LogLevel::Exception).size(), 1u);
  logs.clear();
  {
    Task<int> read = Fails("read", 250);
    Frames(2);
    EXPECT_THROW(read.Result(), std::runtime_error);
  }
  EXPECT_TRUE(Lines(engine::LogLevel::Exception).empty());
}

Task<int> AwaitSource(Task<int> source, bool* resumed) {
  int value = co_await source;
  *resumed = true;
  co_return value + 1;
}

TEST_F(TaskTest, ACompletionSourceResumesAwaitersOnTheNextFrameNotInsideTheCallback) {
  TaskCompletionSource<int> source;
  bool resumed = false;
  Task<int> awaiting = AwaitSource(source.Task(), &resumed);
  int value = 0;
  std::string caught;
  Scheduler().Start(nullptr, AwaitTask(source.Task(), &value, &caught));
  Frame();
  EXPECT_FALSE(resumed);

  // Completing the source marks its task done at once but only schedules the waiters, so no
  // awaiting code runs on the caller's stack.
  EXPECT_TRUE(source.SetResult(41));
  EXPECT_TRUE(source.Task().IsCompleted());
  EXPECT_FALSE(resumed);
  // The first outcome wins. Later ones return false and change nothing, so the awaiter still
  // computes 41 + 1 = 42.
  EXPECT_FALSE(source.SetResult(1));
  EXPECT_FALSE(source.SetException(std::make_exception_ptr(std::runtime_error("late"))));
  Frame();
  EXPECT_TRUE(resumed);
  EXPECT_EQ(awaiting.Result(), 42);
  EXPECT_EQ(value, 41);

  TaskCompletionSource<void> failing;
  Task<void> task = failing.Task();
  EXPECT_TRUE(failing.SetException(std::make_exception_ptr(std::runtime_error("callback failed"))));
  EXPECT_TRUE(task.IsFaulted());
  EXPECT_THROW(task.Result(), std::runtime_error);
}

// The probe lives in the coroutine frame, so the count drops only when that frame is destroyed.
// The last wait can never end, which keeps the frame suspended until the reset.
Task<void> FrameWaits(int* steps, int* alive) {
  AliveProbe probe(alive);
  co_await engine::NextFrame();
  ++*steps;
  co_await engine::EndOfFrame();
  ++*steps;
  co_await engine::WaitUntil([] { return false; });
  ++*steps;
}

Task<void> AwaitNever(Task<void> never, int* alive) {
  AliveProbe probe(alive);
  co_await never;
}

TEST_F(TaskTest, TasksUseTheRoutineWaitsAndResetFreesTheOnesStillWaiting) {
  int steps = 0;
  int alive = 0;
  Task<void> waits = FrameWaits(&steps, &alive);
  // The two phases are driven separately here so that the step count can be checked between them.
  engine::Time::BeginFrame(0.25);
  Scheduler().ResumeFrame();
  EXPECT_EQ(steps, 1);
  Scheduler().ResumeEndOfFrame();
  EXPECT_EQ(steps, 2);

  TaskCompletionSource<void> never;
  AwaitNever(never.Task(), &alive).Forget();
  Frames(3);
  EXPECT_EQ(alive, 2);
  engine::RoutineScheduler::ResetForTests();
  EXPECT_EQ(alive, 0);
  // Reset destroys the suspended coroutine without completing its task; the handle stays readable
  // and reports not completed.
  EXPECT_FALSE(waits.IsCompleted());
  EXPECT_TRUE(never.SetResult());  // nobody is left on its list
  Frame();
  EXPECT_TRUE(Lines(engine::LogLevel::Exception).empty());
}

}  // namespace
}  // namespace routine_test
