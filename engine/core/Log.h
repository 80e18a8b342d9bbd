#pragma once
// The engine log: the one place diagnostic lines go. Owns the sinks and the
// level filter; tests capture lines through engine::testing::LogCapture.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

const char* LogLevelName(LogLevel level);

class Debug {
public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  static void LogException(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // With errorsOnly set, only errors and exceptions get through.
  static void SetErrorsOnly(bool errorsOnly);
  static bool ErrorsOnly();

  // A sink sees every line that passes the filter. Returns an id for removal.
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // The console sink (stderr) is on by default; tests and headless runs may mute it.
  static void SetConsole(bool on);
};

}  // namespace engine
