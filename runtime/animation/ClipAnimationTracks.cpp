/*
 * Connects two kinds of timeline track to a ClipAnimation player by writing its override fields.
 * Each track's createMixer builds a mixer with one entry per clip, in clip order, so that a
 * weight's index also finds its clip. While the timeline runs, the action mixer picks one clip and
 * computes the step to show, and the flip mixer sets the mirror. The action override is released
 * in every gap, the flip override only when the graph stops. Changes are followed by
 * ForceUpdateMesh_ so that the player rebuilds its picture.
 */
#include "runtime/animation/ClipAnimationTracks.h"

#include <cmath>
#include <limits>

#include "engine/object/GameObject.h"

namespace ZelmoCoreEx {

namespace {

// Null stands for nothing bound as well as for an object without a ClipAnimation; the callers then
// leave the frame alone.
ClipAnimation* PlayerOn(engine::GameObject* bound) { return bound ? bound->GetComponent<ClipAnimation>() : nullptr; }

// Truncates toward zero; what does not fit an int (NaN, the infinities) is the smallest int.
int ToStep(float v) {
  // Written as a negated range test because NaN fails both comparisons and so lands here too. The
  // bound is 2 to the power 31, the first float too large for an int.
  if (!(v > -2147483648.f && v < 2147483648.f)) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// The flip track's default mixing: each clip's behaviour runs while the time is inside it.
class FlipMixer : public engine::TrackMixer {
public:
  std::vector<ClipAnimationFlipBehaviour> behaviours;
  void ProcessFrame(const engine::MixerFrame& frame) override {
    const std::vector<float>& weights = *frame.inputWeights;
    for (size_t i = 0; i < weights.size() && i < behaviours.size(); ++i) {
      // Clips run in list order, so where two overlap the later one has the last word. In a gap no
      // behaviour runs, and the mirror stays as it was.
      if (weights[i] > 0) behaviours[i].ProcessFrame(frame.bound);
    }
  }
  void OnGraphStop(engine::GameObject*) override {
    for (auto& b : behaviours) b.OnGraphStop();
  }
};

}  // namespace

// ---------------------------------------------------------------------------
// Play action

ClipAnimationPlayActionTrack::ClipAnimationPlayActionTrack(std::string name, std::string path)
    : CustomTrack(std::move(name), std::move(path)) {
  // The track comes with the frame, so a copied track makes its own mixers.
  createMixer = [](const engine::MixerFrame& first) -> std::unique_ptr<engine::TrackMixer> {
    auto* self = dynamic_cast<const ClipAnimationPlayActionTrack*>(first.track);
    if (!self) return nullptr;
    return self->CreateTrackMixer(first.asset, first.bound, static_cast<int>(self->clips.size()));
  };
}

std::unique_ptr<ClipAnimationChangeActionMixBehaviour> ClipAnimationPlayActionTrack::CreateTrackMixer(
    const engine::TimelineAsset* asset, engine::GameObject* go, int inputCount) const {
  auto mixer = std::make_unique<ClipAnimationChangeActionMixBehaviour>();
  if (asset) {
    mixer->TimeLineFpsRate_ = ToStep(static_cast<float>(asset->frameRate));
    mixer->TotalDuration_ = asset->duration();
  }
  mixer->ClipAnimation_ = PlayerOn(go);
  // Start and end go in as a pair, so clip i has its start at 2i and its end at 2i + 1, which
  // PreviewEditModePose relies on.
  for (int i = 0; i < inputCount && static_cast<size_t>(i) < clips.size(); ++i) {
    const engine::TimelineClip& clip = clips[i];
    mixer->ClipStartEndTimeList_.push_back(static_cast<float>(clip.start));
    mixer->ClipStartEndTimeList_.push_back(static_cast<float>(clip.end()));
    auto* content = dynamic_cast<const ClipAnimationPlayActionTimelineClip*>(clip.asset.get());
    // A clip with other content still gets a default entry; leaving it out would shift the later
    // inputs against their weights.
    mixer->inputs.push_back(content ? content->CreatePlayable() : ClipAnimationChangeActionBehaviour{});
  }
  return mixer;
}

void ClipAnimationChangeActionMixBehaviour::ProcessFrame(const engine::MixerFrame& frame) {
  if (ClipAnimation* player = PlayerOn(frame.bound)) PreviewEditModePose(*frame.inputWeights, frame.time, player);
}

void ClipAnimationChangeActionMixBehaviour::PreviewEditModePose(const std::vector<float>& weights, double time,
                                                                ClipAnimation* player) const {
  if (!player) return;
  int active = -1;
  for (size_t i = 0; i < weights.size() && i < inputs.size(); ++i) {
    // Only full weight counts, and the last such clip wins: weights 1, 0.5, 1 choose index 2,
    // while 0.5 and 0.5 choose none and are treated as a gap.
    if (weights[i] >= 1) active = static_cast<int>(i);
  }
  if (active < 0) {
    player->OverridePlayType_ = ClipAnimation::PlayType::eCircle;
    // An ID of -1 hands the player back to its own action.
    player->OverrideActionID_ = -1;
    player->OverrideSequenceID_ = -1;
    player->ForceUpdateMesh_ = true;
    return;
  }
  const ClipAnimationChangeActionBehaviour& input = inputs[active];
  int step = input.SequenceID_;
  // A holding clip shows its fixed SequenceID_; the other play types take the step from the time
  // since the clip's start.
  if (input.PlayType_ != ClipAnimation::PlayType::eHold) {
    const size_t at = 2 * static_cast<size_t>(active);
    const float start = at < ClipStartEndTimeList_.size() ? ClipStartEndTimeList_[at] : 0.f;
    step = StepAt(time, TotalDuration_, start, TimeLineFpsRate_);
  }
  player->OverridePlayType_ = input.PlayType_;
  player->OverrideActionID_ = input.ActionID_;
  player->OverrideSequenceID_ = step;
  player->ForceUpdateMesh_ = true;
}

int ClipAnimationChangeActionMixBehaviour::StepAt(double time, double totalDuration, float clipStart, int fps) {
  const float t = static_cast<float>(time);
  const float T = static_cast<float>(totalDuration);
  float r = t - std::floor(t / T) * T;
  // Clamped as a float clamp does: NaN stays NaN.
  if (r < 0) {
    r = 0;
  } else if (r > T) {
    r = T;
  }
  const float frame = 1.f / static_cast<float>(fps);
  return ToStep((r - clipStart) / frame);
}

// ---------------------------------------------------------------------------
// Flip

ClipAnimationFlipTrack::ClipAnimationFlipTrack(std::string name, std::string path)
    : CustomTrack(std::move(name), std::move(path)) {
  createMixer = [](const engine::MixerFrame& first) -> std::unique_ptr<engine::TrackMixer> {
    if (!first.track) return nullptr;
    auto mixer = std::make_unique<FlipMixer>();
    for (const engine::TimelineClip& clip : first.track->clips) {
      // The behaviours are made anew for this mixer, so the player each one remembers belongs to
      // this run alone.
      auto* content = dynamic_cast<const ClipAnimationFlipTimelineClip*>(clip.asset.get());
      mixer->behaviours.push_back(content ? content->CreatePlayable() : ClipAnimationFlipBehaviour{});
    }
    return mixer;
  };
}

void ClipAnimationFlipBehaviour::ProcessFrame(engine::GameObject* playerData) {
  ClipAnimation* player = PlayerOn(playerData);
  // Remembered because OnGraphStop is given no object and needs the player to release it.
  ClipAnimation_ = player;
  if (!player) return;
  // Written also while the override is off, so the clip takes hold on a
  // replay and over a player mirrored by its own FlipY_.
  if (player->OverrideFlipY_ != FlipY_ || !player->UseOverrideFlip_) {
    player->OverrideFlipY_ = FlipY_;
    player->UseOverrideFlip_ = true;
    player->ForceUpdateMesh_ = true;
  }
}

void ClipAnimationFlipBehaviour::OnGraphStop() {
  // A behaviour whose clip never ran holds no player and does nothing. OverrideFlipY_ keeps its
  // old value here, so UseOverrideFlip_ alone decides whether it counts.
  if (ClipAnimation* player = ClipAnimation_.get()) {
    player->UseOverrideFlip_ = false;
    player->ForceUpdateMesh_ = true;  // show the let-go mirror at once
  }
}

}  // namespace ZelmoCoreEx
