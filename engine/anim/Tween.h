#pragma once
// The tween engine: tweens of any value through a getter and a setter, and
// sequences that place tweens, intervals and callbacks on one timeline.
// TweenManager owns every playing root tween (shared ownership with callers
// who keep a handle); a nested tween belongs to its sequence.
//
// Timing. Tweens advance once a frame in TweenManager::Tick(), which the
// frame loop runs after routines and before LateUpdate; a tween made during a
// frame gets its first advance in the next Tick. Start values are read from
// the getter when the tween starts (after its delay, or when its sequence's
// playhead reaches it), so chained steps start where the previous one ended.
// Everything runs on the fake clock of engine::Time: fully deterministic.
//
// Eases. A tweener that never had an ease set plays kDefaultEase (OutQuad);
// Ease::Unset means the same. A sequence's ease warps its children's timeline
// and defaults to Linear (Unset on a sequence is Linear too).
//
// Lifetime. SetTarget/SetLink tie a tween to an engine object: when that
// object is destroyed the tween is killed at its next advance without calling
// its setter (a setter captured the object's address; it is never used after
// the object is gone). Kill-by-id and kill-by-target act on root tweens.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

// What a tween does when its linked object goes away or is switched off.
enum class LinkBehaviour { KillOnDestroy = 0, KillOnDisable = 1, PauseOnDisable = 2 };

class Sequence;

class Tween : public std::enable_shared_from_this<Tween> {
public:
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Settings. Make them before the tween joins a sequence: its place in the
  // sequence is computed from its delay, duration and loops when it is added.
  Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot, float period = kDefaultPeriod);
  Tween& SetEase(const AnimationCurve& curve);  // curve over [first key, last key] time, read as progress
  Tween& SetEase(std::function<float(float)> ease);
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever
  Tween& SetId(std::string id);
  Tween& SetTarget(Object* target);
  Tween& SetLink(Object* owner, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy);
  Tween& SetUpdate(bool ignoreTimeScale);  // true: advances on unscaled time
  Tween& SetAutoKill(bool autoKill);       // false: stays (at its end) until killed
  Tween& SetTimeScale(float scale);
  Tween& SetRelative(bool relative = true);  // tweeners: the end value is an offset from the start
  Tween& From(bool from = true);             // tweeners: play from the end value to the current one

  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);  // each loop's end
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  // Control.
  void Play();
  void Pause();
  void TogglePause();
  // Back to the start (values to their start), delay included, and play.
  void Restart();
  // Jumps to the end. Infinite loops end at the end of the current loop.
  // withCallbacks: a sequence's own callbacks between here and the end run too.
  void Complete(bool withCallbacks = false);
  // Stops the tween for good; with complete, it first jumps to its end.
  void Kill(bool complete = false);
  // Moves the playhead (delay included) to time; then plays when andPlay.
  void Goto(float time, bool andPlay = false);

  // State.
  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && playing_ && !completed_; }
  bool IsComplete() const { return completed_; }
  bool IsNested() const { return nested_; }
  bool IsIgnoringTimeScale() const { return ignoreTimeScale_; }
  float Delay() const { return static_cast<float>(delay_); }
  // One loop, or every loop (without the delay); infinite loops give infinity.
  float Duration(bool includeLoops = true) const;
  float Elapsed() const;  // time played past the delay
  int CompletedLoops() const { return completedLoops_; }
  int Loops() const { return loops_; }
  const std::string& id() const { return id_; }
  Object* target() const { return target_.get(); }

protected:
  Tween();
  friend class Sequence;
  friend class TweenManager;

  // Hooks of the concrete kinds.
  virtual void Startup() {}                               // first start: read start values
  virtual void ApplyLoop(int loop, double localTime) = 0;  // pose at a time within one loop
  virtual void BeginLoop(int /*loop*/) {}                  // a new loop starts
  virtual bool IsSequence() const { return false; }

  double FullDuration() const;  // delay + every loop
  double LoopDuration() const { return duration_; }
  // Moves the playhead to time (clamped to [0, FullDuration()]), firing what it passes.
  void MoveTo(double time);
  float EaseProgress(float t) const;  // eased progress of a normalised time
  bool TargetGone() const { return hasTarget_ && !target_; }
  bool Advance(float unscaledDelta, float scaledDelta);  // root step; false when it should go
  void MarkKilled();

  double duration_ = 0;
  double delay_ = 0;
  double position_ = 0;  // delay included
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::Unset;
  float overshoot_ = kDefaultOvershoot;
  float period_ = kDefaultPeriod;
  std::function<float(float)> customEase_;
  bool relative_ = false;
  bool from_ = false;
  bool started_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool playing_ = true;
  bool nested_ = false;
  bool autoKill_ = true;
  bool ignoreTimeScale_ = false;
  bool suppressCallbacks_ = false;  // Complete() without callbacks
  float timeScale_ = 1;
  int completedLoops_ = 0;
  std::string id_;
  Ref<Object> target_;
  bool hasTarget_ = false;
  Ref<Object> link_;
  bool hasLink_ = false;
  LinkBehaviour linkBehaviour_ = LinkBehaviour::KillOnDestroy;
  std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

// Interpolation of the value kinds a tweener can drive.
namespace detail {
template <class T>
struct TweenValue {
  static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
  static T Add(const T& a, const T& b) { return a + b; }
  static T Scale(const T& d, float s) { return d * s; }
  static T Diff(const T& a, const T& b) { return a - b; }
};
// Int tweens interpolate in floating point and round half away from zero.
template <>
struct TweenValue<int> {
  static int Lerp(int a, int b, float t);
  static int Add(int a, int b) { return a + b; }
  static int Scale(int d, float s);
  static int Diff(int a, int b) { return a - b; }
};
template <>
struct TweenValue<Color> {
  static Color Lerp(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }
  static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  static Color Scale(const Color& d, float s) { return {d.r * s, d.g * s, d.b * s, d.a * s}; }
  static Color Diff(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
};
}  // namespace detail

// A tween of one value of type T (float, int, Vector2, Vector3, Color).
template <class T>
class Tweener : public Tween {
public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;
  Tweener(Getter getter, Setter setter, T end, float duration) : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {
    duration_ = duration > 0 ? duration : 0;
  }
  // Start and end as they are used, once the tween has started.
  const T& startValue() const { return start_; }
  const T& endValue() const { return to_; }
  // Changes the end value (before the start, or on the fly).
  void ChangeEndValue(T end) {
    end_ = end;
    if (started_) to_ = relative_ ? detail::TweenValue<T>::Add(start_, end) : end;
  }

protected:
  void Startup() override {
    T current = getter_ ? getter_() : T{};
    if (from_) {
      to_ = current;
      start_ = relative_ ? detail::TweenValue<T>::Add(current, end_) : end_;
    } else {
      start_ = current;
      to_ = relative_ ? detail::TweenValue<T>::Add(current, end_) : end_;
    }
  }
  void ApplyLoop(int loop, double localTime) override {
    if (TargetGone()) return;
    bool backward = loopType_ == LoopType::Yoyo && (loop % 2 == 1);
    float t = duration_ > 0 ? static_cast<float>(localTime / duration_) : 1.f;
    if (backward) t = 1 - t;
    float p = EaseProgress(t);
    T value = detail::TweenValue<T>::Lerp(start_, to_, p);
    if (loopType_ == LoopType::Incremental && loop > 0) {
      value = detail::TweenValue<T>::Add(
          value, detail::TweenValue<T>::Scale(detail::TweenValue<T>::Diff(to_, start_), static_cast<float>(loop)));
    }
    if (setter_) setter_(value);
  }

private:
  Getter getter_;
  Setter setter_;
  T end_{};
  T start_{};
  T to_{};
};

// Tweens, intervals and callbacks on one timeline. Append places a step at
// the current end of the sequence (which an insert past the end moves), Join
// at the start of the step added last, Insert at a time. A restart loop
// rewinds the children; a yoyo loop plays them backwards (callbacks fire once
// per loop as the playhead passes them); incremental loops act as restart.
class Sequence : public Tween {
public:
  Sequence();
  Sequence& Append(const std::shared_ptr<Tween>& tween);
  Sequence& Join(const std::shared_ptr<Tween>& tween);
  Sequence& Insert(float atTime, const std::shared_ptr<Tween>& tween);
  Sequence& Prepend(const std::shared_ptr<Tween>& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atTime, std::function<void()> callback);
  size_t stepCount() const { return items_.size(); }

protected:
  void ApplyLoop(int loop, double localTime) override;
  void BeginLoop(int loop) override;
  bool IsSequence() const override { return true; }

private:
  struct Item {
    double start = 0;
    double span = 0;
    std::shared_ptr<Tween> tween;  // null for a callback
    std::function<void()> callback;
    bool fired = false;
  };
  bool Adopt(const std::shared_ptr<Tween>& tween);
  void Place(double start, Item item);
  double lastStart_ = 0;
  double prevTime_ = 0;  // eased internal time of the last apply
  std::vector<Item> items_;
};

// The registry of playing tweens and the one per-frame entry.
class TweenManager {
public:
  // A tween of any value through a getter and a setter.
  template <class T>
  static std::shared_ptr<Tweener<T>> To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto t = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end, duration);
    Register(t);
    return t;
  }
  // A float from a to b, reported to onUpdate (a virtual value; no getter).
  static std::shared_ptr<Tweener<float>> Value(float from, float to, float duration, std::function<void(float)> onUpdate);
  static std::shared_ptr<Tweener<int>> Value(int from, int to, float duration, std::function<void(int)> onUpdate);
  static std::shared_ptr<Sequence> CreateSequence();
  // A callback after a delay (a one-step sequence).
  static std::shared_ptr<Sequence> DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);

  // The frame loop's entry: advances every playing root tween, then runs the
  // animation steps (skeletons, clips, timelines, particles) in their order.
  static void Tick();
  // Advances tweens only, by explicit deltas (tools and tests).
  static void Update(float scaledDelta, float unscaledDelta);

  // Kill or complete the root tweens with an id or a target. Return how many.
  static int Kill(const std::string& id, bool complete = false);
  static int KillTarget(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  static int Complete(const std::string& id, bool withCallbacks = false);
  static int CompleteTarget(const Object* target, bool withCallbacks = false);
  static int Pause(const std::string& id);
  static int Play(const std::string& id);
  static bool IsTweening(const std::string& id);
  static bool IsTweening(const Object* target);
  static int ActiveCount();
  // Drops every tween without callbacks (test isolation).
  static void Clear();

private:
  friend class Tween;
  friend class Sequence;
  static void Register(const std::shared_ptr<Tween>& tween);
};

}  // namespace engine
