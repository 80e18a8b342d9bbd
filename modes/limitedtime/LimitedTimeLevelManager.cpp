#include "modes/limitedtime/LimitedTimeLevelManager.h"

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "runtime/assets/GameResourceManager.h"

engine::GameObject* LimitedTimeLevelManager::SwapPipeScoreFlyItemControl(engine::Transform* poolRoot) {
  auto* resources = GameResourceManager::I();
  if (!poolRoot || !resources) {
    engine::Debug::LogError("[LimitedTimeLevelManager] no pool for the score token");
    return nullptr;
  }
  engine::GameObject* token = resources->Load<engine::GameObject>(kScoreTokenPath, poolRoot);
  if (token) token->transform()->SetAsLastSibling();
  return token;
}
