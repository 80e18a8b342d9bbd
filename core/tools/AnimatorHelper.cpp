/*
 * Walks the animators under an object and passes their clips to a callback. AddToClips adapts that
 * walk for the event templates in the header.
 */
#include "core/tools/AnimatorHelper.h"

#include "engine/anim/Animation.h"
#include "engine/object/GameObject.h"

namespace ZelmoCoreEx::Tools {

void AnimatorHelper::FindAnimationClips(engine::GameObject* gameObject,
                                        const std::function<void(const std::shared_ptr<engine::AnimationClip>&)>& handle,
                                        std::string_view stateName) {
  if (!gameObject || !handle) return;
  for (engine::Animator* animator : gameObject->GetComponentsInChildren<engine::Animator>(false)) {
    if (!animator->runtimeAnimatorController) continue;
    for (const auto& clip : animator->runtimeAnimatorController->animationClips) {
      if (!clip) continue;
      // The filter compares the clip's own name, not the name of a state in the controller.
      if (stateName.empty() || clip->name == stateName) handle(clip);
    }
  }
}

}  // namespace ZelmoCoreEx::Tools

namespace ZelmoCoreEx::Tools {

void AnimatorHelper::AddToClips(engine::GameObject* gameObject, std::string_view stateName,
                                const std::function<void(engine::AnimationClip&)>& add) {
  // Dereferencing is possible because FindAnimationClips drops null clips before calling the
  // handler.
  FindAnimationClips(
      gameObject, [&](const std::shared_ptr<engine::AnimationClip>& clip) { add(*clip); }, stateName);
}

}  // namespace ZelmoCoreEx::Tools
