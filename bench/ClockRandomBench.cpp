// Per-call cost of the shared random source (particles draw from it every
// frame) and of reading the local clock (a zone lookup behind a lock).
#include <benchmark/benchmark.h>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

namespace {

void BM_RandomRangeInt(benchmark::State& state) {
  engine::Random::InitState(1);
  for (auto _ : state) benchmark::DoNotOptimize(engine::Random::Range(0, 1000));
}
BENCHMARK(BM_RandomRangeInt);

void BM_RandomRangeFloat(benchmark::State& state) {
  engine::Random::InitState(1);
  for (auto _ : state) benchmark::DoNotOptimize(engine::Random::Range(-1.0f, 1.0f));
}
BENCHMARK(BM_RandomRangeFloat);

void BM_RandomInsideUnitCircle(benchmark::State& state) {
  engine::Random::InitState(1);
  for (auto _ : state) benchmark::DoNotOptimize(engine::Random::insideUnitCircle());
}
BENCHMARK(BM_RandomInsideUnitCircle);

void BM_ClockUtcNow(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::Clock::UtcNow());
}
BENCHMARK(BM_ClockUtcNow);

void BM_ClockNow(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::Clock::Now());
}
BENCHMARK(BM_ClockNow);

}  // namespace
