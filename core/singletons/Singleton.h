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

#include "core/singletons/SingletonBody.h"

template <class T>
class Singleton {
public:
  virtual ~Singleton() = default;

  static T* Instance() { return Body::Get("Singleton", [] { return new T(); }); }

  static bool IsDisposed() { return s_IsDisposed; }
  static bool IsInstanceExists() { return Policy::exists; }

  // Forgets the instance; the next access makes a fresh one. The disposed
  // object itself stays alive to the end of the run, so a caller still
  // holding it (or a Dispose override still running) is never left dangling.
  virtual void Dispose() {
    if (Policy::owned) Retired().push_back(std::move(Policy::owned));
    s_IsDisposed = true;
    Policy::exists = false;
  }

protected:
  Singleton() = default;
  static void EnsureInstanceCreated() { Instance(); }

private:
  using Owned = core::OwnedObject<T, Singleton>;
  // Refuses from the start of making until Dispose or reset, not only while
  // the constructor runs.
  struct Policy : Owned {
    static inline bool exists = false;

    static bool Refuse(T*&) { return exists; }
    template <class Create>
    static T* Make(Create create) {
      exists = true;
      try {
        return Owned::Make(create);
      } catch (...) {
        exists = false;
        throw;
      }
    }
    static void Reset() {
      // Freed while the flag still says "exists", so a destructor that reaches
      // for the instance gets null instead of making a new one.
      std::unique_ptr<T> gone = std::move(Owned::owned);
      gone.reset();
      Retired().clear();
      exists = false;
      s_IsDisposed = false;
    }
  };
  using Body = core::SingletonBody<T, Policy>;

  static std::vector<std::unique_ptr<T>>& Retired() {
    static std::vector<std::unique_ptr<T>> retired;
    return retired;
  }

  static inline bool s_IsDisposed = false;
};
