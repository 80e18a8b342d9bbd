#pragma once
// Failures are caught where they happen and logged; nothing stops the loop.
// Require() is the checked access used inside guarded steps: a missing object
// throws a clear error instead of dereferencing null.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {

class RequireError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowRequire(std::string_view what);

template <class T>
T& Require(T* pointer, std::string_view what) {
  if (!pointer) ThrowRequire(what);
  return *pointer;
}
template <class T>
T& Require(const Ref<T>& ref, std::string_view what) {
  T* p = ref.get();
  if (!p) ThrowRequire(what);
  return *p;
}
template <class T>
T& Require(const std::shared_ptr<T>& pointer, std::string_view what) {
  if (!pointer) ThrowRequire(what);
  return *pointer;
}
template <class T>
T& Require(const std::unique_ptr<T>& pointer, std::string_view what) {
  if (!pointer) ThrowRequire(what);
  return *pointer;
}

// Runs step; on an exception logs "<context> failed: <what>" as an error and
// returns false. Never lets an exception out.
bool Guard(std::string_view context, const std::function<void()>& step);

}  // namespace engine
