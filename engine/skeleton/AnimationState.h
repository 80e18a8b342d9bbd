#pragma once
// Animation playback on numbered tracks. AnimationState owns its track
// entries; a TrackEntry lives from SetAnimation/AddAnimation until it is
// disposed (replaced and done mixing, or cleared). Keep Ref<TrackEntry> across
// frames: it reads null once the entry is disposed.
//
// A frame is Update(delta) (time advances) then Apply(skeleton) (events are
// collected and the pose is written). Apply runs BeforeApply first, so a hook
// that moves a track time back makes Apply use that time, and that time is
// the "last time" of the next frame.
//
// Events fire exactly once:
//  - an entry's first apply fires the events in [start, now], where start is
//    the entry's track time before its first advance, so one set right after
//    SetAnimation counts. Events between 0 and a moved start do not fire: that
//    part of the animation is skipped, not played.
//  - later applies fire the events in (last, now]; a looping entry wraps.
//  - a track time moved backwards fires nothing until it passes "last" again.
// Complete fires each time the animation reaches its end: once for a
// non-looping entry, once per loop for a looping one (after that cycle's
// events). Entry callbacks run before the state-wide ones.
//
// Mixing: a new entry cross-fades from the previous one over its mix
// duration; the previous entry ends and is disposed at the first Update after
// the mix is done (the next Update for mix 0). Track 0 blends from the setup
// pose, higher tracks from the pose below them. An empty animation fades what
// the previous entry keyed back to the setup pose (at once with mix 0). An
// entry replaced before it was ever applied goes at once, without a mix.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/Delegate.h"

namespace engine {

enum class MixBlend { Replace = 0, Add = 1 };

// An event as it fires: its key on the timeline and the entry it came from.
struct SkeletonEvent {
  const SkeletonEventKey* key = nullptr;
  float time = 0;
  const SkeletonEventData& data() const { return *key->data; }
  const std::string& name() const { return key->data->name; }
  int intValue() const { return key->intValue; }
  float floatValue() const { return key->floatValue; }
  const std::string& stringValue() const { return key->stringValue; }
};

class AnimationState;

class TrackEntry : public Object {
public:
  const SkeletonAnimationData* Animation() const { return animation_; }
  int TrackIndex() const { return trackIndex_; }
  bool IsEmptyAnimation() const { return empty_; }

  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }
  float TrackTime() const { return trackTime_; }
  void SetTrackTime(float time) { trackTime_ = time; }
  float TrackEnd() const { return trackEnd_; }
  void SetTrackEnd(float time) { trackEnd_ = time; }
  // The span of the animation that plays; AnimationEnd defaults to its duration.
  float AnimationStart() const { return animationStart_; }
  void SetAnimationStart(float time) { animationStart_ = time; }
  float AnimationEnd() const { return animationEnd_; }
  void SetAnimationEnd(float time) { animationEnd_ = time; }
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  float MixDuration() const { return mixDuration_; }
  void SetMixDuration(float duration) { mixDuration_ = duration; }
  float MixTime() const { return mixTime_; }
  MixBlend GetMixBlend() const { return mixBlend_; }
  void SetMixBlend(MixBlend blend) { mixBlend_ = blend; }
  float Delay() const { return delay_; }
  void SetDelay(float delay) { delay_ = delay; }
  TrackEntry* MixingFrom() const { return mixingFrom_; }
  TrackEntry* Next() const { return next_; }

  // The animation time the track time maps to (looping or held at the end).
  float AnimationTime() const;
  // A non-looping entry past its end, or a looping one past one loop.
  bool IsComplete() const;

  Action<TrackEntry*> Start;
  Action<TrackEntry*> Interrupt;
  Action<TrackEntry*> End;
  Action<TrackEntry*> Dispose;
  Action<TrackEntry*> Complete;
  Action<TrackEntry*, const SkeletonEvent&> Event;

private:
  friend class AnimationState;
  const SkeletonAnimationData* animation_ = nullptr;
  int trackIndex_ = 0;
  bool empty_ = false;
  bool loop_ = false;
  float timeScale_ = 1;
  float trackTime_ = 0;
  float trackEnd_ = std::numeric_limits<float>::infinity();
  float animationStart_ = 0;
  float animationEnd_ = 0;
  float alpha_ = 1;
  float mixDuration_ = 0;
  float mixTime_ = 0;
  MixBlend mixBlend_ = MixBlend::Replace;
  float delay_ = 0;
  TrackEntry* mixingFrom_ = nullptr;
  TrackEntry* next_ = nullptr;
  // Event bookkeeping.
  bool advanced_ = false;  // has had an Update
  bool applied_ = false;   // has had an Apply
  bool started_ = false;   // Start raised
  bool completedOnce_ = false;
  float firstTime_ = 0;  // track time before the first advance
  float lastTime_ = 0;   // track time of the last apply
  bool ended_ = false;
};

class AnimationState {
public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  const SkeletonData& data() const { return *data_; }

  // Makes a new current entry on the track. A name the data lacks logs an error and gives null.
  TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
  TrackEntry* SetAnimation(int track, const SkeletonAnimationData* animation, bool loop);
  // Queues an entry after the track's last one. delay <= 0 counts back from the end of
  // the last entry's animation; with an empty track it plays at once after delay.
  TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
  TrackEntry* AddAnimation(int track, const SkeletonAnimationData* animation, bool loop, float delay);
  TrackEntry* SetEmptyAnimation(int track, float mixDuration);
  TrackEntry* AddEmptyAnimation(int track, float mixDuration, float delay);
  void SetEmptyAnimations(float mixDuration);

  void ClearTracks();
  void ClearTrack(int track);

  TrackEntry* GetCurrent(int track) const;
  // Tracks in use: one past the highest track that was ever set (cleared ones count as free slots).
  int TrackCount() const { return static_cast<int>(tracks_.size()); }

  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }
  // Mix duration given to entries set on a busy track.
  float DefaultMix() const { return defaultMix_; }
  void SetDefaultMix(float mix) { defaultMix_ = mix; }

  // Advances time.
  void Update(float delta);
  // Runs BeforeApply, writes the pose (unless eventsOnly), fires events and completions.
  // False when there was nothing to apply.
  bool Apply(Skeleton& skeleton, bool eventsOnly = false);

  Action<AnimationState*> BeforeApply;
  Action<TrackEntry*> Start;
  Action<TrackEntry*> Interrupt;
  Action<TrackEntry*> End;
  Action<TrackEntry*> Dispose;
  Action<TrackEntry*> Complete;
  Action<TrackEntry*, const SkeletonEvent&> Event;

private:
  enum class Kind { Start, Interrupt, End, Dispose, Complete, Event };
  struct Queued {
    Kind kind;
    Ref<TrackEntry> entry;
    TrackEntry* raw;
    SkeletonEvent event;
  };
  TrackEntry* NewEntry(int track, const SkeletonAnimationData* animation, bool loop, TrackEntry* last);
  void SetCurrent(int track, TrackEntry* entry, bool interrupt);
  void DisposeChain(TrackEntry* entry);  // entry and its queue
  void DisposeEntry(TrackEntry* entry);
  void Queue(Kind kind, TrackEntry* entry, SkeletonEvent event = {});
  void Drain();
  void CollectEvents(TrackEntry* entry);
  void ApplyEntry(TrackEntry* entry, Skeleton& skeleton, float alpha, bool fromSetup);
  void ApplyFadeToSetup(TrackEntry* from, Skeleton& skeleton, float alpha);
  const SkeletonAnimationData* Find(std::string_view name) const;

  std::shared_ptr<const SkeletonData> data_;
  std::vector<TrackEntry*> tracks_;  // current entry per track (owned through owned_)
  std::vector<std::unique_ptr<TrackEntry>> owned_;
  std::vector<Queued> queue_;
  std::vector<TrackEntry*> toFree_;
  bool draining_ = false;
  float timeScale_ = 1;
  float defaultMix_ = 0;
  SkeletonAnimationData emptyAnimation_;
};

}  // namespace engine
