/*
 * Keeps one process-wide list of named callbacks and runs each through Guard, labelled with its
 * name.
 */
#include "engine/core/StateReset.h"

#include <vector>

#include "engine/core/Guard.h"

namespace engine {

namespace {
// Function-local, so it is ready when static initialisers elsewhere call Add.
std::vector<std::pair<std::string, std::function<void()>>>& Resets() {
  static std::vector<std::pair<std::string, std::function<void()>>> list;
  return list;
}
}  // namespace

void StateReset::Add(const std::string& name, std::function<void()> reset) {
  for (auto& [n, fn] : Resets()) {
    if (n == name) {
      fn = std::move(reset);
      return;
    }
  }
  Resets().emplace_back(name, std::move(reset));
}

void StateReset::RunAll() {
  // A copy, so a callback that calls Add cannot invalidate the loop.
  auto list = Resets();
  for (auto& [name, fn] : list) Guard("[StateReset] " + name, fn);
}

}  // namespace engine
