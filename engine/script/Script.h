#pragma once
// The replay language of the game binary (--script FILE): one command a
// line, '#' starts a comment. Parsing checks every line before anything
// runs; other engine parts and the game register more commands.
//   wait SECONDS            run the game for that many game seconds
//   frames N                run N frames
//   expect-log SECONDS TEXT wait up to SECONDS for a log line containing TEXT
//                           (searched after the previous expect-log's match)
//   set-clock YYYY-MM-DD HH:MM:SS   set the fake local clock
//   set-uptime SECONDS      set the fake time since the device booted
//                           (0 to 2,147,483)
//   background | foreground send the app to the background and back, through
//                           the application-pause hook (either one twice in a
//                           row is a bad line)
//   quit                    stop the run (exit 0)
// Every number of a line is one whole word within the command's range, or
// the line is bad: the helpers below are the one rule for every command.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct ScriptLine {
  int number = 0;
  std::string command;
  std::vector<std::string> args;  // whitespace-split words after the command
  std::string rest;               // everything after the command, trimmed
  // The line's text after its first n words, blanks kept; one pair of
  // double quotes around the whole of it is taken off.
  std::string TextAfter(size_t n) const;
};

class ScriptContext;

struct ScriptCommand {
  // Checks the words at parse time; returns an error text or empty.
  std::function<std::string(const ScriptLine&)> validate;
  // Runs the line; returns an error text (the expectation failed) or empty.
  // A line that only turns out to be wrong while it runs returns
  // ScriptContext::BadLine(text) instead: the run then exits 2, not 1.
  std::function<std::string(const ScriptLine&, ScriptContext&)> run;
};

// What a running command can do to the game.
class ScriptContext {
public:
  explicit ScriptContext(double frameStep) : frameStep_(frameStep) {}
  double frameStep() const { return frameStep_; }
  void StepFrames(int n);
  // Steps until pred holds or seconds of game time pass; true when it held.
  bool RunUntil(const std::function<bool()>& pred, double seconds);
  void RequestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }
  // Marks the failing line as a bad line rather than a failed expectation.
  std::string BadLine(std::string why) {
    badLine_ = true;
    return why;
  }
  bool TakeBadLine() { return std::exchange(badLine_, false); }

  // Log lines seen since the run began; the expect-log cursor.
  std::vector<std::string> logLines;
  size_t logCursor = 0;

private:
  double frameStep_;
  bool quit_ = false;
  bool badLine_ = false;
};

class Script {
public:
  static void RegisterCommand(const std::string& name, ScriptCommand command);
  static bool HasCommand(const std::string& name);
  // Every command registered so far, in name order.
  static std::vector<std::string> CommandNames();

  struct ParseResult {
    std::vector<ScriptLine> lines;
    std::string error;  // "line N: ..." when parsing failed
  };
  static ParseResult Parse(const std::string& text);

  struct RunResult {
    int exitCode = 0;  // 0 done, 1 an expectation failed, 2 a bad line
    std::string error;
  };
  static RunResult Run(const std::vector<ScriptLine>& lines, ScriptContext& context);

  static void RegisterBuiltins();
};

// Splits on whitespace, keeping "quoted words" together (quotes removed).
std::vector<std::string> SplitWords(const std::string& text);

namespace script {

// The longest wait a line may ask for: a day of game time.
inline constexpr double kMaxSeconds = 86400;

// The whole word as a decimal integer within [min, max]; nothing otherwise
// (a sign other than '-', blanks, a fraction or a stray byte).
std::optional<int64_t> ParseInteger(std::string_view word, int64_t min, int64_t max);
std::optional<int> ParseInt(std::string_view word, int min, int max);
// The whole word as a finite decimal number within [min, max].
std::optional<double> ParseReal(std::string_view word, double min, double max);
// Game seconds from 0 to kMaxSeconds.
std::optional<double> ParseSeconds(std::string_view word);
// The frames that cover seconds at a frame step, rounded to the nearest.
int FramesFor(double seconds, double frameStep);

// The folders a line's output file goes in, made when missing (screenshot,
// dump-board, dump-save); false with why when they cannot be.
bool MakeParentFolders(const std::string& path, std::string& why);

}  // namespace script

}  // namespace engine
