#include "engine/script/Script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/object/App.h"
#include "engine/script/Runner.h"

namespace engine {

namespace {
std::map<std::string, ScriptCommand>& Commands() {
  static std::map<std::string, ScriptCommand> commands;
  return commands;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

bool ParseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

bool ParseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && p == s.data() + s.size();
}

std::string NoArgs(const ScriptLine& line) { return line.args.empty() ? "" : line.command + " takes no arguments"; }

std::optional<DateTime> ParseClock(const ScriptLine& line) {
  return DateTime::TryParse(line.rest);
}
}  // namespace

std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  std::string current;
  bool quoted = false, any = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
      if (any) words.push_back(current);
      current.clear();
      any = false;
    } else {
      current += c;
      any = true;
    }
  }
  if (any) words.push_back(current);
  return words;
}

void ScriptContext::StepFrames(int n) {
  for (int i = 0; i < n && !quit_ && !App::quitRequested(); ++i) Runner::StepFrame(frameStep_);
}

bool ScriptContext::RunUntil(const std::function<bool()>& pred, double seconds) {
  if (pred()) return true;
  int frames = static_cast<int>(seconds / frameStep_ + 0.5);
  for (int i = 0; i < frames; ++i) {
    Runner::StepFrame(frameStep_);
    if (pred()) return true;
  }
  return false;
}

void Script::RegisterCommand(const std::string& name, ScriptCommand command) { Commands()[name] = std::move(command); }
bool Script::HasCommand(const std::string& name) { return Commands().count(name) > 0; }

Script::ParseResult Script::Parse(const std::string& text) {
  RegisterBuiltins();
  ParseResult result;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    size_t space = line.find_first_of(" \t");
    ScriptLine parsed;
    parsed.number = number;
    parsed.command = line.substr(0, space);
    parsed.rest = space == std::string::npos ? "" : Trim(line.substr(space));
    parsed.args = SplitWords(parsed.rest);
    auto it = Commands().find(parsed.command);
    if (it == Commands().end()) {
      result.error = "line " + std::to_string(number) + ": unknown command '" + parsed.command + "'";
      return result;
    }
    if (it->second.validate) {
      std::string err = it->second.validate(parsed);
      if (!err.empty()) {
        result.error = "line " + std::to_string(number) + ": " + err;
        return result;
      }
    }
    result.lines.push_back(std::move(parsed));
  }
  return result;
}

Script::RunResult Script::Run(const std::vector<ScriptLine>& lines, ScriptContext& context) {
  RunResult result;
  for (const auto& line : lines) {
    if (context.quitRequested() || App::quitRequested()) break;
    auto it = Commands().find(line.command);
    if (it == Commands().end()) continue;
    std::string err = it->second.run(line, context);
    const bool badLine = context.TakeBadLine();
    if (!err.empty()) {
      result.exitCode = badLine ? 2 : 1;
      result.error = "line " + std::to_string(line.number) + ": " + err;
      return result;
    }
  }
  return result;
}

void Script::RegisterBuiltins() {
  if (HasCommand("wait")) return;
  RegisterCommand("wait", {[](const ScriptLine& l) -> std::string {
                             double s;
                             return l.args.size() == 1 && ParseNumber(l.args[0], s) && s >= 0 ? "" : "wait needs SECONDS";
                           },
                           [](const ScriptLine& l, ScriptContext& c) -> std::string {
                             double s = std::stod(l.args[0]);
                             c.StepFrames(static_cast<int>(s / c.frameStep() + 0.5));
                             return "";
                           }});
  RegisterCommand("frames", {[](const ScriptLine& l) -> std::string {
                               int n;
                               return l.args.size() == 1 && ParseInt(l.args[0], n) && n >= 0 ? "" : "frames needs N";
                             },
                             [](const ScriptLine& l, ScriptContext& c) -> std::string {
                               c.StepFrames(std::stoi(l.args[0]));
                               return "";
                             }});
  RegisterCommand("expect-log", {[](const ScriptLine& l) -> std::string {
                                   double s;
                                   return l.args.size() >= 2 && ParseNumber(l.args[0], s) && s >= 0
                                              ? ""
                                              : "expect-log needs SECONDS TEXT";
                                 },
                                 [](const ScriptLine& l, ScriptContext& c) -> std::string {
                                   double seconds = std::stod(l.args[0]);
                                   std::string text = Trim(l.rest.substr(l.rest.find_first_of(" \t")));
                                   if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
                                     text = text.substr(1, text.size() - 2);
                                   }
                                   auto seen = [&] {
                                     for (size_t i = c.logCursor; i < c.logLines.size(); ++i) {
                                       if (c.logLines[i].find(text) != std::string::npos) {
                                         c.logCursor = i + 1;
                                         return true;
                                       }
                                     }
                                     return false;
                                   };
                                   if (c.RunUntil(seen, seconds)) return "";
                                   return "no log line containing \"" + text + "\" within " + l.args[0] + " s";
                                 }});
  RegisterCommand("set-clock", {[](const ScriptLine& l) -> std::string {
                                  return ParseClock(l) ? "" : "set-clock needs YYYY-MM-DD HH:MM:SS";
                                },
                                [](const ScriptLine& l, ScriptContext&) -> std::string {
                                  DateTime local = *ParseClock(l);
                                  DateTime asLocal(local.Ticks(), DateTimeKind::Local);
                                  int64_t ms = Clock::ToUnixSeconds(asLocal) * 1000 + local.Millisecond();
                                  if (Clock::IsFake()) {
                                    Clock::SetFakeUnixMilliseconds(ms);
                                  } else {
                                    Clock::UseFake(ms);
                                  }
                                  return "";
                                }});
  RegisterCommand("background", {NoArgs, [](const ScriptLine&, ScriptContext& c) -> std::string {
                                   if (App::paused()) return c.BadLine("background: the game is already in the background");
                                   Runner::SetBackground(true);
                                   return "";
                                 }});
  RegisterCommand("foreground", {NoArgs, [](const ScriptLine&, ScriptContext& c) -> std::string {
                                   if (!App::paused()) return c.BadLine("foreground: the game is not in the background");
                                   Runner::SetBackground(false);
                                   return "";
                                 }});
  RegisterCommand("quit", {NoArgs, [](const ScriptLine&, ScriptContext& c) -> std::string {
                             c.RequestQuit();
                             return "";
                           }});
}

}  // namespace engine
