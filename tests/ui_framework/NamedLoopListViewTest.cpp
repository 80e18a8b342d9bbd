// The recycling list of named templates on a headless scene: items made per
// index from their own template, only the rows near the view alive, the pools
// per template, moving to an item with an offset, the order from the bottom,
// snapping, the drag hooks and a list whose own scrolling is off.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Templates.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/EventData.h"
#include "ui/components/LoopListLayout.h"
#include "ui/components/NamedLoopListView.h"

namespace {

using engine::GameObject;
using UI::Window::WinStreakUI::LoopListLayout;
using Zelmo::LoopListItem;
using Zelmo::NamedLoopListView;

class NamedListTest : public ::testing::Test {
protected:
  NamedListTest() {
    engine::SceneManager::Register("NamedList", [](engine::Scene&) {});
    app.Boot("NamedList");
    for (const char* name : {"ListEven", "ListOdd"}) {
      engine::Templates::Register(
          name, [](GameObject& root) { root.rectTransform()->SetSizeDelta({600, 300}); }, true);
    }
    GameObject* view = GameObject::CreateUI("View");
    view->rectTransform()->SetSizeDelta({600, 1000});
    scroll = view->AddComponent<Zelmo::HookedScrollRect>();
    scroll->horizontal = false;
    scroll->inertia = false;
    GameObject* content = GameObject::CreateUI("Content", view);
    scroll->SetContent(content->rectTransform());
    list = view->AddComponent<NamedLoopListView>();
    list->itemPitch = 300;
  }
  ~NamedListTest() override {
    engine::Templates::Unregister("ListEven");
    engine::Templates::Unregister("ListOdd");
  }

  // Even indices from one template, odd from the other; every ask is recorded.
  void Init(int count, bool bottomToTop = true) {
    list->arrangeBottomToTop = bottomToTop;
    list->InitListView(count, [this](NamedLoopListView& view, int index) -> LoopListItem* {
      asked.push_back(index);
      if (index == skipped) return nullptr;
      return view.NewListViewItem(index % 2 ? "ListOdd" : "ListEven");
    });
  }
  std::set<int> Shown() const {
    std::set<int> out;
    for (int i = 0; i < list->ItemTotalCount(); ++i) {
      if (list->GetShownItemByItemIndex(i)) out.insert(i);
    }
    return out;
  }
  int ContentChildren() const { return static_cast<int>(scroll->content()->childCount()); }
  void DragBy(float dy) {
    engine::PointerEventData e;
    e.position = {300, 500};
    scroll->OnInitializePotentialDrag(e);
    scroll->OnBeginDrag(e);
    e.position = {300, 500 + dy};
    scroll->OnDrag(e);
    scroll->OnEndDrag(e);
  }

  engine::testing::HeadlessApp app;
  Zelmo::HookedScrollRect* scroll = nullptr;
  NamedLoopListView* list = nullptr;
  std::vector<int> asked;
  int skipped = -1;
};

TEST(NamedListLayoutTest, VisibleRows) {
  struct Case {
    float y;
    int rows, margin, first, last;
  };
  const Case cases[] = {
      {0, 20, 0, 0, 3},      // 1000 / 300: rows 0..3
      {0, 20, 1, 0, 4},      // widened, kept at 0
      {450, 20, 1, 0, 5},    // rows 1..4 widened
      {5000, 20, 1, 15, 19}, // kept within the rows
      {0, 2, 1, 0, 1},
      {0, 0, 1, 0, -1},      // no rows
  };
  for (const auto& c : cases) {
    const auto span = LoopListLayout::VisibleRows(c.y, 1000, 300, c.rows, c.margin);
    EXPECT_EQ(span.first, c.first) << c.y << " " << c.rows;
    EXPECT_EQ(span.last, c.last) << c.y << " " << c.rows;
  }
  EXPECT_EQ(LoopListLayout::VisibleRows(0, 1000, 0, 10, 1).last, -1);
}

TEST_F(NamedListTest, OnlyItemsNearTheViewAreAliveEachFromItsTemplate) {
  Init(20);
  // Bottom to top: the content starts at its top, where the last indices are.
  EXPECT_EQ(Shown(), (std::set<int>{15, 16, 17, 18, 19}));
  EXPECT_FLOAT_EQ(list->ContentHeight(), 6000);
  for (int index : Shown()) {
    auto* item = list->GetShownItemByItemIndex(index);
    EXPECT_EQ(item->ItemIndex, index);
    EXPECT_EQ(item->ItemPrefabName, index % 2 ? "ListOdd" : "ListEven");
    EXPECT_TRUE(item->gameObject()->activeSelf());
    // Item 19 in the top row, centred on it.
    EXPECT_FLOAT_EQ(item->gameObject()->rectTransform()->anchoredPosition().y, -300.f * (19 - index) - 150);
  }
  EXPECT_EQ(ContentChildren(), 5);
}

TEST_F(NamedListTest, ItemsLeavingGoBackToTheirTemplatesPool) {
  Init(20);
  list->SetScrollY(3000);  // rows 10..13 in view, 9..14 alive: indices 5..10
  EXPECT_EQ(Shown(), (std::set<int>{5, 6, 7, 8, 9, 10}));
  // The five that left were handed out again by template; one even item is new.
  EXPECT_EQ(ContentChildren(), 6);
  EXPECT_EQ(list->PooledCount("ListOdd") + list->PooledCount("ListEven"), 0);
  list->SetScrollY(0);
  // Back at the top: all from the pools, the spare even item waits in its own.
  EXPECT_EQ(Shown(), (std::set<int>{15, 16, 17, 18, 19}));
  EXPECT_EQ(ContentChildren(), 6);
  EXPECT_EQ(list->PooledCount("ListOdd"), 0);
  EXPECT_EQ(list->PooledCount("ListEven"), 1);
  int inactive = 0;
  for (size_t i = 0; i < scroll->content()->childCount(); ++i) {
    inactive += !scroll->content()->GetChild(i)->gameObject()->activeSelf();
  }
  EXPECT_EQ(inactive, 1);
  for (int index : Shown()) {
    EXPECT_EQ(list->GetShownItemByItemIndex(index)->ItemPrefabName, index % 2 ? "ListOdd" : "ListEven");
  }
}

TEST_F(NamedListTest, AnIndexWithoutAnItemStaysEmptyAndRefreshAsksAgain) {
  skipped = 17;
  Init(20);
  EXPECT_EQ(Shown(), (std::set<int>{15, 16, 18, 19}));
  asked.clear();
  skipped = -1;
  list->RefreshAllShownItem();
  EXPECT_EQ(Shown(), (std::set<int>{15, 16, 17, 18, 19}));
  EXPECT_EQ(asked.size(), 5u);
}

TEST_F(NamedListTest, MoveToAnItemWithAnOffset) {
  Init(20);
  // Item 0's bottom edge 500 above the viewport's bottom: beyond the range, clamped.
  list->MovePanelToItemIndex(0, 500);
  EXPECT_FLOAT_EQ(list->ScrollY(), 5000);
  EXPECT_TRUE(Shown().count(0));
  // Item 5 (row 14, bottom edge at 4500 from the top) 500 above the bottom.
  list->MovePanelToItemIndex(5, 500);
  EXPECT_FLOAT_EQ(list->ScrollY(), 4000);
  EXPECT_TRUE(Shown().count(5));
  // Top to bottom: the item's top edge 200 below the viewport's top.
  list->arrangeBottomToTop = false;
  list->SetListItemCount(20);
  list->MovePanelToItemIndex(5, 200);
  EXPECT_FLOAT_EQ(list->ScrollY(), 1300);
  EXPECT_TRUE(Shown().count(5));
}

TEST_F(NamedListTest, SnappingSettlesOnTheNearestItemOrAGivenOne) {
  Init(20);
  std::vector<int> nearest, finished;
  list->mOnSnapNearestChanged.Add([&](int i) { nearest.push_back(i); });
  list->mOnSnapItemFinished.Add([&](int i) { finished.push_back(i); });
  list->SetScrollY(3100);  // the view's centre at 3600: row 12, item 7
  list->ItemSnapEnable = true;
  app.RunFor(2.0);
  EXPECT_EQ(nearest, std::vector<int>{7});
  EXPECT_NEAR(list->ScrollY(), 12 * 300 + 150 - 500, 0.5f);
  EXPECT_TRUE(finished.empty());  // no target was given
  list->SetSnapTargetItemIndex(3);
  app.RunFor(2.0);
  EXPECT_NEAR(list->ScrollY(), 16 * 300 + 150 - 500, 0.5f);
  EXPECT_EQ(finished, std::vector<int>{3});
  list->ClearSnapData();
  list->SetScrollY(1000);
  app.RunFor(0.5);
  EXPECT_FLOAT_EQ(list->ScrollY(), 1000);
}

TEST_F(NamedListTest, DragsReachTheHooksAndAListWithoutScrollingFollowsItsDriver) {
  Init(20);
  std::vector<std::string> hooks;
  list->mOnBeginDragAction = [&] { hooks.push_back("begin"); };
  list->mOnDragingAction = [&] { hooks.push_back("drag"); };
  list->mOnEndDragAction = [&] { hooks.push_back("end"); };
  list->SetScrollY(2000);
  DragBy(-300);
  EXPECT_EQ(hooks, (std::vector<std::string>{"begin", "drag", "end"}));
  EXPECT_NEAR(list->ScrollY(), 1700, 1);  // dragged down: the content moves with the finger
  app.RunFor(0.1);
  EXPECT_TRUE(Shown().count(list->ItemTotalCount() - 1 - static_cast<int>(list->ScrollY() / 300)));

  std::vector<float> changes;
  list->onValueChanged.Add([&](engine::Vector2 p) { changes.push_back(p.y); });
  scroll->vertical = false;
  const float before = list->ScrollY();
  DragBy(-300);
  EXPECT_FLOAT_EQ(list->ScrollY(), before);  // its own scrolling is off
  // Driven from outside: the content's position, then the change event.
  scroll->content()->SetAnchoredPosition({0, 3000});
  scroll->onValueChanged.Invoke(scroll->normalizedPosition());
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_EQ(Shown(), (std::set<int>{5, 6, 7, 8, 9, 10}));
}

}  // namespace
