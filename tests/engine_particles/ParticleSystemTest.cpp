/*
 * Checks bursts, steady emission, stopping, simulation to a given time and stop actions by running
 * the engine in fixed frames and reading the live particles. The fixture resets the engine, seeds
 * the random generator and registers what the tests need; each test then sets up a system, steps a
 * known number of frames and compares counts and state. Expected values follow from frame count
 * times frame length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/MethodTable.h"
#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "engine/core/StateReset.h"
#include "engine/object/App.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"

using engine::App;
using engine::GameObject;
using engine::ParticleSystem;
using engine::ParticleSystemStopBehavior;

namespace {

// Counts stop reports. Its method overrides nothing, so the fixture registers it by name.
struct StopListener : engine::Component {
  int stops = 0;
  void OnParticleSystemStopped() { ++stops; }
};

class Particles : public ::testing::Test {
protected:
  // An eighth of a second is exact in binary, so four frames make exactly 0.5 s and eight make
  // exactly 1 s, with no rounding at a lifetime's or duration's end.
  static constexpr double kFrame = 0.125;
  void SetUp() override {
    App::ResetForTests(false);
    engine::StateReset::RunAll();
    // A fixed seed repeats the same random start speeds in each run.
    engine::Random::InitState(7);
    App::AddFrameHook(engine::FramePhase::AfterRoutines, [] { engine::TweenManager::Tick(); });
    engine::MethodTable::Register<StopListener>("OnParticleSystemStopped", &StopListener::OnParticleSystemStopped);
  }
  void TearDown() override {
    App::ResetForTests(false);
    engine::StateReset::RunAll();
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) App::Step(kFrame);
  }
  // A one-second firework: 20 particles at once, living 0.5 s, no steady rate.
  static ParticleSystem* Firework(GameObject* go) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.duration = 1;
    ps->main.loop = false;
    ps->main.startLifetime = 0.5f;
    ps->main.startSpeed = {2, 4};
    // AddComponent has already woken the component here, yet the flag still counts, because an
    // automatic start waits for the first frame.
    ps->main.playOnAwake = false;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts.push_back({0, 20, 1, 0.01f});
    ps->shape.shape = engine::ParticleShape::Circle;
    return ps;
  }
};

TEST_F(Particles, BurstLivesItsLifetimeAndTheStopIsReportedToTheComponent) {
  auto* go = GameObject::Create("fx");
  auto* listener = go->AddComponent<StopListener>();
  auto* ps = Firework(go);
  ps->main.stopAction = engine::ParticleSystemStopAction::Callback;
  ps->main.startColor = engine::Color(1, 0.5f, 0, 1);
  ps->sizeOverLifetime.enabled = true;
  ps->Play();
  Step(1);
  ASSERT_EQ(ps->particleCount(), 20);
  EXPECT_EQ(ps->particles()[0].color, engine::Color(1, 0.5f, 0, 1));
  EXPECT_LT(ps->particles()[0].size, 1.f);  // shrinking over life
  EXPECT_GT(engine::Vector3(ps->particles()[0].position).magnitude(), 0.f);
  // Four frames in all reach 0.5 s, the particles' lifetime, but only half of the system's
  // one-second duration.
  Step(3);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());  // emitting until its duration ends
  EXPECT_EQ(listener->stops, 0);
  // Eight frames complete the duration, and with no particles left the system stops and reports
  // it.
  Step(4);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_EQ(listener->stops, 1);
  // Further frames must not repeat the report.
  Step(4);
  EXPECT_EQ(listener->stops, 1);
}

TEST_F(Particles, StopWithOrWithoutChildrenAndClear) {
  auto* root = GameObject::Create("fx");
  auto* child = GameObject::Create("spark", root);
  auto* a = Firework(root);
  auto* b = Firework(child);
  // Looping keeps both systems from ending on their own, so the stops below come from the Stop
  // calls.
  a->main.loop = b->main.loop = true;
  a->Play();  // with children
  Step(1);
  EXPECT_TRUE(b->isPlaying());
  a->Stop(false);
  EXPECT_FALSE(a->isEmitting());
  EXPECT_TRUE(b->isPlaying());
  EXPECT_EQ(a->particleCount(), 20);  // stopping emission leaves the live particles
  // This reaches the child and clears the root's particles even though the root has already
  // stopped emitting.
  a->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(a->particleCount(), 0);
  EXPECT_EQ(b->particleCount(), 0);
  EXPECT_TRUE(a->isStopped());
  EXPECT_TRUE(b->isStopped());
}

TEST_F(Particles, SimulateToATimeThenPauses) {
  auto* ps = Firework(GameObject::Create("coin"));
  // A one-second lifetime outlasts the 0.3 s simulated, so the whole burst is still alive to
  // compare.
  ps->main.startLifetime = 1.f;
  ps->Simulate(0.3f);
  EXPECT_NEAR(ps->time(), 0.3f, 1e-5);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_EQ(ps->particleCount(), 20);
  float y = ps->particles()[0].position.y;
  Step(2);
  EXPECT_FLOAT_EQ(ps->particles()[0].position.y, y);  // paused
  ps->Play();
  Step(1);
  // Play resumes from the paused time: 0.3 + 0.125 = 0.425. Had the two paused frames counted, it
  // would be 0.675.
  EXPECT_NEAR(ps->time(), 0.425f, 1e-5);
}

TEST_F(Particles, LoopingRateEmissionKeepsEmittingWithTheStartColour) {
  auto* root = GameObject::Create("fx");
  auto* ps = root->AddComponent<ParticleSystem>();
  ps->main.duration = 0.5f;
  // Particles outlive the nine frames (1.125 s), so none expire and the count equals the number
  // emitted.
  ps->main.startLifetime = 10.f;
  ps->emission.rateOverTime = 8;  // one particle a frame at 0.125 s
  ps->main.startColor = engine::Color(0, 1, 0, 1);
  Step(1);  // play on awake: starts and emits on the first frame
  Step(8);  // two loops of 0.5 s
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 9);
  EXPECT_EQ(ps->particles().back().startColor, engine::Color(0, 1, 0, 1));
}

TEST_F(Particles, DisableStopActionSwitchesTheObjectOffAndReEnablingReplays) {
  auto* go = GameObject::Create("fx");
  auto* ps = Firework(go);
  ps->main.playOnAwake = true;
  ps->main.stopAction = engine::ParticleSystemStopAction::Disable;
  // Ten frames make 1.25 s, past the one-second duration, so the stop action has run.
  Step(10);
  EXPECT_FALSE(go->activeSelf());
  go->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  Step(1);
  // Twenty fresh particles show that enabling replays the burst from the start rather than
  // resuming a finished run.
  EXPECT_EQ(ps->particleCount(), 20);
}

}  // namespace
