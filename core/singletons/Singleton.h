#pragma once
// The game's plain-object singleton base (feature managers). The instance is
// made on first access with T's default constructor, without a lock (main
// thread only), and lives until Dispose. A class whose constructor is
// private befriends Singleton<T>.
//
// The exists flag is set before the constructor runs, so a same-type access
// from inside the constructor answers null instead of recursing. If the
// constructor throws, the flag is cleared again and the next access retries.
#include <memory>
#include <vector>

#include "core/detail/SingletonSupport.h"

template <class T>
class Singleton {
public:
  virtual ~Singleton() = default;

  static T* Instance() {
    if (!IsInstanceExists_) {
      core::detail::RegisterSingletonReset<Singleton, T>("Singleton", &ResetState);
      IsInstanceExists_ = true;
      try {
        s_Instance.reset(new T());
      } catch (...) {
        IsInstanceExists_ = false;
        throw;
      }
    }
    return s_Instance.get();
  }

  static bool IsDisposed() { return s_IsDisposed; }
  static bool IsInstanceExists() { return IsInstanceExists_; }

  // Forgets the instance; the next access makes a fresh one. The disposed
  // object itself stays alive to the end of the run, so a caller still
  // holding it (or a Dispose override still running) is never left dangling.
  virtual void Dispose() {
    if (s_Instance) Retired().push_back(std::move(s_Instance));
    s_IsDisposed = true;
    IsInstanceExists_ = false;
  }

protected:
  Singleton() = default;
  static void EnsureInstanceCreated() { Instance(); }

private:
  static std::vector<std::unique_ptr<T>>& Retired() {
    static std::vector<std::unique_ptr<T>> retired;
    return retired;
  }
  static void ResetState() {
    // Freed while the flag still says "exists", so a destructor that reaches
    // for the instance gets null instead of making a new one.
    std::unique_ptr<T> gone = std::move(s_Instance);
    gone.reset();
    Retired().clear();
    IsInstanceExists_ = false;
    s_IsDisposed = false;
  }

  static inline std::unique_ptr<T> s_Instance;
  static inline bool s_IsDisposed = false;
  static inline bool IsInstanceExists_ = false;
};
