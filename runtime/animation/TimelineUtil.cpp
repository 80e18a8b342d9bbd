/*
 * Small builders that have a track create a clip and then fill it in. They return a pointer to the
 * track's own clip, so a caller can go on adjusting it in place.
 */
#include "runtime/animation/TimelineUtil.h"

namespace ZelmoCoreEx::Timeline {

engine::TimelineClip* TimelineUtil::CreateTimelineClip(engine::TrackAsset* parent,
                                                       std::shared_ptr<engine::PlayableAsset> playableAsset) {
  if (!parent) return nullptr;
  engine::TimelineClip& clip = parent->CreateDefaultClip();
  clip.asset = std::move(playableAsset);
  return &clip;
}

engine::TimelineClip* TimelineUtil::CreateRecordableClip(engine::CurveTrack* animationTrack) {
  if (!animationTrack) return nullptr;
  engine::TimelineClip& clip = animationTrack->CreateDefaultClip();
  clip.displayName = "Recorded";
  clip.recordable = true;
  // Each call makes a new curve set, so keys recorded in one clip do not show up in another.
  clip.curves = std::make_shared<engine::AnimationClip>("Track Parameters");
  return &clip;
}

engine::AnimationCurve TimelineUtil::CreateAnimationCurve(std::vector<engine::Keyframe> keys) {
  return engine::AnimationCurve(std::move(keys));
}

}  // namespace ZelmoCoreEx::Timeline
