// Frame cost of the object model: stepping many updating objects and
// cloning a pipe-sized tree.
#include <benchmark/benchmark.h>

#include "engine/object/App.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "BenchTrees.h"

namespace {
struct Spinner : engine::Component {
  float angle = 0;
  void Update() override { angle += 1; }
};
}  // namespace

static void BM_StepScene2000(benchmark::State& state) {
  // Not a full reset: that would drop the start hooks the game's benchmarks need.
  engine::App::ResetForTests(false);
  for (int i = 0; i < 2000; ++i) engine::GameObject::Create(std::to_string(i))->AddComponent<Spinner>();
  engine::App::Step(1.0 / 60);
  for (auto _ : state) engine::App::Step(1.0 / 60);
  engine::App::ResetForTests(false);
}
BENCHMARK(BM_StepScene2000)->Unit(benchmark::kMicrosecond);

static void BM_Clone50(benchmark::State& state) {
  engine::App::ResetForTests(false);
  engine::GameObject* root = bench::PipeSizedTree();
  for (auto _ : state) {
    engine::GameObject* copy = engine::Instantiate(*root);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    engine::GameObject::DestroyImmediate(copy);
    state.ResumeTiming();
  }
  engine::App::ResetForTests(false);
}
BENCHMARK(BM_Clone50)->Unit(benchmark::kMicrosecond);
