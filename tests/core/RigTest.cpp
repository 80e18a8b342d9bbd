/*
 * Checks the helpers around skeleton playback, plus those for event names, timeline stop callbacks
 * and animation clip lengths. The fixture builds a small skeleton from JSON text, puts it on a
 * canvas object and initialises it, and the tests then play animations on numbered tracks. Time
 * moves only when a test runs the headless app, so a pose can be checked before and after a known
 * stretch. Many cases also pin what happens with a null component or entry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/extensions/RigExtension.h"
#include "core/rig/AnimatorExt.h"
#include "core/rig/RigAnimExtension.h"
#include "core/rig/RigUtil.h"
#include "engine/anim/Animation.h"
#include "engine/core/Guard.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/timeline/PlayableDirector.h"

using engine::GameObject;
using ScriptsCode::UI::RigUtil;

namespace {

// 30 fps: "pour" is 15 frames (0.5 s) and turns the body, "idle" holds, "wave" loops.
const char* kRig = R"({
  "skeleton": {"fps": 30},
  "bones": [{"name": "root"}, {"name": "body", "parent": "root"}],
  "slots": [{"name": "water", "bone": "body", "color": "ffffffff", "attachment": "plain"}],
  "skins": {"default": {"water": {"plain": {"type": "rectangle", "width": 10, "height": 10}}},
            "gold": {"water": {"plain": {"type": "rectangle", "width": 20, "height": 20}}}},
  "events": {"s3": {}},
  "animations": {
    "pour": {"bones": {"body": {"rotate": [{"frame": 0, "angle": 30}, {"frame": 15, "angle": 90}]}},
             "events": [{"frame": 5, "name": "s3"}]},
    "idle": {"slots": {"water": {"color": [{"time": 0, "color": "ff0000ff"}]}}, "duration": 1.0},
    "wave": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.25, "angle": 10}]}}, "duration": 0.25}
  }
})";

class RigTest : public ::testing::Test {
protected:
  void SetUp() override {
    data = engine::SkeletonData::FromJson(kRig, "rig");
    // A fatal failure in SetUp makes the framework skip the test body, so no test goes on with
    // missing data.
    ASSERT_NE(data, nullptr);
    GameObject* go = GameObject::CreateUI("pipe");
    rig = go->AddComponent<engine::SkeletonGraphic>();
    // Assigned before InitRig, since the skeleton built there comes from this asset.
    rig->skeletonDataAsset = data;
    RigUtil::InitRig(rig, true);
  }
  // Index 1 is "body", the second bone in the JSON. It needs an initialised rig.
  float BodyRotation() const { return rig->skeleton()->bones()[1].rotation; }

  engine::testing::HeadlessApp app;
  std::shared_ptr<engine::SkeletonData> data;
  // Borrowed: the component belongs to its game object, so nothing here deletes it.
  engine::SkeletonGraphic* rig = nullptr;
};

TEST_F(RigTest, LongPlayCallsBackOnceEvenWhenLooping) {
  int done = 0;
  // "wave" lasts 0.25 s, so at speed 2 a loop takes 0.125 s and one second holds eight. The
  // callback must still run only once, not at the end of each loop.
  engine::TrackEntry* entry = RigUtil::PlayRig(rig, "wave", 0, true, [&] { ++done; }, 2);
  ASSERT_NE(entry, nullptr);
  EXPECT_FLOAT_EQ(entry->TimeScale(), 2);
  // No mixing, so the new animation takes over at once instead of blending in.
  EXPECT_EQ(entry->MixDuration(), 0);
  app.RunFor(1);  // eight loops at double speed
  EXPECT_EQ(done, 1);

  // The two overloads take their arguments in different orders, and both answer null for a null
  // rig.
  EXPECT_EQ(RigUtil::PlayRig(nullptr, "wave", 0, true, [&] { ++done; }, 1), nullptr);
  EXPECT_EQ(RigUtil::PlayRig(nullptr, 0, "wave", true), nullptr);
}

TEST_F(RigTest, DeleteOnCompleteTakesOnlyThatSubscription) {
  std::vector<std::string> seen;
  int keyA = 0, keyB = 0;
  engine::TrackEntry* entry = RigUtil::PlayRig(rig, 0, "pour", false);
  RigUtil::OnComplete(entry, engine::Delegate<>([&] { seen.push_back("a"); }, &keyA));
  RigUtil::OnComplete(entry, engine::Delegate<>([&] { seen.push_back("b"); }, &keyB));
  // The empty callable does not matter, because the subscription is found by its key. Only "a"
  // goes, and "b" still runs when "pour" ends after 0.5 s.
  RigUtil::DeleteOnComplete(entry, engine::Delegate<>([] {}, &keyA));
  app.RunFor(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"b"}));
}

// The helpers fall into two groups. Those called first refuse null with an exception, and the rest
// return quietly, so a caller cannot assume one rule for the whole class.
TEST_F(RigTest, MissingEntriesAndComponentsThrowInsteadOfCrashing) {
  EXPECT_THROW(RigUtil::OnComplete(nullptr, [] {}), engine::RequireError);
  EXPECT_THROW(RigUtil::DeleteOnComplete(nullptr, {}), engine::RequireError);
  EXPECT_THROW(RigUtil::ClearCurTrack(nullptr, 0), engine::RequireError);
  EXPECT_THROW(RigUtil::ResetRigToStandState(nullptr, "idle"), engine::RequireError);
  // The ones that check do nothing.
  RigUtil::StopRig(nullptr);
  RigUtil::InitRig(nullptr, true);
  RigUtil::ClearRig(nullptr, 0);
  RigUtil::ChangeSkin(nullptr, "gold");
  RigUtil::CleanupRig(nullptr);
  RigUtil::PlayRig_OnFirstFrame(nullptr, "pour", 0);
  // The queries treat a missing rig as one with no track in use.
  EXPECT_FALSE(RigUtil::IsTrackOccupied(nullptr, 0));
  EXPECT_TRUE(RigUtil::GetAllOccupiedTracks(nullptr).empty());
}

// Track 1 is an unused gap between two used tracks, and 9 lies past the end of them; both must
// answer false. The list gives the used indexes in ascending order and leaves gaps out.
TEST_F(RigTest, TracksInUse) {
  RigUtil::PlayRig(rig, 0, "idle", true);
  RigUtil::PlayRig(rig, 2, "wave", true);
  EXPECT_TRUE(RigUtil::IsTrackOccupied(rig, 2));
  EXPECT_FALSE(RigUtil::IsTrackOccupied(rig, 1));
  EXPECT_FALSE(RigUtil::IsTrackOccupied(rig, 9));  // beyond the tracks in use
  EXPECT_EQ(RigUtil::GetAllOccupiedTracks(rig), (std::vector<int>{0, 2}));
  // The track counts as free at once, with no frame in between.
  RigUtil::ClearCurTrack(rig, 2);
  EXPECT_EQ(RigUtil::GetAllOccupiedTracks(rig), (std::vector<int>{0}));
}

// "pour" starts at 30 degrees and would turn to 90 within 0.5 s. Seeing 30 before time has run
// shows the pose is applied immediately, and seeing it again a second later shows it is held.
TEST_F(RigTest, FirstFramePosesAndStandState) {
  RigUtil::PlayRig_OnFirstFrame(rig, "pour", 0);
  EXPECT_FLOAT_EQ(BodyRotation(), 30);
  app.RunFor(1);
  EXPECT_FLOAT_EQ(BodyRotation(), 30);  // time scale 0 holds the first frame
  EXPECT_FLOAT_EQ(rig->state()->GetCurrent(0)->TrackTime(), 0);

  RigUtil::ResetRigToStandState(rig, "idle");
  // "idle" has no key for this bone, so 0 shows that the pose was reset and the 30 degrees did not
  // linger.
  EXPECT_FLOAT_EQ(BodyRotation(), 0);
  EXPECT_EQ(rig->state()->GetCurrent(0)->Animation()->name(), "idle");
  // The red comes from the first key of "idle", so the new animation is applied without waiting
  // for a frame.
  EXPECT_EQ(rig->skeleton()->slots()[0].color, engine::Color(1, 0, 0, 1));
}

TEST_F(RigTest, FreezeSkinAndData) {
  RigUtil::PlayRig(rig, 0, "pour", false);
  RigUtil::StopRig(rig);
  EXPECT_TRUE(rig->freeze);
  // Stopping sets the freeze flag and the time scale together, and restarting has to undo both.
  EXPECT_EQ(rig->timeScale, 0);
  RigUtil::ReStartRig(rig);
  EXPECT_FALSE(rig->freeze);
  EXPECT_EQ(rig->timeScale, 1);

  RigUtil::ChangeSkin(rig, "gold");
  EXPECT_EQ(rig->skeleton()->skin()->name(), "gold");
  // Both skins use the attachment name "plain", with width 10 in the default one and 20 in "gold".
  // The width therefore shows that the slot received the new attachment, not just that the skin
  // was set.
  EXPECT_EQ(rig->skeleton()->slots()[0].attachment()->width, 20);

  // "pour" was on track 0, and only track 1 is in use afterwards, so the other tracks are cleared
  // too.
  RigUtil::ClearRig(rig, 1);
  EXPECT_EQ(RigUtil::GetAllOccupiedTracks(rig), (std::vector<int>{1}));  // the empty animation
  RigUtil::SetSkeletonDataAsset(rig, engine::SkeletonData::FromJson(kRig, "rig2"));
  EXPECT_TRUE(RigUtil::GetAllOccupiedTracks(rig).empty());
  // Comes last, since the rig has no valid skeleton after it.
  RigUtil::CleanupRig(rig);
  EXPECT_FALSE(rig->IsValid());
}

// The stage is the number after the first character, so "p12" gives 12. "stage" leaves text that
// is no number, and "s" and the empty name leave no digits; each answers -1 and logs the name.
TEST(RigEventTest, EventStages) {
  engine::testing::LogCapture log;
  engine::Debug::SetConsole(false);
  EXPECT_EQ(RigUtil::GetEventStage("s3"), 3);
  EXPECT_EQ(RigUtil::GetEventStage("p12"), 12);
  EXPECT_EQ(RigUtil::GetEventStage("stage"), -1);
  EXPECT_EQ(RigUtil::GetEventStage("s"), -1);
  EXPECT_EQ(RigUtil::GetEventStage(""), -1);
  // Turned on again by hand because this test has no fixture. The checks above do not leave the
  // test when they fail, so this line is still reached.
  engine::Debug::SetConsole(true);
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"事件名称错误 eventName= stage", "事件名称错误 eventName= s",
                                                    "事件名称错误 eventName= "}));
}

TEST_F(RigTest, CopyingBetweenWorldAndCanvasSkeletons) {
  RigUtil::ChangeSkin(rig, "gold");
  // Played without looping on purpose: the copy carries over the skin and the current animation
  // but starts it looping.
  RigUtil::PlayRig(rig, 0, "idle", false);
  auto* world = GameObject::Create("pipe3d")->AddComponent<engine::SkeletonAnimation>();
  RigExtension::CopyDataFrom(world, rig);
  ASSERT_TRUE(world->IsValid());
  EXPECT_EQ(world->skeleton()->skin()->name(), "gold");
  ASSERT_NE(world->state()->GetCurrent(0), nullptr);
  EXPECT_EQ(world->state()->GetCurrent(0)->Animation()->name(), "idle");
  EXPECT_TRUE(world->state()->GetCurrent(0)->Loop());

  auto* back = GameObject::CreateUI("again")->AddComponent<engine::SkeletonGraphic>();
  RigExtension::CopyDataFrom(back, world);
  // Both hold the same asset after the round trip, so the data is shared and not duplicated.
  EXPECT_EQ(back->skeletonDataAsset, rig->skeletonDataAsset);
  // A null source is accepted. The cast picks the overload for a world skeleton.
  RigExtension::CopyDataFrom(back, static_cast<engine::SkeletonAnimation*>(nullptr));
}

TEST(TimelineHelperTest, EachPlayCallsItsStopOnce) {
  engine::testing::HeadlessApp app;
  auto* director = GameObject::Create("window")->AddComponent<engine::PlayableDirector>();
  // Keeps the timeline from starting by itself, so only the Play calls below count.
  director->playOnAwake = false;
  auto asset = std::make_shared<engine::TimelineAsset>();
  asset->SetDuration(0.5);
  director->playableAsset = asset;
  std::vector<std::string> stops;
  ScriptsCode::Extension::RigAnimExtension::Play(director, [&] { stops.push_back("first"); });
  // Started while the first play is still under way. Each callback must run once, and the first
  // play's comes before the second's.
  ScriptsCode::Extension::RigAnimExtension::Play(director, [&] { stops.push_back("second"); });
  app.RunFor(1);
  EXPECT_EQ(stops, (std::vector<std::string>{"first", "second"}));
  // Played directly, with no callback passed. The count staying at 2 shows that the earlier
  // callbacks were dropped after use.
  director->Play();
  app.RunFor(1);
  EXPECT_EQ(stops.size(), 2u);
}

TEST(AnimatorExtTest, ClipLengthByExactName) {
  engine::testing::HeadlessApp app;
  auto* animator = GameObject::Create("hand")->AddComponent<engine::Animator>();
  EXPECT_EQ(Brantle::AnimatorExt::GetClipLength(animator, "tap"), 0);  // no controller
  animator->runtimeAnimatorController = std::make_shared<engine::AnimatorController>();
  auto tap = std::make_shared<engine::AnimationClip>("tap");
  tap->SetLength(0.75f);
  // The state is "Tap" and the clip is "tap". The lookup goes by clip name and minds case, so
  // "tap" finds 0.75 and "Tap" finds nothing. A result of 0 also stands for a missing animator or
  // controller.
  animator->runtimeAnimatorController->AddState("Tap", tap);
  EXPECT_FLOAT_EQ(Brantle::AnimatorExt::GetClipLength(animator, "tap"), 0.75f);
  EXPECT_EQ(Brantle::AnimatorExt::GetClipLength(animator, "Tap"), 0);
  EXPECT_EQ(Brantle::AnimatorExt::GetClipLength(animator, ""), 0);
  EXPECT_EQ(Brantle::AnimatorExt::GetClipLength(nullptr, "tap"), 0);
}

}  // namespace
