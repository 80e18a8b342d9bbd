#pragma once
// Replays on the real game: the start scene the binary boots, the replay
// commands, and a script run with its log lines (for expect-log), headless
// on the fake clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/object/App.h"
#include "engine/script/Runner.h"
#include "engine/script/Script.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiTesting.h"
#include "engine/text/Json.h"
#include "flow/script/ReplayCommands.h"
#include "flow/Main.h"
#include "runtime/actions/GameActionManager.h"
#include "ui/framework/UI_Manager.h"

namespace replaytest {

class ReplayFixture : public ::testing::Test {
protected:
  ReplayFixture() { pourwell::replay::RegisterReplayCommands(); }

  // The start-up the binary does, up to the board of the first level.
  void LaunchGame() {
    Brantle::Game::Main::InstallGame("ReplayTest");
    engine::RegisterUiEngine();
    ZelmoCoreEx::UI_Manager::RegisterEngineStartHook();
    ZelmoCoreEx::GameActionManager::RegisterEngineStartHook();
    app.Boot("ReplayTest");
  }

  engine::Script::RunResult Run(const std::string& text) {
    auto parsed = engine::Script::Parse(text);
    if (!parsed.error.empty()) return {2, parsed.error};
    engine::ScriptContext context(app.frameStep());
    const int sink = engine::Debug::AddSink(
        [&context](engine::LogLevel, std::string_view line) { context.logLines.emplace_back(line); });
    auto result = engine::Script::Run(parsed.lines, context);
    engine::Debug::RemoveSink(sink);
    return result;
  }

  std::string Path(const std::string& name) const { return (app.dataDir() / name).string(); }
  std::string Text(const std::string& name) const { return engine::Files::ReadAllText(Path(name)).value_or(""); }
  engine::json::Json ReadJson(const std::string& name) const {
    return engine::json::Parse(Text(name)).value_or(engine::json::Json());
  }

  engine::testing::HeadlessApp app;
};

}  // namespace replaytest
