/*
 * Plays clips on game objects through two components that share one advance routine. Enabling a
 * component puts it in a live list for its type, and a step in the clip phase calls Advance on
 * each listed component that is active. Advance moves the state's time, collects the events
 * passed, writes the pose and only then fires the events, because handlers may change or destroy
 * the player. The fresh_ flag links playing and rewinding to the next advance, which then also
 * takes events lying exactly at the start time.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/anim/AnimationPhase.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"

namespace engine {

namespace {
// Limits how many cycles one advance walks for events. Going from cycle 0 to cycle 250 starts the
// walk at 150; the pose is unaffected, but events of the skipped cycles are dropped.
constexpr long kMaxCycles = 100;

template <class T>
std::vector<Ref<T>>& Live() {
  static std::vector<Ref<T>> live;
  return live;
}

template <class T>
void Enlist(T* c, bool& listed) {
  // The static initialiser runs once per component type, so the phase step is registered when the
  // first component of that type is enabled.
  static const int id = AnimationPhase::Add(AnimationPhase::kClips, [] { T::UpdateAll(); });
  (void)id;
  if (listed) return;
  Live<T>().emplace_back(c);
  listed = true;
}

template <class T>
void Delist(T* c, bool& listed) {
  // OnDisable and OnDestroy both come here; the flag makes the second call do nothing.
  if (!listed) return;
  std::erase_if(Live<T>(), [c](const Ref<T>& r) { return !r || r.get() == c; });
  listed = false;
}

template <class T>
void UpdateLive() {
  // Iterates over a copy because event handlers can enable, disable or destroy components, which
  // edits the live list. A component enabled during the pass is first advanced in the next one.
  auto snapshot = Live<T>();
  float dt = Time::deltaTime();
  for (auto& ref : snapshot) {
    T* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // Caught per component, so one throwing handler does not keep the others from advancing.
    try {
      c->Advance(dt);
    } catch (const std::exception& e) {
      Debug::LogException("[" + c->gameObject()->name() + "] clip animation failed: " + e.what());
    } catch (...) {
      Debug::LogException("[" + c->gameObject()->name() + "] clip animation failed");
    }
  }
  std::erase_if(Live<T>(), [](const Ref<T>& r) { return !r; });
}

// Holds copies of the event and clip name, so a handler may edit the clip's event list while the
// collected events are still firing.
struct Pending {
  AnimationEvent event;
  std::string clip;
};

// Events of one clip with times in [lo, hi] (lo excluded unless includeLo), ascending or descending.
void Collect(const AnimationClip& clip, float lo, float hi, bool includeLo, bool descending, std::vector<Pending>& out) {
  size_t first = out.size();
  for (auto& e : clip.events()) {
    // Stopping here relies on the clip keeping its events in time order. Excluding lo lets
    // successive forward ranges meet without repeats: (0.2, 0.5] takes an event at 0.5 and the
    // following (0.5, 0.8] does not.
    if (e.time > hi) break;
    if (e.time < lo || (!includeLo && e.time <= lo)) continue;
    out.push_back({e, clip.name});
  }
  // Reverses only what this call appended; earlier entries belong to other cycles or states.
  if (descending) std::reverse(out.begin() + static_cast<long>(first), out.end());
}

}  // namespace

// ---------------------------------------------------------------------------

float AnimationClipState::normalizedTime() const {
  // Not wrapped: a looping state at time 3 on a clip of length 2 gives 1.5.
  float len = length();
  return len > 0 ? time / len : 0;
}

void AnimationClipState::SetNormalizedTime(float t) { time = t * length(); }

namespace {
// Advances a state by delta, collecting the events passed; returns the time to
// sample, and sets stopped when a Once clip ended.
float AdvanceClipState(AnimationClipState& s, WrapMode mode, float delta, bool includeStart, bool& stopped,
                       std::vector<Pending>& events) {
  stopped = false;
  const AnimationClip& clip = *s.clip();
  float len = clip.length();
  float prev = s.time;
  // The stored time is never wrapped here, so it keeps growing while a clip loops; only the
  // returned sample time is folded into the clip.
  s.time += delta * s.speed;
  float now = s.time;
  if (now < prev) return std::max(0.f, now);  // a negative speed: pose only, no events
  // Without a length there are no cycles to divide by. Events at time 0 fire on a fresh start, and
  // a Once clip ends in the same advance.
  if (len <= 0) {
    if (includeStart) Collect(clip, 0, 0, true, false, events);
    if (mode == WrapMode::Once || mode == WrapMode::Default) stopped = true;
    return 0;
  }
  switch (mode) {
    case WrapMode::Loop:
    case WrapMode::PingPong: {
      // With Loop, length 1 and a move from 0.8 to 1.3, cycle 0 yields events in (0.8, 1] and
      // cycle 1 those in [0, 0.3], and the pose is sampled at 0.3.
      long cp = static_cast<long>(std::floor(prev / len));
      long cn = static_cast<long>(std::floor(now / len));
      if (cn - cp > kMaxCycles) cp = cn - kMaxCycles;
      bool pingpong = mode == WrapMode::PingPong;
      for (long c = cp; c <= cn; ++c) {
        float base = static_cast<float>(c) * len;
        bool firstCycle = c == cp;
        float lo = firstCycle ? prev - base : 0;
        float hi = c == cn ? now - base : len;
        bool backward = pingpong && (c % 2 != 0);
        bool include = firstCycle ? includeStart : !pingpong;  // a bounce does not refire its turning point
        if (backward) {
          Collect(clip, len - hi, len - lo, include, true, events);
        } else {
          Collect(clip, lo, hi, include, false, events);
        }
      }
      float local = now - static_cast<float>(cn) * len;
      // Odd cycles run backwards: time 1.3 on a clip of length 1 is 0.3 into cycle 1, so the pose
      // is taken at 0.7.
      if (pingpong && (cn % 2 != 0)) local = len - local;
      return local;
    }
    case WrapMode::ClampForever: {
      // Once past the end, a and b both equal len, so the last events are not collected again
      // while the pose is held.
      float a = std::min(prev, len), b = std::min(now, len);
      if (b > a || includeStart) Collect(clip, a, b, includeStart, false, events);
      return b;
    }
    case WrapMode::Default:
    case WrapMode::Once:
    default: {
      float b = std::min(now, len);
      Collect(clip, std::min(prev, len), b, includeStart, false, events);
      if (now >= len) stopped = true;
      return b;
    }
  }
}
void Fire(GameObject& go, const std::vector<Pending>& events, const Ref<Component>& self) {
  for (auto& p : events) {
    // The reference turns null when the component is destroyed, so it is tested before each event.
    if (!self) return;  // a handler destroyed the player
    if (MethodTable::Call(go, p.event.functionName, p.event) == 0) {
      Debug::LogWarning("[Animation] event \"" + p.event.functionName + "\" of clip \"" + p.clip + "\" on " +
                        go.Path() + " has no receiver");
    }
  }
}
}  // namespace

// ---------------------------------------------------------------------------
// Animation

Animation::Animation(const Animation& other)
    : Component(other), clip(other.clip), playAutomatically(other.playAutomatically), wrapMode(other.wrapMode) {
  // Each state is rebuilt with its clip shared and its time, weight and enabled flag at their
  // defaults. listed_ and autoPlayed_ also start false, so the copy enlists and auto-plays for
  // itself.
  for (auto& s : other.states_) {
    auto copy = std::make_unique<AnimationClipState>(s->name(), s->clip());
    copy->speed = s->speed;
    copy->wrapMode = s->wrapMode;
    states_.push_back(std::move(copy));
  }
}

void Animation::AddClip(std::shared_ptr<AnimationClip> c, const std::string& name) {
  if (!c) return;
  // Replacing a clip overwrites the state in place: pointers from GetState stay valid, but its
  // time, speed and wrap mode return to their defaults.
  if (AnimationClipState* s = GetState(name)) {
    *s = AnimationClipState(name, std::move(c));
    return;
  }
  states_.push_back(std::make_unique<AnimationClipState>(name, std::move(c)));
}

void Animation::RemoveClip(const std::string& name) {
  std::erase_if(states_, [&](const std::unique_ptr<AnimationClipState>& s) { return s->name() == name; });
}

AnimationClipState* Animation::GetState(const std::string& name) {
  for (auto& s : states_)
    if (s->name() == name) return s.get();
  return nullptr;
}

bool Animation::Play() {
  if (!clip) return false;
  if (!GetState(clip->name)) AddClip(clip, clip->name);
  return Play(clip->name);
}

bool Animation::Play(const std::string& name) {
  AnimationClipState* target = GetState(name);
  if (!target) return false;
  for (auto& s : states_) {
    if (s.get() == target) continue;
    s->enabled = false;
    s->time = 0;
    s->fresh_ = true;
  }
  // A state that is already enabled keeps its time and fresh_ flag, so repeated calls neither
  // restart it nor fire its start events again.
  if (!target->enabled) {
    target->enabled = true;
    target->fresh_ = true;
  }
  // Weight starts at 0, and Sample() skips such a state, although Advance does not look at weight.
  target->weight = 1;
  return true;
}

void Animation::Stop() {
  for (auto& s : states_) {
    s->enabled = false;
    s->time = 0;
    s->fresh_ = true;
  }
}

void Animation::Stop(const std::string& name) {
  if (AnimationClipState* s = GetState(name)) {
    s->enabled = false;
    s->time = 0;
    s->fresh_ = true;
  }
}

// Leaves enabled alone: a playing state goes on from 0 and its start events fire again.
void Animation::Rewind() {
  for (auto& s : states_) {
    s->time = 0;
    s->fresh_ = true;
  }
}

void Animation::Rewind(const std::string& name) {
  if (AnimationClipState* s = GetState(name)) {
    s->time = 0;
    s->fresh_ = true;
  }
}

// The result can still be Default, which AdvanceClipState treats like Once.
WrapMode Animation::WrapOf(const AnimationClipState& s) const {
  if (s.wrapMode != WrapMode::Default) return s.wrapMode;
  if (s.clip() && s.clip()->wrapMode != WrapMode::Default) return s.clip()->wrapMode;
  return wrapMode;
}

void Animation::Sample() {
  if (!gameObject()) return;
  for (auto& s : states_) {
    if (!s->enabled || s->weight <= 0 || !s->clip()) continue;
    float len = s->length();
    float t = s->time;
    WrapMode m = WrapOf(*s);
    // Folds the unwrapped time as the advance does: PingPong at 2.5 on a length of 2 is 0.5 into
    // cycle 1, giving 1.5.
    if (len > 0 && (m == WrapMode::Loop || m == WrapMode::PingPong)) {
      float cycles = std::floor(t / len);
      t -= cycles * len;
      if (m == WrapMode::PingPong && static_cast<long>(cycles) % 2 != 0) t = len - t;
    } else {
      t = std::clamp(t, 0.f, std::max(0.f, len));
    }
    s->clip()->SampleAnimation(*gameObject(), t);
  }
}

bool Animation::IsPlaying(const std::string& name) const {
  for (auto& s : states_)
    if (s->name() == name) return s->enabled;
  return false;
}

bool Animation::isPlaying() const {
  for (auto& s : states_)
    if (s->enabled) return true;
  return false;
}

void Animation::Advance(float delta) {
  GameObject* go = gameObject();
  if (!go) return;
  std::vector<Pending> events;
  for (auto& s : states_) {
    if (!s->enabled || !s->clip()) continue;
    bool stopped = false;
    bool includeStart = s->fresh_;
    s->fresh_ = false;
    float t = AdvanceClipState(*s, WrapOf(*s), delta, includeStart, stopped, events);
    s->clip()->SampleAnimation(*go, t);
    // Reset before the events fire, so a handler that calls Play on the ended clip restarts it
    // from 0.
    if (stopped) {
      s->enabled = false;
      s->time = 0;
      s->fresh_ = true;
    }
  }
  // Fired after the loop because a handler may add or remove clips, which would invalidate the
  // iteration over states_.
  Fire(*go, events, Ref<Component>(this));
}

void Animation::UpdateAll() { UpdateLive<Animation>(); }

void Animation::Awake() {
  if (clip && !GetState(clip->name)) AddClip(clip, clip->name);
}

void Animation::OnEnable() {
  Enlist(this, listed_);
  // autoPlayed_ is never cleared, so disabling and enabling again does not start the default clip
  // a second time.
  if (playAutomatically && clip && !autoPlayed_) {
    autoPlayed_ = true;
    Play();
  }
}

void Animation::OnDisable() { Delist(this, listed_); }
void Animation::OnDestroy() { Delist(this, listed_); }

// ---------------------------------------------------------------------------
// Animator

void AnimatorController::AddState(const std::string& name, std::shared_ptr<AnimationClip> clip) {
  states.push_back({name, clip});
  animationClips.push_back(std::move(clip));
}

Animator::Animator(const Animator& other)
    : Component(other), runtimeAnimatorController(other.runtimeAnimatorController), speed(other.speed) {}

bool Animator::Play(const std::string& stateName, float normalizedTime) {
  if (!runtimeAnimatorController) return false;
  for (auto& st : runtimeAnimatorController->states) {
    if (st.name != stateName || !st.clip) continue;
    // Always builds a new state, so playing the current name again restarts it, unlike
    // Animation::Play. When no state matches, the current one is left running.
    current_ = std::make_unique<AnimationClipState>(st.name, st.clip);
    current_->enabled = true;
    current_->weight = 1;
    current_->SetNormalizedTime(normalizedTime);
    return true;
  }
  return false;
}

void Animator::Stop() {
  if (current_) current_->enabled = false;
}

void Animator::Advance(float delta) {
  GameObject* go = gameObject();
  if (!go || !current_ || !current_->enabled) return;
  // A state holds its last frame when its clip ends, unless the clip loops.
  WrapMode mode = current_->clip()->wrapMode;
  // With the clamp the state never reports stopped, so IsPlaying() stays true after the clip's end
  // until Stop().
  if (mode == WrapMode::Default || mode == WrapMode::Once) mode = WrapMode::ClampForever;
  bool stopped = false;
  bool includeStart = current_->fresh_;
  current_->fresh_ = false;
  std::vector<Pending> events;
  std::shared_ptr<AnimationClip> clip = current_->clip();
  float t = AdvanceClipState(*current_, mode, delta * speed, includeStart, stopped, events);
  clip->SampleAnimation(*go, t);
  // Comes last because a handler may call Play, which replaces current_.
  Fire(*go, events, Ref<Component>(this));
}

void Animator::UpdateAll() { UpdateLive<Animator>(); }

void Animator::OnEnable() { Enlist(this, listed_); }
void Animator::OnDisable() { Delist(this, listed_); }
void Animator::OnDestroy() { Delist(this, listed_); }

}  // namespace engine
