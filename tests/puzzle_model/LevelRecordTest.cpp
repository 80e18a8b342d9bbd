// Level records: keys and defaults, type errors, Init, file cutting, rows.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "puzzle/level/LevelFileCutter.h"
#include "puzzle/level/LevelRows.h"
#include "puzzle/level/RecordText.h"

namespace {

using namespace Data;
using pourwell_test::LogLines;

// Covers the path from level text to rows of pipes. LevelFileCutter cuts a file into record
// strings, ReadLevelRecord fills a record from one of them and returns a status, and Init then
// builds the pipe list from the ids, so it has to follow the read. LevelRows::Split assigns pipes
// to rows, and the text helpers parse integers strictly. The shared fixture turns the console off
// for the length of a test and on again afterwards, while LogLines still captures the messages the
// tests look for.
class Quiet : public ::testing::Test {
protected:
  Quiet() { engine::Debug::SetConsole(false); }
  ~Quiet() override { engine::Debug::SetConsole(true); }
};

using LevelRecordReaderTest = Quiet;

TEST_F(LevelRecordReaderTest, EveryKeyOfANormalRecord) {
  // The text ends with a key the record does not have; it is skipped and the read still succeeds.
  NewLevelData d;
  auto r = ReadLevelRecord(R"({"levelId":12,"ids":[1,2,0,0],"index":3,"markIds":[0,1],"forceMarkOn":true,
    "clothIds":[5],"BaseIds":[1],"PackageIds":[0,2],"rowDatas":[3,4,3],"shortPipeData":"2_1:3,5",
    "curtainData":"1_1_2,2_3_4_7","linkData":"1_1_2","scrollData":"2_1_3","labelData":"1_2_4",
    "startColorId":2,"allColorValue":6,"difficultyLevel":3,"unknownKey":[1,2]})", d);
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(d.levelId, 12);
  EXPECT_EQ(d.ids, (std::vector<int>{1, 2, 0, 0}));
  EXPECT_EQ(d.index, 3);
  EXPECT_EQ(d.markIds, (std::vector<int>{0, 1}));
  EXPECT_TRUE(d.forceMarkOn);
  EXPECT_EQ(d.clothIds, (std::vector<int>{5}));
  EXPECT_EQ(d.BaseIds, (std::vector<int>{1}));
  EXPECT_EQ(d.PackageIds, (std::vector<int>{0, 2}));
  EXPECT_EQ(d.rowDatas, (std::vector<int>{3, 4, 3}));
  EXPECT_EQ(d.shortPipeData, "2_1:3,5");
  EXPECT_EQ(d.curtainData, "1_1_2,2_3_4_7");
  EXPECT_EQ(d.linkData, "1_1_2");
  EXPECT_EQ(d.scrollData, "2_1_3");
  EXPECT_EQ(d.labelData, "1_2_4");
  EXPECT_EQ(d.startColorId, 2);
  EXPECT_EQ(d.allColorValue, 6);
  EXPECT_EQ(d.difficultyLevel, 3);
}

TEST_F(LevelRecordReaderTest, AbsentKeysKeepDefaults) {
  NewLevelData d;
  ASSERT_TRUE(ReadLevelRecord(R"({"ids":[1,1,1,1],"Ids":[9],"LEVELID":4})", d).ok());
  EXPECT_EQ(d.levelId, 0);  // keys are case-sensitive
  EXPECT_EQ(d.difficultyLevel, 1);
  EXPECT_FALSE(d.forceMarkOn);
  // An absent list or string stays unset, which is distinct from one that is present but empty.
  EXPECT_FALSE(d.markIds || d.rowDatas || d.shortPipeData || d.curtainData);

  DailyChallengeLevelData big;
  ASSERT_TRUE(ReadLevelRecord(R"({"ids":[1,0,0,0]})", big).ok());
  // A missing scale reads as 1, so the small pipes keep their size instead of vanishing at 0.
  EXPECT_FLOAT_EQ(big.smallPipeScale, 1);
}

TEST_F(LevelRecordReaderTest, BigPipeRecordWithItsTwoPositionSpellings) {
  DailyChallengeLevelData d;
  auto r = ReadLevelRecord(R"({"levelId":5,"ids":[1,2,0,0],"specialColorId":2,"specialPipeType":1,
    "startValue":2,"maxValue":10,"smallPipeScale":0.6,"specialPosition":{"x":1.5,"y":-2,"X":99},
    "normalPositions":[{"X":-100,"Y":50},{"x":7}],"AddPositions":[]})", d);
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(d.specialColorId, 2);
  EXPECT_EQ(d.maxValue, 10);
  EXPECT_FLOAT_EQ(d.smallPipeScale, 0.6f);
  // The same object also holds an upper-case X of 99, which must not replace the lower-case value.
  EXPECT_FLOAT_EQ(d.specialPosition.x, 1.5f);
  EXPECT_FLOAT_EQ(d.specialPosition.y, -2);
  ASSERT_EQ(d.normalPositions->size(), 2u);
  EXPECT_FLOAT_EQ((*d.normalPositions)[0].X, -100);
  EXPECT_FLOAT_EQ((*d.normalPositions)[1].X, 0);  // lower-case keys do not fill a PipePosition
}

struct BadRecord {
  const char* text;
  ELevelRecordRead status;
};

class LevelRecordFailures : public Quiet, public ::testing::WithParamInterface<BadRecord> {};

TEST_P(LevelRecordFailures, LeaveTheRecordAsItWas) {
  NewLevelData d;
  // A marker value: several of the bad texts carry a valid levelId of 1 ahead of the faulty key,
  // so finding 77 afterwards shows that a failed read keeps nothing of what it had already parsed.
  d.levelId = 77;
  auto r = ReadLevelRecord(GetParam().text, d);
  EXPECT_EQ(r.status, GetParam().status) << GetParam().text;
  EXPECT_EQ(d.levelId, 77);
  // Just the Exception status promises a message; blank text and JSON that is not an object are
  // told apart by status alone.
  if (r.status == ELevelRecordRead::Exception) {
    EXPECT_FALSE(r.message.empty());
  }
}

// Blank text is Empty, and valid JSON that is not an object is ParsedNothing. The rest are errors
// because no type is converted: 1.5 is not cut to 1, "3" is not read as a number, and 1 is not
// taken for true. 4294967296 is 2 to the power 32, which would wrap to 0 in 32 bits, so it is
// refused too.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelRecordFailures,
    ::testing::Values(BadRecord{"", ELevelRecordRead::Empty}, BadRecord{"   \t", ELevelRecordRead::Empty},
                      BadRecord{"null", ELevelRecordRead::ParsedNothing},
                      BadRecord{"[1,2]", ELevelRecordRead::ParsedNothing},
                      BadRecord{"{\"levelId\":1", ELevelRecordRead::Exception},
                      BadRecord{"{\"levelId\":1.5}", ELevelRecordRead::Exception},
                      BadRecord{"{\"levelId\":\"3\"}", ELevelRecordRead::Exception},
                      BadRecord{"{\"levelId\":1,\"ids\":[1,\"x\"]}", ELevelRecordRead::Exception},
                      BadRecord{"{\"levelId\":1,\"ids\":[4294967296]}", ELevelRecordRead::Exception},
                      BadRecord{"{\"levelId\":1,\"forceMarkOn\":1}", ELevelRecordRead::Exception},
                      BadRecord{"{\"levelId\":1,\"linkData\":5}", ELevelRecordRead::Exception}));

TEST_F(LevelRecordReaderTest, InitBuildsFourSlotsPerPipe) {
  NewLevelData d;
  // Ten ids make 10 / 4 = 2 whole pipes. The five marks are dealt out the same way, four to the
  // first pipe and one to the second.
  ASSERT_TRUE(ReadLevelRecord(R"({"ids":[0,1,1,2, 3,3,3,3, 9,9],"markIds":[0,1,1,0,1]})", d).ok());
  ASSERT_TRUE(d.Init());
  ASSERT_EQ(d.PipeCount(), 2);  // the two ids past the last four are ignored
  // Id 0 makes a slot of count 0, and a colour makes a slot of count 1, so empty slots keep their
  // place in the list.
  EXPECT_EQ(d.pipeDatas[0].waterDatas[0].type, 0);
  EXPECT_EQ(d.pipeDatas[0].waterDatas[0].count, 0);
  EXPECT_EQ(d.pipeDatas[0].waterDatas[3].count, 1);
  EXPECT_EQ(d.pipeDatas[0].markData, (std::vector<int>{0, 1, 1, 0}));
  EXPECT_EQ(d.pipeDatas[1].markData, (std::vector<int>{1, 0, 0, 0}));  // a short markIds counts 0
  ASSERT_TRUE(d.Init());
  EXPECT_EQ(d.PipeCount(), 2);  // a second Init replaces the list

  NewLevelData none;
  // Without ids there is nothing to build, and Init reports that by returning false.
  EXPECT_FALSE(none.Init());
  DailyChallengeLevelData big;
  big.ids = std::vector<int>{1, 2, 3, 4};
  ASSERT_TRUE(big.Init());
  EXPECT_TRUE(big.pipeDatas[0].markData.empty());  // only normal records carry marks
}

using LevelFileCutterTest = Quiet;

TEST_F(LevelFileCutterTest, LineModeTakesEveryLineEnd) {
  LogLines log;
  // The text mixes a byte order mark, CRLF, LF and lone CR. The mark and the outer spaces are
  // stripped and blank lines give no record, so the logged total is 4 as well.
  auto records = LevelFileCutter::CutLines("\xEF\xBB\xBF{\"a\":1}\r\n\r\n  {\"a\":2}  \n\r{\"a\":3}\r{\"a\":4}\n");
  EXPECT_EQ(records, (std::vector<std::string>{"{\"a\":1}", "{\"a\":2}", "{\"a\":3}", "{\"a\":4}"}));
  EXPECT_TRUE(log.Has("成功读取 4 行关卡数据"));
}

TEST_F(LevelFileCutterTest, BraceModeKeepsTopLevelObjects) {
  // Records are found by brace depth: the inner braces of specialPosition do not end the first
  // one. Line breaks and tabs inside an object are removed, and text outside the objects is
  // dropped.
  auto records = LevelFileCutter::CutBraces(
      "[\n{\"levelId\":1,\n\t\"specialPosition\":{\"x\":1,\"y\":2}},\r\n{\"levelId\":2}\n] trailing");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], "{\"levelId\":1,\"specialPosition\":{\"x\":1,\"y\":2}}");
  EXPECT_EQ(records[1], "{\"levelId\":2}");
}

TEST_F(LevelFileCutterTest, StrayClosingBraceIsDroppedNotFatal) {
  LogLines log;
  // One stray brace leads and two follow the first object, which makes 3. Were they to push the
  // depth below zero, the next opening brace would only bring it back up and the second record
  // would be lost.
  auto records = LevelFileCutter::CutBraces("} {\"levelId\":1} }} {\"levelId\":2}");
  EXPECT_EQ(records.size(), 2u);
  EXPECT_EQ(log.Count("stray"), 3);
  EXPECT_TRUE(log.Has("成功加载2个完整的关卡JSON对象！"));
}

TEST_F(LevelFileCutterTest, NoObjectIsAnError) {
  LogLines log;
  // An opening brace that is never closed does not make an object, so the result is empty and an
  // error is logged.
  EXPECT_TRUE(LevelFileCutter::CutBraces("no objects here {").empty());
  EXPECT_TRUE(log.Has("TXT文件中未找到有效的JSON对象！"));
}

struct RowCase {
  int pipes;
  // Unset stands for a record without the key, and an empty list for a key with no entries; both
  // lead to the default split.
  std::optional<std::vector<int>> rowDatas;
  std::vector<int> rowOfPipe;
  int totalRows;
};

class LevelRowsSplit : public Quiet, public ::testing::WithParamInterface<RowCase> {};

TEST_P(LevelRowsSplit, AssignsRowsInRecordOrder) {
  const auto& c = GetParam();
  auto rows = LevelRows::Split(c.pipes, c.rowDatas);
  EXPECT_EQ(rows.row, c.rowOfPipe);
  EXPECT_EQ(rows.totalRows, c.totalRows);
  for (int i = 1; i < c.pipes; ++i)  // the index in a row counts up from 0
    if (rows.row[i] == rows.row[i - 1]) {
      EXPECT_EQ(rows.indexInRow[i], rows.indexInRow[i - 1] + 1);
    }
}

// By default five pipes share one row, while six, seven and nine split into two with the odd pipe
// in the first: 7 gives 4 and 3, 9 gives 5 and 4. Two or more entries are row sizes taken in
// order, so {3, 4, 3} puts pipes 0 to 2, 3 to 6 and 7 to 9 in rows 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelRowsSplit,
    ::testing::Values(RowCase{5, std::nullopt, {0, 0, 0, 0, 0}, 1},
                      RowCase{6, std::nullopt, {0, 0, 0, 1, 1, 1}, 2},
                      RowCase{7, std::nullopt, {0, 0, 0, 0, 1, 1, 1}, 2},
                      RowCase{9, std::nullopt, {0, 0, 0, 0, 0, 1, 1, 1, 1}, 2},
                      RowCase{9, std::vector<int>{4, 5}, {0, 0, 0, 0, 1, 1, 1, 1, 1}, 2},
                      RowCase{10, std::vector<int>{3, 4, 3}, {0, 0, 0, 1, 1, 1, 1, 2, 2, 2}, 3},
                      RowCase{4, std::vector<int>{9}, {0, 0, 0, 0}, 1},            // one entry: as if absent
                      RowCase{7, std::vector<int>{}, {0, 0, 0, 0, 1, 1, 1}, 2}));  // none: as if absent

TEST_F(LevelRecordReaderTest, BadRowDataIsLogged) {
  LogLines log;
  LevelRows::Split(4, std::vector<int>{2});
  EXPECT_TRUE(log.Has("配置错误 rowDatas.Length== 1 "));
  // A second capture, since the message from the one-entry call would otherwise be found here too.
  LogLines quiet;
  LevelRows::Split(4, std::vector<int>{2, 2});
  EXPECT_FALSE(quiet.Has("rowDatas"));
}

TEST(RecordTextTest, IntegersAreStrict32Bit) {
  using text::ParseInt;
  EXPECT_EQ(ParseInt(" 12 "), 12);
  EXPECT_EQ(ParseInt("-3"), -3);
  EXPECT_EQ(ParseInt("+4"), 4);
  EXPECT_EQ(ParseInt("2147483647"), 2147483647);
  // A failed parse returns no value rather than 0, so callers can tell it from a real zero.
  // 2147483648 is one past the largest 32-bit integer and is refused, not wrapped.
  for (const char* bad : {"", " ", "1x", "2147483648", "1.0", "+-1", "--1", "1 2"}) EXPECT_FALSE(ParseInt(bad)) << bad;
  EXPECT_EQ(text::ParseInts("1_ 2 _3", '_', 3), (std::vector<int>{1, 2, 3}));
  // The last argument is the exact number of parts: two or four parts where three are wanted fail
  // as a whole, with no shortened or cut list returned.
  EXPECT_FALSE(text::ParseInts("1_2", '_', 3));
  EXPECT_FALSE(text::ParseInts("1_2_3_4", '_', 3));
}

}  // namespace
