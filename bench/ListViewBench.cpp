// A recycling pass of the ladder's list: 1,000 rows, a ring of 9 cells,
// scrolled a little each step as a drag would (goal: under 10 µs a pass).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/object/App.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/components/LoopListView.h"

namespace {

struct BenchCell : UI::Window::WinStreakUI::ListViewCellBase {
  using ListViewCellBase::ListViewCellBase;
};

struct BenchList : UI::Window::WinStreakUI::LoopListView<BenchCell> {
  std::unique_ptr<BenchCell> CreateCell(engine::RectTransform* rect, int index) override {
    return std::make_unique<BenchCell>(rect, index);
  }
};

}  // namespace

static void BM_LoopListRecyclePass1000(benchmark::State& state) {
  engine::App::ResetForTests(true);
  engine::GameObject* view = engine::GameObject::CreateUI("View");
  view->rectTransform()->SetSizeDelta({600, 1000});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  engine::GameObject* content = engine::GameObject::CreateUI("Content", view);
  content->rectTransform()->SetAnchors({0, 1}, {1, 1});
  content->rectTransform()->SetPivot({0.5f, 1});
  scroll->SetContent(content->rectTransform());
  auto* list = view->AddComponent<BenchList>();
  list->_scrollRect = scroll;
  list->_ySpacing = 20;
  int drawn = 0;
  list->InitScrollView(
      1000,
      [] {
        engine::GameObject* row = engine::GameObject::CreateUI("Row");
        row->rectTransform()->SetSizeDelta({600, 180});
        return row;
      },
      [&drawn](BenchCell&) { ++drawn; }, true);
  list->ResetItemPosition();
  float y = 0;
  for (auto _ : state) {
    y = y > 190000 ? 0 : y + 37;
    content->rectTransform()->SetAnchoredPosition({0, y});
    list->ForceUpdateItems();
  }
  // Rows redrawn per pass: about one in five passes moves a cell round the ring.
  state.counters["redraws"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
  engine::App::ResetForTests(true);
}
BENCHMARK(BM_LoopListRecyclePass1000)->Unit(benchmark::kMicrosecond);
