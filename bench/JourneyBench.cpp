// The journey page's costs on a 300-node track, from the fixture save at
// level 58: one fast-scroll frame of the list (the content moved a frame's
// step, the cells recycled and made from their pools, the drawing-order
// pass; goal under 1 ms), and a theme's home background read and drawn the
// first time home shows it (goal: within the launch's worst-frame goal, 16 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GameBench.h"
#include "engine/input/Screen.h"
#include "engine/io/Resources.h"
#include "engine/ui/SpriteAtlas.h"
#include "flow/script/ReplayCommands.h"
#include "game/state/GameManager.h"
#include "modes/journey/JourneyManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "screens/journey/JourneyPanel.h"
#include "screens/journey/JourneyViewRules.h"
#include "screens/main/Bg_Journey.h"
#include "screens/main/CanvasPanel_Main.h"
#include "ui/components/NamedLoopListView.h"
#include "ui/framework/UI_Manager.h"

namespace {

// 300 nodes, a theme every tenth, from level 3.
std::shared_ptr<Zelmo::JourneyConfigs> LongTrack() {
  auto configs = std::make_shared<Zelmo::JourneyConfigs>();
  for (int i = 0; i < 300; ++i) {
    Zelmo::JourneyItemConfig node;
    node.targetLevel = 3 + 4 * i;
    if (i % 10 == 9) {
      node.jtype = Zelmo::EJourneyItemType::BgItem;
      node.endLevel = node.targetLevel + 39;
      node.txtTheme = "Meadow";
      node.bgSmallReward = "theme_meadow";
    } else {
      node.jtype = Zelmo::EJourneyItemType::PropItem;
      node.propReward = {ScriptsCode::PropData(ScriptsCode::PropType::Gold, 100)};
    }
    configs->jItemsConfig.push_back(node);
  }
  return configs;
}

}  // namespace

static void BM_JourneyFastScrollFrame300Nodes(benchmark::State& state) {
  engine::testing::HeadlessApp app;
  engine::Screen::SetSize(1080, 1920);
  std::string why;
  if (!pourwell::replay::WritePreparedSave(POURWELL_SOURCE_DIR "/tests/app/saves/level58.json", why)) {
    state.SkipWithError(("no fixture save: " + why).c_str());
    return;
  }
  bench::InstallGame();
  app.Boot("Main");
  if (std::string err = bench::RunScript("close-popups\nexpect-shown Levelbutton\n"); !err.empty()) {
    state.SkipWithError(("the home page did not open: " + err).c_str());
    return;
  }
  GameResourceManager::I()->journeyConfigs = LongTrack();
  Zelmo::JourneyManager::Instance()->RefreshItemsData();
  if (std::string err = bench::RunScript("tap NavItems/Journey\nwait 1\n"); !err.empty()) {
    state.SkipWithError(("the Journey page did not open: " + err).c_str());
    return;
  }
  auto* main = ZelmoCoreEx::UI_Manager::GetInstance()->GetWindow<Zelmo::CanvasPanel_Main>(Zelmo::CanvasPanel_Main::NAME);
  Zelmo::JourneyPanel* panel = main && main->Bg_Journey ? main->Bg_Journey->journeyPanel.get() : nullptr;
  Zelmo::NamedLoopListView* list = panel ? panel->loopListView.get() : nullptr;
  if (!list || list->ItemTotalCount() != 302) {
    state.SkipWithError("no journey list of the long track");
    return;
  }
  const float range = list->ContentHeight() - list->ViewportHeight();
  int direction = -1;
  for (auto _ : state) {
    // A frame at 60 frames a second, to either end and back.
    float y = list->ScrollY() + Zelmo::JourneyViewRules::FastScrollStep(1.0f / 60, 1, direction);
    if (y <= 0 || y >= range) direction = -direction;
    list->SetScrollY(y);
    panel->SortLayers();
  }
  state.counters["shown"] = static_cast<double>(list->ShownItemCount());
}
BENCHMARK(BM_JourneyFastScrollFrame300Nodes)->Unit(benchmark::kMicrosecond);

static void BM_JourneyHomeBackgroundFirstDraw(benchmark::State& state) {
  auto text = engine::Resources::Load<engine::TextAsset>("ui/Atlas/Journey_HomeBg");
  if (!text) {
    state.SkipWithError("no home backgrounds atlas");
    return;
  }
  for (auto _ : state) {
    auto atlas = engine::SpriteAtlas::FromJson("Journey_HomeBg", text->text);
    benchmark::DoNotOptimize(atlas->GetSprite("home_meadow"));
  }
}
BENCHMARK(BM_JourneyHomeBackgroundFirstDraw)->Unit(benchmark::kMillisecond);
