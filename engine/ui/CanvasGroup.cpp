#include "engine/ui/CanvasGroup.h"

#include "engine/object/GameObject.h"

namespace engine {

bool CanvasGroup::IsRaycastLocationValid(Vector2, Camera*) { return blocksRaycasts_; }

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent()) {
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      if (!g->interactable_) return false;
      if (g->ignoreParentGroups_) return true;
    }
  }
  return true;
}

float CanvasGroup::AlphaAbove(const GameObject* object) {
  float a = 1;
  for (const GameObject* o = object; o; o = o->parent()) {
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      a *= g->alpha_;
      if (g->ignoreParentGroups_) return a;
    }
  }
  return a;
}

}  // namespace engine
