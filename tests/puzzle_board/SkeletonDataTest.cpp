// The shipped pipe and column artwork: what the generator makes is what the
// assets hold, it carries every animation and event the board plays, and a
// gap is reported when the data is loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/rig/RigUtil.h"
#include "core/util/PathString.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/testing/HeadlessApp.h"
#include "puzzle/board/BlockerSkeletonAuthoring.h"
#include "puzzle/board/BoardAssets.h"
#include "puzzle/board/BoardTemplates.h"
#include "puzzle/board/PipeSkeletonAuthoring.h"
#include "puzzle/board/RigTypes.h"
#include "puzzle/board/ShortPipeBaseControl.h"
#include "puzzle/model/BoardModel.h"

namespace {

using namespace ScriptsCode::Pipe;
namespace authoring = ScriptsCode::UI::PipeSkeletonAuthoring;

// Translates the generator's pipe kind into the board's own, which MissingPipeContent expects. Any
// kind not listed counts as Common, so a new kind with different content needs its own case here.
PipeRigKind KindOf(authoring::PipeKind k) {
  switch (k) {
    case authoring::PipeKind::Small: return PipeRigKind::Small;
    case authoring::PipeKind::Short: return PipeRigKind::Short;
    case authoring::PipeKind::Special: return PipeRigKind::Special;
    default: return PipeRigKind::Common;
  }
}

// Exceptions are switched off in the parse, so a missing or malformed file yields a discarded
// value. That equals no generated document, and the caller's comparison fails with the file's name
// instead of the test ending in a throw.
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
    // The comparison does not stop the loop, so one run lists every stale file. Completeness is
    // then checked on the freshly built document, not on the file, which keeps the two kinds of
    // failure apart.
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
  // The tilt events count down as the pipe empties: the full stage sits at frame 10 and each lower
  // one 15 frames later. With four units, p2 is two stages below p4, so its frame is 10 + 2 x 15 =
  // 40, and p0 lands on 70.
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
        // Before C++20 a lambda cannot capture a structured binding, so the name goes through an
        // ordinary reference first.
        const std::string& wanted = name;
        auto it = std::find_if(events.begin(), events.end(), [&](const auto& k) { return k.name() == wanted; });
        ASSERT_NE(it, events.end()) << tilt << " " << name;
        // Frames become seconds at 30 a second, so frame 25 is expected at about 0.833.
        EXPECT_NEAR(it->time, frame / 30.f, 1e-4f) << tilt << " " << name;
      }
    }
    const auto& fill = data->FindAnimation("rig_in")->eventTimeline()->events();
    // Filling has no 10-frame lead: stage k ends at frame 15 x k, so s1 comes at 0.5 seconds and
    // s4 at 2 seconds. The loop stops at the pipe's own capacity.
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
  // Only one event is taken out of an animation that stays, while the next removal drops a whole
  // animation. The two gaps must be reported differently.
  events.erase(std::remove_if(events.begin(), events.end(), [](const auto& e) { return e["name"] == "p2"; }),
               events.end());
  doc["animations"].erase("rig_wave_end3");
  auto data = engine::SkeletonData::FromJson(doc.dump(), "broken");
  // The damaged document still loads, so it is left to MissingPipeContent to notice the gaps.
  ASSERT_TRUE(data);
  const auto missing = BoardAssets::MissingPipeContent(*data, PipeRigKind::Common, 4);
  // A lost animation is given by its bare name, a lost event as animation:event. The whole list is
  // compared, so its order counts and the untouched rig_out_right must not appear in it.
  EXPECT_EQ(missing, (std::vector<std::string>{"rig_wave_end3", "rig_out_left:p2"}));
}

// The blockers' artwork: the shipped files are what the generator makes from
// the palette, and each carries every name the board plays on it: link and
// scroll runs of every length the shipped levels use, a label skin per colour,
// curtains over 1 and 2 pipes (all the levels use) with a skin per key colour.
TEST(BlockerSkeletonData, ShippedFilesMatchTheGeneratorAndAreComplete) {
  engine::testing::HeadlessApp app;
  // The assets are shared by the whole process, so they are reset before and after: nothing loaded
  // by another test is used here, and nothing from here is passed on.
  BoardAssets::Reset();
  BoardAssets& assets = BoardAssets::Get();
  namespace blockers = ScriptsCode::UI::BlockerSkeletonAuthoring;
  const auto shipped = blockers::ShippedBlockers(assets.LabelColors());
  // The count is pinned because the loop below can only check files that are in the list; a
  // dropped one would otherwise go unnoticed.
  ASSERT_EQ(shipped.size(), 15u);
  for (const auto& art : shipped) EXPECT_EQ(ReadAsset(art.file), art.doc) << art.file << " is stale: run pipeskel";
  const auto& links = assets.ShippedRunLengths(BlockerRig::Link);
  const auto& scrolls = assets.ShippedRunLengths(BlockerRig::Scroll);
  // These lengths describe the levels, not the artwork. A level with a longer link, scroll or
  // curtain changes them, and the expected values here have to follow.
  EXPECT_EQ(links, (std::vector<int>{2}));
  EXPECT_EQ(scrolls, (std::vector<int>{1, 2}));
  EXPECT_EQ(assets.ShippedRunLengths(BlockerRig::Curtain), (std::vector<int>{1, 2}));
  EXPECT_EQ(assets.KeyColorNames().size(), 6u);
  for (BlockerRig rig : {BlockerRig::Cloth, BlockerRig::Package, BlockerRig::Label, BlockerRig::ShortPipeBase,
                         BlockerRig::Link, BlockerRig::Scroll, BlockerRig::Curtain, BlockerRig::CurtainBg,
                         BlockerRig::CurtainKey, BlockerRig::Cheer, BlockerRig::SmallAnimal, BlockerRig::Coin,
                         BlockerRig::PotionKey, BlockerRig::ScoreToken}) {
    auto data = assets.BlockerSkeleton(rig);
    ASSERT_TRUE(data) << BoardAssets::BlockerFile(rig);
    // Every length the art holds, so a new level file with a longer run is covered too.
    const std::vector<int> runs{1, 2, blockers::kMaxRun};
    EXPECT_TRUE(BoardAssets::MissingBlockerContent(*data, rig, runs, assets.colors.Count(), assets.KeyColorNames()).empty())
        << BoardAssets::BlockerFile(rig);
  }
  // The coin level's animal is not a BlockerRig and is loaded by file name, so the loop above does
  // not reach it.
  EXPECT_TRUE(assets.GoldPigSkeleton(blockers::GoldPigFile)) << "the coin level's animal";
  BoardAssets::Reset();
}

TEST(BlockerSkeletonData, AMissingAnimationOrSkinIsNamed) {
  engine::testing::HeadlessApp app;
  namespace blockers = ScriptsCode::UI::BlockerSkeletonAuthoring;
  auto link = blockers::BuildLink();
  link["animations"].erase("linkState3_Unlock");
  auto data = engine::SkeletonData::FromJson(link.dump(), "link");
  ASSERT_TRUE(data);
  // Length 2 is complete, length 3 has lost only its unlock, and length 4 was never drawn, so both
  // of its animations are missing.
  EXPECT_EQ(BoardAssets::MissingBlockerContent(*data, BlockerRig::Link, {2, 3, 4}, 0),
            (std::vector<std::string>{"linkState3_Unlock", "linkState4_idle", "linkState4_Unlock"}));
  auto label = blockers::BuildLabel({engine::Color::white(), engine::Color::black()});
  label["skins"].erase("skin_2");
  data = engine::SkeletonData::FromJson(label.dump(), "label");
  ASSERT_TRUE(data);
  // The label was built from two colours. Asked for a count of 4, the check finds skin_1, misses
  // the erased skin_2, and misses skin_3, which was never made. The word "skin" in front tells
  // these apart from animation names.
  EXPECT_EQ(BoardAssets::MissingBlockerContent(*data, BlockerRig::Label, {}, 4),
            (std::vector<std::string>{"skin skin_2", "skin skin_3"}));
  // A curtain without a key colour's skin, an opening without its break, a key without a colour.
  auto curtain = blockers::BuildCurtain();
  curtain["skins"].erase("blue");
  // The opening animation stays but loses its events, so the report names the event and not the
  // animation.
  curtain["animations"]["unlockState_2"]["events"] = nlohmann::json::array();
  data = engine::SkeletonData::FromJson(curtain.dump(), "curtain");
  ASSERT_TRUE(data);
  // Animations come first, length by length, and skins last. Red is still there and is not listed.
  EXPECT_EQ(BoardAssets::MissingBlockerContent(*data, BlockerRig::Curtain, {1, 2, 4}, 0, {"red", "blue"}),
            (std::vector<std::string>{"unlockState_2:curtainUnlock_", "normalState_4", "unlockState_4", "skin blue"}));
  auto key = blockers::BuildCurtainKey();
  key["animations"].erase("green");
  data = engine::SkeletonData::FromJson(key.dump(), "key");
  ASSERT_TRUE(data);
  // The key has one animation per colour where the curtain has a skin, so its gaps carry no "skin"
  // prefix: green was erased and pink was never built.
  EXPECT_EQ(BoardAssets::MissingBlockerContent(*data, BlockerRig::CurtainKey, {}, 0, {"red", "green", "pink"}),
            (std::vector<std::string>{"green", "pink"}));
}

// The short pipe's base is drawn exactly as tall as the board lays it out,
// and its front clip carries the one end event a shake may send.
TEST(BlockerSkeletonData, TheShortPipesBaseMatchesTheBoardsBaseHeight) {
  engine::testing::HeadlessApp app;
  app.Boot();
  // Registration comes before the instantiation, which looks the prefab up by its path.
  ScriptsCode::Pipe::RegisterBoardTemplates();
  engine::GameObject* base = engine::Templates::Instantiate(ScriptsCode::Common::PathString::ShortPipePrefab);
  ASSERT_NE(base, nullptr);
  // The art's height is compared with the board's default sizes, so changing either one alone
  // fails here.
  EXPECT_FLOAT_EQ(base->rectTransform()->sizeDelta().y, ScriptsCode::Pipe::PipeTemplateSizes{}.shortPipeBaseHeight);
  auto* control = base->GetComponent<ScriptsCode::Pipe::ShortPipeBaseControl>();
  ASSERT_NE(control, nullptr);
  ASSERT_NE(control->anim_Front, nullptr);
  auto* state = control->anim_Front->GetState(control->animName);
  ASSERT_NE(state, nullptr);
  int ends = 0;
  // Each comparison adds 1 or 0, so this counts the end events. Looking for just one would let a
  // duplicate pass.
  for (const auto& e : state->clip()->events()) ends += e.functionName == "OnPlayShakeEndAniEnd";
  EXPECT_EQ(ends, 1);
  for (const auto& s : control->anim_Back->states())
    EXPECT_TRUE(s->clip()->events().empty()) << "the back clip ends nothing";
}

// The stage is the number after the leading letter, p or s alike, with more than one digit
// allowed. No digits, or something that is not a number, gives -1.
TEST(PipeSkeletonData, EventStageParsing) {
  auto GetEventStage = [](const char* name) { return ScriptsCode::UI::RigUtil::GetEventStage(name); };
  EXPECT_EQ(GetEventStage("p3"), 3);
  EXPECT_EQ(GetEventStage("s12"), 12);
  EXPECT_EQ(GetEventStage("p"), -1);
  EXPECT_EQ(GetEventStage("px"), -1);
  // Index 0 is a real stage and is appended; a negative index means the animation has no number.
  EXPECT_EQ(ScriptsCode::RigAnimationName(ScriptsCode::ERigAnimationState::rig_stand, 0), "rig_stand0");
  EXPECT_EQ(ScriptsCode::RigAnimationName(ScriptsCode::ERigAnimationState::rig_out_left, -1), "rig_out_left");
}

}  // namespace
