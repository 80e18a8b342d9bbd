#pragma once
// Timeline tracks that drive a clip-animation player through its override
// fields, bound to an object that carries a ClipAnimation:
//  - ClipAnimationPlayActionTrack: its clips (ClipAnimationPlayActionTimelineClip)
//    choose the action, play type and step. While a clip has full weight the
//    player shows what the clip says and its own advance waits; outside every
//    clip the mixer hands control back. The step of a looping or play-once
//    clip counts timeline frames since the clip's start.
//  - ClipAnimationFlipTrack: its clips (ClipAnimationFlipTimelineClip) mirror
//    the picture; the mirror is let go when the director's graph stops.
// Each director gets its own mixer and clip behaviours. Clips do not blend:
// leave their ease durations at 0.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/timeline/TimelineAsset.h"
#include "runtime/animation/ClipAnimation.h"

namespace ZelmoCoreEx {

// What a clip kind offers the timeline beyond a plain clip: nothing.
enum class ClipCaps { None = 0 };

// ---- play action

// One play-action clip's settings (and, copied per director, its behaviour).
class ClipAnimationChangeActionBehaviour {
public:
  int ActionID_ = 0;
  ClipAnimation::PlayType PlayType_ = ClipAnimation::PlayType::eCircle;
  int SequenceID_ = 0;  // the step shown for eHold

  static const std::array<const char*, 3>& PlayTypes() { return ClipAnimation::PlayTypes(); }
  static inline std::vector<int> sActionList_;
  static inline std::array<const void*, 1> o{};

  void ResetSequenceID() { SequenceID_ = 0; }
  int GetSequenceMaxValue() const { return 0; }
  bool PlayTypeIsHold() const { return PlayType_ == ClipAnimation::PlayType::eHold; }
  static std::vector<int>& GetAllActionList() {
    sActionList_.clear();
    return sActionList_;
  }
};

class ClipAnimationPlayActionTimelineClip : public engine::PlayableAsset {
public:
  engine::Ref<ClipAnimation> ca;  // kept with the clip, not read
  ClipAnimationChangeActionBehaviour template_;
  ClipAnimationChangeActionBehaviour CreatePlayable() const { return template_; }
  ClipCaps clipCaps() const { return ClipCaps::None; }
};

// The play-action track's mixer, one per director.
class ClipAnimationChangeActionMixBehaviour : public engine::TrackMixer {
public:
  std::vector<float> LastInputWeights_;  // not used
  int TimeLineFpsRate_ = 0;
  double TotalDuration_ = 0;
  engine::Ref<ClipAnimation> ClipAnimation_;  // the player when the mixer was made; not read after
  std::vector<float> ClipStartEndTimeList_;   // start and end of each clip, in clip order
  std::vector<ClipAnimationChangeActionBehaviour> inputs;  // the clips' behaviours

  void ProcessFrame(const engine::MixerFrame& frame) override;
  void PreviewEditModePose(const std::vector<float>& weights, double time, ClipAnimation* player) const;

  // The timeline frames since the clip's start: the time wrapped by the
  // timeline's duration, in single precision; out of the int range (NaN
  // included) it is the smallest int.
  static int StepAt(double time, double totalDuration, float clipStart, int fps);
};

class ClipAnimationPlayActionTrack : public engine::CustomTrack {
public:
  static constexpr engine::Color kColor{0, 0, 1, 1};
  explicit ClipAnimationPlayActionTrack(std::string name, std::string path = {});
  std::unique_ptr<ClipAnimationChangeActionMixBehaviour> CreateTrackMixer(const engine::TimelineAsset* asset,
                                                                          engine::GameObject* go,
                                                                          int inputCount) const;
};

// ---- flip

class ClipAnimationFlipBehaviour {
public:
  bool FlipY_ = false;
  engine::Ref<ClipAnimation> ClipAnimation_;  // the player last processed

  void ProcessFrame(engine::GameObject* playerData);
  void OnGraphStop();
};

class ClipAnimationFlipTimelineClip : public engine::PlayableAsset {
public:
  bool FlipY_ = false;
  ClipAnimationFlipBehaviour CreatePlayable() const {
    ClipAnimationFlipBehaviour b;
    b.FlipY_ = FlipY_;
    return b;
  }
  ClipCaps clipCaps() const { return ClipCaps::None; }
};

class ClipAnimationFlipTrack : public engine::CustomTrack {
public:
  static constexpr engine::Color kColor{0, 0, 1, 1};
  explicit ClipAnimationFlipTrack(std::string name, std::string path = {});
};

}  // namespace ZelmoCoreEx
