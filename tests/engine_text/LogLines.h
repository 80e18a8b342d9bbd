/*
 * While a LogLines object lives, the console is off and a sink copies each line's level and text
 * into its list; destruction undoes both.
 */
#pragma once
// Collects engine log lines for the lifetime of the object.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace texttest {

class LogLines {
public:
  LogLines() {
    engine::Debug::SetConsole(false);
    id_ = engine::Debug::AddSink([this](engine::LogLevel level, std::string_view text) {
      lines.emplace_back(level, std::string(text));
    });
  }
  ~LogLines() {
    engine::Debug::RemoveSink(id_);
    engine::Debug::SetConsole(true);
  }
  // The sink holds this object's address, and a copy would also remove the same sink id when
  // destroyed.
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  int Count(engine::LogLevel level) const {
    int n = 0;
    for (const auto& [l, t] : lines) n += l == level ? 1 : 0;
    return n;
  }

  std::vector<std::pair<engine::LogLevel, std::string>> lines;

private:
  int id_ = 0;
};

}  // namespace texttest
