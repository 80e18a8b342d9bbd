/*
 * Adds the script commands "pour" and "solve", which play the live board by tapping it. A pour
 * waits for its two pipes, checks the move against the rules, taps both and then reads the model
 * to see whether it took. Solve waits for the board to rest, searches for a solution on a separate
 * copy and replays the moves through that same pour path. Each command returns an empty string on
 * success and a message otherwise.
 */
#include "puzzle/board/BoardCommands.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/script/Script.h"
#include "engine/testing/UiTesting.h"
#include "engine/text/Format.h"
#include "puzzle/board/PipeControl.h"
#include "puzzle/board/PipeManager.h"
#include "puzzle/solver/BoardSolver.h"

namespace ScriptsCode::Pipe {

namespace {

// Accepts 0 and up, and leaves out untouched when the word does not parse.
bool ParseId(const std::string& word, int& out) {
  auto id = engine::script::ParseInt(word, 0, std::numeric_limits<int>::max());
  if (id) out = *id;
  return id.has_value();
}

constexpr double kWaitLimit = 60;  // game seconds a pour may wait for its pipes

// The board's rules and views have settled: nothing pours, fills, refills
// or flies, and no pipe is lifted.
bool AtRest(const PipeManager& board) {
  // A board without a start state counts as not at rest, so a wait on it runs to its limit.
  const BoardModel& model = board.model();
  const BoardStateCodec* state = board.startState();
  if (!state || !state->IsAtRest() || model.SelectedPipe) return false;
  for (const auto& pipe : model.Pipes)
    if (board.IsPipeBusy(*pipe)) return false;
  return true;
}

// Real pointer taps on the pipes' tap areas, so whatever covers the board
// (a tutorial spotlight, a popup) stops the pour as it would stop a player.
std::string PourByPointer(PipeManager& board, int from, int to, engine::ScriptContext& context) {
  // Works in the order wait, rule check, tap, confirm. The wait comes first because a pipe still
  // busy with an earlier pour could make a legal move look refused.
  BoardModel& model = board.model();
  if (!model.GetPipeById(from) || !model.GetPipeById(to))
    return engine::Format("pour {0} {1}: no such pipe (the board has {2})", from, to, model.PipeCount());
  if (!context.RunUntil([&board, from, to] { return board.Test_CanRunStep(from, to); }, kWaitLimit))
    return engine::Format("pour {0} {1}: the pipes stayed busy", from, to);
  PipeModel& a = *model.GetPipeById(from);
  PipeModel& b = *model.GetPipeById(to);
  // Refused here, before any tap, so an illegal pour does not leave the source pipe lifted.
  if (from == to || !a.HasWater() || !a.IsCanBeSelected() || !model.IsPourLegal(a, b))
    return engine::Format("pour {0} {1} refused", from, to);
  auto step = [&context](int n) { context.StepFrames(n); };
  PipeControl* source = board.GetControlById(from);
  PipeControl* sink = board.GetControlById(to);
  if (!source || !sink || !source->tapArea || !sink->tapArea)
    return engine::Format("pour {0} {1}: a pipe has no view", from, to);
  if (std::string err = engine::testing::TapObject(source->tapArea.get(), step); !err.empty())
    return engine::Format("pour {0} {1}: {2}", from, to, err);
  // Lets 0.1 of game time pass between the taps. With a step of 1/60 that is 6 frames; the small
  // subtraction keeps a rounding error from making it 7, and at least one frame always passes.
  context.StepFrames(std::max(1, static_cast<int>(std::ceil(0.1 / context.frameStep() - 1e-6))));
  if (std::string err = engine::testing::TapObject(sink->tapArea.get(), step); !err.empty())
    return engine::Format("pour {0} {1}: {2}", from, to, err);
  // A tap can be swallowed by something lying over the board, so the model has the last word: the
  // source must aim at the sink and have left both Normal and Selected.
  if (a.target != &b || a.status == PipeStatusEnum::Selected || a.status == PipeStatusEnum::Normal)
    return engine::Format("pour {0} {1} refused", from, to);
  return "";
}

std::string RunPour(const engine::ScriptLine& line, engine::ScriptContext& context) {
  int from = 0, to = 0;
  // The results are not tested because the check registered with "pour" already demands two words
  // that parse.
  ParseId(line.args[0], from);
  ParseId(line.args[1], to);
  return PourByPointer(*PipeManager::I(), from, to, context);
}

}  // namespace

// Searches from the board's present position without touching it: a second board is built from the
// same level record, then the live state is saved and restored into it. On failure why says what
// went wrong and result keeps its default, so callers must look at why first.
BoardSolution SolveFromHere(const PipeManager& board) {
  BoardSolution plan;
  const BoardModel& live = board.model();
  const GameMode mode = live.host().gameMode();
  const bool bigPipe = IsBigPipeMode(mode);
  SearchHost host;  // outlives the copy that asks it
  BoardModel copy;
  host.mode = mode;
  host.level = live.host().currentLevel();
  host.markWaterSetting = live.host().IsMarkWaterSettingOn();
  copy.SetHost(&host);
  // The settings and templates go in before Init and the build, so that the copy is made under the
  // same conditions as the live board.
  copy.pipeCommonConfigs = live.pipeCommonConfigs;
  copy.colorListCount = live.colorListCount;
  copy.PlayAreaSize = live.PlayAreaSize;
  copy.templates = live.templates;
  copy.tapShow = live.tapShow;
  if (live.HasStandardPipe()) copy.CreateStandardPipe();
  copy.Init();
  EBoardBuildResult built = EBoardBuildResult::Failed;
  if (bigPipe && board.builtBigPipeRecord()) {
    plan.levelId = board.builtBigPipeRecord()->levelId;
    built = copy.InitDailyChallengePipes(&*board.builtBigPipeRecord());
  } else if (!bigPipe && board.builtNormalRecord()) {
    plan.levelId = board.builtNormalRecord()->levelId;
    built = copy.InitNormalPipe(&*board.builtNormalRecord());
  } else {
    plan.why = "the board was built from no level record";
    return plan;
  }
  if (built != EBoardBuildResult::Built) {
    plan.why = "the level's record does not build again";
    return plan;
  }
  const BoardStateCodec* liveState = board.startState();
  BoardStateCodec codec(copy);
  std::string state;
  // State moves over only while the live board still matches its codec. Otherwise the string stays
  // empty, which is treated like a failed Restore.
  if (liveState && liveState->Matches()) liveState->Save(state);
  if (state.empty() || !codec.Restore(state)) {
    plan.why = "the board no longer has the pipes it was built with (a prop added one)";
    return plan;
  }
  plan.result = SolveBoard(copy, codec, bigPipe, {});
  return plan;
}

namespace {

// Turns away limited-time and already won boards before paying for a search. The plan is made
// once, at rest, and any pour that fails ends the command.
std::string RunSolve(const engine::ScriptLine&, engine::ScriptContext& context) {
  PipeManager* board = PipeManager::I();
  const IBoardHost& host = board->model().host();
  const int level = host.currentLevel();
  if (host.gameMode() == GameMode::SpecialLevel_LimitedTime)
    return engine::Format("solve: level {0} is a limited-time board (a score race with random refills): it has no "
                          "solution to play",
                          level);
  if (!context.RunUntil([board] { return AtRest(*board); }, kWaitLimit))
    return engine::Format("solve: level {0}: the board did not come to rest", level);
  if (board->model().IsWon()) return engine::Format("solve: level {0} is won already", level);
  const BoardSolution plan = SolveFromHere(*board);
  if (!plan.why.empty()) return engine::Format("solve: level {0}: {1}", level, plan.why);
  if (!plan.result.solved())
    return engine::Format("solve: level {0} (level id {1}): no solution within {2} boards ({3})", level, plan.levelId,
                          SearchOptions{}.nodeBudget, ToString(plan.result.outcome));
  for (const PourMove& move : plan.result.moves) {
    // The search settles every pour before the next; so does the board here.
    if (!context.RunUntil([board] { return AtRest(*board); }, kWaitLimit))
      return engine::Format("solve: level {0}: the board did not come to rest", level);
    if (std::string err = PourByPointer(*board, move.from, move.to, context); !err.empty())
      return engine::Format("solve: level {0}: {1}", level, err);
  }
  // The last pour has only begun when PourByPointer returns, so the win has to be waited for.
  if (!context.RunUntil([board] { return board->model().IsWon(); }, kWaitLimit))
    return engine::Format("solve: level {0}: the last pour did not win", level);
  return "";
}

}  // namespace

void RegisterBoardCommands() {
  // Lets this be called more than once. Testing "pour" alone is enough, as both commands are
  // registered together.
  if (engine::Script::HasCommand("pour")) return;
  engine::Script::RegisterCommand(
      "pour", {[](const engine::ScriptLine& line) -> std::string {
                 // Both words are parsed into the same scratch variable, since only their validity
                 // matters here; RunPour reads the values again.
                 int id = 0;
                 if (line.args.size() != 2 || !ParseId(line.args[0], id) || !ParseId(line.args[1], id))
                   return "pour takes two board ids: pour I J";
                 return "";
               },
               RunPour});
  engine::Script::RegisterCommand(
      "solve", {[](const engine::ScriptLine& line) -> std::string {
                  return line.args.empty() ? "" : "solve takes no arguments";
                },
                RunSolve});
}

}  // namespace ScriptsCode::Pipe
