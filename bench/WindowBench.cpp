// The window's part of a frame at 1080 x 1920, on SDL's dummy video driver
// (a hidden window with SDL's own software renderer): what showing a
// changed frame costs beyond drawing it (the goal: 2 ms), and what a frame
// the same as the last costs the window (nothing is drawn or shown again).
// The frames are level 1's board under its lesson, two in turn so that
// each one shown is a changed one.
#ifdef POURWELL_BENCH_SDL
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "GameBench.h"
#include "engine/input/Screen.h"
#include "engine/render/sdl/SdlWindow.h"

namespace {

using namespace engine;

void BM_WindowShowsAChangedFrame1080x1920(benchmark::State& state) {
  engine::testing::HeadlessApp app;
  SdlWindow::Options options;
  options.width = 1080;
  options.height = 1920;
  options.hidden = true;
  options.videoDriver = "dummy";
  auto window = SdlWindow::Open(options);
  if (!window) {
    state.SkipWithError("no window on the dummy video driver");
    return;
  }
  Screen::SetSize(1080, 1920);
  bench::InstallGame();
  app.Boot("Main");
  if (!app.RunUntil(bench::OnPlayableBoard, 30)) {
    state.SkipWithError("level 1 did not start");
    return;
  }
  app.RunFor(3);
  DrawList frames[2];
  for (auto& frame : frames) {
    app.Step(5);  // the finger moves: another picture
    SceneRenderer::BuildDrawList(frame);
  }
  // The same frames drawn alone, on a target of their own, to take from the whole.
  SoftwareRenderTarget alone(1080, 1920);
  double shown = 0, drawn = 0;
  int next = 0;
  for (auto _ : state) {
    const double t0 = bench::WallSeconds();
    window->Present(frames[next]);
    const double t1 = bench::WallSeconds();
    alone.Render(frames[next]);
    shown += t1 - t0;
    drawn += bench::WallSeconds() - t1;
    next ^= 1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["shown_ms"] = shown * 1e3 / n;
  state.counters["drawn_ms"] = drawn * 1e3 / n;
  state.counters["beyond_raster_ms"] = (shown - drawn) * 1e3 / n;
  // A frame the same as the last one shown.
  const double s0 = bench::ProcessCpuSeconds();
  for (int i = 0; i < 100; ++i) window->Present(frames[next ^ 1]);
  state.counters["same_frame_cpu_ms"] = (bench::ProcessCpuSeconds() - s0) * 1e3 / 100;
}
BENCHMARK(BM_WindowShowsAChangedFrame1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
#endif
