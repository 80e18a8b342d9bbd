#pragma once
// The game's object helpers: set the active flag only when it changes.
#include "engine/object/GameObject.h"

namespace ScriptsCode::Extension {

class GameObjectExtension {
public:
  static void SetActiveSafe(engine::GameObject* target, bool isActive) {
    if (target && target->activeSelf() != isActive) target->SetActive(isActive);
  }
};

}  // namespace ScriptsCode::Extension
