// The level tool's solver on the shipped normal file: every level proven
// with the game's rules on 8 threads (goal: under two minutes in Release),
// and one late level on its own.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "puzzle/level/LevelFileCutter.h"
#include "puzzle/level/LevelRecordReader.h"
#include "tools/levelgen/ContentGenerator.h"
#include "tools/levelgen/LevelAssets.h"
#include "tools/levelgen/LevelChecks.h"

namespace {

// Filled once by Shipped(). ok stays false unless the context loaded, the normal file was read and
// at least one record parsed, so check it before using the rest.
struct ShippedLevels {
  levelgen::LevelContext context;
  std::vector<Data::NewLevelData> records;
  bool ok = false;
};

// The static is built on the first call and then shared by both benchmarks, so loading stays out
// of the timed loops. A failed load is kept too and isn't tried again.
const ShippedLevels& Shipped() {
  static const ShippedLevels shipped = [] {
    engine::Debug::SetConsole(false);
    ShippedLevels s;
    const char* env = std::getenv("POURWELL_ASSETS");
    const std::string root = env ? env : POURWELL_ASSET_ROOT;
    std::vector<std::string> handMade;
    if (!levelgen::LoadLevelContext(root, s.context, handMade).ok) return s;
    std::string text;
    if (!levelgen::ReadFile(levelgen::FindLevelFile(root, levelgen::LevelFilePaths::Normal), text)) return s;
    // A line that doesn't parse is left out, so the "levels" counter gives parsed records, not
    // lines in the file.
    for (const auto& line : Data::LevelFileCutter::CutLines(text)) {
      Data::NewLevelData r;
      if (Data::ReadLevelRecord(line, r).ok()) s.records.push_back(r);
    }
    // Also what makes records.back() valid in BM_ProveLastNormalLevel.
    s.ok = !s.records.empty();
    return s;
  }();
  return shipped;
}

void BM_ProveEveryNormalLevel(benchmark::State& state) {
  const auto& s = Shipped();
  if (!s.ok) {
    state.SkipWithError("the shipped levels cannot be read");
    return;
  }
  const int threads = static_cast<int>(state.range(0));
  int proven = 0;
  for (auto _ : state) {
    std::atomic<size_t> next{0};
    std::atomic<int> ok{0};
    // fetch_add hands each index to one thread, so slow levels don't hold up the others. Each
    // thread stops on its first index past the end: with 1000 records and 8 threads, next finishes
    // at 1008.
    auto work = [&] {
      for (size_t i = next.fetch_add(1); i < s.records.size(); i = next.fetch_add(1))
        if (levelgen::ProveRecord(s.context, levelgen::LevelKind::Normal, s.records[i]).ok) ok.fetch_add(1);
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: for 8, seven are spawned.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    // work holds references to this iteration's locals, and ok is final only after every join.
    for (auto& t : pool) t.join();
    proven = ok.load();
  }
  state.counters["levels"] = static_cast<double>(s.records.size());
  state.counters["proven"] = proven;
}
// Wall time, since the default CPU time would cover the main thread alone.
BENCHMARK(BM_ProveEveryNormalLevel)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_ProveLastNormalLevel(benchmark::State& state) {
  const auto& s = Shipped();
  if (!s.ok) {
    state.SkipWithError("the shipped levels cannot be read");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(levelgen::ProveRecord(s.context, levelgen::LevelKind::Normal, s.records.back()).ok);
}
BENCHMARK(BM_ProveLastNormalLevel)->Unit(benchmark::kMillisecond);

}  // namespace
