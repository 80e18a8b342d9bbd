// The leaderboard's costs on the shipped configuration, from the fixture save
// at level 31 (boards of about 800 entries): one advancing win's work (both
// boards grown once and re-ranked with joins; goal under 0.5 ms), a 30-pass
// catch-up at start-up (goal under 5 ms), and filling a tab with its 300 rows
// plus one scrolled frame of the Rank page drawn whole at 1080 x 1920 (goal:
// under the level-1 frame of BM_GameFrame1080x1920, run in the same binary).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GameBench.h"
#include "collections/rank/RankManager.h"
#include "collections/rank/ui/RankViews.h"
#include "engine/input/Screen.h"
#include "engine/object/RectTransform.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SoftwareRenderTarget.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/ScrollRect.h"
#include "flow/script/ReplayCommands.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "screens/main/Bg_Rank.h"
#include "screens/main/CanvasPanel_Main.h"
#include "ui/framework/UI_Manager.h"

namespace {

// The game on its home page at level 31, the boards made at start-up.
bool HomeAtLevel31(engine::testing::HeadlessApp& app, benchmark::State& state) {
  engine::Screen::SetSize(1080, 1920);
  std::string why;
  if (!pourwell::replay::WritePreparedSave(POURWELL_SOURCE_DIR "/tests/app/saves/level31.json", why)) {
    state.SkipWithError(("no fixture save: " + why).c_str());
    return false;
  }
  bench::InstallGame();
  app.Boot("Main");
  if (std::string err = bench::RunScript("close-popups\nexpect-shown Levelbutton\n"); !err.empty()) {
    state.SkipWithError(("the home page did not open: " + err).c_str());
    return false;
  }
  auto* ranks = GameManager::Instance()->RankManager.get();
  if (!ranks || ranks->GetAreaRankData().size() + ranks->GetAllWorldData().size() < 800) {
    state.SkipWithError("the boards were not made");
    return false;
  }
  return true;
}

}  // namespace

static void BM_RankWin(benchmark::State& state) {
  engine::testing::HeadlessApp app;
  if (!HomeAtLevel31(app, state)) return;
  auto* ranks = GameManager::Instance()->RankManager.get();
  for (auto _ : state) ranks->UpdateData();
  state.counters["entries"] =
      static_cast<double>(ranks->GetAreaRankData().size() + ranks->GetAllWorldData().size());
}
BENCHMARK(BM_RankWin)->Unit(benchmark::kMicrosecond);

static void BM_RankCatchUp30Passes(benchmark::State& state) {
  engine::testing::HeadlessApp app;
  if (!HomeAtLevel31(app, state)) return;
  auto* game = GameManager::Instance();
  game->lastQuitTime.clear();  // an empty quit time: the most passes
  for (auto _ : state) game->RankManager->UpdateRankData_ReLogin();
}
BENCHMARK(BM_RankCatchUp30Passes)->Unit(benchmark::kMillisecond);

static void BM_RankTabFillAndFrame1080x1920(benchmark::State& state) {
  engine::testing::HeadlessApp app;
  if (!HomeAtLevel31(app, state)) return;
  if (std::string err = bench::RunScript("tap NavItems/Rank\nwait 1\n"); !err.empty()) {
    state.SkipWithError(("the Rank page did not open: " + err).c_str());
    return;
  }
  auto* main = ZelmoCoreEx::UI_Manager::GetInstance()->GetWindow<Zelmo::CanvasPanel_Main>(Zelmo::CanvasPanel_Main::NAME);
  Zelmo::RankPanel* panel = main && main->Bg_Rank ? main->Bg_Rank->rankPanel.get() : nullptr;
  if (!panel) {
    state.SkipWithError("no leaderboard panel");
    return;
  }
  engine::DrawList frame;
  engine::SceneRenderer::BuildDrawList(frame);
  engine::SoftwareRenderTarget target(frame.width, frame.height);
  bool world = false;
  for (auto _ : state) {
    // Each switch fills the tab anew from its board.
    world = !world;
    if (world) {
      panel->OnClickWorldBtn();
    } else {
      panel->OnClickAreaBtn();
    }
    if (auto* list = panel->CurrentList(); list && list->GetScrollRect() && list->GetScrollRect()->content()) {
      list->GetScrollRect()->content()->SetAnchoredPosition({0, 900});
      list->ForceUpdateItems();
    }
    app.Step();
    engine::SceneRenderer::BuildDrawList(frame);
    target.ForgetKept();
    target.Render(frame);
    benchmark::DoNotOptimize(target.pixels().data());
  }
  state.counters["rows"] = static_cast<double>(panel->CurrentShown().size());
}
BENCHMARK(BM_RankTabFillAndFrame1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
