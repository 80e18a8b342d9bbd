// The level-data holder: reading the files, the A/B overlays, the loop past
// the end, difficult variants, the daily file by month and day, coin and
// limited-time records, and lookups that find nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "LevelFixtureFiles.h"
#include "LevelTestSupport.h"

namespace {

using namespace pourwell_test;

// Gives each test a fake host and a holder that asks it for files, switches and level state. The
// host is declared first, so it exists before the holder gets its pointer and is destroyed after
// it. A test fills the host, calls a load method and then starts levels.
class DataManagerTest : public QuietTest {
protected:
  FakeLevelHost host;
  DataManager data{&host};

  static constexpr const char* kNormal = "LevelConfigs/NormalLevelData";
  static constexpr const char* kDaily = "DaliyChallengeLevelConfigs/DaliyChallengeLevelData_";

  // The level id of the record a normal start plays, or -1 when it is refused.
  int Plays(int level) {
    if (!data.SetNormalLevelData(level)) {
      // A refused start must also clear the current record; otherwise the level played before
      // would still be there for a caller to use.
      EXPECT_EQ(data.normallevelData, nullptr);
      return -1;
    }
    EXPECT_NE(data.normallevelData, nullptr);
    return data.normallevelData->levelId;
  }
  // Builds the smallest useful record: one pipe with three units of colour 1, and the day as the
  // level id, so a test can tell which record was chosen.
  static std::string Daily(int day, const std::string& extra = "") {
    return "{\"levelId\":" + std::to_string(day) + ",\"ids\":[0,1,1,1],\"specialPosition\":{\"x\":1,\"y\":2}" + extra +
           "}";
  }
};

// ---------------------------------------------------------------- overlays

struct OverlayCase {
  const char* name;
  // What the fake host answers for the two A/B values; the switch below it stands for the "_2"
  // overlay.
  int abNew, ab100;
  bool specialLevel1;
  std::vector<int> played;  // level ids of levels 1, 2, 4 and 9
};

class OverlayPrecedence : public DataManagerTest, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(OverlayPrecedence, PicksTheOverlaysInOrder) {
  const auto& c = GetParam();
  // Each file numbers its records from its own hundred, so the id that plays tells which file it
  // came from: 204 is the fourth record of New2, 9 the ninth of the base.
  host.files[kNormal] = NormalLines(10, 1);
  host.files["LevelConfigs/NormalLevelData_New2"] = NormalLines(4, 201);
  host.files["LevelConfigs/NormalLevelData_New"] = NormalLines(4, 101);
  host.files["LevelConfigs/NormalLevelData_3"] = NormalLines(4, 301);
  // Only two records, so level 4 shows what lies below this overlay.
  host.files["LevelConfigs/NormalLevelData_2"] = NormalLines(2, 401);
  host.abNew = c.abNew;
  host.ab100 = c.ab100;
  host.specialLevel1 = c.specialLevel1;
  // Called after the switches are set, because the overlays are chosen and merged during the load.
  data.LoadLevelConfigData_New();
  EXPECT_TRUE(data.IsInitialized);
  ASSERT_EQ(data.normalLevelData->size(), 10u);  // overlays never change the count
  EXPECT_EQ((std::vector<int>{Plays(1), Plays(2), Plays(4), Plays(9)}), c.played) << c.name;
}

// Of New2, New and 3 at most one applies: abNew 2 takes New2, abNew 1 takes New, and for other
// values a non-zero ab100 takes 3. The "_2" file is laid on top of the result, so with New it
// gives 401, 402, then 104. Level 9 lies past the end of each overlay and stays the base record.
// The last argument turns the case text into a test name, as gtest accepts only letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlayPrecedence,
    ::testing::Values(OverlayCase{"no overlay", 0, 0, false, {1, 2, 4, 9}},
                      OverlayCase{"New2", 2, 1, false, {201, 202, 204, 9}},
                      OverlayCase{"New", 1, 1, false, {101, 102, 104, 9}},
                      OverlayCase{"100", 0, 1, false, {301, 302, 304, 9}},
                      OverlayCase{"other New value falls to 100", 3, 2, false, {301, 302, 304, 9}},
                      OverlayCase{"_2 alone", 0, 0, true, {401, 402, 4, 9}},
                      OverlayCase{"_2 over New over base", 1, 0, true, {401, 402, 104, 9}}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(DataManagerTest, AnOverlayReplacesInPlaceAndNeverGrowsTheList) {
  LogLines log;
  host.files[kNormal] = NormalLines(1500);
  // Overlay ids start at 100001, so level 40 plays 100040 and level 41, the first one not covered,
  // plays its base record.
  host.files["LevelConfigs/NormalLevelData_New"] = NormalLines(40, 100001);
  host.abNew = 1;
  data.LoadLevelConfigData_New();
  EXPECT_EQ(Plays(40), 100040);
  EXPECT_EQ(Plays(41), 41);
  // Checked before the second load, whose longer overlay writes this very line to the same log.
  EXPECT_FALSE(log.Has("超出基础配置长度"));

  // An overlay longer than the base: 500 of its records have no place and are dropped with a log
  // line. The second load starts from the base file again, not from the merged list.
  host.files["LevelConfigs/NormalLevelData_New"] = NormalLines(2000, 100001);
  data.LoadLevelConfigData_New();
  ASSERT_EQ(data.normalLevelData->size(), 1500u);
  EXPECT_EQ(Plays(1500), 101500);
  EXPECT_TRUE(log.Has("关卡配置 LevelConfigs/NormalLevelData_New 包含 2000 条数据，超出基础配置长度 1500，仅替换前 1500 条"));
}

TEST_F(DataManagerTest, MissingFilesAreLoggedAndLeaveNothingToPlay) {
  LogLines log;
  host.abNew = 1;
  data.LoadLevelConfigData_New();
  EXPECT_TRUE(log.Has("未找到文件: LevelConfigs/NormalLevelData"));
  EXPECT_TRUE(log.Has("基础关卡数据为空，无法更新关卡数据"));
  // With no base records there is nothing to replace, so the overlay file is not even requested.
  EXPECT_EQ(std::count(host.requested.begin(), host.requested.end(), "LevelConfigs/NormalLevelData_New"), 0);
  EXPECT_EQ(Plays(1), -1);
  EXPECT_TRUE(log.Has("关卡数据数组为空，无法读取关卡 1"));

  // A missing overlay keeps the base records.
  host.files[kNormal] = NormalLines(3);
  data.LoadLevelConfigData_New();
  EXPECT_TRUE(log.Has("未找到文件: LevelConfigs/NormalLevelData_New"));
  EXPECT_EQ(Plays(2), 2);
}

TEST_F(DataManagerTest, ReadFailuresAreLoggedNeverThrown) {
  LogLines log;
  host.throwing[kNormal] = "disk gone";
  host.throwing["LevelConfigs/SpecialLevelData_GoldLevel"] = "disk gone";
  EXPECT_NO_THROW(data.LoadLevelConfigData_New());
  EXPECT_TRUE(log.Has("读取关卡数据失败: disk gone"));
  // After a failed read the list is set but empty. Lookups then take the path for an empty array.
  EXPECT_TRUE(data.normalLevelData && data.normalLevelData->empty());

  // The load above has already released resources, so only the difference from this count says
  // something about the four requests below.
  const int unloads = host.unloads;
  EXPECT_FALSE(data.LoadLevelData("LevelConfigs/SpecialLevelData_GoldLevel"));
  EXPECT_TRUE(log.Has("加载失败：disk gone\n"));
  EXPECT_FALSE(data.LoadLevelData("LevelConfigs/Nowhere"));
  EXPECT_TRUE(log.Has("找不到Resources下的TXT文件！路径：LevelConfigs/Nowhere"));
  host.files["LevelConfigs/Empty"] = "";
  EXPECT_FALSE(data.LoadLevelData("LevelConfigs/Empty"));
  EXPECT_TRUE(log.Has("TXT文件内容为空！"));
  // Readable text without a single object in it. The result is set and empty, unlike the three
  // failures before it, which return nothing.
  host.files["LevelConfigs/NoObjects"] = "[ ]";
  auto none = data.LoadLevelData("LevelConfigs/NoObjects");
  ASSERT_TRUE(none);  // a file without objects is an empty list, not a missing file
  EXPECT_TRUE(none->empty());
  EXPECT_EQ(host.unloads, unloads + 4);  // released after every request
  EXPECT_FALSE(data.LoadLevelData(""));
  EXPECT_TRUE(log.Has("资源路径不能为空！"));
  EXPECT_EQ(host.unloads, unloads + 4);  // nothing was requested
}

// ---------------------------------------------------------------- the loop past the end

TEST(CheckAndLoopLevel, CyclesFromTheLoopStart) {
  engine::Debug::SetConsole(false);
  DataManager data;
  struct Case {
    int level, records, expected;
  };
  // Up to 1000 records a level wraps over the whole file: 75 of 30 gives 74 % 30 + 1 = 15. With
  // more records, levels past the end cycle from 1001 on: 2000 of 1500 gives 1001 + 999 % 500 =
  // 1500. Levels below 1 become 1. The largest int checks that the arithmetic does not overflow:
  // 2147482646 % 500 is 146, which gives 1147.
  for (const auto& c : {Case{-5, 1500, 1}, Case{0, 1500, 1}, Case{1, 1500, 1}, Case{1500, 1500, 1500},
                        Case{1501, 1500, 1001}, Case{2000, 1500, 1500}, Case{2001, 1500, 1001}, Case{3000, 1500, 1500},
                        Case{1201, 1200, 1001}, Case{1001, 1000, 1}, Case{2147483647, 1500, 1147},
                        Case{31, 30, 1}, Case{75, 30, 15}})
    EXPECT_EQ(data.CheckAndLoopLevel(c.level, c.records), c.expected) << c.level << " of " << c.records;
  engine::Debug::SetConsole(true);
}

TEST_F(DataManagerTest, LevelsPastTheEndOfAFullSizeFilePlayTheLoop) {
  LevelFixtureSizes sizes;
  // No overlay files, so each record that plays is a base record and its id is its place in the
  // file.
  sizes.overlayNew = sizes.overlayNew2 = sizes.overlay3 = sizes.overlay2 = 0;
  host.files = MakeLevelFixture(sizes);
  data.LoadLevelConfigData_New();
  ASSERT_EQ(data.normalLevelData->size(), 1500u);
  for (auto [level, record] : {std::pair{1, 1}, {1500, 1500}, {1501, 1001}, {2000, 1500}, {2001, 1001}, {3000, 1500}})
    EXPECT_EQ(Plays(level), record) << level;
  EXPECT_GT(data.normallevelData->PipeCount(), 0);  // parsed and initialised
}

TEST_F(DataManagerTest, AFileShorterThanTheLoopStartLoopsOverItselfAndSaysSo) {
  LogLines log;
  host.files[kNormal] = NormalLines(30);
  data.LoadLevelConfigData_New();
  // Level 31 of 30 becomes (31 - 1) % 30 + 1 = 1. The log line reports both the level asked for
  // and the one it was mapped to. Level 65 becomes 64 % 30 + 1 = 5.
  EXPECT_EQ(Plays(31), 1);
  EXPECT_TRUE(log.Has("关卡索引越界：level=31, processedLevel=1, index=0, arrayLength=30"));
  EXPECT_EQ(Plays(65), 5);
}

// ---------------------------------------------------------------- difficult variants

class DifficultVariants : public DataManagerTest {
protected:
  DifficultVariants() {
    host.files[kNormal] = NormalLines(30);
    // Level 15 has the variants 3 and 4 with two pipes and one, so they can be told apart. The
    // third record has a string for its level id and cannot be read; level 20 has one variant.
    host.files["LevelConfigs/ABDifficultLevelData"] =
        R"([{"levelId":15,"index":3,"ids":[0,2,2,2, 0,0,0,2]},
            {"levelId":15,"index":4,"ids":[1,1,1,1]},
            {"levelId":"twenty","index":1},
            {"levelId":20,"index":3,"ids":[0,0,3,3, 0,0,3,3]}])";
    host.difficultyType = 1;
    // 25 is a difficult level without a variant in the file, and 45 lies past the 30 normal
    // records.
    host.difficultLevels = {15, 20, 25, 45};
    // Reads the normal records only. The variant file is a separate step, which each test calls
    // itself.
    data.LoadLevelConfigData_New();
  }
};

TEST_F(DifficultVariants, TheVariantPlaysAndIsTheSameObjectAtEveryStart) {
  LogLines log;
  ASSERT_TRUE(data.LoadABLevelData());
  EXPECT_FALSE(log.Has("时发生异常"));  // the records are parsed when a difficult level needs them
  // This call is the first to need the records, so here they are parsed and the broken one is
  // logged, which the two lines below rely on.
  EXPECT_EQ(data.DifficultVariants().size(), 3u);  // the broken record is skipped
  EXPECT_TRUE(log.Has("读取关卡{\"levelId\":\"twenty\",\"index\":1}   时发生异常："));
  EXPECT_TRUE(log.Has("堆栈跟踪：LevelRecordError"));

  ASSERT_TRUE(data.SetNormalLevelData(15));
  auto first = data.normallevelData;
  EXPECT_EQ(first->index, 3);
  EXPECT_EQ(first->PipeCount(), 2);
  ASSERT_TRUE(data.SetNormalLevelData(15));
  // The same object and not an equal copy, so a second start runs its initialisation again on data
  // already used once.
  EXPECT_EQ(data.normallevelData, first);
  EXPECT_EQ(first->PipeCount(), 2);  // Init rebuilt, not appended
  // One trace per start, in the form level_variant. The fake host chooses variant 3 unless a test
  // sets another.
  EXPECT_EQ(host.traces, (std::vector<std::string>{"15_3", "15_3"}));
  EXPECT_TRUE(host.storedVariants.empty());
}

TEST_F(DifficultVariants, AMissingVariantPlaysTheNormalRecordAfterTheTrace) {
  data.LoadABLevelData();
  // A variant number that neither level 15 nor level 25 has in the file.
  host.variant = 5;
  EXPECT_EQ(Plays(15), 15);
  EXPECT_EQ(Plays(25), 25);
  // Past the end of the file there is no variant: the looped record plays.
  host.variant = 3;
  // 45 loops to 44 % 30 + 1 = 15. Variant 3 of level 15 exists, but the variant is looked up for
  // level 45, so the normal record plays; the trace names 45 as well.
  EXPECT_EQ(Plays(45), 15);
  EXPECT_EQ(host.traces, (std::vector<std::string>{"15_5", "25_5", "45_3"}));
}

TEST_F(DifficultVariants, OnlyWithTheAbTypeAndOnDifficultLevels) {
  data.LoadABLevelData();
  // First the level is in the difficult list but the type is off, then the type is on but the list
  // is empty. Either one alone is not enough, and no trace is written.
  host.difficultyType = 0;
  EXPECT_EQ(Plays(15), 15);
  host.difficultyType = 2;
  host.difficultLevels.clear();
  EXPECT_EQ(Plays(15), 15);
  EXPECT_TRUE(host.traces.empty());
}

TEST_F(DifficultVariants, TheDebugVariantOverridesAndIsStored) {
  data.LoadABLevelData();
  host.debug = true;
  host.debugVariant = 4;
  ASSERT_TRUE(data.SetNormalLevelData(15));
  EXPECT_EQ(data.normallevelData->index, 4);
  EXPECT_EQ(host.storedVariants, (std::vector<int>{4}));
  host.debugVariant = 0;  // not above 0: the game state's choice
  ASSERT_TRUE(data.SetNormalLevelData(15));
  EXPECT_EQ(data.normallevelData->index, 3);
  host.debug = false;
  host.debugVariant = 4;  // the debug value counts only under the debug switch
  ASSERT_TRUE(data.SetNormalLevelData(15));
  EXPECT_EQ(data.normallevelData->index, 3);
  // The traces name the variant that was really used, so the override appears as 15_4 and the
  // later starts as 15_3.
  EXPECT_EQ(host.traces, (std::vector<std::string>{"15_4", "15_3", "15_3"}));
}

TEST_F(DifficultVariants, AnUnreadableVariantFileFailsTheStep) {
  // Taken away after the normal records were loaded. The step reports failure, yet normal levels
  // go on playing their own records.
  host.files.erase("LevelConfigs/ABDifficultLevelData");
  EXPECT_FALSE(data.LoadABLevelData());
  EXPECT_TRUE(data.DifficultVariants().empty());
  EXPECT_EQ(Plays(15), 15);
}

// ---------------------------------------------------------------- daily challenge

TEST_F(DataManagerTest, TheDailyFileOfTheMonthWithItsFallbacks) {
  host.files[kNormal] = NormalLines(3);
  host.files[std::string(kDaily) + "5"] = "[" + Daily(2) + "," + Daily(12) + "]";
  // A single object without the array brackets is read as a file of one record.
  host.files[std::string(kDaily) + "3"] = Daily(7);
  // Month 9 lies nearer to 11 than month 3 does, so the fallback below can only pick month 3 if it
  // counts up from 1.
  host.files[std::string(kDaily) + "9"] = Daily(8);

  host.month = 5;
  data.LoadLevelConfigData_New();
  ASSERT_TRUE(data.SetDailyChallengeLevelData(12));
  EXPECT_EQ(data.dailyChallengeData->levelId, 12);
  EXPECT_FLOAT_EQ(data.dailyChallengeData->specialPosition.y, 2);
  EXPECT_EQ(data.dailyChallengeData->PipeCount(), 1);

  // A day without a record plays the first of days 1 to 30 that has one.
  ASSERT_TRUE(data.SetDailyChallengeLevelData(31));
  // Day 31 has no record, and day 1 has none either, so the walk from day 1 ends at day 2.
  EXPECT_EQ(data.dailyChallengeData->levelId, 2);

  // A missing month falls back to the first month from 1 to 12 with a file.
  host.month = 11;
  host.requested.clear();
  data.LoadLevelConfigData_New();
  ASSERT_TRUE(data.SetDailyChallengeLevelData(7));
  EXPECT_EQ(data.dailyChallengeData->levelId, 7);
  // Only the last four requests count, since the load asks for the normal level file before it.
  // The order is the month itself, then 1, 2 and 3, and the search stops at the first file found.
  const std::vector<std::string> months(host.requested.end() - 4, host.requested.end());
  EXPECT_EQ(months, (std::vector<std::string>{std::string(kDaily) + "11", std::string(kDaily) + "1",
                                               std::string(kDaily) + "2", std::string(kDaily) + "3"}));
}

TEST_F(DataManagerTest, NoDailyRecordIsARefusedStart) {
  LogLines log;
  host.files[kNormal] = NormalLines(3);
  data.LoadLevelConfigData_New();  // no month has a file
  EXPECT_FALSE(data.dailyChallengeLevelData);
  EXPECT_FALSE(data.SetDailyChallengeLevelData(4));
  EXPECT_EQ(data.dailyChallengeData, nullptr);
  EXPECT_EQ(log.Count("关卡数据数组为空，无法读取关卡"), 1);  // no walk over the 30 fallback days

  host.files[std::string(kDaily) + "5"] = "[" + Daily(40) + "]";
  data.LoadLevelConfigData_New();
  // An exact match may lie outside 1 to 30. The fallback only tries those days, so day 40 plays
  // when asked for but never stands in for day 3.
  ASSERT_TRUE(data.SetDailyChallengeLevelData(40));
  EXPECT_FALSE(data.SetDailyChallengeLevelData(3));  // neither day 3 nor any of 1 to 30
  EXPECT_EQ(data.dailyChallengeData, nullptr);       // not the record of day 40
}

TEST_F(DataManagerTest, TheDailyWalkSkipsABrokenRecordButStopsAtOneThatParsesToNothing) {
  LogLines log;
  // The list is set directly, without a load, to control the order of good and bad records. A
  // level id of 2.5 makes the read fail with an exception, which is logged, and the walk goes on
  // to day 3.
  data.dailyChallengeLevelData = std::vector<std::string>{Daily(1), "{\"levelId\":2.5}", Daily(3)};
  ASSERT_TRUE(data.ReadDailyChallengeLevel(3));
  EXPECT_TRUE(log.Has("读取关卡 3 时发生异常："));
  EXPECT_TRUE(log.Has("堆栈跟踪："));
  // An array is valid JSON but no record. The walk ends there, although the wanted day comes right
  // after it; an empty text, as in the third list, ends it too.
  data.dailyChallengeLevelData = std::vector<std::string>{Daily(1), "[3]", Daily(3)};
  EXPECT_FALSE(data.ReadDailyChallengeLevel(3));
  EXPECT_TRUE(log.Has("关卡 3 JSON解析失败，原始数据：[3]"));
  data.dailyChallengeLevelData = std::vector<std::string>{"", Daily(3)};
  EXPECT_FALSE(data.ReadDailyChallengeLevel(3));
  EXPECT_TRUE(log.Has("关卡 3 的JSON数据为空"));
}

// ---------------------------------------------------------------- coin and limited-time levels

TEST_F(DataManagerTest, CoinLevelsPlayInFileOrderAndStartOverPastTheEnd) {
  LogLines log;
  host.files["LevelConfigs/SpecialLevelData_GoldLevel"] = "[" + Daily(501) + "," + Daily(502) + "]";
  host.files["LevelConfigs/SpecialLevelData_LimitedTimeLevel"] =
      R"([{"levelId":601,"ids":[0,1,1,1],"startColorId":3,"allColorValue":6,"difficultyLevel":2}])";
  data.LoadSpecialLevel();
  EXPECT_EQ(data.GetSpecialLevelDataCount(), 2);
  EXPECT_EQ(data.GetLimitedTimeLevelDataCount(), 1);

  // The index comes from the host, not from the argument 77. Past the end it returns to the first
  // record and does not wrap: with two records, 9 plays 501, where 9 % 2 would have given 502.
  for (auto [index, expected] : {std::pair{0, 501}, {1, 502}, {2, 501}, {9, 501}}) {
    host.indexSpecial = index;
    ASSERT_TRUE(data.SetGoldLevelData(77));
    EXPECT_EQ(data.dailyChallengeData->levelId, expected) << index;
  }
  EXPECT_FALSE(log.Has("超出范围"));  // past the end starts over quietly
  // A negative index also plays the first record, but unlike one past the end it is logged.
  host.indexSpecial = -1;
  ASSERT_TRUE(data.SetGoldLevelData(0));
  EXPECT_EQ(data.dailyChallengeData->levelId, 501);
  EXPECT_TRUE(log.Has("检测数据索引-1超出范围，重置为0"));

  // Limited-time levels keep an index of their own. Their record goes into normallevelData, while
  // coin levels use dailyChallengeData.
  host.indexUnlimitedTime = 4;
  ASSERT_TRUE(data.SetLimitedTimeLevelData(0));
  EXPECT_EQ(data.normallevelData->difficultyLevel, 2);
  EXPECT_EQ(data.normallevelData->PipeCount(), 1);
  // The start also hands the record to the host for the limited-time setup, here with level id
  // 601.
  EXPECT_EQ(host.limitedTimeInits, (std::vector<int>{601}));
  host.indexUnlimitedTime = -3;
  ASSERT_TRUE(data.SetLimitedTimeLevelData(0));
  EXPECT_TRUE(log.Has("检测限时挑战关卡  数据索引-3超出范围，重置为0"));
}

TEST_F(DataManagerTest, CoinAndLimitedTimeStartsWithoutTheirFilesAreRefused) {
  LogLines log;
  data.LoadSpecialLevel();
  EXPECT_EQ(data.GetSpecialLevelDataCount(), 0);
  EXPECT_FALSE(data.SetGoldLevelData(1));
  EXPECT_TRUE(log.Has("关卡数据数组为空，无法读取关卡 0"));
  EXPECT_FALSE(data.SetLimitedTimeLevelData(1));
  EXPECT_TRUE(log.Has("限时挑战关卡数据数组为空，无法读取关卡 0"));
  EXPECT_TRUE(host.limitedTimeInits.empty());

  // A file that exists but holds no records is refused just like a missing one, and no current
  // record remains.
  host.files["LevelConfigs/SpecialLevelData_LimitedTimeLevel"] = "[]";  // a file without records
  data.LoadSpecialLevel();
  EXPECT_FALSE(data.SetLimitedTimeLevelData(1));
  EXPECT_EQ(data.normallevelData, nullptr);
}

// ---------------------------------------------------------------- a record that cannot be read

struct BrokenRecord {
  // The text of a record that cannot be used, with a part of the log line its failure must leave.
  const char* text;
  const char* message;
};

class BrokenNormalRecord : public DataManagerTest, public ::testing::WithParamInterface<BrokenRecord> {};

TEST_P(BrokenNormalRecord, ClearsTheCurrentRecordAndReportsTheFailure) {
  LogLines log;
  // A good record in front of the broken one, so the same test can start level 2 both before and
  // after a level that worked.
  data.normalLevelData = std::vector<std::string>{"{\"levelId\":1,\"ids\":[0,1,1,1]}", GetParam().text};
  // At the first start of a run: no record yet, and none afterwards.
  EXPECT_EQ(Plays(2), -1);
  EXPECT_TRUE(log.Has(GetParam().message)) << GetParam().text;
  // After a good start: the old record is not replayed.
  EXPECT_EQ(Plays(1), 1);
  EXPECT_EQ(Plays(2), -1);
  EXPECT_TRUE(log.Has("[DataManager] no record for level 2"));
}

// Each case fails at a different point: empty text, JSON that is not an object, text cut off in
// the middle, a string where the id list belongs, and nesting past the limit of 64 levels, which
// ends as a logged error too.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenNormalRecord,
                         ::testing::Values(BrokenRecord{"", "关卡 2 的JSON数据为空"},
                                           BrokenRecord{"[1,2]", "关卡 2 JSON解析失败，原始数据：[1,2]"},
                                           BrokenRecord{"{\"ids\":[1,", "读取关卡 2 时发生异常："},
                                           BrokenRecord{"{\"ids\":\"1,2\"}", "堆栈跟踪：LevelRecordError"},
                                           BrokenRecord{"{\"ids\":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
                                                        "nested deeper than 64 levels"}));

TEST_F(DataManagerTest, TheBigPipeFirstLevelReadsTheFirstRecordAsABigPipeRecord) {
  host.files[kNormal] = NormalLines(5);
  // The "_2" overlay replaces the first normal record with one that carries the big-pipe fields.
  // Its eight ids make two pipes.
  host.files["LevelConfigs/NormalLevelData_2"] =
      R"({"levelId":1,"ids":[0,2,2,2,0,0,0,2],"specialColorId":3,"maxValue":8,"startValue":2,"smallPipeScale":0.5,"specialPosition":{"x":0,"y":300}})";
  host.specialLevel1 = true;
  data.LoadLevelConfigData_New();
  // Takes the first normal record but stores it in dailyChallengeData, so the load with the
  // overlay switched on has to come first.
  ASSERT_TRUE(data.SetLevel1_UseBigPipe());
  EXPECT_EQ(data.dailyChallengeData->specialColorId, 3);
  EXPECT_EQ(data.dailyChallengeData->maxValue, 8);
  EXPECT_FLOAT_EQ(data.dailyChallengeData->smallPipeScale, 0.5f);
  EXPECT_EQ(data.dailyChallengeData->PipeCount(), 2);

  // A record cut off after its first field clears the result of the good start above. A list that
  // is not set at all is refused as well.
  data.normalLevelData = std::vector<std::string>{"{\"levelId\":1,"};
  EXPECT_FALSE(data.SetLevel1_UseBigPipe());
  EXPECT_EQ(data.dailyChallengeData, nullptr);
  data.normalLevelData.reset();
  EXPECT_FALSE(data.SetLevel1_UseBigPipe());
}

TEST_F(DataManagerTest, EachNormalStartLogsWhatTheRecordGetsWrong) {
  LogLines log;
  data.normalLevelData = std::vector<std::string>{R"({"ids":[0,1,1,1, 0,0,0,2],"markIds":[1]})"};
  // The record has no level id, which reads as 0. Its mistakes are logged but do not stop the
  // level from starting.
  ASSERT_TRUE(Plays(1) == 0);
  EXPECT_TRUE(log.Has("[DataManager] level 1: colour 1 has 3 units, not a multiple of 4"));
  // Pipe and slot count from 1 in the message. The single mark flags the first slot of the first
  // pipe, where the id is 0, an empty slot.
  EXPECT_TRUE(log.Has("[DataManager] level 1: pipe 1 slot 1: a hidden flag on an empty slot"));
}

// A record of 4,000 pipes once took minutes to load and logged an error
// per pipe. Beyond the board's largest layout it is refused, once.
TEST_F(DataManagerTest, ARecordOfMorePipesThanTheLargestLayoutIsRefusedWithOneError) {
  std::string ids, marks;
  // Makes 16,000 ids, four per pipe, with one mark and one cloth entry per pipe.
  for (int i = 0; i < 4000; ++i) {
    ids += std::string(i ? "," : "") + "1,2,3,4";
    marks += std::string(i ? "," : "") + "1";
  }
  const std::string huge = R"({"levelId":2,"ids":[)" + ids + R"(],"markIds":[)" + marks + R"(],"clothIds":[)" + marks +
                           R"(],"shortPipeData":"1_1:1,2|1_2:3"})";
  data.normalLevelData = std::vector<std::string>{"{\"levelId\":1,\"ids\":[0,1,1,1]}", huge};
  LogLines log;
  EXPECT_EQ(Plays(2), -1);
  EXPECT_EQ(log.Count("4000 pipes"), 1);
  // The number of log lines must not grow with the number of pipes; a few lines for the refused
  // start are allowed.
  EXPECT_LE(log.lines.size(), 3u);
  // The big-pipe first level reads the same way.
  data.normalLevelData = std::vector<std::string>{huge};
  EXPECT_FALSE(data.SetLevel1_UseBigPipe());
  // Two in total, as the log still holds the error of the first start.
  EXPECT_EQ(log.Count("4000 pipes"), 2);
  // The largest layout itself still plays.
  std::string largest;
  // Exactly as many pipes as the limit allows, to show that the limit itself is still accepted.
  for (int i = 0; i < Data::kLargestBoardPipes; ++i) largest += std::string(i ? "," : "") + "0,0,1,1";
  data.normalLevelData = std::vector<std::string>{R"({"levelId":3,"ids":[)" + largest + "]}"};
  EXPECT_EQ(Plays(1), 3);
}

TEST_F(DataManagerTest, InstallVersionFromOneZeroThree) {
  // The parts are compared as numbers: 1.0.10 comes after 1.0.3, though as text it would sort
  // before it. "2" passes without its missing parts, while an empty version or one with a letter
  // counts as too old.
  for (auto [version, expected] : {std::pair{"1.0.3", true}, {"1.0.10", true}, {"2", true}, {"1.0.2", false},
                                   {"0.9.9", false}, {"", false}, {"1.x", false}}) {
    host.installVersion = version;
    EXPECT_EQ(data.Version_1_0_3(), expected) << version;
  }
}

}  // namespace

namespace {

// The files as the game ships them: "<root>/<resource path>.txt", read through
// the engine's resources by the holder's own host.
TEST(DataManagerOnDisk, ReadsEveryLaunchFileThroughTheEngine) {
  engine::Debug::SetConsole(false);
  // The process id in the name keeps test processes that run at the same time from writing into
  // the same directory.
  const auto root = std::filesystem::temp_directory_path() / ("pourwell_levels_" + std::to_string(getpid()));
  pourwell_test::LevelFixtureSizes sizes;
  sizes.normal = 60;
  sizes.overlayNew = sizes.overlayNew2 = sizes.overlay3 = sizes.overlay2 = 0;
  sizes.gold = sizes.limitedTime = 5;
  pourwell_test::WriteLevelFixture(root, pourwell_test::MakeLevelFixture(sizes));
  // Must come before the first load, since the resource paths are resolved against this root.
  engine::Resources::SetRoot(root.string());

  // Built without a host argument, unlike in the tests above, so the holder uses its own.
  DataManager data;
  data.LoadLevelConfigData_New();
  data.LoadSpecialLevel();
  EXPECT_TRUE(data.LoadABLevelData());
  ASSERT_TRUE(data.normalLevelData);
  EXPECT_EQ(data.normalLevelData->size(), 60u);
  EXPECT_EQ(data.GetSpecialLevelDataCount(), 5);
  EXPECT_EQ(data.GetLimitedTimeLevelDataCount(), 5);
  // Ten levels from 15 to 60 in steps of five, times five variants, makes 50.
  EXPECT_EQ(data.DifficultVariants().size(), 50u);  // levels 15, 20 ... 60, five variants each
  ASSERT_TRUE(data.dailyChallengeLevelData);
  EXPECT_EQ(data.dailyChallengeLevelData->size(), 31u);
  // With 60 records level 61 becomes 60 % 60 + 1 = 1.
  ASSERT_TRUE(data.SetNormalLevelData(61));  // past the end of a short file: inside it
  EXPECT_EQ(data.normallevelData->levelId, 1);
  ASSERT_TRUE(data.SetDailyChallengeLevelData(17));
  EXPECT_EQ(data.dailyChallengeData->levelId, 17);

  // The root is global, so it is reset before the directory goes; later tests in this process
  // would otherwise look for files in a deleted place.
  engine::Resources::SetRoot({});
  std::filesystem::remove_all(root);
  engine::Debug::SetConsole(true);
}

}  // namespace
