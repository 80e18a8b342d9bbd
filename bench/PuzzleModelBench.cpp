// The board rules' speed goals: legality for every ordered pair of an
// 18-pipe board, and the set-up of an 18-pipe board from a parsed record.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "puzzle/level/LevelRecordReader.h"
#include "puzzle/model/BoardModel.h"

namespace {

using namespace ScriptsCode::Pipe;

PipeCommonConfigs BenchConfigs() {
  PipeCommonConfigs c;
  c.PipeScaleConfigs = {{"1,2,3,4,5", 0.8f, "1", {}, {}, {}, {}}, {"6,7,8,9,10,11,12", 0.6f, "2", {}, {}, {}, {}},
                        {"13,14,15,16,17,18,19,20,21", 0.45f, "3", {}, {}, {}, {}}};
  c.PipeLayoutConfigs.PipeLayoutInfos = {{"1,2,3,4,5", 40}, {"6,7,8,9,10,11,12", 30},
                                         {"13,14,15,16,17,18,19,20,21", 20}};
  return c;
}

// 16 mixed pipes (4 layers of 4 of 16 colours shuffled) and 2 empty ones,
// with hidden layers, a label, a cloth, a base, a link and a scroll.
const char* kRecord18 =
    R"({"levelId":900,"ids":[1,2,3,4, 5,6,7,8, 9,10,11,1, 2,3,4,5, 6,7,8,9, 10,11,1,2, 3,4,5,6, 7,8,9,10,)"
    R"( 11,1,2,3, 4,5,6,7, 8,9,10,11, 1,2,3,4, 5,6,7,8, 9,10,11,1, 0,0,0,0, 2,3,4,5, 0,0,0,0, 6,7,8,9],)"
    R"("markIds":[0,1,1,1, 0,1,1,1, 0,1,1,1, 0,1,1,1, 0,1,1,1, 0,1,1,1, 0,1,1,1, 0,1,1,1],)"
    R"("clothIds":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,3],"BaseIds":[0,0,0,0,1],"labelData":"2_8_2",)"
    R"("linkData":"1_2_2","scrollData":"2_1_2"})";

struct Board18 {
  IBoardHost host;
  BoardModel board;
  Data::NewLevelData record;
  Board18() {
    engine::Debug::SetConsole(false);
    board.SetHost(&host);
    board.pipeCommonConfigs = BenchConfigs();
    board.colorListCount = 12;
    board.CreateStandardPipe();
    Data::ReadLevelRecord(kRecord18, record);
    record.Init();
  }
  void Build() {
    board.Init();
    board.InitNormalPipe(&record);
  }
};

void BM_LegalityAllPairs18(benchmark::State& state) {
  Board18 b;
  b.Build();
  auto& pipes = b.board.Pipes;
  for (auto _ : state) {
    int legal = 0;
    for (auto& from : pipes)
      for (auto& to : pipes)
        if (from != to) legal += b.board.IsPourLegal(*from, *to);
    benchmark::DoNotOptimize(legal);
  }
  state.SetLabel("306 ordered pairs; goal < 20 us");
}
BENCHMARK(BM_LegalityAllPairs18)->Unit(benchmark::kMicrosecond);

// The tap's variant, with its log lines going to a muted console.
void BM_LegalityAllPairs18_Logged(benchmark::State& state) {
  Board18 b;
  b.Build();
  auto& pipes = b.board.Pipes;
  for (auto _ : state) {
    int legal = 0;
    for (auto& from : pipes)
      for (auto& to : pipes)
        if (from != to) legal += b.board.CheckCanPour(from.get(), to.get());
    benchmark::DoNotOptimize(legal);
  }
}
BENCHMARK(BM_LegalityAllPairs18_Logged)->Unit(benchmark::kMicrosecond);

void BM_BoardSetUp18(benchmark::State& state) {
  Board18 b;
  for (auto _ : state) {
    b.Build();
    benchmark::DoNotOptimize(b.board.PipeCount());
  }
  state.SetLabel("goal < 0.5 ms");
}
BENCHMARK(BM_BoardSetUp18)->Unit(benchmark::kMicrosecond);

void BM_BoardSetUp18_WithParse(benchmark::State& state) {
  Board18 b;
  for (auto _ : state) {
    Data::NewLevelData record;
    Data::ReadLevelRecord(kRecord18, record);
    record.Init();
    b.board.Init();
    b.board.InitNormalPipe(&record);
    benchmark::DoNotOptimize(b.board.PipeCount());
  }
}
BENCHMARK(BM_BoardSetUp18_WithParse)->Unit(benchmark::kMicrosecond);

}  // namespace
