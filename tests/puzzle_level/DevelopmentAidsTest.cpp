// The editor's helpers: big-pipe records written as a daily file the holder
// can read back, and the hand-written development levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "LevelTestSupport.h"
#include "engine/io/Files.h"
#include "puzzle/level/LevelDataSaver.h"
#include "puzzle/level/LevelFileCutter.h"
#include "puzzle/level/LevelRecordReader.h"

namespace {

namespace fs = std::filesystem;
using namespace pourwell_test;

// Gives a test its own folder under the system temp directory and makes that the persistent data
// path while the test runs. The process id in the name keeps test processes running side by side
// out of each other's files.
class LevelDataSaverTest : public QuietTest {
protected:
  fs::path dir = fs::temp_directory_path() / ("pourwell_saver_" + std::to_string(getpid()));
  // Read by a member initialiser, so before the constructor body redirects the path; the
  // destructor needs the earlier value.
  std::string oldPath = engine::Files::PersistentDataPath();
  LevelDataSaverTest() {
    fs::create_directories(dir);
    engine::Files::SetPersistentDataPath(dir.string());
  }
  ~LevelDataSaverTest() override {
    // The old path goes back first, so the global setting does not name a folder that is being
    // deleted.
    engine::Files::SetPersistentDataPath(oldPath);
    fs::remove_all(dir);
  }
};

TEST_F(LevelDataSaverTest, WritesOneRecordPerLineThatReadsBack) {
  LogLines log;
  ASSERT_TRUE(Data::LevelDataSaver::TestSaveJsonTxt());
  ASSERT_TRUE(Data::LevelDataSaver::TestSaveJsonTxt());  // saving again replaces the file
  EXPECT_TRUE(log.Has("JSON格式的TXT文件保存成功！路径: " + (dir / "DaliyChallengeLevelData_2.txt").string()));
  EXPECT_TRUE(log.Has("生成的文件内容示例："));
  EXPECT_TRUE(log.Has("{\"levelId\":1,\"ids\":[],\"markIds\":[],...}"));

  const auto text = engine::Files::ReadAllText((dir / "DaliyChallengeLevelData_2.txt").string());
  ASSERT_TRUE(text);
  const auto lines = Data::LevelFileCutter::CutLines(*text);
  // Two saves of three records must still give three lines; six would mean the second save
  // appended.
  ASSERT_EQ(lines.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    Data::DailyChallengeLevelData r;
    ASSERT_TRUE(Data::ReadLevelRecord(lines[i], r).ok()) << lines[i];
    EXPECT_EQ(r.levelId, i + 1);
    EXPECT_EQ(r.specialColorId, 2);
    EXPECT_EQ(r.maxValue, 4);
    EXPECT_FLOAT_EQ(r.smallPipeScale, 0.6f);
    EXPECT_EQ(r.specialPipeType, 1);
    EXPECT_EQ(r.startValue, 2);
    EXPECT_FLOAT_EQ(r.specialPosition.x, 1);
    ASSERT_TRUE(r.normalPositions);
    EXPECT_EQ(r.normalPositions->size(), 3u);
  }
  // The same lines cut in brace mode, as the daily files are read.
  EXPECT_EQ(Data::LevelFileCutter::CutBraces(*text).size(), 3u);
}

TEST_F(LevelDataSaverTest, RefusesNothingToSaveAndNamesThatAreNotPlain) {
  LogLines log;
  Data::LevelDatas datas;
  EXPECT_FALSE(Data::LevelDataSaver::SaveLevelDatasToJsonTxt(nullptr, "a"));
  EXPECT_FALSE(Data::LevelDataSaver::SaveLevelDatasToJsonTxt(&datas, "a"));
  // The null pointer and the empty list must both end in this same message, hence a count of two.
  EXPECT_EQ(log.Count("LevelDatas数据为空或无有效SpecialLevel数据！"), 2);
  datas.specialLevelDatas.resize(1);
  // Only ids is filled in. The preview expected further down still shows markIds, as four zeros,
  // one for each of the four ids.
  datas.specialLevelDatas[0].ids = std::vector<int>{0, 1, 1, 1};
  EXPECT_FALSE(Data::LevelDataSaver::SaveLevelDatasToJsonTxt(&datas, ""));
  EXPECT_TRUE(log.Has("文件名不能为空！"));
  for (const char* name : {"../escape", "sub/file", "..", "a\\b"})
    EXPECT_FALSE(Data::LevelDataSaver::SaveLevelDatasToJsonTxt(&datas, name)) << name;
  // "../escape" would resolve to the parent of the test folder, so that is where a leaked file
  // would show up.
  EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.txt"));
  ASSERT_TRUE(Data::LevelDataSaver::SaveLevelDatasToJsonTxt(&datas, "one"));
  EXPECT_TRUE(log.Has("{\"levelId\":1,\"ids\":[0,1,1,1],\"markIds\":[0,0,0,0],...}"));

  // Opening a folder for writing fails whatever rights the test runs with, which makes this a
  // dependable way to force a write error.
  fs::create_directories(dir / "taken.txt");  // a folder where the file should go
  EXPECT_FALSE(Data::LevelDataSaver::SaveLevelDatasToJsonTxt(&datas, "taken"));
  EXPECT_TRUE(log.Has("保存JSON格式TXT文件失败："));

  EXPECT_EQ(Data::LevelDataSaver::GetClothIdsCount(3), 4);
  EXPECT_EQ(Data::LevelDataSaver::GetBaseIdsCount(2), 3);
  // The package count is expected to be 2 for both 1 and 7, so it does not grow with the argument.
  EXPECT_EQ(Data::LevelDataSaver::GetPackageIdsCount(1), 2);
  EXPECT_EQ(Data::LevelDataSaver::GetPackageIdsCount(7), 2);
}

using DevelopmentLevelTest = QuietTest;

TEST_F(DevelopmentLevelTest, LevelsFromTheirListTexts) {
  LogLines log;
  FakeLevelHost host;
  DataManager data(&host);
  // The lists are strings here, not JSON arrays. Blanks around numbers and the gap in "2,,3" must
  // drop out, leaving 1, 2, 3, 4. The text has no levelId, so the 7 expected below has to come
  // from the LoadLevel argument.
  host.files["LevelConfigs/Level_7"] =
      R"({"ids":" 1, 2,,3 ,4 ","markIds":"1,1,1,1","clothIds":"0,5","BaseIds":"","PackageIds":"1,x"})";
  auto level = data.LoadLevel(7);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->levelId, 7);
  EXPECT_EQ(level->ids, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(level->markIds);  // not taken over
  EXPECT_EQ(level->clothIds, (std::vector<int>{0, 5}));
  EXPECT_EQ(level->BaseIds, std::vector<int>{});
  // The bad entry x is logged and dropped, while the 1 before it is kept.
  EXPECT_EQ(level->PackageIds, std::vector<int>{1});
  EXPECT_TRUE(log.Has("PackageIds: not a number: 'x'"));

  // Three failures that must each end in a null level, not an exception: no such file, ids given
  // as a number instead of a string, and a host that throws while loading.
  EXPECT_EQ(data.LoadLevel(8), nullptr);
  host.files["LevelConfigs/Level_9"] = "{\"ids\":3}";
  EXPECT_EQ(data.LoadLevel(9), nullptr);
  host.throwing["LevelConfigs/Level_10"] = "gone";
  EXPECT_EQ(data.LoadLevel(10), nullptr);
}

}  // namespace
