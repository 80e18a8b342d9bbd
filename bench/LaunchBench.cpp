// The launch's two speed goals, headless in Release:
//  - the launch steps and the six manager groups (frames 0 to 14) with the
//    shipped assets: under 150 ms of CPU in total. The loading window's
//    two-second count-up is a designed wait and is not run to its end.
//  - the first frame within 100 ms of process start: BM_ProcessToFirstFrame
//    runs the game binary for one headless frame and reports its wall time
//    (set POURWELL_BIN to another binary; the windowed figure is measured
//    by hand on a desktop).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/testing/HeadlessApp.h"
#include "game/state/GameManager.h"
#include "flow/Main.h"

namespace {

constexpr const char* kScene = "LaunchBench";

void BM_LaunchStepsAndManagerGroups(benchmark::State& state) {
  engine::Debug::SetConsole(false);
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      engine::testing::HeadlessApp app;
      Brantle::Game::Main::InstallGame(kScene);
      state.ResumeTiming();
      app.Boot(kScene);
      frames = 0;
      while (!GameManager::Instance()->GameLaunchFinish && frames < 60) {
        app.Step();
        ++frames;
      }
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  engine::Debug::SetConsole(true);
}
BENCHMARK(BM_LaunchStepsAndManagerGroups)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

std::string GameBinary() {
  if (const char* path = std::getenv("POURWELL_BIN")) return path;
  const auto self = std::filesystem::read_symlink("/proc/self/exe");
  return (self.parent_path().parent_path() / "app" / "pourwell").string();
}

void BM_ProcessToFirstFrame(benchmark::State& state) {
  const std::string binary = GameBinary();
  if (!std::filesystem::exists(binary)) {
    state.SkipWithError(("no game binary at " + binary).c_str());
    return;
  }
  const auto dataDir = std::filesystem::temp_directory_path() / "pourwell-launch-bench";
  for (auto _ : state) {
    std::filesystem::remove_all(dataDir);
    const pid_t child = fork();
    if (child == 0) {
      // The game's own log would bury the table.
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      execl(binary.c_str(), binary.c_str(), "--headless", "--frames", "1", "--data-dir", dataDir.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game binary failed");
      break;
    }
  }
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_ProcessToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
