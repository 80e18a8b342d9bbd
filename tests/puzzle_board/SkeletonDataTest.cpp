// The shipped pipe and column artwork: what the generator makes is what the
// assets hold, it carries every animation and event the board plays, and a
// gap is reported when the data is loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/io/Resources.h"
#include "engine/testing/HeadlessApp.h"
#include "puzzle/board/BoardAssets.h"
#include "puzzle/board/PipeSkeletonAuthoring.h"
#include "core/rig/RigUtil.h"
#include "puzzle/board/RigTypes.h"

namespace {

using namespace ScriptsCode::Pipe;
namespace authoring = ScriptsCode::UI::PipeSkeletonAuthoring;

PipeRigKind KindOf(authoring::PipeKind k) {
  switch (k) {
    case authoring::PipeKind::Small: return PipeRigKind::Small;
    case authoring::PipeKind::Short: return PipeRigKind::Short;
    case authoring::PipeKind::Special: return PipeRigKind::Special;
    default: return PipeRigKind::Common;
  }
}

nlohmann::json ReadAsset(const std::string& file) {
  std::ifstream in(engine::Resources::Root() + "/" + file + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str(), nullptr, false);
}

TEST(PipeSkeletonData, ShippedFilesMatchTheGeneratorAndAreComplete) {
  engine::testing::HeadlessApp app;
  for (const auto& art : authoring::ShippedPipes()) {
    const auto built = authoring::BuildPipe(art);
    EXPECT_EQ(ReadAsset(art.file), built) << art.file << " is stale: run pipeskel";
    auto data = engine::SkeletonData::FromJson(built.dump(), art.file);
    ASSERT_TRUE(data) << art.file;
    EXPECT_TRUE(BoardAssets::MissingPipeContent(*data, KindOf(art.kind), art.capacity).empty()) << art.file;
  }
  EXPECT_EQ(ReadAsset(authoring::ColumnFile), authoring::BuildColumn());
  auto column = engine::SkeletonData::FromJson(authoring::BuildColumn().dump(), "column");
  ASSERT_TRUE(column);
  EXPECT_TRUE(BoardAssets::MissingColumnContent(*column).empty());
}

// The pour events sit where the timing assumes them: 15 frames a stage.
TEST(PipeSkeletonData, PourAndFillEventsFollowTheFrameRule) {
  struct Case {
    authoring::PipeArt art;
    std::vector<std::pair<std::string, int>> tilt;  // event, frame
  } cases[] = {
      {authoring::ShippedPipes()[0], {{"p4", 10}, {"p3", 25}, {"p2", 40}, {"p1", 55}, {"p0", 70}}},
      {authoring::ShippedPipes()[2], {{"p1", 10}, {"p0", 25}}},
  };
  for (const auto& c : cases) {
    auto data = engine::SkeletonData::FromJson(authoring::BuildPipe(c.art).dump(), c.art.file);
    ASSERT_TRUE(data);
    for (const char* tilt : {"rig_out_left", "rig_out_right"}) {
      const auto& events = data->FindAnimation(tilt)->eventTimeline()->events();
      for (const auto& [name, frame] : c.tilt) {
        const std::string& wanted = name;
        auto it = std::find_if(events.begin(), events.end(), [&](const auto& k) { return k.name() == wanted; });
        ASSERT_NE(it, events.end()) << tilt << " " << name;
        EXPECT_NEAR(it->time, frame / 30.f, 1e-4f) << tilt << " " << name;
      }
    }
    const auto& fill = data->FindAnimation("rig_in")->eventTimeline()->events();
    for (int k = 1; k <= c.art.capacity; ++k) {
      const std::string name = std::string("s").append(std::to_string(k));
      auto it = std::find_if(fill.begin(), fill.end(), [&](const auto& e) { return e.name() == name; });
      ASSERT_NE(it, fill.end());
      EXPECT_NEAR(it->time, 15.f * k / 30.f, 1e-4f);
    }
  }
}

TEST(PipeSkeletonData, MissingEventOrAnimationIsNamed) {
  auto doc = authoring::BuildPipe(authoring::ShippedPipes()[0]);
  auto& events = doc["animations"]["rig_out_left"]["events"];
  events.erase(std::remove_if(events.begin(), events.end(), [](const auto& e) { return e["name"] == "p2"; }),
               events.end());
  doc["animations"].erase("rig_wave_end3");
  auto data = engine::SkeletonData::FromJson(doc.dump(), "broken");
  ASSERT_TRUE(data);
  const auto missing = BoardAssets::MissingPipeContent(*data, PipeRigKind::Common, 4);
  EXPECT_EQ(missing, (std::vector<std::string>{"rig_wave_end3", "rig_out_left:p2"}));
}

TEST(PipeSkeletonData, EventStageParsing) {
  auto GetEventStage = [](const char* name) { return ScriptsCode::UI::RigUtil::GetEventStage(name); };
  EXPECT_EQ(GetEventStage("p3"), 3);
  EXPECT_EQ(GetEventStage("s12"), 12);
  EXPECT_EQ(GetEventStage("p"), -1);
  EXPECT_EQ(GetEventStage("px"), -1);
  EXPECT_EQ(ScriptsCode::RigAnimationName(ScriptsCode::ERigAnimationState::rig_stand, 0), "rig_stand0");
  EXPECT_EQ(ScriptsCode::RigAnimationName(ScriptsCode::ERigAnimationState::rig_out_left, -1), "rig_out_left");
}

}  // namespace
