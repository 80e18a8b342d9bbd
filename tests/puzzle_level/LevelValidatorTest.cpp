// The level check shared by the holder and the level tool: one table of
// records, each with the findings it must give (and only those).
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelTestSupport.h"
#include "puzzle/level/LevelRecordReader.h"
#include "puzzle/level/LevelValidator.h"

namespace {

using Data::ELevelIssue;
using namespace pourwell_test;

// Two solvable colours in two pipes plus two empty pipes: the clean base the cases change.
constexpr const char* kIds = R"("ids":[1,2,1,2, 2,1,2,1, 0,0,0,0, 0,0,0,0])";

// One row of the table: a record as text and the kinds of finding it must produce.
struct ValidatorCase {
  const char* name;
  std::string record;  // the JSON text
  // Holds one entry per expected finding, so a kind that must be reported three times is listed
  // three times. The order is free because both sides are sorted before comparing.
  std::vector<ELevelIssue> issues;
  // False stands for the limited-time cases, where uneven colour units and a pipe full of one
  // colour must not be reported.
  bool normalBoard = true;
};

// The extra text follows the ids directly, so it must bring its own leading comma; an argument
// with no text gives the base record alone.
std::string With(const std::string& extra) { return std::string("{") + kIds + extra + "}"; }

// Takes the parameter interface separately instead of using TestWithParam, which would bring in a
// second testing::Test base beside the one from QuietTest.
class LevelValidatorCases : public QuietTest, public ::testing::WithParamInterface<ValidatorCase> {};

TEST_P(LevelValidatorCases, FindsExactlyWhatIsWrong) {
  const auto& c = GetParam();
  Data::NewLevelData record;
  // A case whose text does not parse stops here, so a typo in the table is not mistaken for a
  // validator result.
  ASSERT_TRUE(Data::ReadLevelRecord(c.record, record).ok()) << c.record;
  Data::LevelValidationContext context;
  context.hiddenColorId = 6;  // colours 1..5
  // Only key ids 1 and 2 have a look. A curtain key with id 3 therefore gives a CurtainKey
  // finding, while id 2 passes.
  context.curtainKeyIds = std::vector<int>{1, 2};
  context.normalBoard = c.normalBoard;

  std::vector<ELevelIssue> found;
  std::string texts;
  for (const auto& issue : Data::LevelValidator::Validate(record, context)) {
    found.push_back(issue.kind);
    // Collected only for the failure message, so a mismatch shows the validator's own wording next
    // to the kinds.
    texts += std::string(Data::ToString(issue.kind)) + ": " + issue.text + "\n";
  }
  auto expected = c.issues;
  // Sorting keeps duplicates, so the comparison covers how often a kind occurs but not the order
  // in which the validator reports it.
  std::sort(found.begin(), found.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected) << c.name << "\n" << texts;
}

// Ids come in fours, one group per pipe, top slot first: 1,2,1,0 has its empty slot at the bottom
// and is a gap, while 0,0,0,2 is fine. The base record has four pipes, so rows 1,2,1 fit and 1,1
// do not; 4 alone and -1,5 also sum to four but are still refused. Blocker addresses start with
// row and position, counted from 1. In the curtain text "1_1_1,1_2_4_2" the second half puts key 2
// in row 1, pipe 2, layer 4. Without rowDatas there is a single row, so "2_1_2" hits no pipe.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelValidatorCases,
    ::testing::Values(
        ValidatorCase{"clean", With(""), {}},
        ValidatorCase{"no ids", "{\"levelId\":3}", {ELevelIssue::Ids}},
        ValidatorCase{"ids past the last four", R"({"ids":[1,2,1,2, 2,1,2,1, 0,0]})", {ELevelIssue::Ids}},
        ValidatorCase{"gap below a layer", R"({"ids":[1,2,1,0, 2,1,2,1, 0,0,0,2]})", {ELevelIssue::Ids}},
        ValidatorCase{"rows not adding up", With(R"(,"rowDatas":[1,1])"), {ELevelIssue::RowData}},
        ValidatorCase{"one row entry", With(R"(,"rowDatas":[4])"), {ELevelIssue::RowData}},
        ValidatorCase{"three rows adding up", With(R"(,"rowDatas":[1,2,1])"), {}},
        ValidatorCase{"negative row", With(R"(,"rowDatas":[-1,5])"), {ELevelIssue::RowData}},
        // markIds: slot 1 of pipe 1 is the second layer (fine); its top, an empty slot and past the ids are not.
        ValidatorCase{"marks", With(R"(,"markIds":[1,1,0,0, 0,0,0,0, 1,0,0,0, 0,0,0,0, 1])"),
                      {ELevelIssue::HiddenFlag, ELevelIssue::HiddenFlag, ELevelIssue::HiddenFlag}},
        ValidatorCase{"the hidden colour and a negative id", R"({"ids":[6,1,1,1, -1,0,0,1]})",
                      {ELevelIssue::ColourId, ELevelIssue::ColourId, ELevelIssue::ColourUnits}},
        ValidatorCase{"units not a multiple of four", R"({"ids":[1,1,1,2, 0,2,2,2, 0,0,0,0]})",
                      {ELevelIssue::ColourUnits}},
        ValidatorCase{"units off on a limited-time board", R"({"ids":[1,1,1,2, 0,2,2,2, 0,0,0,0]})", {}, false},
        ValidatorCase{"a pipe full of one colour", R"({"ids":[1,1,1,1, 0,0,0,0]})", {ELevelIssue::FullPipe}},
        ValidatorCase{"full pipe on a limited-time board", R"({"ids":[1,1,1,1, 0,0,0,0]})", {}, false},
        // The short pipe's own ids (5s, a full pipe) count for nothing; its queue brings four 3s.
        ValidatorCase{"short pipe fed by its queue",
                      R"({"ids":[1,2,1,2, 2,1,2,1, 0,0,0,0, 5,5,5,5],"shortPipeData":"1_4:3,3,3,3"})", {}},
        ValidatorCase{"short pipe with one colour", With(R"(,"shortPipeData":"1_4:3")"),
                      {ELevelIssue::ShortPipe, ELevelIssue::ColourUnits}},
        ValidatorCase{"short pipe addresses", With(R"(,"shortPipeData":"9_9:3,3|1_4|1_04:3,3")"),
                      {ELevelIssue::BlockerItem, ELevelIssue::BlockerItem, ELevelIssue::BlockerItem}},
        ValidatorCase{"curtain with a good key", With(R"(,"curtainData":"1_1_1,1_2_4_2")"), {}},
        ValidatorCase{"curtain key without a look", With(R"(,"curtainData":"1_1_1,1_2_4_3")"),
                      {ELevelIssue::CurtainKey}},
        ValidatorCase{"curtain key on no pipe", With(R"(,"curtainData":"1_1_1,2_9_1_1")"), {ELevelIssue::BlockerItem}},
        ValidatorCase{"curtain key layer 0", With(R"(,"curtainData":"1_1_1,1_2_0_1")"), {ELevelIssue::BlockerItem}},
        ValidatorCase{"curtain over no pipe", With(R"(,"curtainData":"1_9_2,1_2_4_1")"), {ELevelIssue::BlockerItem}},
        ValidatorCase{"curtain item not a pair", With(R"(,"curtainData":"1_1_1,1_2_4_1|1_3_1")"),
                      {ELevelIssue::BlockerItem}},
        ValidatorCase{"curtain over a row of short pipes only",
                      R"({"ids":[1,2,1,2, 2,1,2,1, 0,0,0,0, 0,0,0,0],"rowDatas":[2,2],)"
                      R"("shortPipeData":"2_1:3,3,3,3|2_2:4,4,4,4","curtainData":"2_1_1,1_1_4_1"})",
                      {ELevelIssue::BlockerItem}},
        ValidatorCase{"a key id used twice", With(R"(,"curtainData":"1_1_1,1_3_4_1|1_2_1,1_4_4_1")"),
                      {ELevelIssue::BlockerItem}},
        // The same text is two links but one malformed scroll item.
        ValidatorCase{"links use commas", With(R"(,"linkData":"1_1_2,1_3_2")"), {}},
        ValidatorCase{"scrolls use bars", With(R"(,"scrollData":"1_1_2,1_3_2")"), {ELevelIssue::BlockerItem}},
        ValidatorCase{"link over no pipe", With(R"(,"linkData":"2_1_2")"), {ELevelIssue::BlockerItem}},
        ValidatorCase{"two links over one pipe", With(R"(,"linkData":"1_1_2,1_2_2")"), {ELevelIssue::BlockerItem}},
        ValidatorCase{"labels", With(R"(,"labelData":"1_9_1|1_1_4|1_2_x")"),
                      {ELevelIssue::BlockerItem, ELevelIssue::BlockerItem, ELevelIssue::BlockerItem}},
        ValidatorCase{"cloth of a colour not on the board", With(R"(,"clothIds":[0,0,4])"),
                      {ELevelIssue::BlockerItem}},
        ValidatorCase{"cloth of the hidden colour", With(R"(,"clothIds":[6])"),
                      {ELevelIssue::ColourId, ELevelIssue::BlockerItem}}),
    [](const auto& info) { return CaseName(info.param.name); });

// An empty context names neither a hidden colour nor a key list. Colours 8 and 9 and key id 7 must
// then pass without ColourId or CurtainKey findings, while the unit count, which needs no context,
// still applies.
TEST(LevelValidator, UnknownPaletteAndKeysSkipThoseChecks) {
  Data::NewLevelData record;
  ASSERT_TRUE(Data::ReadLevelRecord(R"({"ids":[9,9,9,8, 0,8,8,8],"curtainData":"1_1_1,1_2_4_7"})", record).ok());
  const auto issues = Data::LevelValidator::Validate(record, {});
  // Checking kinds in a loop before the size prints the text of an unwanted finding, which the
  // bare count would not show.
  for (const auto& issue : issues) EXPECT_EQ(issue.kind, ELevelIssue::ColourUnits) << issue.text;
  EXPECT_EQ(issues.size(), 1u);  // colour 9 has 3 units
}

}  // namespace

namespace {

// The holder checks every record it starts: a record past the largest
// layout gets one finding, not one per pipe.
class LevelValidatorLimits : public pourwell_test::QuietTest {};

// The record is built to be wrong in several ways at once, so a check that carried on after the
// size finding would return many more.
TEST_F(LevelValidatorLimits, ARecordPastTheLargestLayoutGetsOneFinding) {
  Data::NewLevelData record;
  // Both lists are optional and start unset, so they need a value before the loop can append
  // through them.
  record.ids.emplace();
  record.markIds.emplace();
  for (int i = 0; i < 4000; ++i) {
    // Adds one pipe per round, 16000 ids in the end. Each colour reaches 4000 units, a multiple of
    // four, so the units themselves are in order.
    record.ids->insert(record.ids->end(), {1, 2, 3, 4});
    // One mark per round gives 4000 marks, which cover the slots of the first 1000 pipes. That
    // includes their top slots, where a mark is normally a HiddenFlag finding of its own.
    record.markIds->push_back(1);
  }
  // Two rows of one pipe cannot add up to 4000, which would normally be a RowData finding as well.
  record.rowDatas = std::vector<int>{1, 1};
  record.Init();
  const auto issues = Data::LevelValidator::Validate(record);
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].kind, Data::ELevelIssue::Ids);
  // The finding has to state the actual pipe count, 16000 ids divided by four, so that the
  // oversized record can be recognised from the message.
  EXPECT_NE(issues[0].text.find("4000 pipes"), std::string::npos) << issues[0].text;
}

}  // namespace
