/*
 * Runs particle effects: a play clock decides how many particles to emit, and each step then ages,
 * moves, tints and removes them. UpdateAll is hooked into the animation phase and steps the
 * enabled systems listed in Live(), while Simulate and SetTime drive the same Step in small
 * slices. Play resets the clock state, and a run ends when emission is over and the last particle
 * has gone. CheckStopped then reports the end once and carries out the stop action, which may
 * disable or destroy the object.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/anim/AnimationPhase.h"
#include "engine/anim/MethodTable.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
// Longest slice, in seconds, used when Simulate or SetTime runs through a stretch of time.
constexpr float kSimulateStep = 1.f / 30;
constexpr float kDegToRad = 3.14159265358979f / 180.f;

std::vector<Ref<ParticleSystem>>& Live() {
  static std::vector<Ref<ParticleSystem>> live;
  return live;
}
}  // namespace

// A fixed value skips the draw, so it doesn't advance the random sequence.
float MinMax::Pick() const { return min == max ? min : Random::Range(min, max); }

Color MinMaxGradient::Pick() const {
  if (mode == Mode::Color) return color;
  return Color::Lerp(colorMin, colorMax, Random::value());
}

// Only the settings are copied. Particles, clocks and play flags start from their defaults, so a
// copy counts as never played.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      main(other.main),
      emission(other.emission),
      shape(other.shape),
      colorOverLifetime(other.colorOverLifetime),
      sizeOverLifetime(other.sizeOverLifetime) {}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren || !gameObject()) return {this};
  auto all = gameObject()->GetComponentsInChildren<ParticleSystem>(true);
  // Ourselves first, then the children in hierarchy order.
  std::vector<ParticleSystem*> out{this};
  for (auto* p : all)
    if (p != this) out.push_back(p);
  return out;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) {
    p->everPlayed_ = true;
    // A paused system resumes with its clock and burst counters as they were; only a system not
    // yet playing gets the reset below. Particles left from an earlier run are kept.
    if (p->paused_) {
      p->paused_ = false;
      continue;
    }
    if (p->playing_) continue;
    p->playing_ = true;
    p->pastEnd_ = false;
    p->stopReported_ = false;
    p->time_ = 0;
    p->totalTime_ = 0;
    p->emitCarry_ = 0;
    p->delayLeft_ = p->main.startDelay.Pick();
    p->burstFired_.assign(p->emission.bursts.size(), 0);
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) {
    if (p->playing_ || !p->particles_.empty()) p->paused_ = true;
  }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  auto family = Family(withChildren);
  // CheckStopped can run callbacks and destroy objects, so the family is held as Refs and each is
  // tested before use.
  std::vector<Ref<ParticleSystem>> refs(family.begin(), family.end());
  for (auto& r : refs) {
    ParticleSystem* p = r.get();
    if (!p) continue;
    p->playing_ = false;
    p->paused_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->particles_.clear();
    // Does nothing while particles are left. After a stop without clearing, Step reports the end
    // when the last one dies.
    p->CheckStopped();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  auto family = Family(withChildren);
  std::vector<Ref<ParticleSystem>> refs(family.begin(), family.end());
  for (auto& r : refs) {
    if (ParticleSystem* p = r.get()) {
      p->particles_.clear();
      if (!p->playing_) p->CheckStopped();
    }
  }
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  for (ParticleSystem* p : Family(withChildren)) {
    if (restart) {
      p->particles_.clear();
      p->playing_ = false;
      p->paused_ = false;
    }
    // Play(false), because this loop already visits the children.
    if (!p->playing_) p->Play(false);
    p->paused_ = false;
    float left = std::max(0.f, t);
    // Time is cut into slices of at most 1/30 s: 0.05 runs as about 0.033 and 0.017. A negative t
    // runs no step.
    while (left > 0) {
      float dt = std::min(kSimulateStep, left);
      p->Step(dt);
      left -= dt;
    }
    // Leaves the system paused at the simulated moment, so UpdateAll skips it until Play resumes
    // it.
    if (p->playing_ || !p->particles_.empty()) p->paused_ = true;
  }
}

void ParticleSystem::SetTime(float t) {
  bool wasPaused = paused_;
  // A step can't run backwards, so an earlier time means starting again from zero and replaying. A
  // later time continues from the present state.
  if (t < totalTime_ || !playing_) {
    particles_.clear();
    playing_ = false;
    paused_ = false;
    Play(false);
  }
  paused_ = false;
  float left = std::max(0.f, t - totalTime_);
  while (left > 0) {
    float dt = std::min(kSimulateStep, left);
    Step(dt);
    left -= dt;
  }
  // Puts back the earlier pause state, which had to be lifted because Step returns at once when
  // paused.
  paused_ = wasPaused;
}

void ParticleSystem::EmitOne() {
  // At the limit the new particle is dropped; no older one makes room.
  if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
  Particle p;
  p.startLifetime = std::max(0.0001f, main.startLifetime.Pick());
  p.remainingLifetime = p.startLifetime;
  p.startSize = p.size = main.startSize.Pick();
  p.rotation = main.startRotation.Pick();
  p.startColor = p.color = main.startColor.Pick();
  float speed = main.startSpeed.Pick();
  Vector2 dir{0, 1};
  Vector2 pos{};
  if (shape.enabled) {
    switch (shape.shape) {
      case ParticleShape::Point: {
        auto [x, y] = Random::insideUnitCircle();
        float len = std::sqrt(x * x + y * y);
        // A sample too close to the centre has no usable direction, so it falls back to straight
        // up and avoids dividing by nearly zero.
        dir = len > 1e-6f ? Vector2(x / len, y / len) : Vector2(0, 1);
        break;
      }
      case ParticleShape::Circle: {
        auto [x, y] = Random::insideUnitCircle();
        // One sample gives both place and direction, so particles fly outwards from the centre.
        pos = Vector2(x, y) * shape.radius;
        float len = std::sqrt(x * x + y * y);
        dir = len > 1e-6f ? Vector2(x / len, y / len) : Vector2(0, 1);
        break;
      }
      case ParticleShape::Cone: {
        float a = Random::Range(-shape.angle, shape.angle) * kDegToRad;
        // The angle is measured from the upward axis, hence sine for x: 0 degrees gives (0, 1) and
        // 90 gives (1, 0).
        dir = Vector2(std::sin(a), std::cos(a));
        pos = Vector2(Random::Range(-shape.radius, shape.radius), 0);
        break;
      }
    }
  }
  p.position = Vector3(pos.x, pos.y, 0);
  p.velocity = Vector3(dir.x * speed, dir.y * speed, 0);
  particles_.push_back(p);
}

void ParticleSystem::Step(float dt) {
  if (paused_) return;
  if (playing_ && !pastEnd_) {
    float d = dt;
    if (delayLeft_ > 0) {
      delayLeft_ -= d;
      // Only the time left after the delay goes to emission: with 0.01 left and a step of 0.03, d
      // becomes 0.02. Living particles still age by the full dt below.
      d = delayLeft_ > 0 ? 0 : -delayLeft_;
      if (delayLeft_ <= 0) delayLeft_ = 0;
    }
    if (d > 0) {
      float duration = std::max(0.0001f, main.duration);
      float from = time_;
      float to = time_ + d;
      auto emitRange = [&](float lo, float hi) {
        if (!emission.enabled) return;
        // Counters no longer match when the burst list changes size during play, so they restart.
        // Cycles before lo are then counted without emitting.
        if (burstFired_.size() != emission.bursts.size()) burstFired_.assign(emission.bursts.size(), 0);
        for (size_t i = 0; i < emission.bursts.size(); ++i) {
          const ParticleBurst& b = emission.bursts[i];
          float interval = std::max(0.0001f, b.repeatInterval);
          for (;;) {
            int& n = burstFired_[i];
            // A cycle count of zero or less repeats the burst until the duration ends.
            if (b.cycleCount > 0 && n >= b.cycleCount) break;
            // Cycle n fires at time plus n intervals: 0.5 with interval 0.2 gives 0.5, 0.7, 0.9.
            // Both ends of the range are included, and the counter stops a cycle on a shared
            // boundary from firing twice.
            float at = b.time + static_cast<float>(n) * interval;
            if (at > hi || at >= duration) break;
            if (at >= lo) Emit(static_cast<int>(std::lround(b.count.Pick())));
            ++n;
          }
        }
        // The fraction is carried over, so low rates still emit: 10 per second in steps of 0.04 s
        // builds up 0.4, 0.8, 1.2, then emits one and keeps 0.2.
        emitCarry_ += emission.rateOverTime * (hi - lo);
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
      };
      if (to < duration) {
        emitRange(from, to);
        time_ = to;
      } else if (main.loop) {
        emitRange(from, duration);
        // The counters go back to zero between the two ranges so that the bursts fire again in the
        // new cycle. With duration 2 and to at 2.3, the second range is 0 to 0.3.
        burstFired_.assign(emission.bursts.size(), 0);
        float rest = std::fmod(to - duration, duration);
        emitRange(0, rest);
        time_ = rest;
      } else {
        emitRange(from, duration);
        time_ = duration;
        // Emission is over, but playing_ stays true until the last particle has died.
        pastEnd_ = true;
      }
      totalTime_ += d;
    }
  }
  // Age, move and fade the particles.
  const float gravity = kGravity * main.gravityModifier;
  for (auto& p : particles_) {
    p.remainingLifetime -= dt;
    // Velocity changes before position, so gravity already acts on this step's movement. Particles
    // emitted above are aged by the whole dt too.
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    float age = p.age01();
    p.color = colorOverLifetime.enabled
                  ? p.startColor * Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, std::clamp(age, 0.f, 1.f))
                  : p.startColor;
    p.size = sizeOverLifetime.enabled ? p.startSize * sizeOverLifetime.size.Evaluate(age) : p.startSize;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
  // Comes after the removal, so the run ends in the same step as its last particle.
  if (pastEnd_ && particles_.empty()) playing_ = false;
  CheckStopped();
}

void ParticleSystem::CheckStopped() {
  if (stopReported_ || playing_ || !particles_.empty()) return;
  // Set before the action runs, because the action may call back into Stop or Clear; the early
  // return then prevents a second report. Play clears the flag for the next run.
  stopReported_ = true;
  paused_ = false;
  GameObject* go = gameObject();
  if (!go) return;
  switch (main.stopAction) {
    case ParticleSystemStopAction::None: break;
    case ParticleSystemStopAction::Disable: go->SetActive(false); break;
    case ParticleSystemStopAction::Destroy: GameObject::Destroy(go); break;
    case ParticleSystemStopAction::Callback: {
      // The called method may destroy this system, so the Ref is tested before the member callback
      // is touched.
      Ref<ParticleSystem> self(this);
      MethodTable::Call(*go, "OnParticleSystemStopped");
      if (self) stoppedCallback(this);
      break;
    }
  }
}

void ParticleSystem::Advance(float delta) { Step(delta); }

void ParticleSystem::UpdateAll() {
  // Iterates over a copy, since stop actions can enable or disable systems and so change Live()
  // during the loop. The checks below skip those destroyed or disabled meanwhile.
  auto snapshot = Live();
  for (auto& ref : snapshot) {
    ParticleSystem* p = ref.get();
    if (!p || !p->isActiveAndEnabled() || p->paused_) continue;
    if (!p->playing_ && p->particles_.empty()) continue;
    float dt = p->main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // A failure in one system is logged and the others still get their step.
    try {
      p->Advance(dt);
    } catch (const std::exception& e) {
      Debug::LogException("[ParticleSystem] " + p->gameObject()->Path() + " failed: " + e.what());
    }
  }
  std::erase_if(Live(), [](const Ref<ParticleSystem>& r) { return !r; });
}

void ParticleSystem::Start() {
  // If the system was already played by hand before Start, even if stopped since, it isn't started
  // again.
  if (main.playOnAwake && !everPlayed_) Play(false);
}

void ParticleSystem::OnEnable() {
  // A static local, so the update callback is added once for all systems, when the first one is
  // enabled.
  static const int id = AnimationPhase::Add(AnimationPhase::kParticles, [] { ParticleSystem::UpdateAll(); });
  (void)id;
  if (!listed_) {
    Live().emplace_back(this);
    listed_ = true;
  }
  // Switched on again: a play-on-awake effect starts over, as a pooled effect expects.
  if (enabledOnce_ && main.playOnAwake && started()) {
    particles_.clear();
    playing_ = false;
    paused_ = false;
    Play(false);
  }
  // Set last, so the first enabling doesn't restart the effect and leaves the first play to Start.
  enabledOnce_ = true;
}

void ParticleSystem::OnDisable() {
  if (listed_) {
    // Also sweeps out Refs whose systems are gone.
    std::erase_if(Live(), [this](const Ref<ParticleSystem>& r) { return !r || r.get() == this; });
    listed_ = false;
  }
}

// Running it twice does no harm, since listed_ is false after the first time.
void ParticleSystem::OnDestroy() { OnDisable(); }

}  // namespace engine
