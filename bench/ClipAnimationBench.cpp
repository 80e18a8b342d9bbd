// Clip animation. Goals (Release): parsing a file of 2,000 sprites and 1,000
// sequences under 1 ms; rebuilding a 100-sprite frame under 20 us; 100
// players in steady playback allocating nothing after their first cycle (the
// allocs_per_frame counter, from the counting operator new of
// AllocationCount.cpp).
#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"
#include "engine/object/App.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Material.h"
#include "engine/ui/Texture2D.h"
#include "runtime/animation/ClipAnimation.h"
#include "runtime/animation/ClipAnimationDataAsset.h"
#include "tools/clipanim/ClipWriter.h"

namespace {

using nlohmann::json;

// frames x spritesPerFrame sprites over 40 modules of two textures, with a
// transform on every third; actions x stepsPerAction sequences.
std::vector<uint8_t> MakeClip(int frames, int spritesPerFrame, int actions, int stepsPerAction) {
  json d;
  d["textures"] = json::parse(R"([{"name": "A", "suits": ["A2"]}, {"name": "B"}])");
  d["modules"] = json::array();
  for (int m = 0; m < 40; ++m) d["modules"].push_back({{"texture", m % 2}, {"rect", {(m % 8) * 60, (m / 8) * 40, 56, 36}}});
  d["transforms"] = json::array();
  for (int t = 0; t < 12; ++t) d["transforms"].push_back({{"rotation", t * 30}, {"scale", {1.2, 0.8}}, {"color", "#ffffd0a0"}});
  d["frames"] = json::array();
  for (int f = 0; f < frames; ++f) {
    json sprites = json::array();
    for (int s = 0; s < spritesPerFrame; ++s) {
      json sprite = {{"module", (f + s) % 40}, {"flip", s % 8}, {"at", {s * 7 - 300, f % 50 - 200}}};
      if (s % 3 == 0) sprite["transform"] = s % 12;
      sprites.push_back(sprite);
    }
    d["frames"].push_back({{"boxes", {0, 0}}, {"sprites", sprites}});
  }
  d["actions"] = json::array();
  for (int a = 0; a < actions; ++a) {
    json seqs = json::array();
    for (int k = 0; k < stepsPerAction; ++k) seqs.push_back({{"frame", (a + k) % frames}, {"duration", 2}});
    d["actions"].push_back({{"sequences", seqs}});
  }
  d["mech"] = json::array({{1, 2, 3, 4, 5}});
  std::string why;
  return clipanim::WriteClip(d, why);
}

std::shared_ptr<ZelmoCoreEx::ClipAnimationDataAsset> MakeAsset(std::vector<uint8_t> bytes) {
  auto asset = std::make_shared<ZelmoCoreEx::ClipAnimationDataAsset>();
  asset->name = "Bench";
  asset->ClipAnimationBin_ = std::make_shared<ZelmoCoreEx::ClipAnimationBin>();
  asset->ClipAnimationBin_->bytes = std::move(bytes);
  for (int t = 0; t < 2; ++t) {
    auto m = std::make_shared<engine::Material>();
    m->mainTexture = std::make_shared<engine::Texture2D>(512, 256);
    asset->SourceMaterialList_.push_back(m);
  }
  return asset;
}

ZelmoCoreEx::ClipAnimation* MakePlayer(const std::shared_ptr<ZelmoCoreEx::ClipAnimationDataAsset>& asset) {
  auto* player = engine::GameObject::Create("clip")->AddComponent<ZelmoCoreEx::ClipAnimation>();
  player->SetClipAnimationDataAsset_(asset);
  return player;
}

void BM_ClipParse2000Sprites1000Sequences(benchmark::State& state) {
  const auto bytes = MakeClip(100, 20, 100, 10);
  for (auto _ : state) {
    auto data = ZelmoCoreEx::ClipAnimationDataAsset::ReadClipAnimationData(bytes);
    benchmark::DoNotOptimize(data.get());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ClipParse2000Sprites1000Sequences)->Unit(benchmark::kMicrosecond);

void BM_ClipRebuild100SpriteFrame(benchmark::State& state) {
  // Not a full reset: that would drop the start hooks the game's benchmarks need.
  engine::App::ResetForTests(false);
  auto* player = MakePlayer(MakeAsset(MakeClip(4, 100, 1, 4)));
  for (auto _ : state) {
    player->ForceUpdateMesh_ = true;
    player->BuildMesh();
    benchmark::DoNotOptimize(player->mesh()->vertices.data());
  }
  state.counters["vertices"] = static_cast<double>(player->mesh()->vertices.size());
  engine::App::ResetForTests(false);
}
BENCHMARK(BM_ClipRebuild100SpriteFrame)->Unit(benchmark::kMicrosecond);

// One iteration is one frame of 100 players: advance, then build when the
// frame changed (what Update and LateUpdate do).
void BM_Clip100PlayersSteadyPlayback(benchmark::State& state) {
  engine::App::ResetForTests(false);
  auto asset = MakeAsset(MakeClip(8, 20, 2, 8));
  std::vector<ZelmoCoreEx::ClipAnimation*> players;
  for (int i = 0; i < 100; ++i) {
    players.push_back(MakePlayer(asset));
    players.back()->PlayAction(i % 2, false, i % 8, 0);
  }
  auto frame = [&] {
    for (auto* p : players) p->Advance();
    for (auto* p : players) p->BuildMesh();
  };
  for (int i = 0; i < 40; ++i) frame();  // past the first cycle of every action
  const long before = bench::AllocationCount();
  long frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(bench::AllocationCount() - before) / frames : 0;
  engine::App::ResetForTests(false);
}
BENCHMARK(BM_Clip100PlayersSteadyPlayback)->Unit(benchmark::kMicrosecond);

}  // namespace
