// The board configuration assets: the defaults of new assets and entries,
// the palette reads, and the shipped JSON files (palette order, timings,
// layout tables for every pipe count a board can reach).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "LevelTestSupport.h"
#include "puzzle/config/ColorList.h"
#include "puzzle/config/PipeAnimationConfigs.h"
#include "puzzle/config/PipeConfigs.h"
#include "puzzle/level/LevelFileCutter.h"
#include "puzzle/level/LevelRecordReader.h"
#include "puzzle/model/PipeCommonConfigs.h"
#include "tests/support/ShippedAssets.h"

namespace {

namespace fs = std::filesystem;
using namespace pourwell_test;
using namespace ScriptsCode::Pipe;

// Checks with EXPECT and not ASSERT, because a gtest ASSERT can only be used in a function that
// returns void. After a failed parse the test is already marked as failed, but the caller still
// gets the object, filled as far as the reader came.
template <class T>
T Read(const std::string& text) {
  T out;
  std::string error;
  EXPECT_TRUE(engine::json::FromText(text, out, &error)) << error << "\n" << text;
  return out;
}

// Shared by the empty-record test and the shipped-timings test, so a changed default has to be
// changed in the asset type, in the shipped JSON and here together.
void ExpectAnimationDefaults(const PipeAnimationConfigs& a) {
  EXPECT_FLOAT_EQ(a.Up_Time, 0.2f);
  EXPECT_FLOAT_EQ(a.Up_Hight, 48);
  EXPECT_FLOAT_EQ(a.Down_Time, 0.2f);
  EXPECT_FLOAT_EQ(a.A_Time_MoveDown, 0.13f);
  EXPECT_FLOAT_EQ(a.A_distance_Down, 20);
  EXPECT_FLOAT_EQ(a.A_distance_Up, 30);
  // Pour times are asked for by a number from 1. They grow from 0.5 to 0.9 and then stay level: 3
  // and 4 give the same time.
  EXPECT_FLOAT_EQ(a.GetPourTime(1), 0.5f);
  EXPECT_FLOAT_EQ(a.GetPourTime(2), 0.7f);
  EXPECT_FLOAT_EQ(a.GetPourTime(3), 0.9f);
  EXPECT_FLOAT_EQ(a.GetPourTime(4), 0.9f);
  EXPECT_FLOAT_EQ(a.minTime_Move, 0.23f);
  EXPECT_FLOAT_EQ(a.rate_MoveTime, 0.11f);
}

// Each list below holds one empty object, so the entry types are built without any key and their
// own defaults are tested too, not just those of the outer asset.
TEST(BoardConfigDefaults, EmptyRecordsKeepTheDefaultsOfNewAssets) {
  const auto anim = Read<PipeAnimationConfigs>("{}");
  ExpectAnimationDefaults(anim);
  EXPECT_FALSE(anim.Up_Curve);
  EXPECT_FALSE(anim.Down_Curve);

  const auto layout = Read<PipeCommonConfigs>(
      R"({"PipeScaleConfigs":[{}],"PipeLayoutConfigs":{"PipeLayoutInfos":[{}]},
          "LayoutConfig_Pipe_3":{"PipeScaleConfigs":[{}],"PipeLayoutConfigs":{"PipeLayoutInfos":[{}]}}})");
  // Stops the test here if the entry is missing, since the next line takes a reference to element
  // 0.
  ASSERT_EQ(layout.PipeScaleConfigs.size(), 1u);
  const auto& scale = layout.PipeScaleConfigs[0];
  EXPECT_FLOAT_EQ(scale.scale, 0.7f);
  // Scales start at one on each axis while positions start at zero, so an entry that leaves both
  // out is neither resized nor moved.
  EXPECT_EQ(scale.linkConfigs.scale, (engine::Vector3{1, 1, 1}));
  EXPECT_EQ(scale.curtainKeyConfigs.tempPosition, (engine::Vector2{}));
  EXPECT_EQ(scale.scrollConfig.sacle, (engine::Vector3{1, 1, 1}));
  EXPECT_TRUE(scale.scrollConfig.positionData.empty());
  EXPECT_FLOAT_EQ(layout.PipeLayoutConfigs.PipeLayoutInfos[0].IntervalX, 30);
  EXPECT_FLOAT_EQ(layout.GetPipeLayoutInterval_Y(), 60);
  EXPECT_FLOAT_EQ(layout.LayoutConfig_Pipe_3.PipeScaleConfigs[0].scale, 0.7f);
  EXPECT_FLOAT_EQ(layout.LayoutConfig_Pipe_3.PipeLayoutConfigs.PipeLayoutInfos[0].IntervalX, 30);
  // From here the three-row values are read through the getters, which must find the same defaults
  // in the nested three-row layout as the plain fields show.
  EXPECT_FLOAT_EQ(layout.GetPipeLayoutBoundaryValue_3(), 40);
  EXPECT_FLOAT_EQ(layout.GetPipeLayoutInterval_Y_3Row(), 60);
  EXPECT_FLOAT_EQ(layout.GetPipeLayoutBoundaryValue_3Row_LimitedTimeLevel(), 80);
  EXPECT_TRUE(Read<PipeCommonConfigs>("{}").PipePositionConfigs.empty());

  // The first list gives only an id, the second nothing at all. Colours left out must come out
  // white.
  const auto colours = Read<ColorList>(R"({"colorList":[{"colorId":1}],"fullColorList":[{}]})");
  EXPECT_EQ(colours.colorList[0].waterLinkColor, engine::Color::white());
  EXPECT_EQ(colours.fullColorList[0].lineColor, engine::Color::white());
  EXPECT_EQ(colours.fullColorList[0].liziColor, engine::Color::white());

  const auto pipes = Read<PipeConfigs>(R"({"pipeConfigs":[{}]})");
  EXPECT_EQ(pipes.test, 2);
  EXPECT_FLOAT_EQ(pipes.pipeConfigs[0].lineWith, 8);
  EXPECT_FLOAT_EQ(pipes.pipeConfigs[0].lineWith_Tap, 16);
  EXPECT_FALSE(pipes.GetSkeletonPath(1));  // no path set: the view keeps its own skeleton
}

// A value of the wrong type makes the whole read return false. The three texts put a word where a
// number belongs, a string in a curve key's time, and an object where the list of curve keys
// belongs.
TEST(BoardConfigDefaults, BadValuesAreRejectedNotGuessed) {
  for (const char* text : {R"({"Up_Time":"fast"})", R"({"Up_Curve":[{"time":"0"}]})", R"({"Up_Curve":{}})"}) {
    PipeAnimationConfigs a;
    EXPECT_FALSE(engine::json::FromText(text, a)) << text;
  }
  ColorList c;
  // Five hex digits are one short of a colour. The next text has the right length but letters
  // outside A to F.
  EXPECT_FALSE(engine::json::FromText(R"({"colorList":[{"color":"#12345"}]})", c));
  EXPECT_FALSE(engine::json::FromText(R"({"colorList":[{"color":"#GG0000"}]})", c));
  EXPECT_TRUE(engine::json::FromText(R"({"colorList":[{"color":"#FF000080"}]})", c));
  // The last two digits are the alpha: 80 in hex is 128, so 128 / 255, about 0.502. The same
  // object went through two failed reads before this one, so entry 0 must come from the last text.
  EXPECT_NEAR(c.colorList[0].color.a, 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(c.colorList[0].color.g, 0);
}

// A palette of twelve entries with ids 1 to 12. The red part is id / 12, so no two colours are
// equal and a colour copied from the wrong entry shows up.
class PaletteTest : public QuietTest {
protected:
  ColorList palette;
  PaletteTest() {
    for (int id = 1; id <= 12; ++id) palette.colorList.push_back({id, engine::Color(id / 12.0f, 0, 0), {}, {}, {}});
  }
};

TEST_F(PaletteTest, IdsOneToTheCountAndTheHiddenColourLast) {
  LogLines log;
  for (int id = 1; id <= 12; ++id) {
    ASSERT_NE(palette.GetColorAndMat(id), nullptr);
    EXPECT_EQ(palette.GetColorAndMat(id)->colorId, id);
  }
  EXPECT_EQ(palette.GetHideColorId(), 12);
  // Compares addresses: the getter hands out the entry in the list, not a copy of it.
  EXPECT_EQ(palette.GetHideColor(), &palette.colorList.back());
  // The valid lookups above must log nothing. This has to be checked before the two misses below,
  // which add their lines to the same log.
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(palette.GetColorAndMat(0), nullptr);
  EXPECT_EQ(palette.GetColorAndMat(13), nullptr);
  // One line for each failed lookup, naming the id that was asked for.
  EXPECT_EQ(log.Count(" 谁的颜色配置错误了， 颜色ID: 0 "), 1);
  EXPECT_EQ(log.Count(" 谁的颜色配置错误了， 颜色ID: 13 "), 1);
  EXPECT_EQ(ColorList{}.GetHideColor(), nullptr);
}

TEST_F(PaletteTest, LimitedTimeColoursAndTheEditorActions) {
  // Turns the returned pointers into their ids, so that a failed comparison prints numbers and not
  // addresses.
  auto ids = [](const std::vector<const ColorAndMat*>& v) {
    std::vector<int> out;
    for (auto* e : v) out.push_back(e->colorId);
    return out;
  };
  EXPECT_EQ(ids(palette.GetLimitedTimeColors(3, 4)), (std::vector<int>{3, 4, 5, 6}));
  EXPECT_EQ(ids(palette.GetLimitedTimeColors(10, 8)), (std::vector<int>{10, 11, 12}));  // as many as there are
  EXPECT_TRUE(palette.GetLimitedTimeColors(1, 0).empty());

  palette.fullColorList = {ColorList::GenerationColors(), ColorList::GenerationColors(), {}};
  // An id that does not fit its place. The refresh numbers entries by position, so 40 becomes 3,
  // and the line colour comes from the entry at the same position in colorList.
  palette.fullColorList[2].colorId = 40;
  palette.RefreshFullColor();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(palette.fullColorList[i].colorId, i + 1);
    EXPECT_EQ(palette.fullColorList[i].lineColor, palette.colorList[i].color);
    EXPECT_EQ(palette.fullColorList[i].liziColor, engine::Color::white());
  }
  EXPECT_EQ(palette.GetFullColor(3), &palette.fullColorList[2]);
  EXPECT_EQ(palette.GetFullColor(4), nullptr);
}

TEST(PipeCommonConfigsTest, PositionConfigsAndKeyLooks) {
  LogLines log;
  PipeCommonConfigs c;
  // One entry serves the counts 4 and 5, with a space after the comma that the group match must
  // accept. It names the position id "2".
  c.PipeScaleConfigs = {{"4, 5", 0.8f, "2", {}, {}, {}, {}}};
  c.PipePositionConfigs = {{"1", {}, {}}, {"2", {{5, 6}}, {}}};
  c.ShortPipePositionConfigs = {{"2", {{7, 8}}, {}}};
  c.PipeCurtainKeyConfigs = {{3, "red"}, {3, "blue"}};
  // The lookup takes two steps: count 5 finds the scale entry "4, 5", whose id "2" then picks the
  // entry in the normal or the short table.
  EXPECT_EQ(c.GetPipePositionConfigs(5, false, GameMode::Normal), &c.PipePositionConfigs[1]);
  EXPECT_EQ(c.GetPipePositionConfigs(5, true, GameMode::Normal), &c.ShortPipePositionConfigs[0]);
  // Outside Normal mode the id is "1", which the short table lacks.
  EXPECT_EQ(c.GetPipePositionConfigs(5, false, GameMode::DailyChallenge), &c.PipePositionConfigs[0]);
  EXPECT_EQ(c.GetPipePositionConfigs(5, true, GameMode::DailyChallenge), nullptr);
  // Both counts were found in a group, so even the nullptr above, which comes from the position
  // table, must not be reported as missing scale data.
  EXPECT_FALSE(log.Has("缩放数据"));
  const auto& offsets = c.PipePositionConfigs[1];
  // Layers count from 1, so layer 1 reads element 0. A layer outside the list, 0 included, or an
  // empty list for the other side gives a zero offset and no read out of bounds.
  EXPECT_EQ(offsets.GetPourOffset(1, true), (engine::Vector2{5, 6}));
  EXPECT_EQ(offsets.GetPourOffset(2, true), (engine::Vector2{}));  // the list is shorter
  EXPECT_EQ(offsets.GetPourOffset(0, true), (engine::Vector2{}));
  EXPECT_EQ(offsets.GetPourOffset(1, false), (engine::Vector2{}));
  // Two entries share key id 3; the first one in the list wins.
  EXPECT_EQ(c.GetContainKeyColor(3), "red");
  EXPECT_FALSE(c.GetContainKeyColor(4));
  EXPECT_TRUE(log.Has("没有 keyId== 4 配置"));
  EXPECT_EQ(c.GetPipeScaleConfigByPipeCount(4, false), &c.PipeScaleConfigs[0]);
  // The flag selects the three-row table, which is empty here. There is no fallback to the normal
  // table, so the result is nullptr and a log line.
  EXPECT_EQ(c.GetPipeScaleConfigByPipeCount(4, true), nullptr);
  EXPECT_TRUE(log.Has("没有配置 4  缩放数据，检查配置"));
  // One bad item spoils the whole group: "4,,5" does not match 4 although a readable 4 stands in
  // front.
  for (const char* group : {"", "4,,5", "4;5", "-"}) EXPECT_FALSE(PipeCommonConfigs::GroupHasCount(group, 4)) << group;
}

// ---------------------------------------------------------------- the shipped assets

fs::path AssetRoot() { return testsupport::ShippedAssetRoot(); }
std::string Slurp(const fs::path& file) { return testsupport::ReadWholeFile(file); }

// A missing file is reported with its path first, and the read still runs, so the test log names
// the file next to the parse error.
template <class T>
T Shipped(const std::string& name) {
  const auto file = AssetRoot() / "Configs" / (name + ".json");
  EXPECT_TRUE(fs::exists(file)) << file;
  return Read<T>(Slurp(file));
}

TEST(ShippedBoardConfig, PaletteIsNumberedInOrderWithTheHiddenColourLast) {
  const auto colours = Shipped<ColorList>("ColorList");
  ASSERT_GE(colours.Count(), 6);
  for (int i = 0; i < colours.Count(); ++i) EXPECT_EQ(colours.colorList[i].colorId, i + 1);
  // The sizes must agree before the loop below, which indexes fullColorList with the count of
  // colorList.
  ASSERT_EQ(colours.fullColorList.size(), colours.colorList.size());
  for (int i = 0; i < colours.Count(); ++i) EXPECT_EQ(colours.fullColorList[i].colorId, i + 1);
  // The hidden colour must not be mistaken for a water colour.
  const auto& hidden = colours.GetHideColor()->color;
  // Ends one entry early, because the last entry is the hidden colour itself and would always
  // equal it.
  for (int i = 0; i + 1 < colours.Count(); ++i) EXPECT_NE(colours.colorList[i].color, hidden) << i + 1;
}

TEST(ShippedBoardConfig, TimingsAreTheDefaults) {
  const auto anim = Shipped<PipeAnimationConfigs>("PipeAnimationConfigs");
  ExpectAnimationDefaults(anim);
  // Both curves are optional, and the empty-record test shows them unset by default, so their
  // presence is asserted before they are dereferenced.
  ASSERT_TRUE(anim.Up_Curve && anim.Down_Curve);
  EXPECT_FLOAT_EQ(anim.Up_Curve->Evaluate(0), 0);
  EXPECT_FLOAT_EQ(anim.Up_Curve->Evaluate(1), 1);
  EXPECT_FLOAT_EQ(anim.Down_Curve->Evaluate(1), 1);
  const auto pipes = Shipped<PipeConfigs>("PipeConfigs");
  for (int type : {1, 2, 3}) EXPECT_TRUE(pipes.GetSkeletonPath(type)) << type;
}

// The most pipes a shipped normal-board record has, or 18 while no level files ship.
int MostShippedPipes() {
  int most = 0;
  const auto dir = AssetRoot() / "LevelConfigs";
  if (fs::exists(dir)) {
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string stem = entry.path().stem().string();
      // rfind with start position 0 matches only at the beginning of the name, so this is a prefix
      // test.
      if (stem.rfind("SpecialLevelData_GoldLevel", 0) == 0 || stem.rfind("Level_", 0) == 0) continue;  // big-pipe / dev
      const std::string text = Slurp(entry.path());
      // Files of the NormalLevelData family are cut into one record per line; the others are cut
      // at their braces.
      const bool lines = stem.rfind("NormalLevelData", 0) == 0;
      for (const auto& record : lines ? Data::LevelFileCutter::CutLines(text) : Data::LevelFileCutter::CutBraces(text)) {
        Data::NewLevelData r;
        // Four ids make one pipe, so 72 ids count as 18 pipes. Records that fail to read, or have
        // no ids, do not count.
        if (Data::ReadLevelRecord(record, r).ok() && r.ids) most = std::max(most, static_cast<int>(r.ids->size() / 4));
      }
    }
  }
  return most > 0 ? most : 18;
}

TEST(ShippedBoardConfig, LayoutTablesCoverEveryCountABoardCanReach) {
  engine::Debug::SetConsole(false);
  const auto c = Shipped<PipeCommonConfigs>("PipeCommonConfigs");
  const auto consts = nlohmann::json::parse(Slurp(AssetRoot() / "Configs" / "GameConstConfigs.json"));
  const int added = consts.value("MaxValue_UseAddPipePropCount", 3);
  // A board can grow by the pipes the player adds, so the tables must reach further than the
  // largest record. With no level files and no value in the constants that is 18 + 3 = 21.
  const int most = MostShippedPipes() + added;

  LogLines log;
  for (int n = 1; n <= most; ++n) {
    for (bool threeRows : {false, true}) {
      const auto* scale = c.GetPipeScaleConfigByPipeCount(n, threeRows);
      // Fatal, since the entry is dereferenced right below. The message names the count and the
      // table that lacks it.
      ASSERT_NE(scale, nullptr) << n << (threeRows ? " pipes, three rows" : " pipes");
      EXPECT_GT(scale->scale, 0) << n;
      EXPECT_GE(scale->scrollConfig.positionData.size(), 1u) << n;
      // The position id of a three-row board comes from the two-row table, as the board reads it.
      for (bool shortPipe : {false, true}) {
        const auto* pos = c.GetPipePositionConfigs(n, shortPipe, GameMode::Normal);
        ASSERT_NE(pos, nullptr) << n << (shortPipe ? " short" : "");
        EXPECT_EQ(pos->pourWaterOffsets_Right.size(), 4u) << n;  // one per layer count
        EXPECT_EQ(pos->pourWaterOffsets_Left.size(), 4u) << n;
      }
    }
    // The results are dropped; these two calls are made for what they may write to the log checked
    // after the loop.
    c.GetPipeLayoutInterval_X(n);
    c.GetPipeLayoutInterval_X_3Row(n);
  }
  EXPECT_FALSE(log.Has("缩放数据")) << "a count without its entry";
  // The reader refuses records past the largest layout: the limit is the tables' last count.
  EXPECT_NE(c.GetPipeScaleConfigByPipeCount(Data::kLargestBoardPipes, false), nullptr);
  EXPECT_EQ(c.GetPipeScaleConfigByPipeCount(Data::kLargestBoardPipes + 1, false), nullptr);
  EXPECT_EQ(c.GetPipeScaleConfigByPipeCount(Data::kLargestBoardPipes + 1, true), nullptr);
  EXPECT_GT(c.GetPipeLayoutInterval_Y(), 0);
  // None: a limited-time board of three rows fits the band of a normal one.
  EXPECT_FLOAT_EQ(c.GetPipeLayoutBoundaryValue_3Row_LimitedTimeLevel(), 0);
  EXPECT_FALSE(c.ShortPipePrefab.empty());
  // Curtain key looks: distinct ids, each with a skin.
  std::vector<int> keys;
  for (const auto& k : c.PipeCurtainKeyConfigs) {
    EXPECT_FALSE(k.keyColor.empty()) << k.keyId;
    keys.push_back(k.keyId);
  }
  std::sort(keys.begin(), keys.end());
  EXPECT_FALSE(keys.empty());
  // Sorting puts equal ids next to each other, so finding no equal neighbours proves that the ids
  // are distinct.
  EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
  engine::Debug::SetConsole(true);
}

}  // namespace
