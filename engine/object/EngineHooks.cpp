/*
 * Keeps one list of installers, run in the order they were added on each RunInstallers call, and
 * relays background changes to the App.
 */
#include "engine/object/EngineHooks.h"

#include <vector>

#include "engine/io/Preferences.h"
#include "engine/object/App.h"

namespace engine {

namespace {
std::vector<std::function<void()>>& Installers() {
  static std::vector<std::function<void()>> list;
  return list;
}
}  // namespace

void EngineHooks::AddInstaller(std::function<void()> installer) { Installers().push_back(std::move(installer)); }

void EngineHooks::RunInstallers() {
  for (auto& installer : Installers()) installer();
}

void EngineHooks::SetBackground(bool background) {
  // Only going to the background saves; returning does not.
  if (background) Preferences::Save();
  App::SetPaused(background);
}

}  // namespace engine
