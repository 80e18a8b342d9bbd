/*
 * Reaches the shared records through the game's singletons, the hub by way of GameResourceManager
 * and the save records by way of StoreDataControl, and tests the links on the way for null.
 */
#include "game/state/GameRecords.h"

#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/GameCommonConfigs.h"

namespace Zelmo::gamedata {

::GameCommonConfigs* Hub() {
  auto* resources = GameResourceManager::I();
  return resources ? resources->GameCommonConfigs.get() : nullptr;
}

const Zelmo::GameLanguageConfigs& Language() {
  // Static, so the reference handed out before the hub loads stays valid after the call.
  static const Zelmo::GameLanguageConfigs defaults{};
  auto* hub = Hub();
  return hub ? hub->GameLanguageConfigs : defaults;
}

ScriptsCode::UserStoreData* User() {
  auto& root = GameManager::Instance()->StoreDataControl;
  return root && root->userStoreData ? &*root->userStoreData : nullptr;
}

ScriptsCode::PlayData* Play() {
  auto& root = GameManager::Instance()->StoreDataControl;
  return root && root->PlayData ? &*root->PlayData : nullptr;
}

}  // namespace Zelmo::gamedata
