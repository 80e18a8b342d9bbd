/*
 * Answers two questions by walking from an object up to its root: may it react, and what do the
 * group alphas multiply to. Both walks skip disabled groups and end at the first enabled one that
 * ignores its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/anim/ClipProperties.h"
#include "engine/object/GameObject.h"

namespace engine {

namespace {
// Clips and timelines fade a group through its alpha.
const bool kAlphaProperty = [] {
  ClipProperties::Register("CanvasGroup.m_Alpha", [](GameObject& go, float v) {
    if (auto* group = go.GetComponent<CanvasGroup>()) group->SetAlpha(v);
  });
  return true;
}();
}  // namespace

bool CanvasGroup::IsRaycastLocationValid(Vector2, Camera*) { return blocksRaycasts_; }

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent()) {
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      // Tested before ignoreParentGroups_, so a group that cuts off its parents can still refuse.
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
      // Multiplied before the stop, so the stopping group's own alpha counts too.
      a *= g->alpha_;
      if (g->ignoreParentGroups_) return a;
    }
  }
  return a;
}

}  // namespace engine
