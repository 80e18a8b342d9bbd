/*
 * Looks a clip up by name before using it, so views can wait on the returned length without
 * checking for a missing animation.
 */
#include "modes/winstreak/WinStreakClips.h"

#include "economy/RewardFeedback.h"
#include "engine/anim/Animation.h"

namespace Zelmo::winstreak {

float PlayClip(engine::Animation* animation, const std::string& clip) {
  if (!animation || !animation->GetState(clip)) return 0;
  // Rewinding makes a clip that is still part-way through start again.
  animation->Rewind(clip);
  animation->Play(clip);
  return animation->GetState(clip)->length();
}

float ClipLength(engine::Animation* animation, const std::string& clip, float fallback) {
  engine::AnimationClipState* state = animation ? animation->GetState(clip) : nullptr;
  return state ? state->length() : fallback;
}

void PlaySound(const std::string& path) { RewardFeedback::PlaySound(path); }

}  // namespace Zelmo::winstreak
