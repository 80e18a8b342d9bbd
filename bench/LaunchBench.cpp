// The launch's speed goals, headless in Release, CPU summed over every thread:
//  - BM_LaunchStepsAndManagerGroups: the launch steps and the six manager
//    groups (frames 0 to 14) with the shipped assets. The loading window's
//    two-second count-up is a designed wait and is not run to its end.
//  - BM_LaunchToPlayableBoard: a fresh profile from the boot to level 1's
//    board under the level screen, ready for a pour (the goal: 60 ms of
//    CPU), with the costliest frame on the way (max_frame_cpu_ms, the goal:
//    16 ms).
//  - BM_ProcessToFirstFrame and BM_ProcessToPlayableBoard run the game
//    binary (build/release/pourwell beside this bench's folder, or
//    POURWELL_BIN) for one headless frame, and up to the open level screen
//    of a fresh profile; wall time, with the child's CPU as cpu_ms.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameBench.h"
#include "engine/io/Resources.h"

namespace {

constexpr const char* kScene = "LaunchBench";

struct Launch {
  int frames = 0;
  double worstFrame = 0, cpu = 0, wall = 0;  // seconds
  bool done = false;
};

// One launch of a fresh profile from an empty asset cache, as a process
// starts, stepped until done() holds (at most frameLimit frames); timed
// from the boot, the app's making and ending left out.
template <class Done>
Launch RunLaunch(benchmark::State& state, const Done& done, int frameLimit) {
  Launch out;
  state.PauseTiming();
  {
    engine::testing::HeadlessApp app;
    bench::InstallGame(kScene);
    engine::Resources::ResetForTests();
    state.ResumeTiming();
    const double cpu0 = bench::ProcessCpuSeconds(), wall0 = bench::WallSeconds();
    app.Boot(kScene);
    out.worstFrame = bench::ProcessCpuSeconds() - cpu0;
    while (!done() && out.frames < frameLimit) {
      const double before = bench::ProcessCpuSeconds();
      app.Step();
      out.worstFrame = std::max(out.worstFrame, bench::ProcessCpuSeconds() - before);
      ++out.frames;
    }
    out.cpu = bench::ProcessCpuSeconds() - cpu0;
    out.wall = bench::WallSeconds() - wall0;
    state.PauseTiming();
    out.done = done();
  }
  state.ResumeTiming();
  return out;
}

void BM_LaunchStepsAndManagerGroups(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) frames = RunLaunch(state, [] { return GameManager::Instance()->GameLaunchFinish; }, 60).frames;
  state.counters["frames"] = frames;
}
BENCHMARK(BM_LaunchStepsAndManagerGroups)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_LaunchToPlayableBoard(benchmark::State& state) {
  int frames = 0;
  double worst = 0;
  bench::CpuCounters cpu;
  for (auto _ : state) {
    const Launch launch = RunLaunch(state, bench::OnPlayableBoard, 600);
    if (!launch.done) {
      state.SkipWithError("level 1 did not start");
      break;
    }
    frames = launch.frames;
    worst = std::max(worst, launch.worstFrame);
    cpu.Add(launch.cpu, launch.wall);
  }
  state.counters["frames"] = frames;
  state.counters["max_frame_cpu_ms"] = worst * 1e3;
  cpu.Report(state);
}
BENCHMARK(BM_LaunchToPlayableBoard)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

std::string GameBinary() {
  if (const char* path = std::getenv("POURWELL_BIN")) return path;
  const auto self = std::filesystem::read_symlink("/proc/self/exe");
  return (self.parent_path().parent_path() / "pourwell").string();
}

// Runs the binary with extra arguments; the child's CPU seconds, or -1.
double RunBinary(const std::string& binary, const std::vector<std::string>& extra) {
  const auto dataDir = std::filesystem::temp_directory_path() / ("pourwell-launch-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(dataDir);
  std::vector<std::string> args = {binary, "--headless", "--data-dir", dataDir.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    // The game's own log would bury the table.
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  std::filesystem::remove_all(dataDir);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void ProcessRun(benchmark::State& state, const std::vector<std::string>& extra) {
  const std::string binary = GameBinary();
  if (!std::filesystem::exists(binary)) {
    state.SkipWithError(("no game binary at " + binary).c_str());
    return;
  }
  std::vector<double> cpu;
  for (auto _ : state) {
    const double used = RunBinary(binary, extra);
    if (used < 0) {
      state.SkipWithError("the game binary failed");
      break;
    }
    cpu.push_back(used);
  }
  if (cpu.empty()) return;
  std::sort(cpu.begin(), cpu.end());
  state.counters["cpu_ms"] = cpu[cpu.size() / 2] * 1e3;  // the median run
}

void BM_ProcessToFirstFrame(benchmark::State& state) { ProcessRun(state, {"--frames", "1"}); }
BENCHMARK(BM_ProcessToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_ProcessToPlayableBoard(benchmark::State& state) {
  const auto script = std::filesystem::temp_directory_path() / ("pourwell-to-board-" + std::to_string(getpid()) + ".txt");
  // The board logs this in the frame that lays out its pipes.
  std::ofstream(script) << "expect-log 30 pipeManager Init()\nquit\n";
  ProcessRun(state, {"--script", script.string()});
  std::filesystem::remove(script);
}
BENCHMARK(BM_ProcessToPlayableBoard)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
