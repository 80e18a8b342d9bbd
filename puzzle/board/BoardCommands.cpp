#include "puzzle/board/BoardCommands.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/script/Script.h"
#include "engine/testing/UiTesting.h"
#include "engine/text/Format.h"
#include "puzzle/board/PipeControl.h"
#include "puzzle/board/PipeManager.h"

namespace ScriptsCode::Pipe {

namespace {

bool ParseId(const std::string& word, int& out) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size() && out >= 0;
}

constexpr double kWaitLimit = 60;  // game seconds a pour may wait for its pipes

std::string RunPour(const engine::ScriptLine& line, engine::ScriptContext& context) {
  int from = 0, to = 0;
  ParseId(line.args[0], from);
  ParseId(line.args[1], to);
  PipeManager* board = PipeManager::I();
  BoardModel& model = board->model();
  if (!model.GetPipeById(from) || !model.GetPipeById(to))
    return engine::Format("pour {0} {1}: no such pipe (the board has {2})", from, to, model.PipeCount());
  if (!context.RunUntil([board, from, to] { return board->ReadyForPour(from, to); }, kWaitLimit))
    return engine::Format("pour {0} {1}: the pipes stayed busy", from, to);
  PipeModel& a = *model.GetPipeById(from);
  PipeModel& b = *model.GetPipeById(to);
  if (from == to || !a.HasWater() || !a.IsCanBeSelected() || !model.IsPourLegal(a, b))
    return engine::Format("pour {0} {1} refused", from, to);
  // Real pointer taps on the pipes' tap areas, so whatever covers the board
  // (a tutorial spotlight, a popup) stops the pour as it would stop a player.
  auto step = [&context](int n) { context.StepFrames(n); };
  PipeControl* source = board->GetControlById(from);
  PipeControl* sink = board->GetControlById(to);
  if (!source || !sink || !source->tapArea || !sink->tapArea)
    return engine::Format("pour {0} {1}: a pipe has no view", from, to);
  if (std::string err = engine::testing::TapObject(source->tapArea, step); !err.empty())
    return engine::Format("pour {0} {1}: {2}", from, to, err);
  context.StepFrames(std::max(1, static_cast<int>(std::ceil(0.1 / context.frameStep() - 1e-6))));
  if (std::string err = engine::testing::TapObject(sink->tapArea, step); !err.empty())
    return engine::Format("pour {0} {1}: {2}", from, to, err);
  if (a.target != &b || a.status == PipeStatusEnum::Selected || a.status == PipeStatusEnum::Normal)
    return engine::Format("pour {0} {1} refused", from, to);
  return "";
}

}  // namespace

void RegisterBoardCommands() {
  if (engine::Script::HasCommand("pour")) return;
  engine::Script::RegisterCommand(
      "pour", {[](const engine::ScriptLine& line) -> std::string {
                 int id = 0;
                 if (line.args.size() != 2 || !ParseId(line.args[0], id) || !ParseId(line.args[1], id))
                   return "pour takes two board ids: pour I J";
                 return "";
               },
               RunPour});
}

}  // namespace ScriptsCode::Pipe
