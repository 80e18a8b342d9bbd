/*
 * Adds script commands that write the save or the board to a file and check the current level and
 * mode, and gives a scripted run a fixed start. InstallReplay registers the commands and, for a
 * script run, hooks UseFixedStart in before the first scene. Each command here is a pair: a check
 * of the arguments, and a run step that relies on what the check accepts. An empty string means
 * success; other text describes the problem.
 */
#include "game/script/ReplayCommands.h"

#include <charconv>
#include <optional>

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
#include "game/script/BoardDump.h"
#include "game/state/GameManager.h"
#include "puzzle/board/BoardCommands.h"

namespace pourwell::replay {

namespace {

using engine::ScriptContext;
using engine::ScriptLine;

// Accepts the word only if from_chars reads an int and stops at the very end: 12 passes, while
// 12a, an empty word and a number too large for int fail.
bool ParseLevel(const std::string& word, int& out) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size();
}

// Exact names only: expect-mode 1 or expect-mode normal would hide a typo.
std::optional<GameMode> ModeByName(const std::string& name) {
  for (const auto& entry : engine::EnumEntries<GameMode>()) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

std::string WriteDump(const ScriptLine& line, ScriptContext& context, const std::string& text) {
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
  // The result is not tested here because the command's argument check parses the same word.
  ParseLevel(line.args[0], expected);
  const int seen = GameManager::Instance()->currentLevel;
  if (seen == expected) return "";
  return "expect-level: expected level " + std::to_string(expected) + ", the game is at level " + std::to_string(seen);
}

std::string RunExpectMode(const ScriptLine& line, ScriptContext&) {
  const GameMode seen = GameManager::Instance()->gameMode;
  // An unknown name gives an empty optional, which equals no mode, so it would end in the mismatch
  // text.
  if (ModeByName(line.args[0]) == seen) return "";
  return "expect-mode: expected mode " + line.args[0] + ", the game is in mode " + engine::EnumToString(seen);
}

}  // namespace

// On failure why holds the reason and text is left as it was.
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
    // This path needs its own restore, since its return skips the one after the try block.
    record->Version = version;
    why = std::string("the save record does not serialise: ") + e.what();
    return false;
  }
  record->Version = version;
  return true;
}

void UseFixedStart() {
  // The clock is moved only if it is already a fake one, so a run on real time keeps it. The
  // random seeds below are fixed in both cases.
  if (engine::Clock::IsFake()) {
    engine::Clock::UseFake(kFixedStartUnixMilliseconds);
    engine::Clock::SetFakeUptime(kFixedUptimeMilliseconds);
  }
  engine::Random::InitState(kFixedSeed);
  core::ShuffleRandom::InitState(kFixedSeed);
}

void RegisterReplayCommands() {
  ScriptsCode::Pipe::RegisterBoardCommands();
  WatchLeftStep();
  // dump-save stands for the whole group: once it is there, the commands below are not registered
  // a second time. The two calls above are made on every call.
  if (engine::Script::HasCommand("dump-save")) return;
  engine::Script::RegisterCommand("dump-save", {NeedsFile, RunDumpSave});
  engine::Script::RegisterCommand("dump-board", {NeedsFile, RunDumpBoard});
  engine::Script::RegisterCommand(
      "expect-level", {[](const ScriptLine& line) -> std::string {
                         int level = 0;
                         // The count is tested first, so args[0] is read only when it exists.
                         return line.args.size() == 1 && ParseLevel(line.args[0], level) ? "" : "expect-level needs N";
                       },
                       RunExpectLevel});
  engine::Script::RegisterCommand(
      "expect-mode", {[](const ScriptLine& line) -> std::string {
                        if (line.args.size() != 1) return "expect-mode needs NAME";
                        return ModeByName(line.args[0]) ? "" : "expect-mode: unknown mode '" + line.args[0] + "'";
                      },
                      RunExpectMode});
}

void InstallReplay(bool scriptRun) {
  RegisterReplayCommands();
  // Lasts for the whole process, so repeated script-run calls add the hook once. A call with
  // scriptRun false leaves the flag unset, and a later script run can still add it.
  static bool fixedStart = false;
  if (!scriptRun || fixedStart) return;
  fixedStart = true;
  engine::App::AddBeforeFirstSceneHook(&UseFixedStart);
}

}  // namespace pourwell::replay
