/*
 * Runs coroutines across frames. Start puts a routine in a slot and runs its first step at once;
 * when it awaits, ParkRoutine stores the wait in its entry, and ResumeFrame or ResumeEndOfFrame
 * later checks that wait and runs the next step. Tasks take another path, on the main scheduler
 * only: ParkCoroutine and PostReady queue them, and a ring tracks their unfinished frames.
 * Stopping, finishing and losing the host all end in Kill, which frees the slot before it destroys
 * the coroutine frames. Handles carry a generation, so an old handle does not match a reused slot.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace detail {

namespace {
// Float game time drifts by a hair over many frames; a wait must not slip a frame for it.
constexpr double kTimeSlack = 1e-5;

}  // namespace

// One slot, reused by many routines over time. Each promise of a routine and of those nested in it
// points back here, so the address must stay fixed while they live.
struct RoutineEntry {
  SchedulerState* state = nullptr;
  std::uint32_t generation = 1;
  bool inUse = false;
  bool stopped = false;  // stopped while its step was running: freed when the step ends
  bool running = false;
  std::shared_ptr<Life> host;  // null: a global routine
  // Key into byHost, kept apart from host because the object pointer in Life reads null once the
  // host is gone, and Kill must still find the list. Used for lookup and comparison, not
  // dereferenced.
  const Object* hostKey = nullptr;
  Routine::Handle root;
  Routine::Handle leaf;  // the innermost nested routine: the one that waits
  // Borrowed from whoever parked the routine and not freed here. Null while a step runs, until the
  // routine parks again.
  Wait* wait = nullptr;
};

// A routine's slot index is in byHost if it has a host, and its handle is in order once its first
// step has left it waiting. Handles in order may be stale; ResumeRoutines skips them and removes
// them at the end of its pass.
class SchedulerState {
public:
  // The ring's head is a sentinel that points at itself when empty, so Link and Unlink need no
  // special case for the first or last frame.
  SchedulerState() { frames.prev = frames.next = &frames; }

  // Takes ownership of the coroutine frame, including on refusal, where it is destroyed. A host
  // reference that never named an object gives a global routine; one whose object has been
  // destroyed is an error and returns an empty handle.
  RoutineHandle Start(const Ref<Object>& hostRef, Routine::Handle routine) {
    std::shared_ptr<Life> life;
    if (Object* object = hostRef.RawObject()) {
      life = object->life();
    } else if (hostRef.NamedAnObject()) {
      Debug::LogError("[RoutineScheduler] Start on a destroyed host: the routine is not started");
      routine.destroy();
      return {};
    }
    std::uint32_t index = Allocate();
    RoutineEntry& entry = slots[index];
    entry.state = this;
    entry.inUse = true;
    entry.host = std::move(life);
    entry.hostKey = entry.host ? entry.host->object : nullptr;
    entry.root = entry.leaf = routine;
    // Must be set before Step, because a wait reached in the first step finds its entry through
    // the promise.
    routine.promise().entry = &entry;
    if (entry.hostKey) byHost[entry.hostKey].push_back(index);
    ++count;
    // Made before Step, which may finish the routine and raise the generation. The caller then
    // gets a handle that reads as not running, instead of one that matches the slot's next user.
    RoutineHandle handle = MakeHandle(index, entry.generation);
    if (Step(index)) order.push_back(handle);
    return handle;
  }

  void Stop(RoutineHandle handle) {
    RoutineEntry* entry = Find(handle);
    if (!entry) return;
    if (entry->running) {
      // A coroutine cannot be destroyed while it is executing, so this only marks it and Step
      // calls Kill when control returns. From here Find rejects the handle, so the routine counts
      // as not running although its step goes on to the next suspension.
      entry->stopped = true;
      --count;
      return;
    }
    Kill(IndexOf(handle));
  }

  void StopAll(const Object* host) {
    if (!host) return;
    auto it = byHost.find(host);
    if (it == byHost.end()) return;
    std::vector<std::uint32_t> indices = it->second;  // Kill edits the list
    for (std::uint32_t index : indices) {
      RoutineEntry& entry = slots[index];
      // Checked again for each index, because killing one routine runs destructors that may
      // already have freed or reused another slot in the copied list.
      if (entry.inUse && entry.hostKey == host) Stop(MakeHandle(index, entry.generation));
    }
  }

  bool IsRunning(RoutineHandle handle) const { return Find(handle) != nullptr; }

  // Tasks go before routines. Draining after each stage lets coroutines posted by that stage run
  // in the same frame instead of one frame later.
  void ResumeFrame() {
    if (!EnterPass("ResumeFrame")) return;
    DrainReady();
    ResumeSleepers(false);
    DrainReady();
    ResumeRoutines(false);
    DrainReady();
    resuming = false;
  }

  void ResumeEndOfFrame() {
    if (!EnterPass("ResumeEndOfFrame")) return;
    // Raised before any check, so that waits armed earlier become due and waits armed during this
    // pass do not. A wait stamped 4 is due in pass 5; if its routine waits for the end of frame
    // again there, the new stamp is 5 and it sleeps until pass 6.
    ++endPass;
    ResumeSleepers(true);
    ResumeRoutines(true);
    resuming = false;
  }

  void Clear() {
    // The size is read on each turn, because destructors run by Kill may start routines and add
    // slots.
    for (std::uint32_t index = 0; index < slots.size(); ++index) {
      if (slots[index].inUse) Kill(index);
    }
    order.clear();
    sleepers.clear();
    ready.clear();
    while (frames.next != &frames) {
      TaskFrame* frame = frames.next;
      // Taken out of the ring before destruction so that the loop moves on and the ring holds no
      // pointer into freed memory. Unlinking the same frame a second time returns at once.
      Unlink(frame);
      frame->handle.destroy();
    }
    endPass = 0;
  }

  // Records when the wait began, in frames or, for end-of-frame waits, in passes, and turns a
  // duration into a deadline: 0.5 s armed at time 10.0 is due at 10.5. Scaled and real waits use
  // different clocks, and Due must read the same one.
  void Arm(Wait& wait) const {
    wait.stamp = wait.kind == WaitKind::EndOfFrame ? endPass : Time::frameCount();
    if (wait.kind == WaitKind::ScaledSeconds) wait.deadline = Time::time() + wait.seconds;
    if (wait.kind == WaitKind::RealSeconds) wait.deadline = Time::realtimeSinceStartup() + wait.seconds;
  }

  // Inserts just before the sentinel, which is the tail of the ring.
  void Link(TaskFrame* frame) {
    frame->prev = frames.prev;
    frame->next = &frames;
    frames.prev->next = frame;
    frames.prev = frame;
  }
  static void Unlink(TaskFrame* frame) {
    // A null next means that the frame is not in a ring.
    if (!frame->next) return;
    frame->prev->next = frame->next;
    frame->next->prev = frame->prev;
    frame->prev = frame->next = nullptr;
  }

  struct Sleeper {
    std::coroutine_handle<> coroutine;
    Wait* wait;
  };

  std::deque<RoutineEntry> slots;  // a deque: entries never move, promises point at them
  std::vector<std::uint32_t> freeSlots;
  std::vector<RoutineHandle> order;  // waiting routines, in the order they first waited
  std::unordered_map<const Object*, std::vector<std::uint32_t>> byHost;
  // Routines started and not yet stopped or finished. One stopped in the middle of its step leaves
  // the count at once, before its slot is freed.
  std::size_t count = 0;
  std::int64_t endPass = 0;
  bool resuming = false;  // inside ResumeFrame or ResumeEndOfFrame
  std::vector<Sleeper> sleepers;  // coroutines other than routines (tasks) on a wait
  std::vector<std::coroutine_handle<>> ready;  // tasks whose awaited task finished outside a frame
  TaskFrame frames;  // ring of unfinished task frames

private:
  // A pass called from a routine or a task would resume coroutines that are running.
  bool EnterPass(const char* name) {
    if (resuming) {
      Debug::LogError(std::string("[RoutineScheduler] ") + name + " called while routines are being resumed");
      return false;
    }
    // The caller must clear the flag at the end of its pass, or later passes would be refused.
    resuming = true;
    return true;
  }

  // The generation fills the upper 32 bits and index + 1 the lower, so slot 0 in generation 1 is
  // 0x100000001 and no slot yields the empty id 0.
  static RoutineHandle MakeHandle(std::uint32_t index, std::uint32_t generation) {
    return RoutineHandle{(static_cast<std::uint64_t>(generation) << 32) | (static_cast<std::uint64_t>(index) + 1)};
  }
  // Valid for handles that Find has accepted; the empty handle would wrap round to 0xffffffff.
  static std::uint32_t IndexOf(RoutineHandle handle) {
    return static_cast<std::uint32_t>((handle.id & 0xffffffffu) - 1);
  }

  RoutineEntry* Find(RoutineHandle handle) {
    return const_cast<RoutineEntry*>(static_cast<const SchedulerState*>(this)->Find(handle));
  }
  // Returns null for empty, stale and stopped handles alike. Since Kill raises the generation, a
  // handle to an ended routine fails here even when its slot is in use again.
  const RoutineEntry* Find(RoutineHandle handle) const {
    if (!handle) return nullptr;
    std::uint32_t index = IndexOf(handle);
    if (index >= slots.size()) return nullptr;
    const RoutineEntry& entry = slots[index];
    if (!entry.inUse || entry.stopped || entry.generation != static_cast<std::uint32_t>(handle.id >> 32)) {
      return nullptr;
    }
    return &entry;
  }

  // Reuses the most recently freed slot first. The generation left by Kill is kept, which is what
  // tells the new routine from the old one.
  std::uint32_t Allocate() {
    if (!freeSlots.empty()) {
      std::uint32_t index = freeSlots.back();
      freeSlots.pop_back();
      return index;
    }
    slots.emplace_back();
    return static_cast<std::uint32_t>(slots.size() - 1);
  }

  // Runs one step of the routine. True while it still waits.
  bool Step(std::uint32_t index) {
    // The reference survives routines started during the step, since appending to a deque does not
    // move its elements.
    RoutineEntry& entry = slots[index];
    entry.wait = nullptr;
    entry.running = true;
    // One resume can run through several frames: a nested routine that ends passes control to its
    // parent, which may go on to await another. The leaf may therefore differ afterwards.
    entry.leaf.resume();
    entry.running = false;
    if (entry.root.done()) {
      // Copied out first, because Kill destroys the promise that holds it.
      std::exception_ptr error = entry.root.promise().error;
      Kill(index);
      if (error) Debug::LogException("[Routine] " + ErrorText(error));
      return false;
    }
    if (entry.stopped) {
      Kill(index);
      return false;
    }
    return true;
  }

  // Frees the slot first: frame destructors may start or stop routines.
  void Kill(std::uint32_t index) {
    RoutineEntry& entry = slots[index];
    // Stop has already taken a routine marked as stopped out of the count; taking it out again
    // here would count it twice.
    if (!entry.stopped) --count;
    Routine::Handle leaf = entry.leaf;
    if (entry.hostKey) Unindex(entry.hostKey, index);
    entry.host.reset();
    entry.hostKey = nullptr;
    entry.root = entry.leaf = {};
    entry.wait = nullptr;
    entry.inUse = entry.stopped = entry.running = false;
    // Makes existing handles to this slot stale. Zero is skipped when the counter wraps.
    if (++entry.generation == 0) entry.generation = 1;
    // The slot may be handed out again as soon as the frames below are destroyed, so the entry
    // must not be touched after this; only the saved leaf is used.
    freeSlots.push_back(index);
    // Innermost first, so a nested routine never outlives the one awaiting it.
    for (Routine::Handle frame = leaf; frame;) {
      Routine::Handle parent = frame.promise().parent;
      if (parent) parent.promise().child = {};
      frame.destroy();
      frame = parent;
    }
  }

  void Unindex(const Object* host, std::uint32_t index) {
    auto it = byHost.find(host);
    if (it == byHost.end()) return;
    auto& list = it->second;
    auto at = std::find(list.begin(), list.end(), index);
    // Removes by moving the last index into the gap: taking 3 out of [3, 7, 9] leaves [9, 7]. The
    // list therefore does not keep the order of starting.
    if (at != list.end()) {
      *at = list.back();
      list.pop_back();
    }
    // Dropping empty lists keeps the map from holding keys of hosts without routines, whose
    // addresses may later belong to other objects.
    if (list.empty()) byHost.erase(it);
  }

  // Decides whether a wait is over. End-of-frame waits are judged only in the end-of-frame pass
  // and the others only in the frame pass. May call the user's predicate, so it can throw;
  // CheckDue catches that.
  bool Due(Wait& wait, bool endOfFrame) const {
    if (wait.kind == WaitKind::EndOfFrame) return endOfFrame && endPass > wait.stamp;
    if (endOfFrame) return false;
    std::int64_t frame = Time::frameCount();
    // Armed in frame 100 with a count of 1, it is due from frame 101. This comes before the
    // same-frame test below, so a count of 0 is already due in the frame that armed it.
    if (wait.kind == WaitKind::Frames) return frame >= wait.stamp + wait.frames;
    if (frame <= wait.stamp) return false;  // never in the frame it started waiting
    switch (wait.kind) {
      case WaitKind::ScaledSeconds:
        // With a deadline of 10.5 and a time of 10.499995, the slack of 0.00001 lets the wait end
        // now instead of a frame later.
        return static_cast<double>(Time::time()) + kTimeSlack >= wait.deadline;
      case WaitKind::RealSeconds:
        return Time::realtimeSinceStartup() + kTimeSlack >= wait.deadline;
      case WaitKind::Until:
        return wait.predicate();
      case WaitKind::While:
        return !wait.predicate();
      case WaitKind::Task:
        // A wait without a task counts as finished, so it does not hang.
        return !wait.task || wait.task->completed;
      case WaitKind::Frames:
      case WaitKind::EndOfFrame:
        break;
    }
    return false;
  }
  // A predicate that throws ends the wait; the error is rethrown at the co_await.
  bool CheckDue(Wait& wait, bool endOfFrame) const {
    try {
      return Due(wait, endOfFrame);
    } catch (...) {
      wait.error = std::current_exception();
      return true;
    }
  }

  void ResumeRoutines(bool endOfFrame) {
    const std::size_t pending = order.size();  // routines started from here on wait for the next call
    for (std::size_t i = 0; i < pending; ++i) {
      // Copied by value: a step may start routines, and the push onto order can reallocate the
      // vector.
      RoutineHandle handle = order[i];
      RoutineEntry* entry = Find(handle);
      if (!entry) continue;
      std::uint32_t index = IndexOf(handle);
      // The host went away without StopAll. This comes before the wait is checked, so that a
      // predicate does not run for a host that is gone.
      if (entry->host && !entry->host->object) {
        Kill(index);
        continue;
      }
      if (entry->wait && CheckDue(*entry->wait, endOfFrame)) Step(index);
    }
    // Ended routines are removed after the loop, not during it, so that positions stay stable; the
    // others keep their order.
    std::erase_if(order, [this](RoutineHandle handle) { return Find(handle) == nullptr; });
  }

  void ResumeSleepers(bool endOfFrame) {
    if (sleepers.empty()) return;
    std::vector<Sleeper> current;
    current.swap(sleepers);  // coroutines parked from here on wait for the next call
    std::vector<Sleeper> kept;
    for (Sleeper& sleeper : current) {
      if (CheckDue(*sleeper.wait, endOfFrame)) {
        Resume(sleeper.coroutine);
      } else {
        kept.push_back(sleeper);
      }
    }
    // Waits still pending go ahead of those parked during this pass, so older ones are checked
    // first next time.
    kept.insert(kept.end(), sleepers.begin(), sleepers.end());
    sleepers.swap(kept);
  }

  void DrainReady() {
    while (!ready.empty()) {
      // Each batch is swapped out because a resumed coroutine may post more into ready; the outer
      // loop goes on until nothing new appears.
      std::vector<std::coroutine_handle<>> batch;
      batch.swap(ready);
      for (std::coroutine_handle<> coroutine : batch) Resume(coroutine);
    }
  }

  // Tasks keep their own errors; this only guards against foreign coroutines.
  static void Resume(std::coroutine_handle<> coroutine) {
    try {
      coroutine.resume();
    } catch (...) {
      Debug::LogException("[RoutineScheduler] " + ErrorText(std::current_exception()));
    }
  }
};

// Gives the free functions below a way to the state behind a RoutineScheduler.
struct SchedulerAccess {
  static SchedulerState& Of(RoutineScheduler& scheduler) { return *scheduler.s_; }
};

namespace {
SchedulerState& MainState() { return SchedulerAccess::Of(RoutineScheduler::Main()); }
}  // namespace

// Arms a wait for a routine on the scheduler that started it, which need not be the main one. The
// pointer is stored, not a copy, so the wait must stay alive until the routine is resumed or
// killed.
void ParkRoutine(Routine::Handle routine, Wait* wait) noexcept {
  RoutineEntry* entry = routine.promise().entry;
  entry->state->Arm(*wait);
  entry->wait = wait;
}

// The counterpart for coroutines that have no entry. They go to the main scheduler and move on
// only when its passes run.
void ParkCoroutine(std::coroutine_handle<> coroutine, Wait* wait) {
  SchedulerState& state = MainState();
  state.Arm(*wait);
  state.sleepers.push_back({coroutine, wait});
}

// Does not resume here; the coroutine runs at the next DrainReady of the main scheduler, which may
// be later in the current ResumeFrame.
void PostReady(std::coroutine_handle<> coroutine) { MainState().ready.push_back(coroutine); }

void LinkTaskFrame(TaskFrame* frame) noexcept { MainState().Link(frame); }
void UnlinkTaskFrame(TaskFrame* frame) noexcept { SchedulerState::Unlink(frame); }

}  // namespace detail

// Links child and parent both ways and makes the child the leaf, so later steps resume it directly
// and Kill can walk from it up to the root. The child shares the parent's entry, which lets its
// own waits park the whole chain.
std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
  promise_type& parentPromise = parent.promise();
  promise_type& childPromise = child_.promise();
  childPromise.parent = parent;
  childPromise.entry = parentPromise.entry;
  parentPromise.child = child_;
  parentPromise.entry->leaf = child_;
  return child_;  // the child's first step runs now
}

// Runs in the parent once the child has ended. The parent becomes the leaf again before the
// child's frame is destroyed, and the error is copied out first because it lives in that frame.
// Without a child, as when an empty Routine is awaited, it returns at once.
void Routine::Awaiter::await_resume() {
  if (!child_) return;
  Handle child = std::exchange(child_, {});
  Handle parent = child.promise().parent;
  std::exception_ptr error = child.promise().error;
  parent.promise().child = {};
  parent.promise().entry->leaf = parent;
  child.destroy();
  if (error) std::rethrow_exception(error);
}

RoutineScheduler::RoutineScheduler() : s_(std::make_unique<detail::SchedulerState>()) {}
RoutineScheduler::~RoutineScheduler() { s_->Clear(); }

RoutineScheduler& RoutineScheduler::Main() {
  // Never destroyed: frames left at exit may point at objects already gone.
  static RoutineScheduler* main = new RoutineScheduler();
  return *main;
}

void RoutineScheduler::ResetForTests() { Main().Clear(); }

RoutineHandle RoutineScheduler::Start(const Ref<Object>& host, Routine routine) {
  // From here the frame belongs to the scheduler; the Routine argument is left empty, so its
  // destructor does not destroy the frame a second time.
  Routine::Handle handle = routine.Release();
  if (!handle) {
    Debug::LogError("[RoutineScheduler] Start with an empty routine");
    return {};
  }
  return s_->Start(host, handle);
}

void RoutineScheduler::Stop(RoutineHandle handle) { s_->Stop(handle); }
void RoutineScheduler::StopAll(const Object* host) { s_->StopAll(host); }
bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return s_->IsRunning(handle); }
std::size_t RoutineScheduler::Count() const { return s_->count; }
void RoutineScheduler::ResumeFrame() { s_->ResumeFrame(); }
void RoutineScheduler::ResumeEndOfFrame() { s_->ResumeEndOfFrame(); }
void RoutineScheduler::Clear() { s_->Clear(); }

}  // namespace engine
