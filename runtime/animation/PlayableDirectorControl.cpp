/*
 * Start settles which director to use, then either plays it at once or leaves that to a tween
 * sequence.
 */
#include "runtime/animation/PlayableDirectorControl.h"

#include "engine/anim/Tween.h"
#include "engine/object/GameObject.h"

void PlayableDirectorControl::Start() {
  if (!mUseCustomPD_) mPD_ = GetComponent<engine::PlayableDirector>();
  engine::PlayableDirector* director = mPD_.get();
  if (!director) return;
  if (mDelayTime_ <= 0) {
    director->Play();
    return;
  }
  auto wait = engine::TweenManager::CreateSequence();
  wait->AppendInterval(mDelayTime_);
  // The callback holds a Ref to the director and not this, because the control may be gone when it
  // fires.
  wait->AppendCallback([target = engine::Ref<engine::PlayableDirector>(director)] {
    if (engine::PlayableDirector* d = target.get()) d->Play();
  });
}
