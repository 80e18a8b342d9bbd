// Routine scheduler cost: starting and finishing many short routines in one frame.
#include <benchmark/benchmark.h>

#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace {

engine::Routine OneFrame(int* finished) {
  co_await engine::NextFrame();
  ++*finished;
}

// Goal: 10,000 one-frame routines started and finished in under 5 ms (Release).
void BM_TenThousandOneFrameRoutines(benchmark::State& state) {
  engine::Time::Reset();
  engine::RoutineScheduler::ResetForTests();
  engine::RoutineScheduler& scheduler = engine::RoutineScheduler::Main();
  const int count = static_cast<int>(state.range(0));
  int finished = 0;
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) scheduler.Start(nullptr, OneFrame(&finished));
    engine::Time::BeginFrame(1.0 / 60);
    scheduler.ResumeFrame();
    scheduler.ResumeEndOfFrame();
  }
  if (finished != count * static_cast<int>(state.iterations())) state.SkipWithError("routines did not finish");
  state.SetItemsProcessed(state.iterations() * count);
  engine::RoutineScheduler::ResetForTests();
}
BENCHMARK(BM_TenThousandOneFrameRoutines)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
