/*
 * Searches the animator's controller in list order for an exactly matching clip name; null clips
 * are skipped, and 0 doubles as "not found".
 */
#include "core/rig/AnimatorExt.h"

#include "engine/anim/Animation.h"

namespace Brantle {

float AnimatorExt::GetClipLength(const engine::Animator* animator, std::string_view clip) {
  if (!animator || clip.empty() || !animator->runtimeAnimatorController) return 0;
  for (const auto& c : animator->runtimeAnimatorController->animationClips) {
    if (c && c->name == clip) return c->length();
  }
  return 0;
}

}  // namespace Brantle
