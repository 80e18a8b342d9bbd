#pragma once
// Boots a headless app on an empty scene with the shipped window layers, the
// configuration hub and a fresh save record that the game manager uses:
// what the screen and tutorial fixtures share.
#include <memory>

#include "engine/object/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiTesting.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "ui/framework/UI_Manager.h"

namespace testsupport {

// Register the fixture's own templates before calling this.
inline std::shared_ptr<ScriptsCode::StoreDataControl> BootFreshGame(engine::testing::HeadlessApp& app,
                                                                     const char* scene) {
  engine::SceneManager::Register(scene, [](engine::Scene&) {});
  ZelmoCoreEx::UI_Manager::RegisterEngineStartHook();
  app.Boot(scene);
  GameResourceManager::I()->Initialize();
  auto root = std::make_shared<ScriptsCode::StoreDataControl>();
  root->OnInit();
  ScriptsCode::StoreDataControl::Instance = root;
  GameManager::Instance()->StoreDataControl = root;
  return root;
}

}  // namespace testsupport
