/*
 * Filters log lines by level, prints them to stderr and passes them to the registered sinks. The
 * level shorthands all funnel into Write, which works on one mutex-guarded state shared by every
 * thread. Sinks run after the mutex is released.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {
struct LogState {
  std::mutex mutex;
  bool errorsOnly = false;
  bool console = true;
  int nextId = 1;
  std::map<int, Debug::Sink> sinks;
};
LogState& State() {
  // Built on first use, so logging works even from another file's static initialisers.
  static LogState state;
  return state;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    case LogLevel::Exception: return "Exception";
  }
  return "?";
}

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }
void Debug::LogException(std::string_view text) { Write(LogLevel::Exception, text); }

void Debug::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  std::map<int, Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (s.errorsOnly && level < LogLevel::Error) return;
    if (s.console) {
      // The view need not end in a null byte, so its length is passed as the precision.
      std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
    sinks = s.sinks;  // a sink may add or remove sinks
  }
  // Sinks run from the copy without the lock, so one may log or call RemoveSink without
  // deadlocking; a sink removed meanwhile can still get this line.
  for (auto& [id, sink] : sinks) sink(level, text);
}

void Debug::SetErrorsOnly(bool errorsOnly) {
  std::lock_guard lock(State().mutex);
  State().errorsOnly = errorsOnly;
}
bool Debug::ErrorsOnly() {
  std::lock_guard lock(State().mutex);
  return State().errorsOnly;
}
int Debug::AddSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  int id = State().nextId++;
  State().sinks.emplace(id, std::move(sink));
  return id;
}
void Debug::RemoveSink(int id) {
  std::lock_guard lock(State().mutex);
  State().sinks.erase(id);
}
void Debug::SetConsole(bool on) {
  std::lock_guard lock(State().mutex);
  State().console = on;
}

}  // namespace engine
