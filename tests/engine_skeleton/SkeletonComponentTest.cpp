/*
 * Runs skeleton components inside the app's frame loop to check when they advance and what other
 * code sees of their pose. A component builds its skeleton and animation state when it is given a
 * data asset; each app step then moves the state, applies the pose and calls the hooks before
 * LateUpdate. The app and its registries are static, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkeletonTestData.h"
#include "engine/anim/Tween.h"
#include "engine/core/StateReset.h"
#include "engine/object/App.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonComponent.h"

using engine::App;
using engine::GameObject;
using engine::SkeletonGraphic;

namespace {

// Reads a slot's alpha late in the frame, as a canvas-group sync would.
struct LateReader : engine::Component {
  // Must be set before the first frame, because LateUpdate uses it without a check.
  SkeletonGraphic* rig = nullptr;
  std::vector<float> seen;
  void LateUpdate() override { seen.push_back(rig->skeleton()->FindSlot("WaterObject_1")->color.a); }
};

class SkeletonComponents : public ::testing::Test {
protected:
  void SetUp() override {
    App::ResetForTests(false);
    engine::StateReset::RunAll();
    // Added after the resets, so that they cannot take the hook away again.
    App::AddFrameHook(engine::FramePhase::AfterRoutines, [] { engine::TweenManager::Tick(); });
  }
  // Resets here as well, so objects and hooks do not carry over into a later test in the same
  // process.
  void TearDown() override {
    App::ResetForTests(false);
    engine::StateReset::RunAll();
  }
  SkeletonGraphic* MakeRig(const std::string& starting = {}) {
    auto* go = GameObject::CreateUI("pipe");
    auto* rig = go->AddComponent<SkeletonGraphic>();
    // Set before the data asset, since assigning the asset builds the state and shows this
    // animation at once; a later value would miss that moment.
    rig->startingAnimation = starting;
    rig->SetSkeletonDataAsset(skeleton_test::Pipe());
    return rig;
  }
};

TEST_F(SkeletonComponents, LateUpdateSeesThisFramesPose) {
  auto* rig = MakeRig();
  auto* reader = rig->gameObject()->AddComponent<LateReader>();
  reader->rig = rig;
  rig->state()->SetAnimation(0, "rig_in", false);
  App::Step(0.25);  // Starts run, the skeleton advances 0.25 s before LateUpdate
  App::Step(0.25);
  ASSERT_EQ(reader->seen.size(), 2u);
  // A reader that ran before the skeleton would see values one frame old, 0 and then 0.25.
  EXPECT_NEAR(reader->seen[0], 0.25f, 1e-5);
  EXPECT_NEAR(reader->seen[1], 0.5f, 1e-5);
}

TEST_F(SkeletonComponents, FrozenComponentFiresEventsOnlyAndTimeScaleZeroStopsTime) {
  auto* rig = MakeRig();
  std::vector<std::string> events;
  rig->state()->Event.Add([&](engine::TrackEntry*, const engine::SkeletonEvent& e) { events.push_back(e.name()); });
  rig->state()->SetAnimation(0, "rig_out_left", false);
  rig->freeze = true;
  // Four steps make 1 s, enough to pass both events while the pose stays at its setup rotation of
  // 0.
  for (int i = 0; i < 4; ++i) App::Step(0.25);
  EXPECT_EQ(events, (std::vector<std::string>{"p4", "p3"}));
  EXPECT_FLOAT_EQ(rig->skeleton()->FindBone("body")->rotation, 0);
  rig->freeze = false;
  // Freezing holds back the pose while track time runs on; a time scale of 0 holds the time
  // itself.
  rig->timeScale = 0;
  float held = rig->state()->GetCurrent(0)->TrackTime();
  App::Step(0.25);
  EXPECT_FLOAT_EQ(rig->state()->GetCurrent(0)->TrackTime(), held);
}

TEST_F(SkeletonComponents, StartingAnimationShowsItsFirstFrameAtOnceAndAfterApplyHookTints) {
  auto* rig = MakeRig("rig_in");
  // No step has run yet: alpha 0 is the clip's value at time 0, already applied.
  EXPECT_NEAR(rig->skeleton()->FindSlot("WaterObject_1")->color.a, 0, 1e-6);
  int tints = 0;
  // The hook runs once a frame after the animation has been applied, so the colour it sets is
  // still there when the step ends.
  rig->UpdateLocal.Add([&](engine::SkeletonComponent* c) {
    ++tints;
    c->skeleton()->FindSlot("glass")->color = engine::Color(0, 0, 1, 1);
  });
  App::Step(0.1);
  EXPECT_EQ(tints, 1);
  EXPECT_EQ(rig->skeleton()->FindSlot("glass")->color, engine::Color(0, 0, 1, 1));
}

TEST_F(SkeletonComponents, WorldAndCanvasComponentsShareTheRuntime) {
  auto data = skeleton_test::Pipe();
  auto* world = GameObject::Create("w")->AddComponent<engine::SkeletonAnimation>();
  world->SetSkeletonDataAsset(data);
  auto* canvas = GameObject::CreateUI("c")->AddComponent<SkeletonGraphic>();
  canvas->SetSkeletonDataAsset(data);
  world->state()->SetAnimation(0, "rig_out_left", true);
  canvas->state()->SetAnimation(0, "rig_out_left", true);
  App::Step(0.5);
  EXPECT_FLOAT_EQ(world->skeleton()->FindBone("body")->rotation, canvas->skeleton()->FindBone("body")->rotation);
  // Comparing addresses shows that both skeletons refer to one data object; pose and track time
  // belong to each component separately.
  EXPECT_EQ(&world->skeleton()->data(), &canvas->skeleton()->data());
}

TEST_F(SkeletonComponents, InactiveOrDestroyedComponentsDoNotAdvance) {
  auto* rig = MakeRig();
  auto* entry = rig->state()->SetAnimation(0, "rig_in", false);
  rig->gameObject()->SetActive(false);
  App::Step(0.25);
  EXPECT_FLOAT_EQ(entry->TrackTime(), 0);
  rig->gameObject()->SetActive(true);
  App::Step(0.25);
  // Time spent inactive is not made up: only the second step counts, giving 0.25 and not 0.5.
  EXPECT_FLOAT_EQ(entry->TrackTime(), 0.25f);
  // From here on the rig and its entry must not be touched, as both go with the object.
  GameObject::Destroy(rig->gameObject());
  App::Step(0.25);
  App::Step(0.25);  // no crash: the list forgets destroyed components
}

}  // namespace
