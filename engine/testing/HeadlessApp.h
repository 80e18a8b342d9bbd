#pragma once
// The test harness: a clean engine with a fake clock, a seeded random
// generator, a temporary data directory and captured logs, stepped frame by
// frame. One HeadlessApp at a time; its destructor quits and resets.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"

namespace engine::testing {

// Captures log lines while alive.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  std::vector<std::string> Errors() const;  // errors and exceptions
  void Clear() { lines_.clear(); }

private:
  int sink_;
  std::vector<Line> lines_;
};

struct HeadlessOptions {
  double frameStep = 1.0 / 60;
  // 2026-03-02 10:00:00 UTC: a fixed, ordinary day.
  int64_t startUnixMilliseconds = 1772445600000;
  std::string timeZone = "UTC";
  uint32_t seed = 20260302;
  bool muteConsole = true;
};

class HeadlessApp {
public:
  explicit HeadlessApp(HeadlessOptions options = {});
  ~HeadlessApp();
  HeadlessApp(const HeadlessApp&) = delete;
  HeadlessApp& operator=(const HeadlessApp&) = delete;

  // Runs the start hooks and loads the first scene (none: stay in the untitled scene).
  void Boot(const std::string& firstScene = {});
  void Step(int frames = 1);
  void RunFor(double seconds);
  // Steps until pred holds; false when timeoutSeconds of game time passed first.
  bool RunUntil(const std::function<bool()>& pred, double timeoutSeconds);

  // An object by "Root/Child" path or by name, active objects only.
  GameObject* Find(std::string_view path) const;

  LogCapture& log() { return log_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  double frameStep() const { return options_.frameStep; }

  // Resets every registered piece of process-wide state (used by the constructor and destructor).
  static void ResetEngineState();

private:
  HeadlessOptions options_;
  std::filesystem::path dataDir_;
  LogCapture log_;
};

}  // namespace engine::testing
