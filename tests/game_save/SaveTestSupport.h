/*
 * Gives the save tests a shared fixture and helpers that work on the raw bytes on disk. The
 * helpers use the standard library directly, so a test can plant a broken file or inspect a
 * written one without going through the game's own load and save code. The fixture prepares the
 * engine before a test body runs and turns each analytics event into one line of text to compare.
 */
#pragma once
// A headless engine on a fake clock (2026-03-02 10:00 UTC) with a fresh data
// directory, no injected file faults, a pinned app version, and every
// analytics trace collected.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/testing/HeadlessApp.h"
#include "game/state/AppVersion.h"
#include "services/analytics/LogServer.h"

namespace savetest {

// A file that cannot be opened reads as empty text, just like an empty file; Exists tells the two
// apart.
inline std::string ReadRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteRaw(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

class SaveFixture : public ::testing::Test {
protected:
  SaveFixture() {
    engine::Files::testing::ClearFaults();
    engine::Files::testing::ResetCounts();
    ScriptsCode::SetAppVersionForTests("1.2.3");
    ScriptsCode::LogServer::SetObserverForTests(
        [this](const std::string& name, const ScriptsCode::LogServer::Params& params) {
          // An event becomes its name followed by a key=value pair for each parameter, as in
          // "game_launch_fail_step FailStep=LoadMainStoreDataFailed".
          std::string text = name;
          for (const auto& [key, value] : params) text += " " + key + "=" + value;
          traces.push_back(text);
        });
  }
  // This body runs before the members are destroyed, so injected faults are gone by the time app
  // shuts down.
  ~SaveFixture() override { engine::Files::testing::ClearFaults(); }

  std::string Dir() const { return (app.dataDir() / "LocalStore").string(); }
  std::string MainPath() const { return Dir() + "/v1LocalStoreData"; }
  std::string BackupPath() const { return MainPath() + ".bak"; }
  std::string TempPath() const { return MainPath() + ".tmp"; }

  // The files of the save directory whose names start with the main's
  // name plus ".rejected-", sorted.
  std::vector<std::string> AsideFiles() const {
    std::vector<std::string> names;
    // Iterating over a missing directory would throw, and before a first save there may be none.
    if (!std::filesystem::exists(Dir())) return names;
    for (const auto& entry : std::filesystem::directory_iterator(Dir())) {
      std::string name = entry.path().filename().string();
      if (name.rfind("v1LocalStoreData.rejected-", 0) == 0) names.push_back(name);
    }
    // A directory is listed in no guaranteed order.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Compares whole lines, parameters included, not just the event's name.
  int TraceCount(const std::string& text) const {
    int n = 0;
    for (const auto& t : traces) n += t == text ? 1 : 0;
    return n;
  }

  engine::testing::HeadlessApp app;
  std::vector<std::string> traces;
};

}  // namespace savetest
