// Frame cost of the UI: laying out a 500-element screen and preparing its
// draw list (the budget is 1 ms a frame), and the software rasteriser's
// time for a whole frame of the demo screen and of the game's first level
// (board, HUD and the tutorial's finger), at the window's 540 x 960 (the
// budget is 8 ms, so the window keeps 60 fps) and at the headless
// screenshots' 1080 x 1920 (under 30 ms), wall and the CPU of every
// thread; the busiest shipped board with a pour in flight and the home
// page at rest, frame after frame as the window draws them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GameBench.h"
#include "flow/GameBoardHost.h"
#include "puzzle/board/BoardCommands.h"
#include "engine/input/Screen.h"
#include "engine/object/RectTransform.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SoftwareRenderTarget.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiDemo.h"
#include "engine/testing/UiTesting.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "flow/Main.h"
#include "puzzle/board/PipeManager.h"
#include "runtime/actions/GameActionManager.h"
#include "screens/gameui/GameUI.h"
#include "ui/framework/UI_Manager.h"
#include "screens/gameui/TeachHooks.h"
#include "ui/tutorial/TeachTemplates.h"

namespace {

using namespace engine;

struct UiApp {
  UiApp() {
    RegisterUiEngine();
    app = std::make_unique<engine::testing::HeadlessApp>();
    app->Boot();
  }
  std::unique_ptr<engine::testing::HeadlessApp> app;
};

// 100 rows of a vertical list, each a sliced card, an icon, a label, a
// filled bar and its frame: 500 elements under one canvas.
RectTransform* BuildList() {
  auto atlas = SpriteAtlas::Load("Atlas/Common_Atlas");
  auto sprite = [&](const char* n) { return atlas ? atlas->GetSprite(n) : nullptr; };
  GameObject* root = GameObject::CreateUI("Bench");
  root->AddComponent<Canvas>();
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});
  GameObject* list = GameObject::CreateUI("List", root);
  list->rectTransform()->SetAnchors({0, 0}, {1, 1});
  list->rectTransform()->SetSizeDelta({0, 0});
  auto* group = list->AddComponent<VerticalLayoutGroup>();
  group->SetSpacing(4);
  for (int i = 0; i < 100; ++i) {
    GameObject* row = GameObject::CreateUI("Row" + std::to_string(i), list);
    auto* card = row->AddComponent<Image>();
    card->SetSprite(sprite("card"));
    card->SetType(Image::Type::Sliced);
    auto* horizontal = row->AddComponent<HorizontalLayoutGroup>();
    horizontal->SetSpacing(8);
    GameObject* icon = GameObject::CreateUI("Icon", row);
    icon->AddComponent<Image>()->SetSprite(sprite("icon_star"));
    GameObject* label = GameObject::CreateUI("Label", row);
    auto* text = label->AddComponent<Text>();
    text->SetText("Level " + std::to_string(i + 1));
    text->SetFontSize(36);
    GameObject* frame = GameObject::CreateUI("Bar", row);
    auto* bar = frame->AddComponent<Image>();
    bar->SetSprite(sprite("bar_bg"));
    bar->SetType(Image::Type::Sliced);
    GameObject* fill = GameObject::CreateUI("Fill", frame);
    fill->rectTransform()->SetAnchors({0, 0}, {1, 1});
    auto* filled = fill->AddComponent<Image>();
    filled->SetSprite(sprite("bar_fill"));
    filled->SetType(Image::Type::Filled);
    filled->SetFillAmount(static_cast<float>(i % 10) / 10);
  }
  return list->rectTransform();
}

void BM_LayoutAndDrawList500(benchmark::State& state) {
  UiApp ui;
  RectTransform* list = BuildList();
  DrawList frame;
  SceneRenderer::BuildDrawList(frame);
  for (auto _ : state) {
    // A full relayout every frame: the worst case of a list being refilled.
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    frame.Clear();
    SceneRenderer::BuildDrawList(frame);
    benchmark::DoNotOptimize(frame.vertices.data());
  }
  state.counters["triangles"] = frame.triangleCount();
}
BENCHMARK(BM_LayoutAndDrawList500)->Unit(benchmark::kMicrosecond);

// The frame on screen now, drawn whole in software again and again; wall
// time and the CPU of every thread (the rasteriser spreads a frame over a
// few threads).
void DrawFrames(benchmark::State& state) {
  DrawList frame;
  SceneRenderer::BuildDrawList(frame);
  SoftwareRenderTarget target(frame.width, frame.height);
  for (auto _ : state) {
    // Drawn whole every time: a frame the same as the last is not drawn at all.
    target.ForgetKept();
    target.Render(frame);
    benchmark::DoNotOptimize(target.pixels().data());
  }
  state.counters["triangles"] = frame.triangleCount();
  state.counters["batches"] = static_cast<double>(frame.batches.size());
}

// The demo screen at a given size.
void SoftwareFrame(benchmark::State& state, int width, int height) {
  UiApp ui;
  Screen::SetSize(width, height);
  BuildUiDemo();
  ui.app->Step(2);
  DrawFrames(state);
}

void BM_SoftwareFrame540x960(benchmark::State& state) { SoftwareFrame(state, 540, 960); }
BENCHMARK(BM_SoftwareFrame540x960)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_SoftwareFrame1080x1920(benchmark::State& state) { SoftwareFrame(state, 1080, 1920); }
BENCHMARK(BM_SoftwareFrame1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The game as the window runs it, from a fresh profile into level 1: the
// board with its pipes, the HUD and the tutorial's finger.
void GameFrame(benchmark::State& state, int width, int height) {
  engine::testing::HeadlessApp app;
  Screen::SetSize(width, height);
  bench::InstallGame();
  app.Boot("Main");
  if (!app.RunUntil(bench::OnPlayableBoard, 30)) {
    state.SkipWithError("level 1 did not start");
    return;
  }
  app.RunFor(3);  // past the set-up wave, the lesson on screen
  DrawFrames(state);
}

void BM_GameFrame540x960(benchmark::State& state) { GameFrame(state, 540, 960); }
BENCHMARK(BM_GameFrame540x960)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_GameFrame1080x1920(benchmark::State& state) { GameFrame(state, 1080, 1920); }
BENCHMARK(BM_GameFrame1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The busiest shipped board, level 1080 (16 pipes, 12 colours, a base, a
// link and a label), at 1080 x 1920 with a pour in flight: the frames of
// the pour's first half second drawn in turn, as the window would draw
// them. The goal: 6 ms wall and 12 ms CPU over all threads.
void BM_BusiestBoardFrame1080x1920(benchmark::State& state) {
  engine::testing::HeadlessApp app;
  Screen::SetSize(1080, 1920);
  bench::InstallGame();
  app.Boot("Main");
  if (std::string err = bench::RunScript("close-popups\nstart-level 1080\nclose-popups\n"); !err.empty()) {
    state.SkipWithError(("level 1080 did not start: " + err).c_str());
    return;
  }
  auto* board = ScriptsCode::Pipe::PipeManager::I();
  const auto plan = ScriptsCode::Pipe::SolveFromHere(*board);
  if (!plan.why.empty() || plan.result.moves.empty()) {
    state.SkipWithError("level 1080 has no pour to make");
    return;
  }
  const auto& move = plan.result.moves.front();
  if (std::string err = bench::RunScript("pour " + std::to_string(move.from) + " " + std::to_string(move.to));
      !err.empty()) {
    state.SkipWithError(("the pour failed: " + err).c_str());
    return;
  }
  std::vector<DrawList> frames(30);
  for (auto& frame : frames) {
    app.Step();
    SceneRenderer::BuildDrawList(frame);
  }
  SoftwareRenderTarget target(1080, 1920);
  size_t next = 0, kept = 0;
  for (auto _ : state) {
    target.Render(frames[next]);
    kept += target.lastRestored();
    next = (next + 1) % frames.size();
    benchmark::DoNotOptimize(target.pixels().data());
  }
  state.counters["kept_batches"] = static_cast<double>(kept) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["triangles"] = frames[0].triangleCount();
  state.counters["batches"] = static_cast<double>(frames[0].batches.size());
}
BENCHMARK(BM_BusiestBoardFrame1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The home page at rest at 1080 x 1920, the window's way: a whole frame
// (updates, the draw list, the check that it changed) stepped again and
// again; frames whose list changed (a clip playing) are drawn and counted
// apart. idle_cpu_ms is the CPU of a frame that drew nothing new (the goal:
// under 0.2 ms).
void BM_IdleHomeFrame1080x1920(benchmark::State& state) {
  engine::testing::HeadlessApp app;
  Screen::SetSize(1080, 1920);
  std::string why;
  if (!pourwell::replay::WritePreparedSave(POURWELL_SOURCE_DIR "/tests/app/saves/level31.json", why)) {
    state.SkipWithError(("no fixture save: " + why).c_str());
    return;
  }
  bench::InstallGame();
  auto backend = std::make_shared<bench::WindowLikeBackend>();
  SceneRenderer::SetBackend(backend);
  app.Boot("Main");
  if (std::string err = bench::RunScript("close-popups\nexpect-shown Levelbutton\n"); !err.empty()) {
    SceneRenderer::SetBackend(std::make_shared<NullBackend>());
    state.SkipWithError(("the home page did not open: " + err).c_str());
    return;
  }
  app.Step(60);
  double idleCpu = 0;
  int64_t idle = 0, drawnFrames = 0;
  for (auto _ : state) {
    const int drawn = backend->drawn;
    const double cpu0 = bench::ProcessCpuSeconds();
    app.Step();
    const double used = bench::ProcessCpuSeconds() - cpu0;
    if (backend->drawn == drawn) {
      idleCpu += used;
      ++idle;
    } else {
      ++drawnFrames;
    }
  }
  SceneRenderer::SetBackend(std::make_shared<NullBackend>());
  state.counters["idle_cpu_ms"] = idle ? idleCpu * 1e3 / static_cast<double>(idle) : 0.;
  state.counters["drawn_frames"] = static_cast<double>(drawnFrames);
  state.counters["idle_frames"] = static_cast<double>(idle);
}
BENCHMARK(BM_IdleHomeFrame1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
