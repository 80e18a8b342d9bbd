#pragma once
// Routines: work that spans frames, written as C++20 coroutines. Owns the
// coroutine return type and its promise; RoutineScheduler starts, resumes
// and stops them. A routine may co_await only what the scheduler can resume:
// the waits in Waits.h, another Routine, or a Task.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

namespace engine {

class Routine;
class RoutineScheduler;

namespace detail {
struct RoutineEntry;
template <class A>
inline constexpr bool kRoutineAwaitable = false;
template <>
inline constexpr bool kRoutineAwaitable<Routine> = true;
}  // namespace detail

// Names one started routine. Stays valid (and reads as not running) after
// the routine has ended; a default handle names nothing.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class Routine {
public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    detail::RoutineEntry* entry = nullptr;  // the started routine this frame runs under
    Handle parent;                          // the routine awaiting this one, if nested
    Handle child;                           // the nested routine this one awaits
    std::exception_ptr error;

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    // Suspended until started, so Start can run the first step itself.
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      // A nested routine hands control straight back to its parent.
      std::coroutine_handle<> await_suspend(Handle self) noexcept {
        Handle parent = self.promise().parent;
        if (parent) return parent;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    // Anything else would suspend the routine where the scheduler never resumes it.
    template <class A>
    A&& await_transform(A&& awaitable) noexcept {
      static_assert(detail::kRoutineAwaitable<std::remove_cvref_t<A>>,
                    "a routine can co_await only engine waits, another Routine or a Task");
      return std::forward<A>(awaitable);
    }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  // A routine that was never started is simply dropped.
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool IsValid() const { return static_cast<bool>(handle_); }

  // Awaiting a nested routine: its first step runs at once; the parent goes
  // on when it ends, and its error (if any) is rethrown in the parent.
  class Awaiter {
  public:
    explicit Awaiter(Handle child) noexcept : child_(child) {}
    bool await_ready() const noexcept { return !child_; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

  private:
    Handle child_;  // owned by the parent's promise while it runs
  };
  Awaiter operator co_await() && noexcept { return Awaiter(std::exchange(handle_, {})); }

private:
  friend class RoutineScheduler;
  explicit Routine(Handle handle) noexcept : handle_(handle) {}
  Handle Release() noexcept { return std::exchange(handle_, {}); }

  Handle handle_;
};

}  // namespace engine
