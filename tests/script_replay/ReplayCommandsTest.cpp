// The replay commands that reach a feature: solve, close-popups,
// start-level, set-config and expect-save, on the real game.
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ReplayTestSupport.h"
#include "flow/script/ConfigOverrides.h"
#include "game/state/DebugManager.h"
#include "game/state/GameManager.h"
#include "puzzle/board/BoardCommands.h"
#include "puzzle/board/PipeManager.h"
#include "puzzle/level/LevelRecordReader.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/GameConstConfigs.h"
#include "engine/ui/Button.h"
#include "screens/setting/SettingUI.h"
#include "ui/framework/UI_Manager.h"

namespace replaytest {
namespace {

using engine::json::Json;
using ScriptsCode::Pipe::PipeManager;

// Runs scripts against a launched game that has been brought to the first level. Tests then either
// drive it by script alone or swap in a board of their own with Build, and read the outcome from
// the script's exit code and error text as well as from the game's managers.
class ReplayCommandsTest : public ReplayFixture {
protected:
  // Closing the popups leaves a clear board on level 1, which the tests count on. An assertion
  // that fails here keeps the test body from running.
  void SetUp() override {
    LaunchGame();
    const auto launched = Run("expect-log 5 LaunchedSuccess\nclose-popups\nexpect-mode Normal\nexpect-level 1\n");
    ASSERT_EQ(launched.exitCode, 0) << launched.error;
  }

  // A board of the given record in place of the level's.
  void Build(const std::string& record) {
    // Replaces only the board. The game still counts itself on level 1, which is why a failing
    // solve reports level 1 together with the record's own id, such as 78.
    Data::NewLevelData data;
    ASSERT_TRUE(Data::ReadLevelRecord(record, data).ok()) << record;
    data.Init();
    auto* board = PipeManager::I();
    // The stack holds moves of the board being replaced; they would make no sense on the new one.
    GameManager::Instance()->CleanMoveStack();
    board->Init();
    board->InitNormalPipe(data);
    app.Step();
  }

  static int Level() { return GameManager::Instance()->currentLevel; }
};

// One script plays three levels, so each solve also depends on close-popups having brought up the
// next board and not just closed the result window.
TEST_F(ReplayCommandsTest, SolvePlaysTheTutorialLevelsAndCloseTakesTheWinsOn) {
  const auto result = Run("solve\nclose-popups\nexpect-level 2\nsolve\nclose-popups\nexpect-level 3\n"
                          "solve\nclose-popups\nexpect-level 4\n");
  ASSERT_EQ(result.exitCode, 0) << result.error;
  EXPECT_EQ(GameManager::Instance()->GameState, GameStatus::Playing);
  EXPECT_FALSE(ZelmoCoreEx::UI_Manager::GetInstance()->IsWindowExist("GameresultUI"));
}

// From the board as it stands, not from the level's start; a board changed
// beyond pours, or one without a way to win, fails with the level's id.
TEST_F(ReplayCommandsTest, SolveGoesOnFromThePoursMadeAndNamesTheLevelItCannotSolve) {
  // Groups of four slots, top first: [1,2,1,2] [2,1,2,1]: nothing can ever pour.
  Build(R"({"levelId":78,"ids":[1,2,1,2, 2,1,2,1]})");
  auto result = Run("solve\n");
  EXPECT_EQ(result.exitCode, 1);
  // The message names both the running level and the record's id, and its ending tells a board
  // that cannot be won from a search that ran out of boards.
  EXPECT_NE(result.error.find("line 1: solve: level 1 (level id 78): no solution within 150000 boards (unsolvable)"),
            std::string::npos)
      << result.error;

  // [1,1,2,2] [2,2,1,1] [] []: an added pipe is more than the record knows.
  Build(R"({"levelId":79,"ids":[1,1,2,2, 2,2,1,1, 0,0,0,0, 0,0,0,0]})");
  // The record describes four pipes, and solve works from the record and the moves made. A fifth
  // pipe is in neither, so solve has to refuse instead of planning for the wrong board.
  ASSERT_TRUE(PipeManager::I()->AddNewPiecePipe(4));
  app.Step();
  result = Run("solve\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.error.find("a prop added one"), std::string::npos) << result.error;
  // solve takes no argument, and this is caught when the script is read, before anything runs.
  EXPECT_FALSE(engine::Script::Parse("solve 3\n").error.empty());

  // One pour made by hand; solve plays on from there.
  Build(R"({"levelId":77,"ids":[1,1,2,2, 2,2,1,1, 0,0,0,0, 0,0,0,0]})");
  // Pipes are numbered from 0. The pour moves the two 1s of pipe 0 onto the empty pipe 2, leaving
  // [2,2], [2,2,1,1], [1,1] and []. Pouring pipe 1 into 0 and then into 2 wins from there, so
  // solve must start from the changed board.
  result = Run("pour 0 2\nsolve\n");
  ASSERT_EQ(result.exitCode, 0) << result.error;
  EXPECT_TRUE(PipeManager::I()->model().IsWon());
}

// A coin board is searched as the level tool searches it. (Played by the
// pointer once the big pipe stands at its own place: today it covers the
// small pipes' tap areas.)
TEST_F(ReplayCommandsTest, SolveSearchesACoinBoardAndRefusesALimitedTimeOne) {
  GameManager::Instance()->StartGoldlLevel(12, false);
  auto result = Run("wait 2\nexpect-mode SpecialLevel_Gold\n");
  ASSERT_EQ(result.exitCode, 0) << result.error;
  // Asks the planner directly and plays nothing: this part is about the search finding moves, not
  // about tapping them.
  const auto plan = ScriptsCode::Pipe::SolveFromHere(*PipeManager::I());
  // why holds the reason for refusing a board; empty means the board was accepted and searched.
  EXPECT_EQ(plan.why, "");
  EXPECT_TRUE(plan.result.solved()) << ScriptsCode::Pipe::ToString(plan.result.outcome);
  EXPECT_FALSE(plan.result.moves.empty());

  GameManager::Instance()->StartLimitedTimeLevel(12, false);
  result = Run("wait 2\nexpect-mode SpecialLevel_LimitedTime\nsolve\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.error.find("line 3: solve: level 12 is a limited-time board"), std::string::npos) << result.error;
}

TEST_F(ReplayCommandsTest, StartLevelLeavesWhatIsOpenAndStartsTheLevel) {
  auto* ui = ZelmoCoreEx::UI_Manager::GetInstance();
  // A window on the top layer, which start-level has to clear away by itself.
  ASSERT_NE(ui->CreateAndAddWindowObject("SettingUI", "TopUI", ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition, ""),
            nullptr);
  const auto result = Run("frames 2\nstart-level 114\nexpect-level 114\nexpect-mode Normal\n");
  ASSERT_EQ(result.exitCode, 0) << result.error;
  EXPECT_FALSE(ui->IsWindowExist("SettingUI"));
  // The level number alone could change without the board. A single short pipe on it shows that
  // the pipes were rebuilt from level 114's record too.
  int shortPipes = 0;
  for (const auto& pipe : PipeManager::I()->model().Pipes) shortPipes += pipe->IsShortPipe() ? 1 : 0;
  EXPECT_EQ(shortPipes, 1);
  // A missing number, one below the range, one above it and a fraction. All are turned down when
  // the script is read.
  for (const char* bad : {"start-level\n", "start-level 0\n", "start-level 1000001\n", "start-level 3.5\n"})
    EXPECT_FALSE(engine::Script::Parse(bad).error.empty()) << bad;
}

// The argument is the time limit in seconds. Closing the window uncovers the board that was there,
// and that already counts as arriving, so the level stays 1.
TEST_F(ReplayCommandsTest, ClosePopupsPassesAWindowByItsCloseButton) {
  auto* ui = ZelmoCoreEx::UI_Manager::GetInstance();
  ASSERT_NE(ui->CreateAndAddWindowObject("SettingUI", "TopUI", ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition, ""),
            nullptr);
  auto result = Run("close-popups 10\n");
  ASSERT_EQ(result.exitCode, 0) << result.error;
  EXPECT_FALSE(ui->IsWindowExist("SettingUI"));
  EXPECT_EQ(Level(), 1) << "still on the board it came from";

  // Won, with the next level never coming: it says what it waited for.
  ui->RemoveAllWindowByLayerName("GameUI");
  result = Run("close-popups 0.5\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.error.find("line 1: close-popups: neither a board nor the home page came up within 0.5 s"),
            std::string::npos)
      << result.error;
  // Not a number, one argument too many, and a number beyond what the command takes as a time.
  for (const char* bad : {"close-popups x\n", "close-popups 1 2\n", "close-popups 6e10\n"})
    EXPECT_FALSE(engine::Script::Parse(bad).error.empty()) << bad;
}

// When close-popups runs out of time, its error has to say what stood in the way of the tap. Two
// causes are tried on the same settings window: a button that is locked, and one that something
// else covers.
TEST_F(ReplayCommandsTest, ClosePopupsSaysWhyAWayOnCannotBeTapped) {
  auto* ui = ZelmoCoreEx::UI_Manager::GetInstance();
  engine::GameObject* window =
      ui->CreateAndAddWindowObject("SettingUI", "PopupUI", ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition, "");
  auto* settings = window ? window->GetComponent<Zelmo::SettingUI>() : nullptr;
  ASSERT_TRUE(settings && settings->Btn_Close);
  // Lets the window finish appearing, so that the locked button is the only thing in the way.
  app.Step(2);
  // Locked: it says so instead of only naming the window.
  settings->Btn_Close->SetInteractable(false);
  auto result = Run("close-popups 0.5\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.error.find("(open: SettingUI (Btn_Close not interactable))"), std::string::npos) << result.error;
  // Covered: it names what takes the tap instead.
  settings->Btn_Close->SetInteractable(true);
  ASSERT_NE(ui->CreateAndAddWindowObject("LevelQuitUI", "PopupUI", ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition,
                                         ""),
            nullptr);
  app.Step(2);
  // The settings button is expected to stay covered after this call: the error below still finds
  // something else on top at the place of the tap.
  ui->RemoveWindowByName("PopupUI", "LevelQuitUI", false);
  result = Run("close-popups 0.5\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.error.find("SettingUI (Btn_Close: \""), std::string::npos) << result.error;
  EXPECT_NE(result.error.find("is not the topmost hit at"), std::string::npos) << result.error;
}

// Exit code 1 is an expectation that failed while running, 2 a line that could not be read. Values
// are compared as the save writes them: the sound switch is stored as 1, so expecting true fails.
// A path that goes on below a plain value counts as missing.
TEST_F(ReplayCommandsTest, ExpectSaveComparesAValueAtAPathOfTheSave) {
  struct Case {
    std::string line;
    int exitCode;
    std::string error;
  };
  const Case cases[] = {
      {"expect-save PlayData/Level 1", 0, ""},
      {"expect-save PlayData/Level 2", 1, "line 1: expect-save: PlayData/Level is 1, expected 2"},
      {"expect-save PlayData/pUID \"\"", 0, ""},
      {"expect-save UserStoreData/InstallVersion 1.0.0", 0, ""},
      {"expect-save Settings/IsSoundOn true", 1, "line 1: expect-save: Settings/IsSoundOn is 1, expected true"},
      {"expect-save PlayData/NoSuchKey 1", 1, "line 1: expect-save: PlayData/NoSuchKey is not in the save (expected 1)"},
      {"expect-save PlayData/Level/deeper 1", 1, "line 1: expect-save: PlayData/Level/deeper is not in the save"},
      {"expect-save PlayData/Level", 2, "line 1: expect-save needs PATH VALUE"},
  };
  for (const auto& c : cases) {
    const auto result = Run(c.line);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.line;
    // Only the start of the message is compared, up to the expected text's length. For the cases
    // that should pass the expected text is empty, so this line always holds for them and the exit
    // code alone decides.
    EXPECT_EQ(result.error.substr(0, c.error.size()), c.error) << c.line;
  }
}

// No game launched: a set-config line is checked when the script is read
// and applied, in order, before the launch.
class SetConfigTest : public ReplayFixture {};

// Only parses; no value is applied. The lines cover an unknown field, an unknown owner, a fraction
// for a whole number, 2147483648 (one past the largest 32-bit int), 1e39 (beyond a float's range
// of about 3.4e38), a word that is neither true nor false, a mode name in the wrong case, and a
// missing value.
TEST_F(SetConfigTest, NamesAndValuesAreCheckedWhenTheScriptIsRead) {
  for (const char* bad : {"set-config GameConstConfigs.noSuchField 1", "set-config Nobody.IsDebug true",
                          "set-config GameConstConfigs.powerProp_MaxCount 2.5",
                          "set-config GameConstConfigs.powerProp_MaxCount 2147483648",
                          "set-config GameConstConfigs.UnlimiteTime 1e39", "set-config DebugManager.IsDebug yes",
                          "set-config DebugManager.SpecialMode normal", "set-config DebugManager.Level"}) {
    const auto parsed = engine::Script::Parse(std::string(bad) + "\n");
    // rfind with position 0 tests for a prefix: it gives 0 when the error starts with the text,
    // and npos otherwise.
    EXPECT_EQ(parsed.error.rfind("line 1: set-config", 0), 0u) << bad << ": " << parsed.error;
  }
}

// All lines are applied in one go, including those that stand after frames 1, without running the
// script. The count is set to 3 and later to 7, so the last line must win.
TEST_F(SetConfigTest, LinesApplyInOrderWhereverTheyStand) {
  const auto parsed = engine::Script::Parse(
      "frames 1\n"
      "set-config GameConstConfigs.powerProp_MaxCount 3\n"
      "set-config GameConstConfigs.UnlimiteTime 1.5\n"
      "set-config GameConstConfigs.PipeName_Small Small Pipe\n"
      "set-config DebugManager.levelTest true\n"
      "set-config DebugManager.SpecialMode SpecialLevel_Gold\n"
      "set-config GameConstConfigs.powerProp_MaxCount 7\n");
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  pourwell::replay::ApplyConfigLines(parsed.lines);
  const GameConstConfigs& consts = *GameResourceManager::I()->GameCommonConfigs->GameConstConfigs;
  EXPECT_EQ(consts.powerProp_MaxCount, 7);
  EXPECT_FLOAT_EQ(consts.UnlimiteTime, 1.5f);
  // The value runs to the end of the line, so a text with a blank in it arrives whole and without
  // quotes.
  EXPECT_EQ(consts.PipeName_Small, "Small Pipe");
  EXPECT_EQ(consts.powerProp_DefaultCount, 5) << "a field no line names keeps the file's value";
  EXPECT_TRUE(DebugManager::I()->levelTest);
  EXPECT_EQ(DebugManager::I()->SpecialMode, GameMode::SpecialLevel_Gold);
}

// The README's script section lists every command the binary knows, and
// nothing else.
class CommandListTest : public ReplayFixture {};

TEST_F(CommandListTest, TheReadmeListsEveryCommand) {
  // The names come from a registry, so both sets of commands have to be in it before the list is
  // read; otherwise the README would seem to list commands nobody knows.
  engine::Script::RegisterBuiltins();
  engine::RegisterUiScriptCommands();
  const auto readme =
      engine::Files::ReadAllText((std::filesystem::path(POURWELL_ASSET_ROOT) / ".." / "README.md").string());
  ASSERT_TRUE(readme.has_value());
  const size_t begin = readme->find("### Scripts");
  // The blank after the two signs matters: a deeper "### " heading does not match, so only the
  // next "## " heading ends the section. If none follows, end is npos and substr simply runs to
  // the end of the text.
  const size_t end = readme->find("\n## ", begin);
  ASSERT_NE(begin, std::string::npos);
  std::set<std::string> listed;
  std::istringstream section(readme->substr(begin, end - begin));
  // Reads the section line by line and keeps only those with exactly four blanks in front. Deeper
  // indented lines are continuations of a description and are passed over, as is the prose.
  for (std::string line; std::getline(section, line);) {
    // "    name ARGS   text": four blanks, then the command.
    if (line.rfind("    ", 0) != 0 || line.size() < 5 || line[4] == ' ') continue;
    std::istringstream words(line);
    std::string word;
    words >> word;
    listed.insert(word);
    // The chained reads stop at the first that fails. For "background | foreground" the second
    // word is the bar, so the third is listed as well; for other lines the second word is an
    // argument or the text, and nothing more is added.
    if (words >> word && word == "|" && words >> word) listed.insert(word);  // "background | foreground"
  }
  const auto names = engine::Script::CommandNames();
  const std::set<std::string> known(names.begin(), names.end());
  // Compared in both directions, so a command added without documentation fails here and an entry
  // left behind for a removed command fails in the loop after it.
  for (const auto& name : known) EXPECT_TRUE(listed.count(name)) << name << " is not in the README";
  for (const auto& name : listed) EXPECT_TRUE(known.count(name)) << "the README lists " << name;
}

}  // namespace
}  // namespace replaytest
