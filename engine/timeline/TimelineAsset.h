#pragma once
// Timeline assets: a duration, a frame rate and output tracks bound by child
// path below the director's object. Shared (held by shared_ptr) and read-only
// while played; a director evaluates them.
//
// Track kinds:
//  - ActivationTrack: the bound object is active inside its clips, inactive outside.
//  - CurveTrack: property curves (ClipProperties names) over timeline time,
//    for local position, scale, rotation and any registered UI property.
//  - SignalTrack: emitters that call a named method (MethodTable) on the bound
//    object's components when the playhead passes their time.
//  - CustomTrack: clips and a mixer called each evaluation with every input's
//    weight (1 inside its clip, ramping over its ease-in/out) and the bound object,
//    plus an optional graph-stop callback.
// A muted track is skipped; the director rebuilds its graph to take a change.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/MethodTable.h"

namespace engine {

class GameObject;

struct TimelineClip {
  TimelineClip() = default;
  TimelineClip(double clipStart, double clipDuration) : start(clipStart), duration(clipDuration) {}
  double start = 0;
  double duration = 0;
  double easeInDuration = 0;
  double easeOutDuration = 0;
  std::string displayName;
  double end() const { return start + duration; }
  // 1 inside, ramping over the ease durations, 0 outside.
  float WeightAt(double time) const;
};

enum class TrackKind { Activation = 0, Curve = 1, Signal = 2, Custom = 3 };

class TrackAsset {
public:
  explicit TrackAsset(TrackKind kind, std::string trackName, std::string bindingPath)
      : name(std::move(trackName)), path(std::move(bindingPath)), kind_(kind) {}
  virtual ~TrackAsset() = default;
  TrackKind kind() const { return kind_; }

  std::string name;
  std::string path;  // child path below the director's object; empty for the object itself
  bool muted = false;
  std::vector<TimelineClip> clips;
  // The last clip end (0 without clips); curve and signal tracks add their keys.
  virtual double End() const;

private:
  TrackKind kind_;
};

class ActivationTrack : public TrackAsset {
public:
  explicit ActivationTrack(std::string name, std::string path = {})
      : TrackAsset(TrackKind::Activation, std::move(name), std::move(path)) {}
};

class CurveTrack : public TrackAsset {
public:
  explicit CurveTrack(std::string name, std::string path = {})
      : TrackAsset(TrackKind::Curve, std::move(name), std::move(path)) {}
  struct Binding {
    std::string property;
    AnimationCurve curve;
  };
  std::vector<Binding> curves;
  void SetCurve(const std::string& property, AnimationCurve curve);
  double End() const override;
};

struct SignalEmitter {
  double time = 0;
  std::string method;
  MethodArguments arguments;
  bool emitOnce = false;  // fires on the first pass only, not again after a loop
};

class SignalTrack : public TrackAsset {
public:
  explicit SignalTrack(std::string name, std::string path = {})
      : TrackAsset(TrackKind::Signal, std::move(name), std::move(path)) {}
  std::vector<SignalEmitter> emitters;  // kept in time order by Add
  void Add(SignalEmitter emitter);
  double End() const override;
};

// What a custom track's mixer sees on each evaluation.
struct MixerFrame {
  double time = 0;
  const std::vector<float>* inputWeights = nullptr;  // one per clip, in clip order
  GameObject* bound = nullptr;                        // null when the path finds nothing
  const class CustomTrack* track = nullptr;
};

class CustomTrack : public TrackAsset {
public:
  explicit CustomTrack(std::string name, std::string path = {})
      : TrackAsset(TrackKind::Custom, std::move(name), std::move(path)) {}
  std::function<void(const MixerFrame&)> mixer;
  std::function<void(GameObject* bound)> onGraphStop;
};

class TimelineAsset {
public:
  explicit TimelineAsset(std::string timelineName = {}) : name(std::move(timelineName)) {}
  std::string name;
  double frameRate = 60;

  template <class T, class... Args>
  T* AddTrack(Args&&... args) {
    auto t = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = t.get();
    tracks_.push_back(std::move(t));
    return raw;
  }
  const std::vector<std::shared_ptr<TrackAsset>>& GetOutputTracks() const { return tracks_; }
  int outputTrackCount() const { return static_cast<int>(tracks_.size()); }

  // The explicit duration when set, else the end of the last track.
  double duration() const;
  void SetDuration(double seconds) { duration_ = seconds; }

private:
  std::vector<std::shared_ptr<TrackAsset>> tracks_;
  double duration_ = -1;
};

}  // namespace engine
