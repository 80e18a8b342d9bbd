/*
 * Drives coroutines through the routine scheduler by hand and checks in which frame and pass each
 * part of them runs, and when their frames are destroyed. The small coroutines report through
 * pointers to the test's locals (stages, counters, traces, AliveProbe counts), which the test
 * reads between passes. A frame is time moving on, then ResumeFrame, then ResumeEndOfFrame;
 * Frame() does all three, while tests about a single pass call them one by one. The later tests
 * cover errors, nesting, stopping, hosts and calls the scheduler refuses.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "tests/engine_routine/RoutineFixture.h"

namespace routine_test {
namespace {

using engine::Routine;
using engine::RoutineHandle;
using engine::RoutineWait;
using engine::Time;

// An engine object with nothing of its own, used as an owner that can be destroyed while its
// routines wait.
struct Host : engine::Object {};

// Coroutines are plain functions with by-value parameters: no coroutine
// lambdas, no references into the caller's frame.
Routine AwaitThen(RoutineWait wait, bool* done) {
  // The wait is a by-value parameter, so it lives in the coroutine's own frame and outlasts the
  // call to Start.
  co_await std::move(wait);
  *done = true;
}

Routine Steps(int* stage) {
  *stage = 1;
  co_await engine::NextFrame();
  *stage = 2;
  co_await engine::NextFrame();
  *stage = 3;
}

// Never returns, so it ends only by being stopped or losing its host. The probe is a local of the
// coroutine, so *alive drops when the coroutine's frame is destroyed, not merely when it is no
// longer resumed.
Routine CountFrames(int* frames, int* alive) {
  AliveProbe probe(alive);
  for (;;) {
    co_await engine::NextFrame();
    ++*frames;
  }
}

// With frames at 0 the wait is over at once, and the throw happens inside Start.
Routine ThrowAfter(int frames, std::string message) {
  co_await engine::WaitFrames(frames);
  throw std::runtime_error(message);
}

// Two waits in a row show whether a single end-of-frame pass would wrongly resume the same routine
// twice.
Routine TwiceAtEndOfFrame(int* count) {
  co_await engine::EndOfFrame();
  ++*count;
  co_await engine::EndOfFrame();
  ++*count;
}

using RoutineTest = RoutineFixture;

TEST_F(RoutineTest, FirstStepRunsInsideStartAndNextFrameMeansTheNextFrame) {
  int stage = 0;
  Time::BeginFrame(0.25);  // started from an Update of frame 1
  // The first wait is made in frame 1, so frame 1's own ResumeFrame must pass it over. Stage 2
  // comes in frame 2 and stage 3 in frame 3.
  RoutineHandle handle = Scheduler().Start(nullptr, Steps(&stage));
  EXPECT_EQ(stage, 1);
  EXPECT_TRUE(Scheduler().IsRunning(handle));
  EXPECT_EQ(Scheduler().Count(), 1u);

  Scheduler().ResumeFrame();  // the same frame's pass
  EXPECT_EQ(stage, 1);
  Scheduler().ResumeEndOfFrame();
  Frame();
  EXPECT_EQ(stage, 2);
  Frame();
  EXPECT_EQ(stage, 3);
  EXPECT_FALSE(Scheduler().IsRunning(handle));
  EXPECT_EQ(Scheduler().Count(), 0u);
}

struct WaitCase {
  const char* name;
  std::function<RoutineWait()> make;
  // True when the wait is already over as it is awaited, so the code after it runs before Start
  // returns.
  bool doneInsideStart;
  int framesAfterStart;  // full frames after the frame it was started in
};

TEST_F(RoutineTest, EachWaitEndsOnItsFrame) {
  // Frames last 0.25 s, so WaitSeconds(1) takes 1 / 0.25 = 4 frames and Delay(500), in
  // milliseconds, takes 2. The start is in frame 1, so waiting for frame 4 takes 3 more. Zero is
  // not the same for all: WaitSeconds(0) still gives up a frame, while WaitFrames(0) and Delay(0)
  // do not. EndOfFrame ends in the starting frame's own last pass, hence 0.
  const WaitCase cases[] = {
      {"NextFrame", [] { return engine::NextFrame(); }, false, 1},
      {"WaitFrames(3)", [] { return engine::WaitFrames(3); }, false, 3},
      {"WaitFrames(0)", [] { return engine::WaitFrames(0); }, true, 0},
      {"WaitFrames(-2)", [] { return engine::WaitFrames(-2); }, true, 0},
      {"WaitSeconds(1)", [] { return engine::WaitSeconds(1.0); }, false, 4},
      {"WaitSeconds(0)", [] { return engine::WaitSeconds(0.0); }, false, 1},
      {"WaitSecondsRealtime(0.5)", [] { return engine::WaitSecondsRealtime(0.5); }, false, 2},
      {"Delay(500)", [] { return engine::Delay(500); }, false, 2},
      {"Delay(0)", [] { return engine::Delay(0); }, true, 0},
      {"WaitUntil(already true)", [] { return engine::WaitUntil([] { return true; }); }, true, 0},
      {"WaitWhile(already false)", [] { return engine::WaitWhile([] { return false; }); }, true, 0},
      {"WaitUntil(frame 4)", [] { return engine::WaitUntil([] { return Time::frameCount() >= 4; }); }, false, 3},
      {"WaitWhile(before frame 3)", [] { return engine::WaitWhile([] { return Time::frameCount() < 3; }); }, false, 2},
      {"EndOfFrame", [] { return engine::EndOfFrame(); }, false, 0},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The predicate cases compare absolute frame numbers, so each case has to count from a fresh
    // clock.
    Time::Reset();
    engine::RoutineScheduler::ResetForTests();
    bool done = false;
    Time::BeginFrame(0.25);
    Scheduler().Start(nullptr, AwaitThen(c.make(), &done));
    EXPECT_EQ(done, c.doneInsideStart);
    // Finishes the starting frame, which framesAfterStart does not count.
    Scheduler().ResumeFrame();
    Scheduler().ResumeEndOfFrame();
    int frames = 0;
    // The limit turns a wait that never ends into a failed check instead of a hang.
    while (!done && frames < 20) {
      Frame();
      ++frames;
    }
    EXPECT_TRUE(done);
    if (!c.doneInsideStart) {
      EXPECT_EQ(frames, c.framesAfterStart);
    }
    EXPECT_EQ(Scheduler().Count(), 0u);
  }
}

TEST_F(RoutineTest, ScaledSecondsHoldAtTimeScaleZeroRealSecondsDoNot) {
  bool scaled = false;
  bool real = false;
  Time::SetTimeScale(0);
  Scheduler().Start(nullptr, AwaitThen(engine::WaitSeconds(0.5), &scaled));
  Scheduler().Start(nullptr, AwaitThen(engine::WaitSecondsRealtime(0.5), &real));
  // Two frames make 0.5 s of real time, while scaled time has not moved.
  Frames(2);
  EXPECT_TRUE(real);
  Frames(10);
  EXPECT_FALSE(scaled);
  Time::SetTimeScale(1);
  // The scaled wait still needs its full 0.5 s, because the twelve frames at scale zero added
  // nothing to it.
  Frames(2);
  EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, EndOfFrameWaitsForTheEndOfFramePassOnly) {
  int count = 0;
  Time::BeginFrame(0.25);
  Scheduler().Start(nullptr, TwiceAtEndOfFrame(&count));
  Scheduler().ResumeFrame();
  EXPECT_EQ(count, 0);
  Scheduler().ResumeEndOfFrame();
  EXPECT_EQ(count, 1);  // and the second wait, made inside this pass, waits for the next one
  Time::BeginFrame(0.25);
  Scheduler().ResumeFrame();
  EXPECT_EQ(count, 1);
  Scheduler().ResumeEndOfFrame();
  EXPECT_EQ(count, 2);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyItsRoutineWithALoggedError) {
  int frames = 0;
  int alive = 0;
  Scheduler().Start(nullptr, CountFrames(&frames, &alive));
  RoutineHandle atStart = Scheduler().Start(nullptr, ThrowAfter(0, "broke at start"));
  RoutineHandle later = Scheduler().Start(nullptr, ThrowAfter(2, "broke later"));
  // Its exception was thrown inside Start, yet Start returned normally: the scheduler catches and
  // logs it.
  EXPECT_FALSE(Scheduler().IsRunning(atStart));
  EXPECT_TRUE(Scheduler().IsRunning(later));
  Frames(3);
  EXPECT_FALSE(Scheduler().IsRunning(later));
  // The counting routine missed no frame, although a neighbour failed in the second.
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(Scheduler().Count(), 1u);
  auto errors = Lines(engine::LogLevel::Exception);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("broke at start"), std::string::npos);
  EXPECT_NE(errors[1].find("broke later"), std::string::npos);
}

Routine CatchPredicateError(std::string* caught) {
  try {
    // The predicate is false in Start and in frame 1, then throws in frame 2. The error surfaces
    // at the co_await, inside the try block.
    co_await engine::WaitUntil([]() -> bool {
      if (Time::frameCount() >= 2) throw std::runtime_error("predicate broke");
      return false;
    });
  } catch (const std::runtime_error& e) {
    *caught = e.what();
  }
}

TEST_F(RoutineTest, APredicateThatThrowsRethrowsAtTheWait) {
  std::string caught;
  Scheduler().Start(nullptr, CatchPredicateError(&caught));
  bool never = false;
  // This predicate throws on its first check, and nothing in AwaitThen catches it, so the routine
  // ends with its flag unset.
  Scheduler().Start(nullptr, AwaitThen(engine::WaitWhile([]() -> bool { throw std::runtime_error("at once"); }), &never));
  Frames(2);
  EXPECT_EQ(caught, "predicate broke");
  EXPECT_FALSE(never);
  auto errors = Lines(engine::LogLevel::Exception);
  // Only the uncaught error is logged; the one caught inside the routine leaves no trace in the
  // log.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("at once"), std::string::npos);
  EXPECT_EQ(Scheduler().Count(), 0u);
}

Routine Child(std::string* trace, int frames, int* alive) {
  AliveProbe probe(alive);
  *trace += "c1 ";
  co_await engine::WaitFrames(frames);
  *trace += "c2 ";
}

Routine Parent(std::string* trace, int childFrames, int* alive) {
  AliveProbe probe(alive);
  *trace += "p1 ";
  // Awaiting a Routine runs it as a nested child, and the parent stays suspended until the child
  // has ended.
  co_await Child(trace, childFrames, alive);
  *trace += "p2 ";
  co_await engine::NextFrame();
  *trace += "p3 ";
}

TEST_F(RoutineTest, ANestedRoutineRunsAtOnceAndItsParentGoesOnWhenItEnds) {
  std::string trace;
  int alive = 0;
  Scheduler().Start(nullptr, Parent(&trace, 2, &alive));
  EXPECT_EQ(trace, "p1 c1 ");
  // Parent and child each hold a probe, so two coroutine frames are alive.
  EXPECT_EQ(alive, 2);
  Frame();
  EXPECT_EQ(trace, "p1 c1 ");
  Frame();
  // The child ends in the second frame, and its parent goes on in that same pass, without losing a
  // frame. The child's probe is already gone by then.
  EXPECT_EQ(trace, "p1 c1 c2 p2 ");
  EXPECT_EQ(alive, 1);
  Frame();
  EXPECT_EQ(trace, "p1 c1 c2 p2 p3 ");
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(Scheduler().Count(), 0u);

  trace.clear();
  Scheduler().Start(nullptr, Parent(&trace, 0, &alive));  // a child that ends in its first step
  EXPECT_EQ(trace, "p1 c1 c2 p2 ");
  // Run it out: the routine must not outlive the locals it writes to.
  Frame();
  EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, StoppingAParentStopsItsNestedChild) {
  std::string trace;
  int alive = 0;
  RoutineHandle handle = Scheduler().Start(nullptr, Parent(&trace, 3, &alive));
  Frame();
  Scheduler().Stop(handle);
  // Stop destroys both coroutine frames before it returns; no further frame is needed to free
  // them.
  EXPECT_EQ(alive, 0);
  EXPECT_FALSE(Scheduler().IsRunning(handle));
  // Runs past the child's three-frame wait, to show that nothing is left to resume.
  Frames(5);
  EXPECT_EQ(trace, "p1 c1 ");
  Scheduler().Stop(handle);  // stopping again, or a handle to nothing, is harmless
  Scheduler().Stop(RoutineHandle{});
}

Routine FailingChild(int frames) {
  co_await engine::WaitFrames(frames);
  throw std::runtime_error("child broke");
}

Routine ParentOfFailing(bool* after, int frames) {
  co_await FailingChild(frames);
  *after = true;
}

Routine ParentCatching(std::string* caught) {
  try {
    co_await FailingChild(1);
  } catch (const std::exception& e) {
    *caught = e.what();
  }
  co_await engine::NextFrame();
  *caught += " then went on";
}

TEST_F(RoutineTest, AnErrorInANestedChildEndsTheParentAndIsLoggedOnce) {
  bool afterNow = false;
  bool afterLater = false;
  // This child throws inside Start and the next one a frame later, so both ways for an error to
  // reach a parent are covered.
  Scheduler().Start(nullptr, ParentOfFailing(&afterNow, 0));
  Scheduler().Start(nullptr, ParentOfFailing(&afterLater, 1));
  Frames(3);
  EXPECT_FALSE(afterNow);
  EXPECT_FALSE(afterLater);
  EXPECT_EQ(Scheduler().Count(), 0u);
  auto errors = Lines(engine::LogLevel::Exception);
  // Two failing pairs give two entries, not four: the error is logged where it leaves the
  // outermost routine.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("child broke"), std::string::npos);

  // The error reaches the parent at its co_await, so a parent may handle it.
  std::string caught;
  Scheduler().Start(nullptr, ParentCatching(&caught));
  // In the first frame the child throws and the parent catches it; in the second the parent goes
  // on from its own wait.
  Frames(2);
  EXPECT_EQ(caught, "child broke then went on");
  EXPECT_EQ(Lines(engine::LogLevel::Exception).size(), 2u);
}

Routine StopsItself(RoutineHandle* self, int* steps) {
  // This wait is needed: *self is assigned only after Start returns, so the first step would still
  // see an empty handle.
  co_await engine::NextFrame();
  engine::RoutineScheduler::Main().Stop(*self);
  ++*steps;  // the step in progress finishes
  co_await engine::NextFrame();
  ++*steps;
}

TEST_F(RoutineTest, ARoutineStoppedDuringItsOwnStepEndsAtItsNextWait) {
  RoutineHandle self;
  int steps = 0;
  self = Scheduler().Start(nullptr, StopsItself(&self, &steps));
  Frame();
  EXPECT_EQ(steps, 1);
  // The routine counts as stopped although its step ran on to the end; its second wait is never
  // resumed.
  EXPECT_FALSE(Scheduler().IsRunning(self));
  EXPECT_EQ(Scheduler().Count(), 0u);
  Frames(2);
  EXPECT_EQ(steps, 1);
}

Routine StartsAnother(bool* flag, bool* innerDone) {
  co_await engine::NextFrame();
  // The inner wait is first checked while the flag is still false, so it has to suspend. The flag
  // turns true right after, within the same pass. The lambda copies the pointer, so it does not
  // depend on this coroutine's frame.
  engine::RoutineScheduler::Main().Start(nullptr,
                                         AwaitThen(engine::WaitUntil([flag] { return *flag; }), innerDone));
  *flag = true;
}

TEST_F(RoutineTest, ARoutineStartedDuringResumeFrameWaitsForTheNextOne) {
  bool flag = false;
  bool innerDone = false;
  Scheduler().Start(nullptr, StartsAnother(&flag, &innerDone));
  Frame();
  EXPECT_TRUE(flag);
  // Had the running pass also picked up the new routine, this would already be true.
  EXPECT_FALSE(innerDone);
  Frame();
  EXPECT_TRUE(innerDone);
}

TEST_F(RoutineTest, ARoutineDiesWithItsHost) {
  auto host = std::make_unique<Host>();
  auto other = std::make_unique<Host>();
  int hostFrames = 0, otherFrames = 0, globalFrames = 0, alive = 0;
  Scheduler().Start(host.get(), CountFrames(&hostFrames, &alive));
  Scheduler().Start(host.get(), CountFrames(&hostFrames, &alive));
  Scheduler().Start(other.get(), CountFrames(&otherFrames, &alive));
  Scheduler().Start(nullptr, CountFrames(&globalFrames, &alive));
  Frame();
  // Two routines share this counter, so one frame adds 2.
  EXPECT_EQ(hostFrames, 2);

  host.reset();  // destroyed without anyone calling StopAll
  Frame();
  EXPECT_EQ(hostFrames, 2);
  // The host's two routines were destroyed with it; the one on the other host and the global one
  // remain.
  EXPECT_EQ(alive, 2);
  EXPECT_EQ(Scheduler().Count(), 2u);

  Scheduler().StopAll(other.get());  // what the object model does on disable
  Frame();
  // Two frames ran before StopAll and the third found nothing to resume, while the global routine
  // counted all three.
  EXPECT_EQ(otherFrames, 2);
  EXPECT_EQ(globalFrames, 3);
  EXPECT_EQ(Scheduler().Count(), 1u);
  Scheduler().StopAll(nullptr);  // not a way to stop global routines
  EXPECT_EQ(Scheduler().Count(), 1u);
}

TEST_F(RoutineTest, StartOnADestroyedHostIsRefused) {
  engine::Ref<Host> stale;
  {
    Host host;
    // The Ref outlives the object it points to, so Start receives a host that has already been
    // destroyed.
    stale = &host;
  }
  int stage = 0;
  RoutineHandle handle = Scheduler().Start(stale, Steps(&stage));
  EXPECT_FALSE(handle);
  // Calling Steps only creates the coroutine; its body would begin in Start, and a refused Start
  // does not run even the first step.
  EXPECT_EQ(stage, 0);
  EXPECT_EQ(Scheduler().Count(), 0u);
  EXPECT_EQ(Lines(engine::LogLevel::Error).size(), 1u);
}

Routine ResumesTheLoopItself(int* steps) {
  co_await engine::NextFrame();
  // A pass is already under way here. The nested call logs an error and returns, and the calling
  // routine carries on with its step.
  engine::RoutineScheduler::Main().ResumeFrame();
  ++*steps;
  co_await engine::NextFrame();
  ++*steps;
}

TEST_F(RoutineTest, ResumeFrameFromInsideARoutineIsRefused) {
  int steps = 0;
  Scheduler().Start(nullptr, ResumesTheLoopItself(&steps));
  Frame();
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(Lines(engine::LogLevel::Error).size(), 1u);
  Frame();
  EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, ASeparateSchedulerRunsItsOwnRoutines) {
  int stage = 0;
  {
    engine::RoutineScheduler own;
    own.Start(nullptr, Steps(&stage));
    Time::BeginFrame(0.25);
    // The main scheduler's pass leaves the routine alone; only the scheduler it was started on
    // moves it.
    Scheduler().ResumeFrame();
    EXPECT_EQ(stage, 1);
    own.ResumeFrame();
    EXPECT_EQ(stage, 2);
  }  // destroyed with a routine still waiting: freed, not leaked
  // Destroying the scheduler drops the waiting routine without running its last step, which would
  // have set 3.
  EXPECT_EQ(stage, 2);
}

}  // namespace
}  // namespace routine_test
