/*
 * Makes the wait a sequence of its own with one interval of delayTime_ seconds, joined by Append
 * so it follows what the parent already holds. Without a parent the wait is still returned.
 */
#include "runtime/actions/Action_Common_DelayTime.h"

namespace ZelmoCoreEx {

std::shared_ptr<engine::Tween> Action_Common_DelayTime::GetAndLinkTween(engine::GameObject* /*obj*/,
                                                                        engine::Sequence* parentSequence) {
  std::shared_ptr<engine::Sequence> wait = engine::TweenManager::CreateSequence();
  wait->AppendInterval(delayTime_);
  wait->SetUpdate(ignoreTimeScale_);
  if (parentSequence) parentSequence->Append(wait);
  return wait;
}

}  // namespace ZelmoCoreEx
