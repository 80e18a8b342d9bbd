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
//    plus an optional graph-stop callback. A track that keeps state per player
//    gives createMixer instead: each director makes its own TrackMixer.
//  - GroupTrack: holds other tracks (their parent); muting it mutes them.
// A muted track is skipped; the director rebuilds its graph to take a change.
// A clip may hold content (a PlayableAsset: what a custom track's clip is
// about) and, on a curve track, its own curves in clip time.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/MethodTable.h"

namespace engine {

class GameObject;

// What a clip holds, and what a director plays: a timeline is one kind, the
// clips of custom tracks hold their own.
class PlayableAsset {
public:
  virtual ~PlayableAsset() = default;
};

struct TimelineClip {
  // What a clip made without a length lasts.
  static constexpr double kDefaultDuration = 5;

  TimelineClip() = default;
  TimelineClip(double clipStart, double clipDuration) : start(clipStart), duration(clipDuration) {}
  double start = 0;
  double duration = 0;
  double easeInDuration = 0;
  double easeOutDuration = 0;
  std::string displayName;
  std::shared_ptr<PlayableAsset> asset;  // the clip's content; may be null
  // A curve track's clip: its own curves (bound below the track's object),
  // sampled at the time since the clip's start while the playhead is inside.
  bool recordable = false;
  std::shared_ptr<AnimationClip> curves;
  double end() const { return start + duration; }
  // 1 inside, ramping over the ease durations, 0 outside.
  float WeightAt(double time) const;
};

enum class TrackKind { Activation = 0, Curve = 1, Signal = 2, Custom = 3, Group = 4 };

class GroupTrack;

class TrackAsset {
public:
  explicit TrackAsset(TrackKind kind, std::string trackName, std::string bindingPath)
      : name(std::move(trackName)), path(std::move(bindingPath)), kind_(kind) {}
  virtual ~TrackAsset() = default;
  TrackKind kind() const { return kind_; }

  std::string name;
  std::string path;  // child path below the director's object; empty for the object itself
  bool muted = false;
  GroupTrack* parent = nullptr;     // the group it sits in; null at the top level
  std::deque<TimelineClip> clips;   // a deque, so a clip handed out stays where it is
  // The last clip end (0 without clips); curve and signal tracks add their keys.
  virtual double End() const;
  // Muted itself or through one of its groups.
  bool MutedInHierarchy() const;
  // A clip of kDefaultDuration after the last one.
  TimelineClip& CreateDefaultClip();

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

class GroupTrack : public TrackAsset {
public:
  explicit GroupTrack(std::string name, std::string path = {})
      : TrackAsset(TrackKind::Group, std::move(name), std::move(path)) {}
  std::vector<TrackAsset*> children;  // in the order they were made
};

class TimelineAsset;

// What a custom track's mixer sees on each evaluation.
struct MixerFrame {
  double time = 0;
  const std::vector<float>* inputWeights = nullptr;  // one per clip, in clip order
  GameObject* bound = nullptr;                        // null when the path finds nothing
  const class CustomTrack* track = nullptr;
  const TimelineAsset* asset = nullptr;               // its frame rate and duration
};

// A custom track's mixer for one director, with whatever it keeps between
// evaluations (its clips' behaviours). Made on the director's first
// evaluation of the track after Play, Evaluate or RebuildGraph; dropped with
// the graph.
class TrackMixer {
public:
  virtual ~TrackMixer() = default;
  virtual void ProcessFrame(const MixerFrame& frame) = 0;
  virtual void OnGraphStop(GameObject* bound) { (void)bound; }
};

class CustomTrack : public TrackAsset {
public:
  explicit CustomTrack(std::string name, std::string path = {})
      : TrackAsset(TrackKind::Custom, std::move(name), std::move(path)) {}
  std::function<void(const MixerFrame&)> mixer;
  std::function<void(GameObject* bound)> onGraphStop;
  // Per-director mixers: handed the first frame (asset, track, bound object).
  std::function<std::unique_ptr<TrackMixer>(const MixerFrame& first)> createMixer;
};

class TimelineAsset : public PlayableAsset {
public:
  explicit TimelineAsset(std::string timelineName = {}) : name(std::move(timelineName)) {}
  std::string name;
  double frameRate = 60;

  template <class T, class... Args>
  T* AddTrack(Args&&... args) {
    auto t = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = t.get();
    Keep(std::move(t));
    return raw;
  }
  // A track named name under parent (null: the top level).
  template <class T>
  T* CreateTrack(GroupTrack* parent, std::string name) {
    auto t = std::make_shared<T>(std::move(name));
    T* raw = t.get();
    t->parent = parent;
    if (parent) parent->children.push_back(raw);
    Keep(std::move(t));
    return raw;
  }
  // Every track that plays (groups left out), wherever it sits.
  const std::vector<std::shared_ptr<TrackAsset>>& GetOutputTracks() const { return tracks_; }
  int outputTrackCount() const { return static_cast<int>(tracks_.size()); }
  const std::vector<std::shared_ptr<GroupTrack>>& groups() const { return groups_; }

  // The explicit duration when set, else the end of the last track.
  double duration() const;
  void SetDuration(double seconds) { duration_ = seconds; }

private:
  void Keep(std::shared_ptr<TrackAsset> track);
  std::vector<std::shared_ptr<TrackAsset>> tracks_;
  std::vector<std::shared_ptr<GroupTrack>> groups_;
  double duration_ = -1;
};

}  // namespace engine
