#pragma once
// Clip animation components. Animation is the classic named-clip player
// (windows' "UIopen"/"UIcolse", shakes, pointer swings): it owns one
// AnimationClipState per clip it holds, and the clips are shared assets.
// Animator is a minimal state player over a controller's clip list.
//
// Playing clips advance and sample in the frame's animation phase (after
// tweens, before LateUpdate). Events between the last time and the new time
// fire through MethodTable on the object's components, in time order; the
// first advance after Play includes events at the start time.
// Wrap modes: Once/Default sample the end, then stop and rewind; Loop wraps;
// PingPong bounces; ClampForever holds the end and keeps playing.
// Several enabled states each write their curves in turn (no weighted blending).
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/object/Component.h"

namespace engine {

class AnimationClipState {
public:
  AnimationClipState(std::string name, std::shared_ptr<AnimationClip> clip) : name_(std::move(name)), clip_(std::move(clip)) {}
  const std::string& name() const { return name_; }
  const std::shared_ptr<AnimationClip>& clip() const { return clip_; }

  bool enabled = false;
  float weight = 0;
  float time = 0;
  float speed = 1;
  WrapMode wrapMode = WrapMode::Default;  // Default: the clip's, then the component's

  float length() const { return clip_ ? clip_->length() : 0; }
  float normalizedTime() const;
  void SetNormalizedTime(float t);

private:
  friend class Animation;
  friend class Animator;
  std::string name_;
  std::shared_ptr<AnimationClip> clip_;
  bool fresh_ = true;  // no advance since it was played or rewound
};

class Animation : public Component {
public:
  Animation() = default;
  Animation(const Animation& other);  // clips and settings; states start stopped

  std::shared_ptr<AnimationClip> clip;  // the default clip
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;

  void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
  void RemoveClip(const std::string& name);
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  AnimationClipState* GetState(const std::string& name);
  AnimationClipState* operator[](const std::string& name) { return GetState(name); }
  const std::vector<std::unique_ptr<AnimationClipState>>& states() const { return states_; }

  // Plays the clip (stopping the others). A clip that is already playing goes
  // on from where it is. False when there is no such clip.
  bool Play();
  bool Play(const std::string& name);
  void Stop();  // every state: stopped and rewound
  void Stop(const std::string& name);
  void Rewind();
  void Rewind(const std::string& name);
  // Writes the enabled states' poses at their current times, now.
  void Sample();
  bool IsPlaying(const std::string& name) const;
  bool isPlaying() const;

  // Moves every playing state on by delta seconds (the animation-phase step does this).
  void Advance(float delta);
  static void UpdateAll();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  WrapMode WrapOf(const AnimationClipState& s) const;
  std::vector<std::unique_ptr<AnimationClipState>> states_;
  bool listed_ = false;
  bool autoPlayed_ = false;
};

// What an animator plays: its clips (a clip used by several states is listed
// once per state) and the states by name.
struct AnimatorController {
  std::vector<std::shared_ptr<AnimationClip>> animationClips;
  struct State {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
  };
  std::vector<State> states;
  // Adds a state and lists its clip.
  void AddState(const std::string& name, std::shared_ptr<AnimationClip> clip);
};

class Animator : public Component {
public:
  Animator() = default;
  Animator(const Animator& other);

  std::shared_ptr<AnimatorController> runtimeAnimatorController;
  float speed = 1;

  // Plays a state from a normalised time. False when there is no such state.
  bool Play(const std::string& stateName, float normalizedTime = 0);
  void Stop();
  bool IsPlaying() const { return current_ && current_->enabled; }
  const AnimationClipState* currentState() const { return current_.get(); }

  void Advance(float delta);
  static void UpdateAll();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  std::unique_ptr<AnimationClipState> current_;
  bool listed_ = false;
};

}  // namespace engine
