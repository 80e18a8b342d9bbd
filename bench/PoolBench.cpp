// Pools against making things afresh, side by side in one run (Release;
// wall time beside the CPU time of every thread):
//  - a pipe-sized template from the framework pool, taken and stored back,
//    costs at most a fifth of instantiating and destroying it;
//  - a frame of 200 requests showing on a derived effect manager costs
//    within twice a frame of the same 200 effects moved by plain tweens.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchTrees.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/object/App.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "engine/routine/RoutineScheduler.h"
#include "runtime/effects/AbstractPfxManager.h"
#include "runtime/effects/PoolManager.h"

namespace {

using Brantle::Particles::AbstractPfxManager;
using Brantle::Particles::TeskParticleConf;
using Brantle::Particles::TeskParticleControl;
using Brantle::Particles::TeskParticleInfo;

constexpr double kFrame = 1.0 / 60;
constexpr int kEffects = 200;
constexpr const char* kEffectPath = "Bench/Fx/Orb";

void CleanEngine() {
  engine::TweenManager::Clear();
  // Not a full reset: that would drop the start hooks the game's benchmarks need.
  engine::App::ResetForTests(false);
  engine::App::AddFrameHook(engine::FramePhase::AfterRoutines, [] { engine::TweenManager::Tick(); });
}

void BM_InstantiateAndDestroyPipe(benchmark::State& state) {
  CleanEngine();
  engine::GameObject* pipe = bench::PipeSizedTree();
  for (auto _ : state) {
    engine::GameObject* copy = engine::Instantiate(*pipe);
    benchmark::DoNotOptimize(copy);
    engine::GameObject::DestroyImmediate(copy);
  }
  engine::App::ResetForTests(false);
}
BENCHMARK(BM_InstantiateAndDestroyPipe)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_PoolGetAndStorePipe(benchmark::State& state) {
  CleanEngine();
  engine::GameObject* pipe = bench::PipeSizedTree();
  auto* pool = ZelmoCoreEx::Pool::PoolManager::GetInstance();
  pool->StoreObject(pool->GetPoolObject(pipe, true), true);  // the one copy it keeps reusing
  for (auto _ : state) {
    engine::GameObject* copy = pool->GetPoolObject(pipe, true);
    benchmark::DoNotOptimize(copy);
    pool->StoreObject(copy, true);
  }
  state.counters["copies"] = pool->mObjectCount_;
  engine::App::ResetForTests(false);
}
BENCHMARK(BM_PoolGetAndStorePipe)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

class BenchPfxManager : public AbstractPfxManager {
protected:
  engine::GameObject* LoadTemplate(const std::string& path, engine::Transform* parent) override {
    return engine::Templates::Instantiate(path, parent ? parent->gameObject() : nullptr);
  }
  std::shared_ptr<TeskParticleConf> LoadInfoAsset(const std::string&) override { return nullptr; }
};

void RegisterEffect() {
  if (engine::Templates::Exists(kEffectPath)) return;
  engine::Templates::Register(kEffectPath, [](engine::GameObject& root) { root.AddComponent<TeskParticleControl>(); });
}

engine::Vector3 Place(int i) { return {static_cast<float>(i % 20) * 50, static_cast<float>(i / 20) * 80, 0}; }

// Each request waits out a long move: its showing routine and two tweens run every frame.
void BM_FrameOf200ShowingRequests(benchmark::State& state) {
  CleanEngine();
  RegisterEffect();
  auto* manager = engine::GameObject::Create("Pfx")->AddComponent<BenchPfxManager>();
  engine::GameObject* parent = engine::GameObject::Create("Effects");
  manager->InitInternal(parent->transform(), parent->transform());
  manager->AddParticleDesc(1, kEffectPath);
  for (int i = 0; i < kEffects; ++i) {
    TeskParticleInfo info(1);
    info.OriginPos = Place(i);
    info.TargetPos = Place(i) + engine::Vector3{400, 300, 0};
    info.Duration = 100000;
    info.Move.IsEnable = true;
    manager->Show(info);
  }
  engine::App::Step(kFrame);
  for (auto _ : state) engine::App::Step(kFrame);
  state.counters["showing"] = static_cast<double>(manager->_showingPfx.size());
  state.counters["tweens"] = engine::TweenManager::ActiveCount();
  engine::TweenManager::Clear();
  engine::App::ResetForTests(false);
}
BENCHMARK(BM_FrameOf200ShowingRequests)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_FrameOf200PlainTweenedEffects(benchmark::State& state) {
  CleanEngine();
  RegisterEffect();
  engine::GameObject* parent = engine::GameObject::Create("Effects");
  for (int i = 0; i < kEffects; ++i) {
    engine::GameObject* effect = engine::Templates::Instantiate(kEffectPath, parent);
    effect->transform()->SetPosition(Place(i));
    const engine::Vector3 target = Place(i) + engine::Vector3{400, 300, 0};
    engine::Tweens::MoveAxis(effect->transform(), engine::Tweens::Axis::X, target.x, 100000);
    engine::Tweens::MoveAxis(effect->transform(), engine::Tweens::Axis::Y, target.y, 100000);
  }
  engine::App::Step(kFrame);
  for (auto _ : state) engine::App::Step(kFrame);
  state.counters["tweens"] = engine::TweenManager::ActiveCount();
  engine::TweenManager::Clear();
  engine::App::ResetForTests(false);
}
BENCHMARK(BM_FrameOf200PlainTweenedEffects)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
