/*
 * Default hook bodies that need the engine: text assets come from its resource loader and the
 * current month from its clock.
 */
#include "puzzle/level/ILevelDataHost.h"

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/io/Resources.h"

std::shared_ptr<const engine::TextAsset> ILevelDataHost::LoadTextAsset(const std::string& path) {
  return engine::Resources::Load<engine::TextAsset>(path);
}

void ILevelDataHost::UnloadUnusedAssets() { engine::Resources::UnloadUnusedAssets(); }

int ILevelDataHost::CurrentMonth() const { return engine::Clock::Now().Month(); }
