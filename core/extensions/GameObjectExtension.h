#pragma once
// The game's object helpers: set the active flag only when it changes.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/object/GameObject.h"

namespace ScriptsCode::Extension {

class GameObjectExtension {
public:
  static void SetActiveSafe(engine::GameObject* target, bool isActive) {
    if (target && target->activeSelf() != isActive) target->SetActive(isActive);
  }
  // Every object of a state list (a view's "shown when ..." objects); gone ones are skipped.
  static void SetActiveSafe(const std::vector<engine::Ref<engine::GameObject>>& targets, bool isActive) {
    for (const auto& target : targets) SetActiveSafe(target.get(), isActive);
  }
};

}  // namespace ScriptsCode::Extension
