#pragma once
// Drives the frame loop for the game binary and the tests: one frame is the
// fake clock's advance (in headless runs), the engine's per-frame services
// (asset loads) and App::Step. Owns no objects.
#include <functional>

namespace engine {

class Runner {
public:
  // Installs the per-frame work of the engine's own services as frame hooks.
  // Safe to call again after App::ResetForTests.
  static void InstallEngineHooks();
  // Extra engine parts (tweens, animation, input, rendering) add their
  // per-frame work here, so InstallEngineHooks brings them back after a reset
  // (parts below this folder use EngineHooks directly).
  static void AddInstaller(std::function<void()> installer);

  // One frame of dt seconds. With a fake clock the clock moves by dt first.
  static void StepFrame(double dt);

  // Background and foreground: the engine preferences are flushed on the way out.
  static void SetBackground(bool background);
};

}  // namespace engine
