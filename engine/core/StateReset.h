#pragma once
// Process-wide state (singletons, caches, registries) registers how to go
// back to a clean start, so tests can run one after another in one process.
#include <functional>
#include <string>

namespace engine {

class StateReset {
public:
  // Runs in registration order; later registrations of the same name replace earlier ones.
  static void Add(const std::string& name, std::function<void()> reset);
  static void RunAll();
};

}  // namespace engine
