#pragma once
// What the game's benchmarks share: the game installed as the binary
// installs it, headless, driven by the replay language; the process's CPU
// time (every thread: the rasteriser's bands run on workers); and a
// backend that draws the way the window does.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SoftwareRenderTarget.h"
#include "engine/script/Runner.h"
#include "engine/script/Script.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiTesting.h"
#include "flow/GameBoardHost.h"
#include "flow/Main.h"
#include "flow/script/ReplayCommands.h"
#include "game/state/GameManager.h"
#include "puzzle/board/PipeManager.h"
#include "runtime/actions/GameActionManager.h"
#include "runtime/actions/GameCoroutineManager.h"
#include "runtime/actions/GameProtoObjectsManager.h"
#include "runtime/actions/GameVariablesManager.h"
#include "screens/gameui/GameUI.h"
#include "screens/gameui/TeachHooks.h"
#include "ui/framework/UI_Manager.h"
#include "ui/tutorial/TeachTemplates.h"

namespace bench {

// CPU seconds of the whole process so far, all threads.
inline double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

inline double WallSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The game as app/main.cpp installs it, before App::Boot.
inline void InstallGame(const char* scene = "Main") {
  pourwell::replay::InstallReplay(true);
  Brantle::Game::Main::InstallGame(scene);
  ScriptsCode::Pipe::InstallBoardLocator();
  Zelmo::TeachTemplates::Register();
  Zelmo::TeachHooks::Install();
  engine::RegisterUiEngine();
  ZelmoCoreEx::UI_Manager::RegisterEngineStartHook();
  ZelmoCoreEx::GameActionManager::RegisterEngineStartHook();
  ZelmoCoreEx::GameCoroutineManager::RegisterEngineStartHook();
  ZelmoCoreEx::GameProtoObjectsManager::RegisterEngineStartHook();
  ZelmoCoreEx::GameVariablesManager::RegisterEngineStartHook();
}

// A board with its pipes under the level screen: the player can pour.
inline bool OnPlayableBoard() {
  auto* board = dynamic_cast<ScriptsCode::Pipe::PipeManager*>(GameManager::FindBoard().get());
  return board && board->model().PipeCount() > 0 &&
         ZelmoCoreEx::UI_Manager::GetInstance()->IsWindowExist(Zelmo::GameUI::NAME);
}

// Runs replay lines; the error, or empty.
inline std::string RunScript(const std::string& text, double frameStep = 1.0 / 60) {
  auto parsed = engine::Script::Parse(text);
  if (!parsed.error.empty()) return parsed.error;
  engine::ScriptContext context(frameStep);
  auto result = engine::Script::Run(parsed.lines, context);
  return result.exitCode == 0 ? std::string() : result.error;
}

// Draws every frame the way the window does: a frame whose draw list did
// not change is not drawn again.
class WindowLikeBackend : public engine::RenderBackend {
public:
  const char* name() const override { return "bench"; }
  void Present(const engine::DrawList& frame) override {
    if (frame.width <= 0 || frame.height <= 0) return;
    const uint64_t fingerprint = frame.Fingerprint();
    if (drawn > 0 && fingerprint == last_ && target.width() == frame.width && target.height() == frame.height) return;
    last_ = fingerprint;
    if (target.width() != frame.width || target.height() != frame.height) target.Resize(frame.width, frame.height);
    target.Render(frame);
    ++drawn;
  }
  engine::SoftwareRenderTarget target;
  int drawn = 0;

private:
  uint64_t last_ = 0;
};

// Process CPU and wall of each timed iteration, reported as milliseconds
// beside the library's own figures.
struct CpuCounters {
  double cpu = 0, wall = 0;
  int64_t n = 0;
  void Add(double cpuSeconds, double wallSeconds) {
    cpu += cpuSeconds;
    wall += wallSeconds;
    ++n;
  }
  void Report(benchmark::State& state) const {
    if (n == 0) return;
    state.counters["cpu_ms"] = cpu * 1e3 / static_cast<double>(n);
    state.counters["wall_ms"] = wall * 1e3 / static_cast<double>(n);
  }
};

}  // namespace bench
