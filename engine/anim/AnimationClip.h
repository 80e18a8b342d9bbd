#pragma once
// Animation clips: shared assets of property curves bound by child path and
// property name, plus events at times. A clip is held by shared_ptr; every
// component playing it sees the same curves and events, so an event added at
// run time reaches every player of that clip.
//
// Properties are bound through ClipProperties (ClipProperties.h).
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/ClipProperties.h"
#include "engine/anim/MethodTable.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct AnimationEvent : MethodArguments {
  float time = 0;
  std::string functionName;
};

struct CurveBinding {
  std::string path;      // child path below the animated object; empty for the object itself
  std::string property;  // a ClipProperties name
  AnimationCurve curve;
};

class AnimationClip {
public:
  AnimationClip() = default;
  explicit AnimationClip(std::string clipName) : name(std::move(clipName)) {}

  std::string name;
  float frameRate = 60;
  WrapMode wrapMode = WrapMode::Default;

  // Replaces the curve of (path, property); an empty curve removes it.
  void SetCurve(const std::string& path, const std::string& property, AnimationCurve curve);
  const std::vector<CurveBinding>& curves() const { return curves_; }
  void ClearCurves() { curves_.clear(); }

  // The length: the explicit one when set, else the last key or event time.
  float length() const;
  void SetLength(float seconds) { length_ = seconds; }

  // Events stay in time order (equal times keep the order added).
  void AddEvent(AnimationEvent event);
  const std::vector<AnimationEvent>& events() const { return events_; }

  // Writes every curve's value at time onto the objects below root.
  void SampleAnimation(GameObject& root, float time) const;

private:
  std::vector<CurveBinding> curves_;
  std::vector<AnimationEvent> events_;
  float length_ = -1;
};

}  // namespace engine
