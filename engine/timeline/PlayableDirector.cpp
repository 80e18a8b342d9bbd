/*
 * Plays timelines on game objects. Once per animation phase UpdateAll walks the enabled directors,
 * and Advance moves each one's clock, applies the tracks at the new time and then fires the
 * signals that the step crossed. playing_ spans the run from Play to Stop, including pauses, while
 * state_ tells whether it is paused. fresh_ marks a clock that was just started or set, so that a
 * signal exactly at that time is not missed. Signal handlers run in the middle of an advance and
 * may stop, change or destroy the director, so the code checks again after them.
 */
#include "engine/timeline/PlayableDirector.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/anim/AnimationPhase.h"
#include "engine/anim/ClipProperties.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"

namespace engine {

namespace {
// Limits how many past loops have their signals replayed when one step spans a great many.
constexpr long kMaxLoopsPerAdvance = 100;

std::vector<Ref<PlayableDirector>>& Live() {
  static std::vector<Ref<PlayableDirector>> live;
  return live;
}
}  // namespace

// ---------------------------------------------------------------------------
// Asset pieces

float TimelineClip::WeightAt(double t) const {
  // Both ends count as inside. With start 2, end 6 and an ease-in of 1, t = 2.25 gives 0.25. Where
  // the two eases overlap the smaller weight wins.
  if (t < start || t > end()) return 0;
  double in = t - start, out = end() - t;
  double w = 1;
  if (easeInDuration > 0 && in < easeInDuration) w = std::min(w, in / easeInDuration);
  if (easeOutDuration > 0 && out < easeOutDuration) w = std::min(w, out / easeOutDuration);
  return static_cast<float>(w);
}

double TrackAsset::End() const {
  double end = 0;
  for (auto& c : clips) end = std::max(end, c.end());
  return end;
}

bool TrackAsset::MutedInHierarchy() const {
  for (const TrackAsset* t = this; t; t = t->parent) {
    if (t->muted) return true;
  }
  return false;
}

TimelineClip& TrackAsset::CreateDefaultClip() {
  // The qualified call measures clips only, even on a curve or signal track whose own End()
  // reaches further.
  double start = TrackAsset::End();
  clips.emplace_back(start, TimelineClip::kDefaultDuration);
  return clips.back();
}

void CurveTrack::SetCurve(const std::string& property, AnimationCurve curve) {
  // Replaces the curve of a property already present, so two curves set here never drive the same
  // property.
  for (auto& b : curves) {
    if (b.property == property) {
      b.curve = std::move(curve);
      return;
    }
  }
  curves.push_back({property, std::move(curve)});
}

double CurveTrack::End() const {
  double end = TrackAsset::End();
  for (auto& b : curves) end = std::max(end, static_cast<double>(b.curve.duration()));
  return end;
}

void SignalTrack::Add(SignalEmitter emitter) {
  // Keeps emitters sorted by time, with equal times in the order they were added. FireSignals
  // relies on this order to stop early.
  auto at = std::upper_bound(emitters.begin(), emitters.end(), emitter.time,
                             [](double t, const SignalEmitter& e) { return t < e.time; });
  emitters.insert(at, std::move(emitter));
}

double SignalTrack::End() const {
  double end = TrackAsset::End();
  for (auto& e : emitters) end = std::max(end, e.time);
  return end;
}

void TimelineAsset::Keep(std::shared_ptr<TrackAsset> track) {
  if (track->kind() == TrackKind::Group) {
    groups_.push_back(std::static_pointer_cast<GroupTrack>(std::move(track)));
  } else {
    tracks_.push_back(std::move(track));
  }
}

double TimelineAsset::duration() const {
  // A negative duration_ means no fixed length: the timeline then ends with its longest track.
  // Groups are kept in a separate list and do not count.
  if (duration_ >= 0) return duration_;
  double end = 0;
  for (auto& t : tracks_) end = std::max(end, t->End());
  return end;
}

// ---------------------------------------------------------------------------
// Director

PlayableDirector::PlayableDirector(const PlayableDirector& other)
    : Component(other),
      playableAsset(other.playableAsset),
      extrapolationMode(other.extrapolationMode),
      timeUpdateMode(other.timeUpdateMode),
      playOnAwake(other.playOnAwake),
      initialTime(other.initialTime),
      otherContent_(other.otherContent_) {}

PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::Play() {
  if (!playableAsset) {
    Debug::LogWarning("[PlayableDirector] Play on " + (gameObject() ? gameObject()->Path() : std::string("?")) +
                      " without a timeline");
    return;
  }
  everPlayed_ = true;
  // Playing again while paused only resumes: the time and the record of once-only signals stay as
  // they were.
  if (!playing_) {
    playing_ = true;
    fresh_ = true;
    firedOnce_.clear();
  }
  state_ = PlayState::Playing;
  played(this);
}

void PlayableDirector::Play(std::shared_ptr<TimelineAsset> asset) {
  if (asset) otherContent_.reset();
  if (asset != playableAsset) {
    // Stop must come before the swap, because it notifies the custom tracks and mixers of the
    // asset still in place. Playing the same asset again skips all this and carries on.
    if (playing_) Stop();
    playableAsset = std::move(asset);
    RebuildGraph();
  }
  Play();
}

void PlayableDirector::Play(std::shared_ptr<TimelineAsset> asset, DirectorWrapMode mode) {
  extrapolationMode = mode;
  Play(std::move(asset));
}

void PlayableDirector::Pause() {
  // playing_ stays set, which is what lets Resume or Play continue from the same time.
  if (!playing_ || state_ == PlayState::Paused) return;
  state_ = PlayState::Paused;
  paused(this);
}

void PlayableDirector::Resume() {
  if (playing_) state_ = PlayState::Playing;
}

void PlayableDirector::Stop() {
  if (!playing_) return;
  // Cleared first, so a graph-stop callback that calls Stop again returns at once. Listeners of
  // stopped run last and already see the time back at initialTime. Tracks are not applied again,
  // so objects keep their last values.
  playing_ = false;
  state_ = PlayState::Paused;
  GraphStopped();
  time_ = initialTime;
  fresh_ = true;
  stopped(this);
}

void PlayableDirector::Evaluate() {
  // Applies the tracks at the current time without moving the clock or firing signals; it works on
  // a stopped director too.
  if (playableAsset) ApplyTracks(time_);
}

void PlayableDirector::RebuildGraph() {
  // Both caches are keyed by track address, so they must be emptied when the asset changes.
  // Explicit overrides are kept.
  bindings_.clear();
  mixers_.clear();
}

void PlayableDirector::SetContent(std::shared_ptr<PlayableAsset> content) {
  // Content that is not a timeline casts to null: the director then has nothing to play and only
  // keeps the content for content() to hand back.
  auto timeline = std::dynamic_pointer_cast<TimelineAsset>(content);
  if (timeline != playableAsset && playing_) Stop();
  otherContent_ = timeline ? nullptr : std::move(content);
  if (timeline != playableAsset) {
    playableAsset = std::move(timeline);
    RebuildGraph();
  }
}

std::shared_ptr<PlayableAsset> PlayableDirector::content() const {
  if (playableAsset) return playableAsset;
  return otherContent_;
}

void PlayableDirector::SetTime(double t) {
  time_ = std::max(0.0, t);
  // A signal exactly at the new time will fire on the next advance; those jumped over will not.
  fresh_ = true;
}

void PlayableDirector::SetGenericBinding(const TrackAsset* track, GameObject* object) {
  if (!track) return;
  if (object) {
    overrides_[track] = object;
  } else {
    // Without an override the track is bound by its path again.
    overrides_.erase(track);
  }
}

GameObject* PlayableDirector::GetGenericBinding(const TrackAsset* track) { return track ? Bound(*track) : nullptr; }

GameObject* PlayableDirector::Bound(const TrackAsset& track) {
  // An explicit override wins, then the director's own object for an empty path, then the cached
  // or freshly searched path. References that have become empty are passed over, and a failed
  // search is not cached, so a child created later is still found.
  if (auto o = overrides_.find(&track); o != overrides_.end() && o->second) return o->second.get();
  GameObject* self = gameObject();
  if (!self) return nullptr;
  if (track.path.empty()) return self;
  if (auto b = bindings_.find(&track); b != bindings_.end() && b->second) return b->second.get();
  GameObject* found = self->Find(track.path);
  if (found) bindings_[&track] = found;
  return found;
}

void PlayableDirector::ApplyTracks(double t) {
  double dur = duration();
  for (auto& tp : playableAsset->GetOutputTracks()) {
    const TrackAsset& track = *tp;
    if (track.MutedInHierarchy()) continue;
    switch (track.kind()) {
      case TrackKind::Activation: {
        GameObject* target = Bound(track);
        if (!target) break;
        bool active = false;
        for (auto& c : track.clips) {
          // A clip's end is exclusive, except at the end of the timeline. With a duration of 5, a
          // clip from 1 to 3 is off at t = 3, but one from 3 to 5 is still on at t = 5, so holding
          // the last frame keeps its object active.
          if (t >= c.start && (t < c.end() || (t >= dur && c.end() >= dur))) active = true;
        }
        // SetActive is called only on a change, not on every frame.
        if (target->activeSelf() != active) target->SetActive(active);
        break;
      }
      case TrackKind::Curve: {
        GameObject* target = Bound(track);
        if (!target) break;
        for (auto& b : static_cast<const CurveTrack&>(track).curves) {
          if (const ClipProperties::Setter* set = ClipProperties::Find(b.property)) {
            (*set)(*target, b.curve.Evaluate(static_cast<float>(t)));
          }
        }
        for (auto& c : track.clips) {
          // Clip curves are sampled in the clip's own time: a clip starting at 2 is sampled at 0.5
          // when t is 2.5. They run after the track's curves, so they have the last word on a
          // shared property.
          if (c.curves && t >= c.start && t <= c.end()) c.curves->SampleAnimation(*target, static_cast<float>(t - c.start));
        }
        break;
      }
      case TrackKind::Custom: {
        auto& custom = static_cast<const CustomTrack&>(track);
        if (!custom.mixer && !custom.createMixer) break;
        // One weight per clip in clip order, zero for clips not under t. The frame only points at
        // this local vector, so a mixer must not keep the pointer after the call.
        std::vector<float> weights;
        weights.reserve(custom.clips.size());
        for (auto& c : custom.clips) weights.push_back(c.WeightAt(t));
        MixerFrame frame;
        frame.time = t;
        frame.inputWeights = &weights;
        // May be null: unlike the kinds above, a custom track is mixed even without a bound
        // object.
        frame.bound = Bound(track);
        frame.track = &custom;
        frame.asset = playableAsset.get();
        Mix(custom, frame);
        break;
      }
      // Signals depend on the span crossed rather than on a moment, so FireSignals handles them.
      case TrackKind::Signal:
      case TrackKind::Group: break;
    }
  }
}

void PlayableDirector::Mix(const CustomTrack& custom, const MixerFrame& frame) {
  // A track may have both forms; the plain function runs first. The mixer object is made on first
  // use and kept per track, and a factory that returns null is asked again on the next frame.
  if (custom.mixer) custom.mixer(frame);
  if (!custom.createMixer) return;
  auto it = mixers_.find(&custom);
  if (it == mixers_.end()) {
    auto made = custom.createMixer(frame);
    if (!made) return;
    it = mixers_.emplace(&custom, std::move(made)).first;
  }
  it->second->ProcessFrame(frame);
}

void PlayableDirector::FireSignals(double from, double to, bool includeFrom) {
  // A handler may destroy this director, so self is tested after each call before any member is
  // touched again.
  Ref<Component> self(this);
  auto asset = playableAsset;  // a handler may swap the asset
  for (auto& tp : asset->GetOutputTracks()) {
    if (tp->kind() != TrackKind::Signal || tp->MutedInHierarchy()) continue;
    auto& track = static_cast<const SignalTrack&>(*tp);
    for (size_t i = 0; i < track.emitters.size(); ++i) {
      const SignalEmitter& e = track.emitters[i];
      if (e.time > to) break;
      // The span excludes its start unless includeFrom is set. Stepping 0 to 0.5 and then 0.5 to 1
      // fires a signal at 0.5 once, in the first step.
      if (e.time < from || (!includeFrom && e.time <= from)) continue;
      if (e.emitOnce) {
        // The record lasts until Play starts a new run, so such a signal fires once however often
        // the timeline loops.
        auto key = std::make_pair(&track, i);
        if (std::find(firedOnce_.begin(), firedOnce_.end(), key) != firedOnce_.end()) continue;
        firedOnce_.push_back(key);
      }
      GameObject* target = Bound(track);
      if (!target) continue;
      if (MethodTable::Call(*target, e.method, e.arguments) == 0) {
        Debug::LogWarning("[PlayableDirector] signal \"" + e.method + "\" on " + target->Path() + " has no receiver");
      }
      if (!self) return;
    }
  }
}

void PlayableDirector::GraphStopped() {
  if (!playableAsset) return;
  for (auto& tp : playableAsset->GetOutputTracks()) {
    if (tp->kind() != TrackKind::Custom) continue;
    auto& custom = static_cast<const CustomTrack&>(*tp);
    if (custom.onGraphStop) custom.onGraphStop(Bound(custom));
    // Only mixers that were actually created are told. They stay cached for the next run.
    if (auto it = mixers_.find(&custom); it != mixers_.end()) it->second->OnGraphStop(Bound(custom));
  }
}

void PlayableDirector::Advance(double delta) {
  if (!isPlaying() || !playableAsset) return;
  Ref<Component> self(this);
  double dur = duration();
  double prev = time_;
  // Taken and cleared before any handler runs, so a SetTime made by a handler sets the flag for
  // the next advance.
  bool include = fresh_;
  fresh_ = false;
  double now = prev + std::max(0.0, delta);
  switch (extrapolationMode) {
    case DirectorWrapMode::None: {
      bool ended = now >= dur;
      time_ = std::min(now, dur);
      ApplyTracks(time_);
      FireSignals(prev, time_, include);
      // At length 5, a step from 4.9 by 0.2 applies the tracks at 5, fires signals up to and
      // including 5, then stops. A handler may already have stopped or destroyed the director,
      // hence the checks.
      if (self && ended && playing_) Stop();
      break;
    }
    case DirectorWrapMode::Hold: {
      time_ = std::min(now, dur);
      ApplyTracks(time_);
      // Once held at the end the clock no longer moves, so there is nothing to fire. The director
      // goes on playing and applying its tracks.
      if (time_ > prev || include) FireSignals(prev, time_, include);
      break;
    }
    case DirectorWrapMode::Loop: {
      // An empty timeline would divide by zero below; it stays at 0 and fires its signals at 0
      // only when fresh.
      if (dur <= 0) {
        time_ = 0;
        ApplyTracks(0);
        if (include) FireSignals(0, 0, true);
        break;
      }
      long cp = static_cast<long>(std::floor(prev / dur));
      long cn = static_cast<long>(std::floor(now / dur));
      // With length 1, a step from 0 to 250 starts at loop 150 instead of 0. The first span then
      // begins below zero and so covers that whole loop.
      if (cn - cp > kMaxLoopsPerAdvance) cp = cn - kMaxLoopsPerAdvance;
      time_ = now - static_cast<double>(cn) * dur;
      ApplyTracks(time_);
      // With length 2, a step from 1.5 to 4.5 covers loops 0 to 2 and fires over 1.5 to 2, then 0
      // to 2, then 0 to 0.5. Later loops include their start, so signals at 0 fire on each wrap. A
      // handler that stops the director ends the replay.
      for (long c = cp; c <= cn && self && playing_; ++c) {
        double base = static_cast<double>(c) * dur;
        bool first = c == cp;
        FireSignals(first ? prev - base : 0, c == cn ? now - base : dur, first ? include : true);
      }
      break;
    }
  }
}

void PlayableDirector::UpdateAll() {
  // Handlers may enable or disable directors and so change the live list; walking a copy keeps the
  // loop valid. A director enabled during the walk waits for the next one.
  auto snapshot = Live();
  for (auto& ref : snapshot) {
    PlayableDirector* d = ref.get();
    if (!d || !d->isActiveAndEnabled() || !d->isPlaying()) continue;
    double dt = d->timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Caught per director, so one that fails does not keep the others from advancing.
    try {
      d->Advance(dt);
    } catch (const std::exception& e) {
      Debug::LogException("[PlayableDirector] " + d->gameObject()->Path() + " failed: " + e.what());
    } catch (...) {
      Debug::LogException("[PlayableDirector] " + d->gameObject()->Path() + " failed");
    }
  }
  std::erase_if(Live(), [](const Ref<PlayableDirector>& r) { return !r; });
}

void PlayableDirector::Awake() {
  // The static makes the first Awake register the shared update, once for all directors.
  static const int id = AnimationPhase::Add(AnimationPhase::kTimelines, [] { PlayableDirector::UpdateAll(); });
  (void)id;
  time_ = initialTime;
}

void PlayableDirector::Start() {
  // A director that was played before Start is not started again, even if it has been stopped
  // since.
  if (playOnAwake && playableAsset && !everPlayed_) Play();
}

void PlayableDirector::OnEnable() {
  // listed_ keeps a director from entering the list twice, which would advance it twice a frame.
  if (!listed_) {
    Live().emplace_back(this);
    listed_ = true;
  }
}

void PlayableDirector::OnDisable() {
  if (listed_) {
    std::erase_if(Live(), [this](const Ref<PlayableDirector>& r) { return !r || r.get() == this; });
    listed_ = false;
  }
}

void PlayableDirector::OnDestroy() {
  // Takes the director off the list if it is still there; after an earlier OnDisable this does
  // nothing.
  OnDisable();
  mixers_.clear();
}

}  // namespace engine
