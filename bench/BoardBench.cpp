// The board's frame budget: an 18-pipe board with four pours in flight,
// one frame of update plus the draw-list preparation (goal: under 0.5 ms
// in Release).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/testing/HeadlessApp.h"
#include "game/state/GameManager.h"
#include "puzzle/board/PipeManager.h"
#include "puzzle/level/LevelRecordReader.h"

namespace {

using namespace ScriptsCode::Pipe;

// Fourteen mixed pipes and four empty ones; pipes 0 to 3 pour into 14 to 17.
const char* kRecord18 =
    R"({"levelId":900,"ids":[1,2,3,4, 5,6,7,8, 9,10,11,1, 2,3,4,5, 6,7,8,9, 10,11,1,2, 3,4,5,6, 7,8,9,10,)"
    R"( 11,1,2,3, 4,5,6,7, 8,9,10,11, 1,2,3,4, 5,6,7,8, 9,10,11,1, 0,0,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0]})";

void StartLevel(PipeManager& board, Data::NewLevelData& record, engine::testing::HeadlessApp& app) {
  board.Init();
  board.InitNormalPipe(record);
  app.Step(40);  // past the set-up wave: idle pipes are frozen
  for (int i = 0; i < 4; ++i) board.TapPipe(i), board.TapPipe(14 + i);
  app.Step(20);  // every pour under way
}

void BM_BoardFrame18PipesFourPours(benchmark::State& state) {
  engine::testing::HeadlessApp app;
  app.Boot();
  GameManager::Instance()->gameMode = GameMode::Normal;
  PipeManager* board = PipeManager::I();
  Data::NewLevelData record;
  if (!Data::ReadLevelRecord(kRecord18, record).ok() || !record.Init()) {
    state.SkipWithError("record");
    return;
  }
  StartLevel(*board, record, app);
  engine::DrawList list;
  int frames = 0;
  for (auto _ : state) {
    app.Step();
    engine::SceneRenderer::BuildDrawList(list);
    benchmark::DoNotOptimize(list);
    if (++frames == 25) {  // the pours end after about 45 frames: start them again
      state.PauseTiming();
      StartLevel(*board, record, app);
      frames = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_BoardFrame18PipesFourPours)->Unit(benchmark::kMicrosecond);

}  // namespace
