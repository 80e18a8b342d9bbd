// Frame cost of the UI: laying out a 500-element screen and preparing its
// draw list (the budget is 1 ms a frame), and the software rasteriser's
// time for a whole frame of the demo screen and of the game's first level
// (board, HUD and the tutorial's finger), at the window's 540 x 960 (the
// budget is 8 ms, so the window keeps 60 fps) and at the headless
// screenshots' 1080 x 1920 (under 30 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "flow/GameBoardHost.h"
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

// The frame on screen now, drawn in software again and again; wall time,
// since the rasteriser spreads a frame over a few threads.
void DrawFrames(benchmark::State& state) {
  DrawList frame;
  SceneRenderer::BuildDrawList(frame);
  SoftwareRenderTarget target(frame.width, frame.height);
  for (auto _ : state) {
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
BENCHMARK(BM_SoftwareFrame540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SoftwareFrame1080x1920(benchmark::State& state) { SoftwareFrame(state, 1080, 1920); }
BENCHMARK(BM_SoftwareFrame1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game as the window runs it, from a fresh profile into level 1: the
// board with its pipes, the HUD and the tutorial's finger.
void GameFrame(benchmark::State& state, int width, int height) {
  engine::testing::HeadlessApp app;
  Screen::SetSize(width, height);
  Brantle::Game::Main::InstallGame("Main");
  ScriptsCode::Pipe::InstallBoardLocator();
  Zelmo::TeachTemplates::Register();
  Zelmo::TeachHooks::Install();
  RegisterUiEngine();
  ZelmoCoreEx::UI_Manager::RegisterEngineStartHook();
  ZelmoCoreEx::GameActionManager::RegisterEngineStartHook();
  app.Boot("Main");
  const bool onBoard = app.RunUntil(
      [] {
        auto* board = dynamic_cast<ScriptsCode::Pipe::PipeManager*>(GameManager::FindBoard().get());
        return board && board->model().PipeCount() > 0 &&
               ZelmoCoreEx::UI_Manager::GetInstance()->IsWindowExist(Zelmo::GameUI::NAME);
      },
      30);
  if (!onBoard) {
    state.SkipWithError("level 1 did not start");
    return;
  }
  app.RunFor(3);  // past the set-up wave, the lesson on screen
  DrawFrames(state);
}

void BM_GameFrame540x960(benchmark::State& state) { GameFrame(state, 540, 960); }
BENCHMARK(BM_GameFrame540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GameFrame1080x1920(benchmark::State& state) { GameFrame(state, 1080, 1920); }
BENCHMARK(BM_GameFrame1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
