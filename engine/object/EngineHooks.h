#pragma once
// What the engine's parts below the frame driver register with it: their
// per-frame work (installed again after a reset) and the app's background
// switch. engine/script's Runner runs the installers.
#include <functional>

namespace engine {

class EngineHooks {
public:
  // Per-frame work of an engine part, installed as frame hooks by RunInstallers.
  static void AddInstaller(std::function<void()> installer);
  static void RunInstallers();

  // Background and foreground: the engine preferences are flushed on the way out.
  static void SetBackground(bool background);
};

}  // namespace engine
