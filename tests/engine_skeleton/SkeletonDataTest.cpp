/*
 * Parses skeleton data from JSON text and checks lookup by name, rejection of bad input, setup
 * poses, skins and mirrored world transforms. Most tests share the small pipe rig. A Skeleton
 * built on that data carries the changeable pose: tests edit its bones and slots, then reset or
 * recompute them and compare with the values in the JSON. The last test sends the same text
 * through a file and the resource loader, which needs the root set before the load and put back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkeletonTestData.h"
#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"

using engine::Skeleton;
using engine::SkeletonData;
using engine::TimelineType;

TEST(SkeletonData, TimelinesAndEventsAreReadableByName) {
  auto data = skeleton_test::Pipe();
  ASSERT_TRUE(data);
  const auto* out = data->FindAnimation("rig_out_left");
  ASSERT_TRUE(out);
  std::vector<std::pair<std::string, float>> events;
  for (const auto& tl : out->timelines()) {
    // The animation also has a rotate timeline for the body bone, so timelines are filtered by
    // type before their events are read.
    if (tl.type() != TimelineType::Event) continue;
    for (const auto& e : tl.events()) events.emplace_back(e.name(), e.time);
  }
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].first, "p4");
  // Frame 10 at the rig's 30 frames a second becomes 10/30, about 0.333 seconds.
  EXPECT_FLOAT_EQ(events[0].second, 10.f / 30);
  EXPECT_EQ(events[1].first, "p3");
  // The rotate key at frame 40 outlasts the final event at frame 25, so it sets the length: 40/30,
  // about 1.33 seconds.
  EXPECT_FLOAT_EQ(data->AnimationDuration("rig_out_left"), 40.f / 30);  // the last key
  EXPECT_FLOAT_EQ(data->AnimationDuration("rig_in"), 1.f);             // given explicitly
  EXPECT_FLOAT_EQ(data->AnimationDuration("none"), 0);
}

TEST(SkeletonData, BrokenFilesGiveNullAndANamedError) {
  // Among the faults are bad syntax, an empty bone list, an unknown parent, a word where a number
  // belongs, an unknown timeline kind and a skin entry for an undeclared slot.
  const char* cases[] = {
      "{not json",
      R"({"bones": []})",
      R"({"bones": [{"name": "a", "parent": "ghost"}]})",
      R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})",
      R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "color": "zz"}]})",
      R"({"bones": [{"name": "a", "x": "far"}]})",
      R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"spin": []}}}}})",
      R"({"bones": [{"name": "a"}], "skins": {"default": {"nope": {}}}})",
  };
  for (const char* json : cases) {
    SCOPED_TRACE(json);
    std::vector<std::string> errors;
    int sink = engine::Debug::AddSink([&](engine::LogLevel l, std::string_view t) {
      if (l >= engine::LogLevel::Error) errors.emplace_back(t);
    });
    EXPECT_EQ(SkeletonData::FromJson(json, "broken"), nullptr);
    // The sink holds a reference to this iteration's errors vector, so it is removed before an
    // ASSERT can leave the test early.
    engine::Debug::RemoveSink(sink);
    // One fault must give exactly one error, not a trail of follow-up messages.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("[SkeletonData] broken"), std::string::npos);
  }
}

TEST(SkeletonData, UndeclaredEventsAreDeclaredOnTheFly) {
  auto data = SkeletonData::FromJson(
      R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [{"time": 0.5, "name": "bianse3"}]}}})", "d");
  ASSERT_TRUE(data);
  ASSERT_TRUE(data->FindEvent("bianse3"));
  EXPECT_EQ(data->FindAnimation("x")->eventTimeline()->events().size(), 1u);
}

TEST(Skeleton, SetupPoseOfBonesAndSlotsApart) {
  Skeleton s(skeleton_test::Pipe());
  auto* body = s.FindBone("body");
  auto* water = s.FindSlot("WaterObject_1");
  body->rotation = 30;
  water->color = engine::Color(0, 1, 0, 1);
  s.SetSlotsToSetupPose();
  EXPECT_FLOAT_EQ(body->rotation, 30);
  // The slot's setup colour is ff0000ff, opaque red, while the bone keeps its 30 degrees until its
  // own reset.
  EXPECT_EQ(water->color, engine::Color(1, 0, 0, 1));
  s.SetBonesToSetupPose();
  EXPECT_FLOAT_EQ(body->rotation, 0);
  // Slots come in skeleton order with their colours.
  ASSERT_EQ(s.slots().size(), 3u);
  EXPECT_EQ(s.slots()[2].name(), "pingzi_fengkou");
  EXPECT_FLOAT_EQ(s.slots()[2].color.a, 0.5f);
}

TEST(Skeleton, SkinsSwapAttachmentsByNameAndFallBackToDefault) {
  Skeleton s(skeleton_test::Pipe());
  EXPECT_EQ(s.FindSlot("glass")->attachment()->region, "pipe/glass");
  EXPECT_TRUE(s.SetSkin("gold"));
  EXPECT_EQ(s.FindSlot("glass")->attachment()->region, "pipe/glass_gold");
  EXPECT_NE(s.FindSlot("WaterObject_1")->attachment(), nullptr);  // not in "gold": the default one
  EXPECT_FALSE(s.SetSkin("silver"));
  EXPECT_FALSE(s.SetAttachment("glass", "missing"));
  EXPECT_TRUE(s.SetAttachment("glass", ""));
  EXPECT_EQ(s.FindSlot("glass")->attachment(), nullptr);
}

TEST(Skeleton, NegativeScaleXMirrorsTheWorldPose) {
  Skeleton s(skeleton_test::Pipe());
  s.FindBone("body")->x = 20;
  s.UpdateWorldTransform();
  // Neck has no x offset of its own, so it takes the 20 from body; its y is 10 + 50 = 60, which
  // the mirroring leaves alone.
  EXPECT_FLOAT_EQ(s.FindBone("neck")->worldPosition().x, 20);
  s.scaleX = -1;
  s.UpdateWorldTransform();
  EXPECT_FLOAT_EQ(s.FindBone("neck")->worldPosition().x, -20);
  EXPECT_FLOAT_EQ(s.FindBone("neck")->worldPosition().y, 60);
}

#include <filesystem>
#include <fstream>

#include "engine/io/Resources.h"

TEST(SkeletonData, LoadsByPathThroughResources) {
  auto root = std::filesystem::temp_directory_path() / "pourwell-skeleton-assets";
  std::filesystem::create_directories(root / "Rig");
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(root / "Rig" / "pipe.json") << skeleton_test::kPipeJson;
  engine::Resources::SetRoot(root.string());
  // The path carries no extension, and the data is named after its last part, pipe.
  auto data = engine::Resources::Load<SkeletonData>("Rig/pipe");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->name(), "pipe");
  EXPECT_TRUE(data->FindAnimation("rig_in"));
  // The root is shared state, so it is reset before the folder it points to is deleted.
  engine::Resources::ResetForTests();
  std::filesystem::remove_all(root);
}
