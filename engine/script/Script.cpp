/*
 * Reads a text script with one command per line and plays it against the running game. Parse cuts
 * each line into a command name, its raw rest and its words, and stops at the first unknown
 * command or rejected argument. Run then executes the lines in order, so a command's run function
 * relies on what its validator accepted. Commands sit in one process-wide map, and those that take
 * time step frames through ScriptContext. A command reports failure by returning text; an empty
 * string means success.
 */
#include "engine/script/Script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/io/Files.h"
#include "engine/object/App.h"
#include "engine/script/Runner.h"

namespace engine {

namespace {
// Built on first use, so a command can be registered during static initialisation. The map's
// ordering is also what makes CommandNames return sorted names.
std::map<std::string, ScriptCommand>& Commands() {
  static std::map<std::string, ScriptCommand> commands;
  return commands;
}

std::string Trim(const std::string& s) {
  // The carriage return is in the set because getline leaves it on lines with Windows endings.
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// set-uptime's top: the uptime counter is milliseconds in a signed 32-bit int.
constexpr int kMaxUptimeSeconds = 2147483;

std::string NoArgs(const ScriptLine& line) { return line.args.empty() ? "" : line.command + " takes no arguments"; }

// Takes the raw rest instead of args, since the space between date and time would split the value
// into two words.
std::optional<DateTime> ParseClock(const ScriptLine& line) {
  return DateTime::TryParse(line.rest);
}
}  // namespace

// Quotes are dropped and only switch splitting on and off, so they may open in the middle of a
// word. An unclosed quote runs to the end of the text. For example, a "b c" "" gives three words:
// a, then b c, then an empty one.
std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  std::string current;
  bool quoted = false, any = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      // Set by the quote itself, so that "" still counts as a word although it adds no characters.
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

namespace script {

// Accepts the word only if all of it is a number within min and max, both inclusive. For 12x the
// parse stops at x, so p differs from end and the result is empty. A leading plus sign or space is
// refused too, as from_chars takes neither.
std::optional<int64_t> ParseInteger(std::string_view word, int64_t min, int64_t max) {
  int64_t value = 0;
  const char* end = word.data() + word.size();
  auto [p, ec] = std::from_chars(word.data(), end, value);
  if (word.empty() || ec != std::errc{} || p != end || value < min || value > max) return std::nullopt;
  return value;
}

// The range check happens in 64 bits, so the narrowing cast cannot lose anything.
std::optional<int> ParseInt(std::string_view word, int min, int max) {
  auto value = ParseInteger(word, min, max);
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<double> ParseReal(std::string_view word, double min, double max) {
  double value = 0;
  const char* end = word.data() + word.size();
  // from_chars also reads inf and nan, hence the isfinite test below; nan would slip through both
  // range comparisons.
  auto [p, ec] = std::from_chars(word.data(), end, value);
  if (word.empty() || ec != std::errc{} || p != end || !std::isfinite(value) || value < min || value > max)
    return std::nullopt;
  return value;
}

std::optional<double> ParseSeconds(std::string_view word) { return ParseReal(word, 0, kMaxSeconds); }

// Rounds to the nearest whole frame: 1 second at a step of 0.3 is 3.33 + 0.5, cut to 3 frames. A
// wait shorter than half a step gives 0.
int FramesFor(double seconds, double frameStep) {
  // Written as negated comparisons so that NaN also ends here.
  if (!(seconds > 0) || !(frameStep > 0)) return 0;
  const double frames = seconds / frameStep + 0.5;
  // Clamped before the cast, because converting a double beyond the int range is undefined.
  return frames >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                        : static_cast<int>(frames);
}

// A path without a folder part needs nothing made. The reason is written only on failure;
// otherwise why keeps its old content.
bool MakeParentFolders(const std::string& path, std::string& why) {
  const std::string folder = Files::DirectoryOf(path);
  if (folder.empty() || folder == ".") return true;
  const IoResult made = Files::CreateDirectories(folder);
  if (!made) why = made.message;
  return made.ok;
}

}  // namespace script

// Returns what follows the first n words with its inner spacing intact, which joining args again
// would lose. With rest holding 5 "level  done" and n = 1, the walk stops after the 5, and
// trimming and unquoting leave level  done with both spaces. If there are fewer than n words the
// result is empty.
std::string ScriptLine::TextAfter(size_t n) const {
  // Walks the words as SplitWords does, so a quoted word counts as one.
  size_t at = 0;
  for (size_t word = 0; word < n; ++word) {
    while (at < rest.size() && std::isspace(static_cast<unsigned char>(rest[at]))) ++at;
    bool quoted = false;
    while (at < rest.size() && (quoted || !std::isspace(static_cast<unsigned char>(rest[at])))) {
      if (rest[at] == '"') quoted = !quoted;
      ++at;
    }
  }
  std::string text = Trim(rest.substr(std::min(at, rest.size())));
  // The size test keeps a lone quote from counting as both the opening and the closing one.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

// Quit is checked before each frame, so a request made during one frame prevents the next.
void ScriptContext::StepFrames(int n) {
  for (int i = 0; i < n && !quit_ && !App::quitRequested(); ++i) Runner::StepFrame(frameStep_);
}

// The predicate is tested once before any frame runs, so 0 seconds still checks the present state.
// The limit is counted in frames of frameStep_, not in wall time.
bool ScriptContext::RunUntil(const std::function<bool()>& pred, double seconds) {
  if (pred()) return true;
  const int frames = script::FramesFor(seconds, frameStep_);
  for (int i = 0; i < frames; ++i) {
    Runner::StepFrame(frameStep_);
    if (pred()) return true;
  }
  return false;
}

// Registering a name again replaces the earlier command.
void Script::RegisterCommand(const std::string& name, ScriptCommand command) { Commands()[name] = std::move(command); }
bool Script::HasCommand(const std::string& name) { return Commands().count(name) > 0; }

std::vector<std::string> Script::CommandNames() {
  std::vector<std::string> names;
  for (const auto& [name, command] : Commands()) names.push_back(name);
  return names;
}

// On an error, result.lines still holds the lines accepted before it, so callers must look at
// error first.
Script::ParseResult Script::Parse(const std::string& text) {
  RegisterBuiltins();
  ParseResult result;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Blank lines and comments count as well, so reported numbers match the script text.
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
    // A command may come without a validator; its arguments are then accepted as they are.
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

// Quit is looked at between lines, and a run ended by it returns the result as it stands, without
// an error.
Script::RunResult Script::Run(const std::vector<ScriptLine>& lines, ScriptContext& context) {
  RunResult result;
  for (const auto& line : lines) {
    if (context.quitRequested() || App::quitRequested()) break;
    auto it = Commands().find(line.command);
    if (it == Commands().end()) continue;
    std::string err = it->second.run(line, context);
    const bool badLine = context.TakeBadLine();
    if (!err.empty()) {
      // Only a command that returned text sets a code: 2 if the context marked the line as bad, as
      // background and foreground do, and 1 for other failures such as a missed expect-log.
      result.exitCode = badLine ? 2 : 1;
      result.error = "line " + std::to_string(line.number) + ": " + err;
      return result;
    }
  }
  return result;
}

void Script::RegisterBuiltins() {
  // Parse calls this every time, and the presence of wait stands for the whole set. Built-ins
  // replaced after the first call therefore stay replaced, but a command named wait must not be
  // registered before it.
  if (HasCommand("wait")) return;
  RegisterCommand("wait", {[](const ScriptLine& l) -> std::string {
                             return l.args.size() == 1 && script::ParseSeconds(l.args[0])
                                        ? ""
                                        : "wait needs SECONDS (0 to 86400)";
                           },
                           [](const ScriptLine& l, ScriptContext& c) -> std::string {
                             // Dereferencing relies on the validator having accepted the same
                             // word.
                             c.StepFrames(script::FramesFor(*script::ParseSeconds(l.args[0]), c.frameStep()));
                             return "";
                           }});
  RegisterCommand("frames", {[](const ScriptLine& l) -> std::string {
                               return l.args.size() == 1 && script::ParseInt(l.args[0], 0, std::numeric_limits<int>::max())
                                          ? ""
                                          : "frames needs N (0 to 2147483647)";
                             },
                             [](const ScriptLine& l, ScriptContext& c) -> std::string {
                               c.StepFrames(*script::ParseInt(l.args[0], 0, std::numeric_limits<int>::max()));
                               return "";
                             }});
  RegisterCommand("expect-log", {[](const ScriptLine& l) -> std::string {
                                   return l.args.size() >= 2 && script::ParseSeconds(l.args[0])
                                              ? ""
                                              : "expect-log needs SECONDS (0 to 86400) TEXT";
                                 },
                                 [](const ScriptLine& l, ScriptContext& c) -> std::string {
                                   const double seconds = *script::ParseSeconds(l.args[0]);
                                   const std::string text = l.TextAfter(1);
                                   auto seen = [&] {
                                     // The search starts behind the last match, so two expect-log
                                     // lines for the same text need two log lines. A miss leaves
                                     // the cursor where it was, and text logged before this
                                     // command can still match.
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
                                  // The same ticks are tagged as local time, so the conversion
                                  // reads the script's text in the local zone.
                                  DateTime asLocal(local.Ticks(), DateTimeKind::Local);
                                  // Milliseconds are added separately, since the converted value
                                  // is in seconds.
                                  int64_t ms = Clock::ToUnixSeconds(asLocal) * 1000 + local.Millisecond();
                                  if (Clock::IsFake()) {
                                    Clock::SetFakeUnixMilliseconds(ms);
                                  } else {
                                    Clock::UseFake(ms);
                                  }
                                  return "";
                                }});
  RegisterCommand("set-uptime", {[](const ScriptLine& l) -> std::string {
                                   return l.args.size() == 1 && script::ParseInt(l.args[0], 0, kMaxUptimeSeconds)
                                              ? ""
                                              : "set-uptime needs SECONDS (0 to 2147483)";
                                 },
                                 [](const ScriptLine& l, ScriptContext&) -> std::string {
                                   const int seconds = *script::ParseInt(l.args[0], 0, kMaxUptimeSeconds);
                                   // As set-clock: a run on the real clock goes over to the fake one.
                                   if (!Clock::IsFake()) Clock::UseFake(Clock::UnixMilliseconds());
                                   // At the top of the range this gives 2147483000, just under the
                                   // int maximum of 2147483647.
                                   Clock::SetFakeUptime(seconds * 1000);
                                   return "";
                                 }});
  RegisterCommand("background", {NoArgs, [](const ScriptLine&, ScriptContext& c) -> std::string {
                                   // Checked while running, because whether the game is paused
                                   // depends on the lines before this one.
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
                             // Run sees the request before the next line, so the rest of the
                             // script is skipped.
                             c.RequestQuit();
                             return "";
                           }});
}

}  // namespace engine
