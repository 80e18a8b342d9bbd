#pragma once
// The timeline player: a component that plays a TimelineAsset on the objects
// below its own (tracks bound by child path, or bound explicitly). Playing
// directors advance in the frame's animation phase (after tweens, before
// LateUpdate).
//
// Wrap modes at the end: None evaluates the end, stops and raises `stopped`
// once; Hold stays on the last frame, playing, and never raises it; Loop
// wraps and never raises it. Stop() while playing or paused also raises it.
// Signals fire when the playhead passes them while playing (the first advance
// after Play includes the start time); Evaluate() poses without firing them.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object/Component.h"
#include "engine/text/Delegate.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {

enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };
enum class PlayState { Paused = 0, Playing = 1 };
enum class DirectorUpdateMode { GameTime = 0, UnscaledGameTime = 1 };

class PlayableDirector : public Component {
public:
  PlayableDirector() = default;
  PlayableDirector(const PlayableDirector& other);  // asset and settings; not playing
  ~PlayableDirector() override;

  // The timeline played; null when the content is something else (SetContent).
  std::shared_ptr<TimelineAsset> playableAsset;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
  DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
  // Plays on the component's first frame (templates give the asset after it wakes),
  // unless it was played or stopped before.
  bool playOnAwake = true;
  double initialTime = 0;

  void Play();
  void Play(std::shared_ptr<TimelineAsset> asset);
  void Play(std::shared_ptr<TimelineAsset> asset, DirectorWrapMode mode);
  void Pause();
  void Resume();
  // Stops (time back to initialTime), runs the tracks' graph-stop callbacks and raises stopped.
  void Stop();
  // Poses every track at the current time, playing or not; no signals fire.
  void Evaluate();
  // Rebuilds the bindings and the tracks' own mixers and picks up muted
  // tracks; keeps the time.
  void RebuildGraph();

  // What the director holds: a timeline goes to playableAsset; other content
  // is kept (content() gives it back) but never played.
  void SetContent(std::shared_ptr<PlayableAsset> content);
  std::shared_ptr<PlayableAsset> content() const;

  double time() const { return time_; }
  void SetTime(double t);
  double duration() const { return playableAsset ? playableAsset->duration() : 0; }
  PlayState state() const { return state_; }
  bool isPlaying() const { return playing_ && state_ == PlayState::Playing; }

  // Overrides a track's path binding (null: back to the path).
  void SetGenericBinding(const TrackAsset* track, GameObject* object);
  GameObject* GetGenericBinding(const TrackAsset* track);

  Action<PlayableDirector*> played;
  Action<PlayableDirector*> paused;
  Action<PlayableDirector*> stopped;

  void Advance(double delta);
  static void UpdateAll();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  void ApplyTracks(double time);
  void FireSignals(double from, double to, bool includeFrom);
  GameObject* Bound(const TrackAsset& track);
  void GraphStopped();
  void Mix(const CustomTrack& track, const MixerFrame& frame);
  double time_ = 0;
  PlayState state_ = PlayState::Paused;
  bool playing_ = false;  // between Play and Stop (paused counts)
  bool fresh_ = true;     // no advance since Play or a jump
  bool listed_ = false;
  bool everPlayed_ = false;
  std::unordered_map<const TrackAsset*, Ref<GameObject>> overrides_;
  std::unordered_map<const TrackAsset*, Ref<GameObject>> bindings_;
  std::unordered_map<const TrackAsset*, std::unique_ptr<TrackMixer>> mixers_;
  std::shared_ptr<PlayableAsset> otherContent_;
  std::vector<std::pair<const SignalTrack*, size_t>> firedOnce_;
};

}  // namespace engine
