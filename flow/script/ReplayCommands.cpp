#include "flow/script/ReplayCommands.h"

#include <limits>
#include <optional>

#include "collections/rank/RankManager.h"
#include "core/collections/ShuffleRandom.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "engine/object/App.h"
#include "engine/script/Script.h"
#include "engine/text/EnumTable.h"
#include "engine/text/Json.h"
#include "game/save/StoreDataControl.h"
#include "game/save/StoreDataManager.h"
#include "game/save/StoreFile.h"
#include "flow/script/BoardDump.h"
#include "flow/script/ClosePopups.h"
#include "flow/script/ConfigOverrides.h"
#include "game/state/GameManager.h"
#include "puzzle/board/BoardCommands.h"
#include "ui/framework/GameBackKeyManager.h"
#include "ui/framework/UI_Manager.h"

namespace pourwell::replay {

namespace {

using engine::ScriptContext;
using engine::ScriptLine;
using ZelmoCoreEx::UI_Manager;

bool ParseLevel(const std::string& word, int& out) {
  auto level = engine::script::ParseInt(word, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (level) out = *level;
  return level.has_value();
}

// Exact names only: expect-mode 1 or expect-mode normal would hide a typo.
std::optional<GameMode> ModeByName(const std::string& name) {
  for (const auto& entry : engine::EnumEntries<GameMode>()) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

std::string WriteDump(const ScriptLine& line, ScriptContext& context, const std::string& text) {
  std::string why;
  if (!engine::script::MakeParentFolders(line.args[0], why))
    return context.BadLine(line.command + ": cannot write " + line.args[0] + ": " + why);
  auto written = engine::Files::WriteAllTextExclusive(line.args[0], text, false);
  if (!written) return context.BadLine(line.command + ": cannot write " + line.args[0] + ": " + written.message);
  return "";
}

std::string NeedsFile(const ScriptLine& line) { return line.args.size() == 1 ? "" : line.command + " needs FILE"; }

std::string RunDumpSave(const ScriptLine& line, ScriptContext& context) {
  std::string text, why;
  if (!CurrentSaveText(text, why)) return "dump-save: " + why;
  return WriteDump(line, context, text);
}

std::string RunDumpBoard(const ScriptLine& line, ScriptContext& context) {
  return WriteDump(line, context, engine::json::Dump(DumpBoard(), 2) + "\n");
}

std::string RunExpectLevel(const ScriptLine& line, ScriptContext&) {
  int expected = 0;
  ParseLevel(line.args[0], expected);
  const int seen = GameManager::Instance()->currentLevel;
  if (seen == expected) return "";
  return "expect-level: expected level " + std::to_string(expected) + ", the game is at level " + std::to_string(seen);
}

std::string RunExpectMode(const ScriptLine& line, ScriptContext&) {
  const GameMode seen = GameManager::Instance()->gameMode;
  if (ModeByName(line.args[0]) == seen) return "";
  return "expect-mode: expected mode " + line.args[0] + ", the game is in mode " + engine::EnumToString(seen);
}

// start-level's top: a million levels, far past the content's loop and
// still far from where the next win's count would overflow.
constexpr int kMaxStartLevel = 1000000;
constexpr double kStartSeconds = 30;  // the launch may take this long before a level can start

std::string RunStartLevel(const ScriptLine& line, ScriptContext& context) {
  const int level = *engine::script::ParseInt(line.args[0], 1, kMaxStartLevel);
  GameManager* game = GameManager::Instance();
  UI_Manager* ui = UI_Manager::GetInstance();
  // A level started under the loading screen would be followed by the one it opens.
  if (!context.RunUntil([game, ui] { return game->GameLaunchFinish && !ui->IsWindowExist("LoadingUI"); },
                        kStartSeconds))
    return "start-level: the launch did not finish";
  // Leave whatever is open: every window goes, none runs its closing steps.
  ui->ClearPopUiAction();
  for (const std::string& layer : ui->GetRegisterLayerNames()) ui->RemoveAllWindowByLayerName(layer);
  // The test panel's level jump, then the level start the home page's button makes.
  game->currentLevel = level;
  if (game->RankManager) game->RankManager->RefreshPlayerRankInfo();
  game->StartNormalLevel();
  if (game->GameState != GameStatus::Start)
    return "start-level: level " + std::to_string(level) + " did not start (its record was refused; see the log)";
  if (!context.RunUntil([game] { return game->GameState == GameStatus::Playing; }, kStartSeconds))
    return "start-level: the board of level " + std::to_string(level) + " was not built";
  return "";
}

// expect-save PATH VALUE: PATH walks the save's JSON by keys (and list
// indexes) between slashes.
const engine::json::Json* Walk(const engine::json::Json& root, const std::string& path) {
  const engine::json::Json* at = &root;
  size_t begin = 0;
  while (begin <= path.size()) {
    const size_t end = std::min(path.find('/', begin), path.size());
    const std::string key = path.substr(begin, end - begin);
    if (at->is_object()) {
      auto it = at->find(key);
      if (it == at->end()) return nullptr;
      at = &*it;
    } else if (at->is_array()) {
      auto index = engine::script::ParseInt(key, 0, static_cast<int>(at->size()) - 1);
      if (!index) return nullptr;
      at = &(*at)[static_cast<size_t>(*index)];
    } else {
      return nullptr;
    }
    begin = end + 1;
  }
  return at;
}

// VALUE as JSON (6, true, "text", null, [1,2]); anything that is not JSON is a text.
engine::json::Json ExpectedValue(const ScriptLine& line) {
  const std::string text = line.TextAfter(1);
  if (auto parsed = engine::json::Parse(text)) return *parsed;
  return engine::json::Json(text);
}

// VALUE at PATH of root, or why not.
std::string ExpectAt(const std::string& command, const char* where, const engine::json::Json& root,
                     const ScriptLine& line) {
  const std::string& path = line.args[0];
  const engine::json::Json* seen = Walk(root, path);
  const engine::json::Json expected = ExpectedValue(line);
  if (!seen) return command + ": " + path + " is not in " + where + " (expected " + engine::json::Dump(expected) + ")";
  if (*seen == expected) return "";
  return command + ": " + path + " is " + engine::json::Dump(*seen) + ", expected " + engine::json::Dump(expected);
}

std::string RunExpectSave(const ScriptLine& line, ScriptContext&) {
  std::string text, why;
  if (!CurrentSaveText(text, why)) return "expect-save: " + why;
  const auto save = engine::json::Parse(text);
  if (!save) return "expect-save: the save text is not JSON";
  return ExpectAt(line.command, "the save", *save, line);
}

// expect-board PATH VALUE: the same walk over what dump-board writes.
std::string RunExpectBoard(const ScriptLine& line, ScriptContext&) {
  const auto board = engine::json::Parse(engine::json::Dump(DumpBoard()));
  if (!board) return "expect-board: the board does not dump";
  return ExpectAt(line.command, "the board", *board, line);
}

}  // namespace

bool WritePreparedSave(const std::string& path, std::string& why) {
  engine::IoResult failure;
  const auto text = engine::Files::ReadAllText(path, engine::ReadLimit::Save, &failure);
  if (!text) {
    why = "unreadable: " + failure.message;
    return false;
  }
  if (!ScriptsCode::StoreDataManager::Deserialize(*text)) {
    why = "not a save the game would load (see the log)";
    return false;
  }
  ScriptsCode::StoreFile file(ScriptsCode::StoreDataManager::kFileName,
                              ScriptsCode::StoreDataManager::BuildObfuscationKey());
  // A prepared save never replaces a player's.
  if (file.MainExists() || file.BackupExists()) {
    why = "the data directory holds a save already (" + file.StorePath() + "); start from an empty one";
    return false;
  }
  if (!file.TrySave(*text)) {
    why = "not written: " + file.StorePath() + " could not be saved";
    return false;
  }
  return true;
}

bool CurrentSaveText(std::string& text, std::string& why) {
  auto* game = GameManager::Instance();
  auto record = ScriptsCode::StoreDataControl::Instance;
  if (!game->StoreDataManager || !record) {
    why = "the save store is not initialised yet";
    return false;
  }
  // As Save stamps it; the record keeps its own value afterwards.
  const int version = record->Version;
  record->Version = ScriptsCode::StoreDataManager::Version;
  try {
    text = engine::json::ToText(*record);
  } catch (const std::exception& e) {
    record->Version = version;
    why = std::string("the save record does not serialise: ") + e.what();
    return false;
  }
  record->Version = version;
  return true;
}

void UseFixedStart() {
  if (engine::Clock::IsFake()) {
    engine::Clock::UseFake(kFixedStartUnixMilliseconds);
    engine::Clock::SetFakeUptime(kFixedUptimeMilliseconds);
  }
  engine::Random::InitState(kFixedSeed);
  core::ShuffleRandom::InitState(kFixedSeed);
}

void RegisterReplayCommands() {
  ScriptsCode::Pipe::RegisterBoardCommands();
  RegisterClosePopups();
  // The window manager's back key, known before a script is checked.
  ZelmoCoreEx::GameBackKeyManager::RegisterScriptCommand();
  WatchLeftStep();
  if (engine::Script::HasCommand("dump-save")) return;
  engine::Script::RegisterCommand("dump-save", {NeedsFile, RunDumpSave});
  engine::Script::RegisterCommand("dump-board", {NeedsFile, RunDumpBoard});
  engine::Script::RegisterCommand(
      "expect-level", {[](const ScriptLine& line) -> std::string {
                         int level = 0;
                         return line.args.size() == 1 && ParseLevel(line.args[0], level) ? "" : "expect-level needs N";
                       },
                       RunExpectLevel});
  engine::Script::RegisterCommand(
      "expect-mode", {[](const ScriptLine& line) -> std::string {
                        if (line.args.size() != 1) return "expect-mode needs NAME";
                        return ModeByName(line.args[0]) ? "" : "expect-mode: unknown mode '" + line.args[0] + "'";
                      },
                      RunExpectMode});
  engine::Script::RegisterCommand(
      "start-level", {[](const ScriptLine& line) -> std::string {
                        return line.args.size() == 1 && engine::script::ParseInt(line.args[0], 1, kMaxStartLevel)
                                   ? ""
                                   : "start-level needs N (1 to 1000000)";
                      },
                      RunStartLevel});
  engine::Script::RegisterCommand(
      "expect-save", {[](const ScriptLine& line) -> std::string {
                        return line.args.size() >= 2 ? "" : "expect-save needs PATH VALUE";
                      },
                      RunExpectSave});
  engine::Script::RegisterCommand(
      "expect-board", {[](const ScriptLine& line) -> std::string {
                         return line.args.size() >= 2 ? "" : "expect-board needs PATH VALUE";
                       },
                       RunExpectBoard});
  // Applied before the launch (ApplyConfigLinesBeforeLaunch); nothing to do in its place.
  engine::Script::RegisterCommand(
      "set-config", {CheckConfigLine, [](const ScriptLine&, ScriptContext&) -> std::string { return ""; }});
}

void InstallReplay(bool scriptRun) {
  RegisterReplayCommands();
  static bool fixedStart = false;
  if (!scriptRun || fixedStart) return;
  fixedStart = true;
  engine::App::AddBeforeFirstSceneHook(&UseFixedStart);
}

}  // namespace pourwell::replay
