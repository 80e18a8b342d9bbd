#pragma once
// Alpha, interactable and blocks-raycasts for a whole subtree. Alphas of
// nested groups multiply; a group with ignoreParentGroups starts afresh.
// Blocks-raycasts off lets pointer presses through to what lies below;
// interactable off leaves the controls below unable to react.
#include "engine/object/Component.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {

class CanvasGroup : public Component, public ICanvasRaycastFilter {
public:
  CanvasGroup() = default;
  CanvasGroup(const CanvasGroup& other) = default;

  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

  bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

  // Whether the groups above object (itself included) allow interaction.
  static bool AllowsInteraction(const GameObject* object);
  // The product of the group alphas above object (itself included).
  static float AlphaAbove(const GameObject* object);

private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
