#pragma once
// Awaitable main-loop tasks: async work that finishes on a later frame and
// carries its result or its error to whoever awaits it. Task<T> is a shared
// handle; TaskCompletionSource<T> completes one from a callback. Tasks run
// eagerly up to their first wait and are resumed by RoutineScheduler::Main().
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"

namespace engine {

template <class T = void>
class Task;
template <class T = void>
class TaskCompletionSource;

namespace detail {

// "what()" of an exception, for log lines.
std::string ErrorText(const std::exception_ptr& error);
// Queues a coroutine for the next ResumeFrame of RoutineScheduler::Main().
void PostReady(std::coroutine_handle<> coroutine);

struct TaskStateBase {
  bool completed = false;
  bool observed = false;  // someone saw the error: an awaiter, Result() or Error()
  int handles = 0;        // live Task objects
  std::exception_ptr error;
  std::vector<std::coroutine_handle<>> continuations;  // coroutines awaiting this task

  // Marks the task done. Awaiting coroutines resume now (a task body that
  // ended) or on the next ResumeFrame (a completion source, so a callback
  // never runs awaiting code inside itself).
  void Finish(bool deferContinuations) noexcept;
  void AddHandle() noexcept { ++handles; }
  // The last handle going with an error nobody saw reports it.
  void DropHandle() noexcept;
  void RemoveContinuation(std::coroutine_handle<> coroutine) noexcept;
  void ReportUnobserved() noexcept;
};

template <class T>
struct TaskState : TaskStateBase {
  std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

// Links every task frame that has not ended, so ResetForTests can free them.
struct TaskFrame {
  TaskFrame* prev = nullptr;
  TaskFrame* next = nullptr;
  std::coroutine_handle<> handle;
};
void LinkTaskFrame(TaskFrame* frame) noexcept;
void UnlinkTaskFrame(TaskFrame* frame) noexcept;

template <class T>
struct TaskPromiseBase {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
  TaskFrame frame;

  TaskPromiseBase() = default;
  TaskPromiseBase(const TaskPromiseBase&) = delete;
  TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
  ~TaskPromiseBase() { UnlinkTaskFrame(&frame); }

  std::suspend_never initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> self) noexcept {
      auto& promise = self.promise();
      UnlinkTaskFrame(&promise.frame);
      std::shared_ptr<TaskState<T>> keep = promise.state;  // the result outlives the frame
      keep->Finish(false);
      return false;  // run past the final point: the frame frees itself
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { state->error = std::current_exception(); }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
  Task<T> get_return_object();
  void return_value(T value) { this->state->value.emplace(std::move(value)); }
};
template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
  Task<void> get_return_object();
  void return_void() noexcept {}
};

template <class T>
class TaskAwaiter;

template <class T>
using TaskResultRef =
    typename std::conditional_t<std::is_void_v<T>, std::type_identity<void>, std::add_lvalue_reference<const T>>::type;

template <class T>
inline constexpr bool kRoutineAwaitable<Task<T>> = true;

}  // namespace detail

template <class T>
class Task {
public:
  using promise_type = detail::TaskPromise<T>;

  Task() = default;
  Task(const Task& other) : Task(other.state_) {}
  Task(Task&& other) noexcept : state_(std::move(other.state_)) {}
  Task& operator=(Task other) noexcept {
    std::swap(state_, other.state_);
    return *this;
  }
  ~Task() {
    if (state_) state_->DropHandle();
  }

  bool IsValid() const { return static_cast<bool>(state_); }
  bool IsCompleted() const { return state_ && state_->completed; }
  bool IsFaulted() const { return IsCompleted() && state_->error; }

  // The value of a finished task. Rethrows the task's error; throws
  // std::logic_error for a task that has not finished (nothing can block here).
  detail::TaskResultRef<T> Result() const {
    if (!state_) throw std::logic_error("[Task] Result of an empty task");
    if (!state_->completed) throw std::logic_error("[Task] Result read before the task finished");
    state_->observed = true;
    if (state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) return *state_->value;
  }
  // The error of a finished task (null if none); counts as seeing it.
  std::exception_ptr Error() const {
    if (!IsCompleted()) return nullptr;
    state_->observed = true;
    return state_->error;
  }

  // Lets the task run on with nobody holding it; an error is then logged.
  void Forget() {
    Task dropped = std::move(*this);
  }

  detail::TaskAwaiter<T> operator co_await() const noexcept { return detail::TaskAwaiter<T>(*this); }

private:
  friend struct detail::TaskPromise<T>;
  friend class TaskCompletionSource<T>;
  friend class detail::TaskAwaiter<T>;

  explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {
    if (state_) state_->AddHandle();
  }

  std::shared_ptr<detail::TaskState<T>> state_;
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() {
  this->frame.handle = std::coroutine_handle<TaskPromise<T>>::from_promise(*this);
  LinkTaskFrame(&this->frame);
  return Task<T>(this->state);
}
inline Task<void> TaskPromise<void>::get_return_object() {
  frame.handle = std::coroutine_handle<TaskPromise<void>>::from_promise(*this);
  LinkTaskFrame(&frame);
  return Task<void>(state);
}

template <class T>
class TaskAwaiter {
public:
  explicit TaskAwaiter(Task<T> task) noexcept : task_(std::move(task)) {}
  TaskAwaiter(const TaskAwaiter&) = delete;
  TaskAwaiter& operator=(const TaskAwaiter&) = delete;
  // A coroutine destroyed while it waits must not stay on the task's list.
  ~TaskAwaiter() {
    if (waiting_) task_.state_->RemoveContinuation(waiting_);
  }

  bool await_ready() const noexcept { return !task_.state_ || task_.state_->completed; }
  // A routine polls the task from its scheduler, so it keeps the frame rules.
  void await_suspend(Routine::Handle routine) noexcept {
    wait_.kind = WaitKind::Task;
    wait_.task = task_.state_;
    ParkRoutine(routine, &wait_);
  }
  void await_suspend(std::coroutine_handle<> coroutine) {
    task_.state_->continuations.push_back(coroutine);
    waiting_ = coroutine;
  }
  T await_resume() {
    waiting_ = {};
    if (!task_.state_) throw std::logic_error("[Task] awaited an empty task");
    if constexpr (std::is_void_v<T>) {
      task_.Result();
    } else {
      return task_.Result();
    }
  }

private:
  Task<T> task_;
  Wait wait_;
  std::coroutine_handle<> waiting_;
};

}  // namespace detail

// Completes a task from outside a coroutine (a callback, a queued reply).
// Copies share the same task. Main thread only.
template <class T>
class TaskCompletionSource {
public:
  TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}

  engine::Task<T> Task() const { return engine::Task<T>(state_); }
  bool IsCompleted() const { return state_->completed; }

  // Each returns false, changing nothing, once the task has finished.
  template <class U = T>
    requires(!std::is_void_v<U>)
  bool SetResult(U value) {
    if (state_->completed) return false;
    state_->value.emplace(std::move(value));
    state_->Finish(true);
    return true;
  }
  bool SetResult()
    requires std::is_void_v<T>
  {
    if (state_->completed) return false;
    state_->Finish(true);
    return true;
  }
  bool SetException(std::exception_ptr error) {
    if (state_->completed || !error) return false;
    state_->error = std::move(error);
    state_->Finish(true);
    return true;
  }

private:
  std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace engine
