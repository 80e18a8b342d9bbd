/*
 * Advances tweens each frame and runs their callbacks. TweenManager::Tick calls Update, which
 * hands the frame's deltas to Advance on each registered root tween; Advance checks target, link
 * and play state, and MoveTo turns the new time into a loop and a local time for ApplyLoop. A
 * Sequence is a tween whose ApplyLoop calls MoveTo on its children, so the manager leaves nested
 * tweens alone. Killing sets a flag, and the list is swept at the end of Update. A sequence must
 * be put together before it starts.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/anim/AnimationPhase.h"
#include "engine/core/Log.h"
#include "engine/core/StateReset.h"
#include "engine/core/Time.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace engine {

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Shares ownership of the registered tweens, so one keeps running even if its creator drops the
// pointer.
struct Registry {
  std::vector<std::shared_ptr<Tween>> tweens;
  bool ticking = false;
};
// Built on first use, so code that runs during static initialisation can reach it.
Registry& R() {
  static Registry r;
  return r;
}

// Tests start from no tweens.
const bool kResetRegistered = [] {
  StateReset::Add("TweenManager", [] { TweenManager::Clear(); });
  return true;
}();

// A user callback; what it throws is caught per tween in TweenManager::Update.
void Call(const std::function<void()>& fn) {
  if (!fn) return;
  fn();
}

// A game object counts as on when active in the hierarchy, a component only when it is also
// enabled, and other objects always.
bool LinkActive(Object* o) {
  if (auto* go = dynamic_cast<GameObject*>(o)) return go->activeInHierarchy();
  if (auto* c = dynamic_cast<Component*>(o)) return c->isActiveAndEnabled();
  return true;
}
}  // namespace

namespace detail {
// Works in double so that b - a cannot overflow an int, then rounds to the nearest, halves away
// from zero: 0 to 5 at t = 0.5 gives 3.
int TweenValue<int>::Lerp(int a, int b, float t) {
  return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
}
int TweenValue<int>::Scale(int d, float s) { return static_cast<int>(std::lround(static_cast<double>(d) * s)); }
}  // namespace detail

// ---------------------------------------------------------------------------
// Tween

Tween::Tween() = default;
Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
  ease_ = ease;
  overshoot_ = overshoot;
  period_ = period;
  // EaseProgress prefers a custom ease, so an old one must go for this choice to take effect.
  customEase_ = nullptr;
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (curve.empty()) {
    customEase_ = nullptr;
    return *this;
  }
  // Stretches the curve's own time range over the tween: keys from 1 to 3 are read at 2 when t is
  // 0.5. With no span to stretch over, t is passed on as it is.
  float t0 = curve.startTime();
  float span = curve.duration() - t0;
  customEase_ = [curve, t0, span](float t) { return curve.Evaluate(span > 0 ? t0 + t * span : t); };
  return *this;
}

Tween& Tween::SetEase(std::function<float(float)> ease) {
  customEase_ = std::move(ease);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (nested_) Debug::LogWarning("[Tween] SetDelay on a tween inside a sequence has no effect on its place");
  delay_ = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  // Any negative count is stored as -1, the forever mark that other code tests as loops_ < 0, and
  // zero plays once.
  loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetId(std::string id) {
  id_ = std::move(id);
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  target_ = target;
  // Kept apart from the reference so that Advance can tell a target that has gone from one that
  // was never set; hasLink_ does the same for the link.
  hasTarget_ = target != nullptr;
  return *this;
}

Tween& Tween::SetLink(Object* owner, LinkBehaviour behaviour) {
  link_ = owner;
  hasLink_ = owner != nullptr;
  linkBehaviour_ = behaviour;
  return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  ignoreTimeScale_ = ignoreTimeScale;
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return *this;
}
Tween& Tween::SetTimeScale(float scale) {
  timeScale_ = scale < 0 ? 0 : scale;
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  relative_ = relative;
  return *this;
}
Tween& Tween::From(bool from) {
  from_ = from;
  return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
  onStart_ = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  onUpdate_ = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  onStepComplete_ = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
  onKill_ = std::move(fn);
  return *this;
}

void Tween::Play() {
  if (!killed_) playing_ = true;
}
void Tween::Pause() { playing_ = false; }
void Tween::TogglePause() { playing_ = !playing_; }

// The delay counts once, not per loop: delay 1, duration 2 and 3 loops give 7. An infinite result
// leaves MoveTo's clamp without an upper limit.
double Tween::FullDuration() const {
  if (loops_ < 0) return kInfinity;
  return delay_ + duration_ * loops_;
}

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return static_cast<float>(duration_);
  if (loops_ < 0) return std::numeric_limits<float>::infinity();
  return static_cast<float>(duration_ * loops_);
}

float Tween::Elapsed() const { return static_cast<float>(std::max(0.0, position_ - delay_)); }

float Tween::EaseProgress(float t) const {
  if (customEase_) return customEase_(t);
  Ease e = ease_;
  // A sequence with no ease set runs linearly instead of taking the library default, so its
  // children keep their own pace.
  if (IsSequence() && e == Ease::Unset) e = Ease::Linear;
  if (e == Ease::Linear) return t;
  return EaseValue(e, t, overshoot_, period_);
}

// Moves to an absolute time, delay included. Going forward plays through each loop end that was
// passed; going back only sets the pose. Callbacks may kill this tween, hence the repeated checks
// of killed_.
void Tween::MoveTo(double time) {
  if (killed_) return;
  double full = FullDuration();
  time = std::clamp(time, 0.0, full);
  double from = position_;
  position_ = time;

  // Lets a tween start even when time has not moved, such as one without delay that is first
  // advanced by a zero delta.
  bool starting = !started_ && time >= delay_;
  if (time > from || starting) {
    if (!started_) {
      if (time < delay_) return;
      started_ = true;
      Startup();
      if (!suppressCallbacks_) Call(onStart_);
      if (killed_) return;
    }
    if (time < delay_) return;
    double b = time - delay_;
    if (duration_ <= 0) {
      // An instant tween: every loop ends at once.
      int last = loops_ < 0 ? 0 : loops_ - 1;
      ApplyLoop(last, 0);
      Call(onUpdate_);
      if (loops_ >= 0 && !completed_) {
        completed_ = true;
        completedLoops_ = loops_;
        Call(onStepComplete_);
        Call(onComplete_);
      }
      return;
    }
    double a = std::max(0.0, from - delay_);
    // A time exactly on a loop's end belongs to the loop that is ending, so its end pose is shown.
    // With duration 2, time 2 is loop 0 and time 2.5 is loop 1.
    auto loopOf = [&](double x) { return x > 0 ? static_cast<int>(std::ceil(x / duration_)) - 1 : 0; };
    int la = loopOf(a);
    int lb = loopOf(b);
    if (loops_ > 0) {
      la = std::min(la, loops_ - 1);
      lb = std::min(lb, loops_ - 1);
    }
    // A long step finishes each loop it passes, in order. With duration 1, going from 0.5 to 2.25
    // ends loops 0 and 1 here, and the pose is then set at 0.25 in loop 2.
    for (int loop = la; loop < lb; ++loop) {
      ApplyLoop(loop, duration_);
      if (killed_) return;
      completedLoops_ = loop + 1;
      Call(onStepComplete_);
      if (killed_) return;
      BeginLoop(loop + 1);
    }
    ApplyLoop(lb, b - lb * duration_);
    if (killed_) return;
    Call(onUpdate_);
    // The last loop's end is reported here, because the loop above stops before the loop that time
    // lands in.
    if (time >= full && !completed_) {
      completed_ = true;
      completedLoops_ = loops_;
      Call(onStepComplete_);
      Call(onComplete_);
    }
  } else if (time < from && started_) {
    // Going back (a yoyo parent, Goto, Restart): pose only, no loop callbacks.
    completed_ = false;
    if (duration_ <= 0) {
      if (time < delay_) ApplyLoop(0, 0);
      return;
    }
    double b = std::max(0.0, time - delay_);
    int lb = b > 0 ? static_cast<int>(std::ceil(b / duration_)) - 1 : 0;
    if (loops_ > 0) lb = std::min(lb, loops_ - 1);
    // Only a return to an earlier loop begins that loop anew; moving back within the current one
    // keeps its state.
    if (lb < completedLoops_) {
      completedLoops_ = lb;
      BeginLoop(lb);
    }
    ApplyLoop(lb, b - lb * duration_);
    Call(onUpdate_);
  }
}

void Tween::MarkKilled() {
  if (killed_) return;
  // Set before the callback runs, so a Kill from inside onKill returns at once and onKill fires
  // only once.
  killed_ = true;
  playing_ = false;
  Call(onKill_);
}

void Tween::Complete(bool withCallbacks) {
  if (killed_) return;
  if (nested_) {
    Debug::LogWarning("[Tween] Complete on a tween inside a sequence: complete the sequence instead");
    return;
  }
  bool wasSuppressed = suppressCallbacks_;
  suppressCallbacks_ = !withCallbacks;
  if (loops_ < 0) {
    // Forever-looping: end at the end of the current loop, then stop.
    double inLoop = std::max(0.0, position_ - delay_);
    // Position 2.5 with duration 1 is in loop 2, so the tween ends at 3.
    int loop = duration_ > 0 ? static_cast<int>(inLoop / duration_) : 0;
    double end = delay_ + (loop + 1) * duration_;
    MoveTo(end);
    // MoveTo never completes an endless tween, as its full time is infinite, so completion is
    // recorded by hand.
    if (!killed_ && !completed_) {
      completed_ = true;
      completedLoops_ = loop + 1;
      Call(onComplete_);
    }
  } else {
    MoveTo(FullDuration());
  }
  suppressCallbacks_ = wasSuppressed;
  if (!killed_ && autoKill_) MarkKilled();
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (nested_) {
    Debug::LogWarning("[Tween] Kill on a tween inside a sequence: kill the sequence instead");
    return;
  }
  if (complete) Complete();
  // Does nothing if Complete has already killed the tween through auto-kill.
  MarkKilled();
}

// Puts a started tween back to its first pose and waits through the delay again. started_ stays
// set, so Startup and onStart do not run a second time.
void Tween::Restart() {
  if (killed_ || nested_) return;
  if (started_) {
    MoveTo(0);
    BeginLoop(0);
  }
  completed_ = false;
  completedLoops_ = 0;
  position_ = 0;
  playing_ = true;
}

void Tween::Goto(float time, bool andPlay) {
  if (killed_ || nested_) return;
  MoveTo(time);
  if (andPlay) playing_ = true;
}

bool Tween::Advance(float unscaledDelta, float scaledDelta) {
  if (killed_) return false;
  // Target and link are checked before the play state, so a paused tween also dies with its owner.
  if (hasTarget_ && !target_) {
    MarkKilled();
    return false;
  }
  if (hasLink_) {
    if (!link_) {
      MarkKilled();
      return false;
    }
    if (linkBehaviour_ != LinkBehaviour::KillOnDestroy && !LinkActive(link_.get())) {
      if (linkBehaviour_ == LinkBehaviour::KillOnDisable) {
        MarkKilled();
        return false;
      }
      return true;  // paused while its owner is off
    }
  }
  // A finished tween without auto-kill stays registered and idle, ready for Restart.
  if (!playing_ || completed_) return !(completed_ && autoKill_);
  // The position includes the delay, so the tween's own time scale stretches the delay as well.
  double dt = static_cast<double>(ignoreTimeScale_ ? unscaledDelta : scaledDelta) * timeScale_;
  MoveTo(position_ + dt);
  if (completed_ && autoKill_ && !killed_) MarkKilled();
  return !killed_;
}

// ---------------------------------------------------------------------------
// Sequence

Sequence::Sequence() = default;

// Checks whether a tween may join and takes it over. It must run before the caller reads
// FullDuration, since it cuts an endless tween to one loop; an infinite span would make the
// sequence infinite too.
bool Sequence::Adopt(const std::shared_ptr<Tween>& tween) {
  if (!tween || tween.get() == this) return false;
  if (tween->killed_) {
    Debug::LogWarning("[Tween] a killed tween cannot join a sequence");
    return false;
  }
  if (tween->nested_) {
    Debug::LogWarning("[Tween] a tween can be in one sequence only");
    return false;
  }
  if (tween->started_) {
    Debug::LogWarning("[Tween] a tween that has started cannot join a sequence");
    return false;
  }
  if (started_) {
    Debug::LogWarning("[Tween] a sequence that has started takes no more steps");
    return false;
  }
  // From here the manager skips the tween and drops it at its next sweep; the sequence's item
  // keeps it alive.
  tween->nested_ = true;
  tween->playing_ = true;
  if (tween->loops_ < 0) {
    Debug::LogWarning("[Tween] a forever-looping tween inside a sequence plays one loop");
    tween->loops_ = 1;
  }
  return true;
}

void Sequence::Place(double start, Item item) {
  item.start = start;
  // Keeps items sorted by start, with those that start together in the order they were added.
  auto at = std::upper_bound(items_.begin(), items_.end(), start,
                             [](double s, const Item& i) { return s < i.start; });
  items_.insert(at, std::move(item));
  for (auto& i : items_) duration_ = std::max(duration_, i.start + i.span);
  lastStart_ = start;
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) {
  if (!Adopt(tween)) return *this;
  // Starts at the current end, which counts trailing intervals and the longest joined step: after
  // a 1 s step joined by a 2 s one, the next begins at 2.
  Place(duration_, Item{0, tween->FullDuration(), tween, nullptr, false});
  return *this;
}

Sequence& Sequence::Join(const std::shared_ptr<Tween>& tween) {
  if (!Adopt(tween)) return *this;
  Place(lastStart_, Item{0, tween->FullDuration(), tween, nullptr, false});
  return *this;
}

Sequence& Sequence::Insert(float atTime, const std::shared_ptr<Tween>& tween) {
  if (!Adopt(tween)) return *this;
  Place(std::max(0.f, atTime), Item{0, tween->FullDuration(), tween, nullptr, false});
  return *this;
}

Sequence& Sequence::Prepend(const std::shared_ptr<Tween>& tween) {
  if (!Adopt(tween)) return *this;
  double span = tween->FullDuration();
  // The existing steps make room first, so that the new one can be placed at 0.
  for (auto& i : items_) i.start += span;
  duration_ += span;
  Place(0, Item{0, span, tween, nullptr, false});
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (started_) return *this;
  // An interval is not stored as an item; it only moves the end that the next Append starts from.
  duration_ += std::max(0.f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (started_) return *this;
  double d = std::max(0.f, seconds);
  for (auto& i : items_) i.start += d;
  duration_ += d;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (started_) return *this;
  Place(duration_, Item{0, 0, nullptr, std::move(callback), false});
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
  if (started_) return *this;
  Place(std::max(0.f, atTime), Item{0, 0, nullptr, std::move(callback), false});
  return *this;
}

// Arms the callback steps again for the new loop. Unless the loop type is Yoyo, started children
// are also rewound, last first, so where two steps drive the same value the earlier one's start
// pose is what remains. A yoyo loop carries on from where the children stand.
void Sequence::BeginLoop(int loop) {
  for (auto& i : items_) i.fired = false;
  bool restart = loopType_ != LoopType::Yoyo;
  if (restart) {
    // Back to the start: children take their start poses, last step first.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
      if (it->tween && it->tween->started_) it->tween->MoveTo(0);
    }
    prevTime_ = 0;
  }
  (void)loop;
}

void Sequence::ApplyLoop(int loop, double localTime) {
  // Odd yoyo loops run the clock down: with duration 4, local time 1 in loop 1 is 3.
  bool backward = loopType_ == LoopType::Yoyo && (loop % 2 == 1);
  double t = backward ? duration_ - localTime : localTime;
  double e = duration_ > 0 ? EaseProgress(static_cast<float>(t / duration_)) * duration_ : 0;
  // Taken from the eased time, not from the loop, because an ease that overshoots can run back
  // within a forward loop.
  bool forward = e >= prevTime_;
  auto visit = [&](Item& i) {
    if (!i.tween) {
      // In a backward loop a callback fires once time has fallen to its start; fired stops a
      // repeat within the same loop.
      bool cross = backward ? (e <= i.start) : (e >= i.start);
      if (!i.fired && cross) {
        i.fired = true;
        if (!suppressCallbacks_) Call(i.callback);
      }
      return;
    }
    double local = std::clamp(e - i.start, 0.0, i.span);
    // A step is left alone until time first reaches it, so its Startup waits for its turn. Once
    // started it is always moved, which holds it at its end pose after its span and at its start
    // pose before it.
    if (e >= i.start || i.tween->started_) {
      // Passed down so that callback steps in nested sequences stay silent too.
      i.tween->suppressCallbacks_ = suppressCallbacks_;
      i.tween->MoveTo(local);
    }
  };
  if (forward) {
    for (size_t k = 0; k < items_.size() && !killed_; ++k) visit(items_[k]);
  } else {
    // Going back, the last step is visited first, so the earliest writes last and its pose wins.
    for (size_t k = items_.size(); k-- > 0 && !killed_;) visit(items_[k]);
  }
  prevTime_ = e;
}

// ---------------------------------------------------------------------------
// TweenManager

void TweenManager::Register(const std::shared_ptr<Tween>& tween) { R().tweens.push_back(tween); }

std::shared_ptr<Tweener<float>> TweenManager::Value(float from, float to, float duration,
                                                    std::function<void(float)> onUpdate) {
  return To<float>([from] { return from; }, std::move(onUpdate), to, duration);
}

std::shared_ptr<Tweener<int>> TweenManager::Value(int from, int to, float duration, std::function<void(int)> onUpdate) {
  return To<int>([from] { return from; }, std::move(onUpdate), to, duration);
}

std::shared_ptr<Sequence> TweenManager::CreateSequence() {
  auto s = std::make_shared<Sequence>();
  Register(s);
  return s;
}

// The callback sits at the very end of an otherwise empty sequence. Even with no delay it does not
// run inside this call, but when the manager next updates.
std::shared_ptr<Sequence> TweenManager::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  auto s = CreateSequence();
  s->AppendInterval(delay);
  s->AppendCallback(std::move(callback));
  s->SetUpdate(ignoreTimeScale);
  return s;
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  auto& r = R();
  r.ticking = true;
  // The count is fixed first, so tweens made by callbacks wait for the next Update; the second
  // bound covers a callback that clears the list.
  size_t n = r.tweens.size();
  for (size_t i = 0; i < n && i < r.tweens.size(); ++i) {
    // A copy, not a reference: a callback can grow or clear the list, and the tween must outlive
    // its own Advance.
    std::shared_ptr<Tween> t = r.tweens[i];
    if (!t || t->nested_ || t->killed_) continue;
    try {
      t->Advance(unscaledDelta, scaledDelta);
    } catch (const std::exception& e) {
      Debug::LogException(std::string("[Tween] update failed: ") + e.what());
      // A tween that throws is dropped without its onKill, and the rest still advance.
      t->killed_ = true;
    } catch (...) {
      Debug::LogException("[Tween] update failed");
      t->killed_ = true;
    }
  }
  r.ticking = false;
  // Removal waits until the loop is over so that the indices stay valid during it.
  std::erase_if(r.tweens, [](const std::shared_ptr<Tween>& t) { return !t || t->nested_ || t->killed_; });
}

void TweenManager::Tick() {
  Update(Time::deltaTime(), Time::unscaledDeltaTime());
  // Runs after the tweens so that the animation steps see the values written this frame.
  AnimationPhase::Run();
}

namespace {
// Applies an action to the active root tweens that match and returns how many there were. Activity
// is tested as each is reached, not when the snapshot is taken.
template <class Pred, class Act>
int ForRoots(Pred pred, Act act) {
  // Snapshot: a kill callback may make or kill tweens.
  auto snapshot = R().tweens;
  int count = 0;
  for (auto& t : snapshot) {
    if (!t || t->IsNested() || !t->IsActive() || !pred(*t)) continue;
    act(*t);
    ++count;
  }
  return count;
}
}  // namespace

int TweenManager::Kill(const std::string& id, bool complete) {
  return ForRoots([&](Tween& t) { return t.id() == id; }, [&](Tween& t) { t.Kill(complete); });
}
int TweenManager::KillTarget(const Object* target, bool complete) {
  // Without this, null could match the tweens that have no target.
  if (!target) return 0;
  return ForRoots([&](Tween& t) { return t.target() == target; }, [&](Tween& t) { t.Kill(complete); });
}
int TweenManager::KillAll(bool complete) {
  return ForRoots([](Tween&) { return true; }, [&](Tween& t) { t.Kill(complete); });
}
int TweenManager::Complete(const std::string& id, bool withCallbacks) {
  return ForRoots([&](Tween& t) { return t.id() == id; }, [&](Tween& t) { t.Complete(withCallbacks); });
}
int TweenManager::CompleteTarget(const Object* target, bool withCallbacks) {
  if (!target) return 0;
  return ForRoots([&](Tween& t) { return t.target() == target; }, [&](Tween& t) { t.Complete(withCallbacks); });
}
int TweenManager::Pause(const std::string& id) {
  return ForRoots([&](Tween& t) { return t.id() == id; }, [](Tween& t) { t.Pause(); });
}
int TweenManager::Play(const std::string& id) {
  return ForRoots([&](Tween& t) { return t.id() == id; }, [](Tween& t) { t.Play(); });
}
bool TweenManager::IsTweening(const std::string& id) {
  for (auto& t : R().tweens)
    if (t && !t->IsNested() && t->IsActive() && t->id() == id) return true;
  return false;
}
bool TweenManager::IsTweening(const Object* target) {
  if (!target) return false;
  for (auto& t : R().tweens)
    if (t && !t->IsNested() && t->IsActive() && t->target() == target) return true;
  return false;
}
int TweenManager::ActiveCount() {
  int n = 0;
  for (auto& t : R().tweens)
    if (t && !t->IsNested() && t->IsActive()) ++n;
  return n;
}
// Flags the tweens as killed without calling onKill, so pointers still held elsewhere refer to
// dead tweens and no user code runs during a reset.
void TweenManager::Clear() {
  for (auto& t : R().tweens) {
    if (t) t->killed_ = true;
  }
  R().tweens.clear();
}

}  // namespace engine
