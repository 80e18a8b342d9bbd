// A dragging frame of the vertical loop scroll: the content follows the
// finger, rows re-slot and the late step runs. The cost should follow the
// live rows, not the data: 10,000 items within 1.2x of 100.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiTesting.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "ui/widgets/loopview/UIScrollExtension.h"

namespace {

using namespace engine;
using UI::Extension::LoopView::LoopViewItem;
using UI::Extension::LoopView::LoopViewItemPtr;
using UI::Extension::LoopView::UIVerticalScrollExtension;

void BM_LoopScrollDragFrame(benchmark::State& state) {
  RegisterUiEngine();
  auto app = std::make_unique<engine::testing::HeadlessApp>();
  app->Boot();
  GameObject* canvas = GameObject::CreateUI("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* view = GameObject::CreateUI("view", canvas);
  view->rectTransform()->SetSizeDelta({1000, 1600});
  auto* scroll = UI::Extension::LoopView::AddLoopScroll<UIVerticalScrollExtension>(view, {1000, 150}, 10);
  const int total = static_cast<int>(state.range(0));
  scroll->InitData(
      total, 0, [](int i) { return std::make_shared<LoopViewItem>(GameObject::CreateUI("row" + std::to_string(i)), i); },
      [](const LoopViewItemPtr& item) { GameObject::DestroyImmediate(item->Obj()); }, [](int, const LoopViewItemPtr&) {},
      12);
  app->Step(1);
  PointerEventData e;
  e.position = {540, 960};
  scroll->OnBeginDrag(e);
  // Up and down by a few rows, staying inside the list for both sizes.
  float y = 960;
  float step = 40;
  for (auto _ : state) {
    y += step;
    if (y > 1700 || y < 960) step = -step;
    e.position = {540, y};
    scroll->OnDrag(e);
    scroll->LateUpdate();
  }
  scroll->OnEndDrag(e);
  scroll->ResetInit();
}

}  // namespace

BENCHMARK(BM_LoopScrollDragFrame)->Arg(100)->Arg(10000);
