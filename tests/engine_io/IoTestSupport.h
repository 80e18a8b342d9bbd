/*
 * Gives the io tests a scratch directory, byte-exact file helpers and a recorder for log lines.
 * TempDir and LogCapture tie their effect to a scope: the directory is deleted and the log sink
 * removed when the object is destroyed, so a test that stops early still cleans up.
 */
#pragma once
// Shared test helpers: a scratch directory and a log capture.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>

#include "engine/core/Log.h"

namespace iotest {

class TempDir {
public:
  TempDir() {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer and tmpl then
    // holds the real name.
    std::string tmpl = (std::filesystem::temp_directory_path() / "pourwell-io-XXXXXX").string();
    path_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~TempDir() {
    // The error_code overload reports failure without throwing, which matters because an exception
    // leaving a destructor ends the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the directory while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
  std::string path_;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
  // Creating the parents lets a test write a nested path such as "Configs/npc.json" in one call.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Line {
  engine::LogLevel level;
  std::string text;
};

class LogCapture {
public:
  LogCapture() {
    engine::Debug::SetConsole(false);
    // The sink captures this, so the object must stay at one address, hence no copies, and must
    // remove the sink before it dies.
    id_ = engine::Debug::AddSink([this](engine::LogLevel level, std::string_view text) {
      lines.push_back({level, std::string(text)});
    });
  }
  ~LogCapture() {
    engine::Debug::RemoveSink(id_);
    engine::Debug::SetConsole(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int Count(engine::LogLevel level) const {
    int n = 0;
    for (auto& l : lines) n += l.level == level;
    return n;
  }
  bool Contains(const std::string& part) const {
    for (auto& l : lines) {
      if (l.text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<Line> lines;

private:
  int id_ = 0;
};

}  // namespace iotest
