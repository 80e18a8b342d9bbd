#pragma once
// Particle systems: emission (rate and bursts), lifetime, velocity with
// gravity, size and colour over life, for bursts and fireworks. A
// ParticleSystem component owns its particles; ParticleSystemRenderer holds
// how they are sorted and drawn (the renderer reads particles() and the
// renderer settings; nothing here draws). Particles live in the system's
// local space. Random draws come from engine::Random.
//
// Playing systems step in the frame's animation phase (after tweens, before
// LateUpdate). A system "stops" when it no longer emits and its last particle
// has died: then main.stopAction runs once (Disable, Destroy, or Callback:
// "OnParticleSystemStopped" is called through MethodTable on the object's
// components, and the `stoppedCallback` action is raised).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/text/Delegate.h"

namespace engine {

struct MinMax {
  float min = 0, max = 0;
  constexpr MinMax() = default;
  constexpr MinMax(float constant) : min(constant), max(constant) {}
  constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
  float Pick() const;  // uniform in [min, max]
};

// A constant colour or a random one between two.
struct MinMaxGradient {
  enum class Mode { Color = 0, TwoColors = 1 };
  Mode mode = Mode::Color;
  Color color{};
  Color colorMin{}, colorMax{};
  MinMaxGradient() = default;
  MinMaxGradient(Color c) : color(c) {}
  MinMaxGradient(Color a, Color b) : mode(Mode::TwoColors), colorMin(a), colorMax(b) {}
  Color Pick() const;
};

enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleShape { Point = 0, Circle = 1, Cone = 2 };

struct ParticleBurst {
  float time = 0;
  MinMax count = 30;
  int cycleCount = 1;  // 0: every interval, for ever
  float repeatInterval = 0.01f;
};

struct Particle {
  Vector3 position{};
  Vector3 velocity{};
  float startLifetime = 1;
  float remainingLifetime = 1;
  float startSize = 1;
  float size = 1;
  float rotation = 0;
  Color startColor{};
  Color color{};
  float age01() const { return startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1; }
};

class ParticleSystem : public Component {
public:
  struct MainModule {
    float duration = 5;
    bool loop = true;
    MinMax startDelay = 0.f;
    MinMax startLifetime = 5.f;
    MinMax startSpeed = 5.f;
    MinMax startSize = 1.f;
    MinMax startRotation = 0.f;
    MinMaxGradient startColor{};
    float gravityModifier = 0;  // times 9.81 units/s^2 downwards
    bool playOnAwake = true;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
  };
  struct ShapeModule {
    bool enabled = true;
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;
    float angle = 25;  // cone half-angle in degrees, around +y
  };
  struct ColorOverLifetimeModule {
    bool enabled = false;
    Color start{};
    Color end{};  // multiplies the start colour, start to end over a life
  };
  struct SizeOverLifetimeModule {
    bool enabled = false;
    AnimationCurve size = AnimationCurve::Linear(0, 1, 1, 0);  // multiplier over normalised age
  };

  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& other);  // settings only; no particles, not playing

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  ColorOverLifetimeModule colorOverLifetime;
  SizeOverLifetimeModule sizeOverLifetime;

  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Emits count particles now (playing or not).
  void Emit(int count);
  // Runs the system to t seconds of playback (from the start when restart), then pauses it.
  void Simulate(float t, bool withChildren = true, bool restart = true);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isEmitting() const { return playing_ && !paused_ && !pastEnd_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Playback time within the current loop (seconds).
  float time() const { return time_; }
  // Moves the playback to t: forwards by simulating, backwards by restarting and simulating.
  void SetTime(float t);
  float totalTime() const { return totalTime_; }

  const std::vector<Particle>& particles() const { return particles_; }

  Action<ParticleSystem*> stoppedCallback;

  // One simulation step (the animation phase calls it for playing systems).
  void Advance(float delta);
  static void UpdateAll();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  std::vector<ParticleSystem*> Family(bool withChildren);
  void Step(float dt);
  void EmitOne();
  void CheckStopped();
  std::vector<Particle> particles_;
  float time_ = 0;       // within the loop
  float totalTime_ = 0;  // since Play
  float delayLeft_ = 0;
  float emitCarry_ = 0;
  std::vector<int> burstFired_;  // cycles fired per burst in this loop
  bool playing_ = false;
  bool paused_ = false;
  bool pastEnd_ = false;  // a non-looping system past its duration
  bool stopReported_ = true;
  bool everPlayed_ = false;
  bool enabledOnce_ = false;
  bool listed_ = false;
};

// How a particle system is drawn and sorted.
class ParticleSystemRenderer : public Component {
public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  float sortingFudge = 0;
  std::string sprite;  // sprite path of each particle; empty draws a plain quad
  // Per-renderer shader floats by property id (what a property block sets),
  // for effects animated from outside, such as a clock that ignores pauses.
  std::map<int, float> floatProperties;
};

}  // namespace engine
