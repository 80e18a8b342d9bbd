// What the tool refuses to ship: records the game would misplay or log
// about, each from a good record with one thing broken.
#include <string>
#include <vector>

#include "tests/levelgen/LevelgenFixture.h"
#include "tools/levelgen/LevelChecks.h"
#include "tools/levelgen/RecordWriter.h"

namespace levelgen_test {
namespace {

using levelgen::LevelKind;

// A substring match is enough, so a row names just the telling part of a complaint; an empty list
// of problems gives false.
bool Mentions(const std::vector<std::string>& problems, const std::string& part) {
  for (const auto& p : problems)
    if (p.find(part) != std::string::npos) return true;
  return false;
}

std::string Join(const std::vector<std::string>& problems) {
  std::string s;
  for (const auto& p : problems) s += p + "\n";
  return s;
}

// A big-pipe record with small pipes in one row under the big pipe.
std::string BigPipe(const std::string& startValue = "1", const std::string& maxValue = "4",
                     const std::string& type = "1", const std::string& positions =
                         R"([{"X":-150.0,"Y":0.0},{"X":0.0,"Y":0.0},{"X":150.0,"Y":0.0}])",
                     const std::string& ids = "0,0,1,2, 0,1,2,2, 0,0,1,2") {
  // The defaults add up: colour 1 fills three slots of ids, and startValue 1 plus those 3 units
  // gives maxValue 4. A row that changes one of these numbers has to move the others with it,
  // unless the sum itself is what it breaks.
  return R"({"levelId":1,"ids":[)" + ids + R"(],"specialColorId":1,"specialPipeType":)" + type +
         R"(,"startValue":)" + startValue + R"(,"maxValue":)" + maxValue +
         R"(,"smallPipeScale":0.6,"specialPosition":{"x":0.0,"y":690.0},"normalPositions":)" + positions + "}";
}

// An aggregate, so the Normal rows can leave out the last value and get LevelKind::Normal from its
// initialiser.
struct BadRecord {
  const char* name;
  std::string record;
  const char* problem;  // part of the expected complaint; empty = ships
  LevelKind kind = LevelKind::Normal;
};

BadRecord Big(const char* name, std::string record, const char* problem) {
  return {name, std::move(record), problem, LevelKind::Daily};
}
// A limited-time record shares NewLevelData with the normal levels, so the kind passed along is
// what separates their rules.
BadRecord Timed(const char* name, std::string record, const char* problem) {
  return {name, std::move(record), problem, LevelKind::LimitedTime};
}

void ExpectVerdict(const std::vector<std::string>& problems, const std::string& problem) {
  if (problem.empty()) {
    EXPECT_TRUE(problems.empty()) << Join(problems);
  } else {
    // Other complaints may stand beside the expected one, since one broken value can upset several
    // checks.
    EXPECT_TRUE(Mentions(problems, problem)) << Join(problems);
  }
}

class RecordChecks : public LevelgenTest, public ::testing::WithParamInterface<BadRecord> {};

TEST_P(RecordChecks, Table) {
  const auto& c = GetParam();
  // A broken record must still parse: Read adds its own failure when the reader rejects the text,
  // before the checks have a say.
  const auto problems =
      levelgen::IsBigPipeKind(c.kind)
          ? levelgen::CheckBigPipeRecord(context(), c.kind, Read<Data::DailyChallengeLevelData>(c.record))
          : levelgen::CheckNormalBoardRecord(context(), c.kind, Read<Data::NewLevelData>(c.record));
  ExpectVerdict(problems, c.problem);
}

// startValue 0 goes with maxValue 3 and 15 with 18, so the sum with the three units of colour 1
// still holds and those rows break another rule; 1 with 5 breaks the sum, which gives 4. In the
// last row 0,1,0,2 leaves a gap between the 1 and the 2 without changing the unit counts.
INSTANTIATE_TEST_SUITE_P(
    BigPipe, RecordChecks,
    ::testing::Values(
        Big("good", BigPipe(), ""),
        Big("start_value_zero", BigPipe("0", "3"), "startValue below 1"),
        Big("max_value_not_the_units", BigPipe("1", "5"), "default win"),
        Big("max_value_past_the_skeletons", BigPipe("15", "18"), "past the skeletons"),
        Big("unknown_pipe_type", BigPipe("1", "4", "99"), "specialPipeType 99"),
        Big("position_missing", BigPipe("1", "4", "1", R"([{"X":-150.0,"Y":0.0},{"X":0.0,"Y":0.0}])"),
            "2 normalPositions for 3"),
        Big("pipes_overlap", BigPipe("1", "4", "1", R"([{"X":-150.0,"Y":0.0},{"X":-140.0,"Y":0.0},{"X":150.0,"Y":0.0}])"),
            "overlaps"),
        Big("pipe_off_the_board", BigPipe("1", "4", "1", R"([{"X":-150.0,"Y":0.0},{"X":0.0,"Y":0.0},{"X":4000.0,"Y":0.0}])"),
            "past the board"),
        Big("water_under_an_empty_slot", BigPipe("1", "4", "1", R"([{"X":-150.0,"Y":0.0},{"X":0.0,"Y":0.0},{"X":150.0,"Y":0.0}])",
                    "0,1,0,2, 0,1,2,2, 0,0,1,2"),
            "empty slot under water")),
    [](const auto& info) { return std::string(info.param.name); });

// A limited-time board: row 1 holds the self-filling sources.
std::string Limited(const std::string& tail, const std::string& rows = "[2,2]") {
  // The default makes two rows of two pipes out of the 16 ids. Passing [0,4] keeps the four pipes
  // but puts them all in row 2, which leaves no source.
  return R"({"levelId":1,"ids":[1,2,3,4, 2,3,4,1, 0,0,0,1, 0,0,0,0],"rowDatas":)" + rows + "," + tail + "}";
}

INSTANTIATE_TEST_SUITE_P(
    LimitedTime, RecordChecks,
    ::testing::Values(
        Timed("good", Limited(R"("startColorId":1,"allColorValue":4,"difficultyLevel":1)"), ""),
        Timed("palette_too_small", Limited(R"("startColorId":1,"allColorValue":3,"difficultyLevel":1)"),
            "four different colours"),
        Timed("palette_walk_reaches_hidden", Limited(R"("startColorId":15,"allColorValue":4,"difficultyLevel":1)"),
            "hidden colour"),
        Timed("unknown_difficulty", Limited(R"("startColorId":1,"allColorValue":4,"difficultyLevel":9)"),
            "difficultyLevel 9"),
        Timed("curtain", Limited(R"("startColorId":1,"allColorValue":4,"difficultyLevel":1,"curtainData":"2_2_1,1_1_4_1")"),
            "a curtain"),
        Timed("row_one_empty", Limited(R"("startColorId":1,"allColorValue":4,"difficultyLevel":1)", "[0,4]"),
            "row 1 holds no pipe")),
    [](const auto& info) { return std::string(info.param.name); });

// unequal_units has five 1s against three 2s. Slots are listed top first, so markIds [1] hides the
// top slot of pipe 1, which holds water in one row and is empty in the other. The short pipe's
// queue in 1_3:1 holds a single colour.
INSTANTIATE_TEST_SUITE_P(
    Normal, RecordChecks,
    ::testing::Values(
        BadRecord{"good", R"({"ids":[1,1,2,2, 2,2,1,1, 0,0,0,0]})", ""},
        BadRecord{"unequal_units", R"({"ids":[1,1,1,2, 2,2,1,1, 0,0,0,0]})", "ColourUnits"},
        BadRecord{"hidden_top_layer", R"({"ids":[1,1,2,2, 2,2,1,1, 0,0,0,0],"markIds":[1]})", "HiddenFlag"},
        BadRecord{"hidden_empty_slot", R"({"ids":[0,1,1,2, 0,2,2,1, 0,0,0,0],"markIds":[1]})", "HiddenFlag"},
        BadRecord{"single_colour_short_pipe",
                  R"({"ids":[0,1,1,1, 0,2,2,2, 0,0,0,0],"shortPipeData":"1_3:1"})", "ShortPipe"},
        BadRecord{"limited_time_keys", R"({"ids":[1,1,2,2, 2,2,1,1, 0,0,0,0],"allColorValue":4})",
            "limited-time keys"},
        // 19 pipes have their tables, but three added pipes would reach 22.
        BadRecord{"add_pipe_prop_past_the_tables",
                  R"({"ids":[1,2,1,2, 2,1,2,1, 3,4,3,4, 4,3,4,3, 5,6,5,6, 6,5,6,5, 7,8,7,8, 8,7,8,7,)"
                  R"( 9,10,9,10, 10,9,10,9, 11,12,11,12, 12,11,12,11, 13,14,13,14, 14,13,14,13,)"
                  R"( 15,16,15,16, 16,15,16,15, 0,0,0,0, 0,0,0,0, 0,0,0,0]})",
            "22 pipes: no PipeScaleConfigs entry"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordWriterTest, FixedNumbersAndKeyOrder) {
  EXPECT_EQ(levelgen::FixedNumber(0.6f), "0.6");
  EXPECT_EQ(levelgen::FixedNumber(-225.0f), "-225.0");
  EXPECT_EQ(levelgen::FixedNumber(0.05f), "0.05");
  // Two decimals are kept, so -0.004 rounds to zero, and the minus sign has to go with it: the
  // text is 0.0, not -0.0.
  EXPECT_EQ(levelgen::FixedNumber(-0.004f), "0.0");
  EXPECT_EQ(levelgen::FixedNumber(12.345f), "12.35");
  // Written back, a record reads as itself and writes the same text again.
  const std::string text =
      R"({"levelId":7,"index":2,"ids":[1,1,2,2,2,2,1,1,0,0,0,0],"markIds":[0,1,0,0],"clothIds":[0,2,0],)"
      R"("labelData":"1_3_2"})";
  const auto record = Read<Data::NewLevelData>(text);
  // The text is in the writer's own form, without spaces and in its key order, so a plain string
  // comparison also catches a moved key or a dropped array entry such as the trailing zeros of
  // markIds.
  EXPECT_EQ(levelgen::WriteRecord(record), text);
}

}  // namespace
}  // namespace levelgen_test
