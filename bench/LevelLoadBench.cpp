// Level loading at launch on full-size files (1500 normal records, A/B
// overlays, a daily file per month, coin and limited-time files): reading and
// cutting the launch files, reading the difficult variants (the launch's
// part) and parsing all of them (a difficult level's first start, at most),
// and one level start (parse, pipes, check).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "puzzle/level/DataManager.h"
#include "puzzle/level/LevelRecordReader.h"
#include "tests/puzzle_level/LevelFixtureFiles.h"

namespace {

class MemoryLevelHost : public ILevelDataHost {
public:
  std::map<std::string, std::string> files = pourwell_test::MakeLevelFixture();

  std::shared_ptr<const engine::TextAsset> LoadTextAsset(const std::string& path) override {
    auto it = files.find(path);
    if (it == files.end()) return nullptr;
    auto asset = std::make_shared<engine::TextAsset>();
    asset->text = it->second;  // the copy stands in for the file read
    return asset;
  }
  void UnloadUnusedAssets() override {}
  int IsOpen_ABLevelData_New() const override { return 1; }
  bool IsUseSpecialLevel_Level1() const override { return true; }  // both overlays: the most work
  int CurrentMonth() const override { return 5; }
};

MemoryLevelHost& Host() {
  static MemoryLevelHost host;
  engine::Debug::SetConsole(false);
  return host;
}

void BM_LaunchLevelFiles(benchmark::State& state) {
  auto& host = Host();
  for (auto _ : state) {
    DataManager data(&host);
    data.LoadLevelConfigData_New();
    data.LoadSpecialLevel();
    benchmark::DoNotOptimize(data.normalLevelData->size());
  }
}
BENCHMARK(BM_LaunchLevelFiles)->Unit(benchmark::kMillisecond);

void BM_LaunchDifficultVariants(benchmark::State& state) {
  auto& host = Host();
  for (auto _ : state) {
    DataManager data(&host);
    benchmark::DoNotOptimize(data.LoadABLevelData());
  }
}
BENCHMARK(BM_LaunchDifficultVariants)->Unit(benchmark::kMillisecond);

void BM_ParseAllDifficultVariants(benchmark::State& state) {
  auto& host = Host();
  for (auto _ : state) {
    DataManager data(&host);
    data.LoadABLevelData();
    benchmark::DoNotOptimize(data.DifficultVariants().size());
  }
}
BENCHMARK(BM_ParseAllDifficultVariants)->Unit(benchmark::kMillisecond);

void BM_ParseOneRecord(benchmark::State& state) {
  auto& host = Host();
  DataManager data(&host);
  data.LoadLevelConfigData_New();
  const std::string& text = (*data.normalLevelData)[1200];
  for (auto _ : state) {
    Data::NewLevelData record;
    Data::ReadLevelRecord(text, record);
    record.Init();
    benchmark::DoNotOptimize(record.pipeDatas.data());
  }
}
BENCHMARK(BM_ParseOneRecord)->Unit(benchmark::kMicrosecond);

void BM_NormalLevelStart(benchmark::State& state) {
  auto& host = Host();
  DataManager data(&host);
  data.LoadLevelConfigData_New();
  int level = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(data.SetNormalLevelData(level));
    level = level % 3000 + 1;  // through the loop past the end as well
  }
}
BENCHMARK(BM_NormalLevelStart)->Unit(benchmark::kMicrosecond);

}  // namespace
