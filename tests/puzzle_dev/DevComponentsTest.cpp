// The development components on a tiny fixture skeleton: the track player's
// refusals and mixes, the pose fix resetting only a track's bones, the old
// filling water's events and splash, and the one colour table.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/testing/HeadlessApp.h"
#include "puzzle/view/dev/RigDevComponents.h"
#include "puzzle/view/dev/WaterDevComponents.h"

namespace {

using namespace ScriptsCode::Dev;

// Two limbs, a splash slot, an arm swing, a fill with stage events and a splash loop.
constexpr const char* kRig = R"({
  "skeleton": {"fps": 30},
  "bones": [{"name": "root"}, {"name": "body", "parent": "root"}, {"name": "arm_l", "parent": "root"}],
  "slots": [{"name": "arm", "bone": "arm_l", "color": "ffffffff", "attachment": "a"},
            {"name": "s2shuihua", "bone": "root", "color": "ffffffff", "attachment": "a"}],
  "skins": {"default": {"arm": {"a": {"type": "rectangle", "width": 10, "height": 10, "color": "ffffffff"}},
                        "s2shuihua": {"a": {"type": "rectangle", "width": 10, "height": 10, "color": "ffffffff"}}}},
  "events": {"s1": {}, "s4": {}},
  "animations": {
    "animA": {"duration": 1, "bones": {"arm_l": {"rotate": [{"frame": 0, "angle": 0}, {"frame": 30, "angle": 90}]},
                                       "body": {"rotate": [{"frame": 0, "angle": 0}, {"frame": 30, "angle": 30}]}}},
    "rig_in": {"duration": 2, "events": [{"frame": 15, "name": "s1"}, {"frame": 60, "name": "s4"}]},
    "shuihua": {"duration": 0.5}
  }
})";

class DevFixture : public ::testing::Test {
protected:
  void SetUp() override { app.Boot(); }
  // The colour table outlives scenes: each test starts without one.
  void TearDown() override {
    // A table left behind would count as the first one, and the next test's own table would then
    // be removed as a later one. Destroying it immediately closes that gap before the next test
    // begins.
    if (auto* table = ColorManager::Instance()) engine::GameObject::DestroyImmediate(table->gameObject());
  }
  // Every call parses the fixture anew, so two rigs in one test share no skeleton data.
  engine::SkeletonGraphic* Rig(const std::string& name) {
    auto* go = engine::GameObject::CreateUI(name);
    auto* g = go->AddComponent<engine::SkeletonGraphic>();
    g->SetSkeletonDataAsset(engine::SkeletonData::FromJson(kRig, "fixture"));
    return g;
  }
  engine::testing::HeadlessApp app;
};

TEST_F(DevFixture, TheTrackPlayerRefusesWhatItCannotPlayAndTakesTheTrackMixForANegativeOne) {
  auto* rig = Rig("Player");
  auto* player = rig->gameObject()->AddComponent<MultiTrackRigPlayer>();
  ASSERT_TRUE(player->IsReady());
  // The valid tracks are 0 to 4, so 5 and -1 probe just past both ends; the other two rows use a
  // good track with a bad name.
  const struct {
    int track;
    const char* name;
    const char* error;
  } refused[] = {{5, "animA", "轨道索引超出范围（0-4），当前传入：5"},
                 {-1, "animA", "轨道索引超出范围（0-4），当前传入：-1"},
                 {1, "", "动画名称不能为空！"},
                 {1, "nope", "未找到动画：nope"}};
  for (const auto& c : refused) {
    // A fresh capture for each case means a message logged by an earlier case cannot satisfy a
    // later one.
    engine::testing::LogCapture log;
    EXPECT_EQ(player->PlayAnimationOnTrack(c.track, c.name, false, 0), nullptr) << c.error;
    EXPECT_TRUE(log.Contains(c.error)) << c.error;
  }
  // A negative mix is replaced by the track's own default, here set to 0.25 so that both the entry
  // and the log line can show it was used.
  player->trackDefaultMix[3] = 0.25f;
  engine::testing::LogCapture log;
  auto* entry = player->PlayAnimationOnTrack(3, "animA", true, -1);
  ASSERT_NE(entry, nullptr);
  EXPECT_FLOAT_EQ(entry->MixDuration(), 0.25f);
  EXPECT_TRUE(log.Contains("轨道3开始播放动画【animA】，循环：True，混合时长：0.25"));
  // Without a skeleton it says so and plays nothing.
  engine::testing::LogCapture bare;
  auto* none = engine::GameObject::CreateUI("Bare")->AddComponent<MultiTrackRigPlayer>();
  EXPECT_TRUE(bare.Contains("[MultiTrackRigPlayer] no UI skeleton component"));
  EXPECT_EQ(none->PlayAnimationOnTrack(0, "animA", false, 0), nullptr);
  EXPECT_TRUE(bare.Contains("[MultiTrackRigPlayer] not ready"));
}

TEST_F(DevFixture, ThePoseFixResetsOnlyTheBonesOfTheTracksNotPlaying) {
  auto* rig = Rig("Fix");
  auto* fix = rig->gameObject()->AddComponent<RigSetupPoseFix>();
  // Track 1 owns the body and track 2 the arm. With only track 1 active, a global reset would also
  // wipe the pose that track is playing, so the fix resets just the arm to its setup angle of 0.
  fix->trackBoneMap = {{1, {"body"}}, {2, {"arm_l"}}};
  engine::Skeleton* skeleton = rig->skeleton();
  skeleton->FindBone("body")->rotation = 30;
  skeleton->FindBone("arm_l")->rotation = 90;
  fix->activeTracks = {1};
  engine::testing::LogCapture log;
  fix->SafeGlobalSetupPose();
  EXPECT_TRUE(log.Contains("有活跃轨道，跳过全局重置，改用精准轨道重置"));
  EXPECT_EQ(skeleton->FindBone("body")->rotation, 30) << "track 1 still plays";
  EXPECT_EQ(skeleton->FindBone("arm_l")->rotation, 0);
  // A track with no bones mapped is only logged.
  fix->ResetTrackBones(7);
  EXPECT_TRUE(log.Contains("未配置轨道7的骨骼映射"));
}

TEST_F(DevFixture, TheOldFillRunsFastToItsStartEventThenStopsAtItsEndWithASplashInTheTableColour) {
  auto* colors = engine::GameObject::Create("Colors")->AddComponent<ColorManager>();
  // Each entry is an id, the top colour and the body colour. The splash is later checked for a
  // blue of 0.9, which is the top colour of entry 7.
  colors->colorConfigs = {{7, {0.2f, 0.4f, 0.9f, 1}, {0.1f, 0.2f, 0.5f, 1}}};
  auto* main = Rig("Main");
  auto* holder = engine::GameObject::CreateUI("SprayRoot");
  // The spray sits under a holder because it is the parent that gets hidden and shown, not the
  // spray itself.
  auto* sprayObject = engine::GameObject::CreateUI("Spray", holder);
  auto* spray = sprayObject->AddComponent<engine::SkeletonGraphic>();
  spray->SetSkeletonDataAsset(engine::SkeletonData::FromJson(kRig, "spray"));
  auto* fill = main->gameObject()->AddComponent<WaterAnimationController_In>();
  fill->mainSkeleton = engine::Ref<engine::SkeletonGraphic>(main);
  fill->UpdateSpraySkeleton(spray);
  EXPECT_FALSE(holder->activeSelf());
  int starts = 0, ends = 0;
  fill->PlayWaterAnimation("rig_in", 1, 0, 3, 7, 2, [&] { ++starts; }, [&] { ++ends; });
  EXPECT_EQ(fill->endEventPosition, 4);
  // The lead-in runs at five times the speed: s1 lies at 0.5 seconds of animation, so it arrives
  // after about 0.1. From there normal speed covers the 1.5 seconds to s4, well within the 3
  // allowed.
  EXPECT_EQ(main->timeScale, 5);
  ASSERT_TRUE(app.RunUntil([&] { return starts == 1; }, 2));
  EXPECT_EQ(main->timeScale, 1);
  EXPECT_TRUE(holder->activeSelf()) << "stage 3 splashes";
  EXPECT_NEAR(spray->skeleton()->FindSlot("s2shuihua")->color.b, 0.9f, 1e-4);
  ASSERT_TRUE(app.RunUntil([&] { return ends == 1; }, 3));
  // The end event freezes the rig by setting its speed to 0, so it holds the filled pose.
  EXPECT_EQ(main->timeScale, 0);
  EXPECT_EQ(fill->playCount, 0);
}

TEST_F(DevFixture, TheFirstColourTableIsKeptAndAnUnknownIdIsWhite) {
  auto* first = engine::GameObject::Create("Colors")->AddComponent<ColorManager>();
  first->colorConfigs = {{2, {1, 0, 0, 1}, {0.5f, 0, 0, 1}}};
  // The reference turns false once its object is destroyed, where a plain pointer would dangle.
  // The step gives the removal time to happen.
  engine::Ref<engine::GameObject> second(engine::GameObject::Create("Colors2"));
  second->AddComponent<ColorManager>();
  app.Step();
  EXPECT_FALSE(second) << "a later table removes its object";
  EXPECT_EQ(ColorManager::Instance(), first);
  EXPECT_EQ(first->GetBodyColor(2).r, 0.5f);
  // Green is 1 for the unknown id, while the only entry has 0, so the answer is white and not the
  // first entry reused.
  EXPECT_EQ(first->GetTopColor(9).g, 1);
}

}  // namespace
