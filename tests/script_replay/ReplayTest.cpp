// Replays that inspect the game: pours seen in board dumps, the save text
// against the save file, and the expectations' failures.
#include <algorithm>
#include <vector>

#include "ReplayTestSupport.h"
#include "game/save/StoreDataManager.h"
#include "game/save/StoreFile.h"
#include "game/state/GameManager.h"
#include "puzzle/board/PipeManager.h"
#include "puzzle/level/LevelRecordReader.h"

namespace replaytest {
namespace {

using engine::json::Json;

const Json& PipeOf(const Json& board, int id) { return board.at("Pipes").at(id); }

std::vector<int> Colors(const Json& board, int id) {
  std::vector<int> colors;
  for (const auto& layer : PipeOf(board, id).at("Container")) colors.push_back(layer.at("colorId").get<int>());
  return colors;
}

std::vector<int> AllColors(const Json& board) {
  std::vector<int> all;
  for (size_t id = 0; id < board.at("Pipes").size(); ++id) {
    auto c = Colors(board, static_cast<int>(id));
    all.insert(all.end(), c.begin(), c.end());
  }
  std::sort(all.begin(), all.end());
  return all;
}

std::optional<std::string> SaveFileText() {
  ScriptsCode::StoreFile file(ScriptsCode::StoreDataManager::kFileName,
                              ScriptsCode::StoreDataManager::BuildObfuscationKey());
  return file.LoadMain();
}

class ReplayGameTest : public ReplayFixture {
protected:
  void SetUp() override {
    LaunchGame();
    const auto launched = Run("expect-log 5 LaunchedSuccess\nwait 4\nexpect-mode Normal\nexpect-level 1\n");
    ASSERT_EQ(launched.exitCode, 0) << launched.error;
  }
};

TEST_F(ReplayGameTest, APouredLevelIsSeenInTheDumpsAndTheSaveMatchesDumpSave) {
  // Mid-level, dump-save neither writes the save nor stamps the quit time.
  const auto before = SaveFileText();
  ASSERT_EQ(Run("dump-save " + Path("s0.json")).exitCode, 0);
  EXPECT_EQ(SaveFileText(), before);
  EXPECT_EQ(ReadJson("s0.json").at("UserStoreData").at("lastQuitTime"), "");

  const auto result = Run("dump-board " + Path("b0.json") + "\n" +
                          "pour 0 1\n"
                          "wait 0.4\n"
                          "dump-board " + Path("mid.json") + "\n" +
                          // The full pipe's sound comes with the completion; 0.33 s
                          // later the win flow starts, and the tutorial's next level
                          // follows it by 0.9 s.
                          "expect-log 5 pf_pingzi_full\n"
                          "wait 0.7\n"
                          "dump-board " + Path("b1.json") + "\n" +
                          "expect-level 2\n"
                          "background\n"
                          "dump-save " + Path("save.json") + "\n" +
                          "foreground\n");
  ASSERT_EQ(result.exitCode, 0) << result.error;

  const Json b0 = ReadJson("b0.json"), mid = ReadJson("mid.json"), b1 = ReadJson("b1.json");
  EXPECT_EQ(b0.at("mode"), "Normal");
  EXPECT_EQ(b0.at("level"), 1);
  ASSERT_EQ(b0.at("Pipes").size(), 2u);
  // In flight: the pourer names its target and count, the receiver its pourer.
  EXPECT_EQ(PipeOf(mid, 0).at("status"), "Pouring");
  EXPECT_EQ(PipeOf(mid, 0).at("target"), 1);
  EXPECT_EQ(PipeOf(mid, 0).at("pourCount"), 2);
  EXPECT_EQ(PipeOf(mid, 1).at("allPouringPipes"), Json::array({0}));
  // Settled: the source's run sits on the target, nothing gained or lost.
  EXPECT_EQ(Colors(b1, 0), std::vector<int>{});
  EXPECT_EQ(Colors(b1, 1), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(PipeOf(b1, 1).at("status"), "Completed");
  EXPECT_EQ(PipeOf(b1, 0).at("target"), nullptr);
  EXPECT_EQ(AllColors(b1), AllColors(b0));
  EXPECT_EQ(b1.at("LeftStep"), -1);  // the HUD was told the level is won

  // The background stay saved; dump-save gives that file's text exactly.
  const auto file = SaveFileText();
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(*file, Text("save.json"));
  const Json save = ReadJson("save.json");
  EXPECT_EQ(save.at("PlayData").at("Level"), 2);
  EXPECT_EQ(save.at("Version"), 1);
  EXPECT_NE(save.at("UserStoreData").at("lastQuitTime"), "");
}

TEST_F(ReplayGameTest, TwoPoursMoveOnlyTheTopRunsAndRenumberTheTarget) {
  auto* board = ScriptsCode::Pipe::PipeManager::I();
  Data::NewLevelData record;
  // Groups of four slots, top first: [1,1,2], [], [1,1].
  ASSERT_TRUE(Data::ReadLevelRecord(R"({"levelId":1,"ids":[0,1,1,2, 0,0,0,0, 0,0,1,1]})", record).ok());
  record.Init();
  GameManager::Instance()->CleanMoveStack();
  board->Init();
  board->InitNormalPipe(record);
  app.Step();

  const auto result = Run("dump-board " + Path("b0.json") + "\n" +
                          "pour 0 1\n"
                          "pour 2 1\n"
                          "wait 0.3\n"
                          "dump-board " + Path("mid.json") + "\n" +
                          "wait 3\n"
                          "dump-board " + Path("b1.json") + "\n");
  ASSERT_EQ(result.exitCode, 0) << result.error;
  const Json b0 = ReadJson("b0.json"), mid = ReadJson("mid.json"), b1 = ReadJson("b1.json");

  EXPECT_EQ(PipeOf(mid, 2).at("target"), 1);
  EXPECT_EQ(PipeOf(mid, 2).at("pourCount"), 2);
  EXPECT_EQ(PipeOf(mid, 1).at("allPouringPipes"), Json::array({2}));
  EXPECT_EQ(PipeOf(mid, 0).at("target"), nullptr) << "the first pour ended before the second began";

  EXPECT_EQ(Colors(b1, 0), std::vector<int>{2});
  EXPECT_EQ(PipeOf(b1, 0).at("Container").at(0).at("stage"), 1);
  EXPECT_EQ(Colors(b1, 1), (std::vector<int>{1, 1, 1, 1}));
  std::vector<int> stages;
  for (const auto& layer : PipeOf(b1, 1).at("Container")) stages.push_back(layer.at("stage").get<int>());
  EXPECT_EQ(stages, (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(Colors(b1, 2), std::vector<int>{});
  EXPECT_EQ(AllColors(b1), AllColors(b0));
}

// A short pipe pours out its one colour, its base refills it once and then
// breaks; the dump follows the base, the lose check's waits and each pipe's
// place and rectangle.
TEST_F(ReplayGameTest, DumpsShowWaitsPlacesAndAShortPipesBase) {
  auto* board = ScriptsCode::Pipe::PipeManager::I();
  Data::NewLevelData record;
  // [1,1,1] [2,2,2], a short pipe holding 1 over a queue of 2, and [3,3]
  // twice, so the short pipe's two pours do not win.
  ASSERT_TRUE(Data::ReadLevelRecord(
                  R"({"levelId":1,"ids":[0,1,1,1, 0,2,2,2, 0,0,0,0, 0,0,3,3, 0,0,3,3],"shortPipeData":"1_3:1,2"})", record)
                  .ok());
  record.Init();
  GameManager::Instance()->CleanMoveStack();
  board->Init();
  board->InitNormalPipe(record);
  app.Step();

  const auto result = Run("dump-board " + Path("b0.json") + "\npour 2 0\nwait 0.9\ndump-board " + Path("mid.json") +
                          "\nwait 3\ndump-board " + Path("b1.json") + "\npour 2 1\nwait 3\ndump-board " +
                          Path("b2.json"));
  ASSERT_EQ(result.exitCode, 0) << result.error;
  const Json b0 = ReadJson("b0.json"), mid = ReadJson("mid.json"), b1 = ReadJson("b1.json"), b2 = ReadJson("b2.json");
  EXPECT_EQ(b0.at("waitCheckLostStates"), Json::array());
  EXPECT_EQ(mid.at("waitCheckLostStates"), Json::array({"ShortPipe"})) << "the refill holds the lose check";
  EXPECT_EQ(b1.at("waitCheckLostStates"), Json::array());

  const Json& shortAtStart = PipeOf(b0, 2);
  EXPECT_EQ(shortAtStart.at("PipeType"), "Short");
  EXPECT_EQ(shortAtStart.at("shortPipeData"), Json::array({2}));
  EXPECT_EQ(shortAtStart.at("shortPipeBaseBroken"), false);
  EXPECT_EQ(PipeOf(b1, 2).at("shortPipeData"), Json::array());
  EXPECT_EQ(PipeOf(b2, 2).at("shortPipeBaseBroken"), true);
  EXPECT_EQ(PipeOf(b2, 2).at("shortPipeBaseCount"), 0);
  EXPECT_FALSE(PipeOf(b0, 0).contains("shortPipeBaseCount")) << "only short pipes have a base";

  // At rest a pipe is at home; its rectangle is the glass, a short one shorter.
  for (const Json* dump : {&b0, &b1}) {
    for (const Json& pipe : dump->at("Pipes")) {
      EXPECT_EQ(pipe.at("localPosition"), pipe.at("position_Origion")) << pipe.at("ID");
      EXPECT_GT(pipe.at("rect").at("width").get<double>(), 0);
    }
  }
  EXPECT_LT(PipeOf(b0, 2).at("rect").at("height").get<double>(), PipeOf(b0, 0).at("rect").at("height").get<double>());
  EXPECT_LT(PipeOf(b0, 0).at("rect").at("x").get<double>(), PipeOf(b0, 1).at("rect").at("x").get<double>());
  EXPECT_LT(PipeOf(b2, 2).at("localPosition").at("y").get<double>(), PipeOf(b0, 2).at("localPosition").at("y").get<double>())
      << "a broken base lowers its pipe";
}

TEST_F(ReplayGameTest, TheBigSpecialPipeIsNamedAndListedLast) {
  GameManager::Instance()->StartLevel1_UseBigPipe(false);
  const auto result = Run("wait 2\nexpect-mode SpecialLevel_BigPipe\ndump-board " + Path("big.json"));
  ASSERT_EQ(result.exitCode, 0) << result.error;
  const Json board = ReadJson("big.json");
  ASSERT_FALSE(board.at("Pipes").empty());
  const Json& last = board.at("Pipes").back();
  EXPECT_EQ(last.at("PipeType"), "Special");
  EXPECT_EQ(board.at("specialPipe"), last.at("ID"));
  EXPECT_TRUE(last.contains("specialColorId"));
  EXPECT_FALSE(board.contains("LeftStep")) << "the step counter shows only in normal levels";
}

// No game launched: no board and no save store.
class ReplayBareTest : public ReplayFixture {
protected:
  void SetUp() override { app.Boot(); }
};

TEST_F(ReplayBareTest, WithoutABoardTheDumpHasModeLevelAndNoPipes) {
  ASSERT_EQ(Run("dump-board " + Path("b.json")).exitCode, 0);
  const Json board = ReadJson("b.json");
  EXPECT_EQ(board.at("mode"), "None");
  EXPECT_EQ(board.at("level"), 1);
  EXPECT_EQ(board.at("SelectedPipe"), nullptr);
  EXPECT_EQ(board.at("Pipes"), Json::array());
}

TEST_F(ReplayBareTest, FailuresNameTheLineAndTellBadLinesFromFailedExpectations) {
  struct Case {
    std::string script;
    int exitCode;
    std::string error;
  };
  const Case cases[] = {
      {"frames 1\nexpect-level 5", 1, "line 2: expect-level: expected level 5, the game is at level 1"},
      {"expect-mode Normal", 1, "line 1: expect-mode: expected mode Normal, the game is in mode None"},
      {"dump-save " + Path("s.json"), 1, "line 1: dump-save: the save store is not initialised yet"},
      {"expect-mode normal", 2, "line 1: expect-mode: unknown mode 'normal'"},
      {"expect-level one", 2, "line 1: expect-level needs N"},
      {"dump-board", 2, "line 1: dump-board needs FILE"},
      {"foreground", 2, "line 1: foreground: the game is not in the background"},
      {"background\nbackground", 2, "line 2: background: the game is already in the background"},
  };
  for (const auto& c : cases) {
    const auto result = Run(c.script);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.script;
    EXPECT_EQ(result.error, c.error) << c.script;
    if (engine::App::paused()) engine::Runner::SetBackground(false);
  }
  // Missing folders are made; a dump that cannot be written (a folder where
  // a file stands) is a bad line.
  ASSERT_EQ(Run("dump-board " + Path("new/dir/b.json")).exitCode, 0);
  EXPECT_EQ(ReadJson("new/dir/b.json").at("mode"), "None");
  const auto unwritable = Run("frames 1\ndump-board " + Path("new/dir/b.json/c.json"));
  EXPECT_EQ(unwritable.exitCode, 2);
  EXPECT_EQ(unwritable.error.rfind("line 2: dump-board: cannot write ", 0), 0u) << unwritable.error;
}

}  // namespace
}  // namespace replaytest
