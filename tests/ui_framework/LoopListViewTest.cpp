// The recycling list on a headless scene: cell count and content height,
// the reversed layout, jumps and target offsets, recycling at the ring's
// ends, the smooth and stepped scrolls, and no object made or destroyed
// while scrolling.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/ScrollRect.h"
#include "ui/components/LoopListLayout.h"
#include "ui/components/LoopListView.h"

namespace {

using engine::GameObject;
using UI::Window::WinStreakUI::ListViewCellBase;
using UI::Window::WinStreakUI::LoopListLayout;
using UI::Window::WinStreakUI::LoopListView;

struct Cell : ListViewCellBase {
  using ListViewCellBase::ListViewCellBase;
};

class TestList : public LoopListView<Cell> {
public:
  std::unique_ptr<Cell> CreateCell(engine::RectTransform* rect, int index) override {
    return std::make_unique<Cell>(rect, index);
  }
};

class LoopListTest : public ::testing::Test {
protected:
  LoopListTest() {
    engine::SceneManager::Register("LoopList", [](engine::Scene&) {});
    app.Boot("LoopList");
    GameObject* view = GameObject::CreateUI("View");
    view->rectTransform()->SetSizeDelta({600, 1000});
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->inertia = false;
    GameObject* content = GameObject::CreateUI("Content", view);
    content->rectTransform()->SetAnchors({0, 1}, {1, 1});
    content->rectTransform()->SetPivot({0.5f, 1});
    content->rectTransform()->SetSizeDelta({0, 0});
    scroll->SetContent(content->rectTransform());
    list = view->AddComponent<TestList>();
    list->_scrollRect = scroll;
    list->_ySpacing = 20;
  }

  // Rows of 180 (pitch 200); the update callback records what it drew.
  void Init(int rows, bool reverse, float rowHeight = 180) {
    list->InitScrollView(
        rows,
        [rowHeight] {
          GameObject* row = GameObject::CreateUI("Row");
          row->rectTransform()->SetSizeDelta({600, rowHeight});
          return row;
        },
        [this](Cell& cell) { drawn.push_back(cell.Index); }, reverse);
    list->ResetItemPosition();
  }
  float Offset() const { return scroll->content()->anchoredPosition().y; }
  void ScrollTo(float y) {
    scroll->content()->SetAnchoredPosition({0, y});
    list->ForceUpdateItems();
  }
  std::vector<int> Indexes() {
    std::vector<int> out;
    for (auto& cell : *list->GetAllShowItem()) out.push_back(cell->Index);
    return out;
  }

  engine::testing::HeadlessApp app;
  engine::ScrollRect* scroll = nullptr;
  TestList* list = nullptr;
  std::vector<int> drawn;
};

TEST(LoopListLayoutTest, TheListsArithmetic) {
  EXPECT_EQ(LoopListLayout::MaxShowRowNum(1000, 200), 9);
  EXPECT_EQ(LoopListLayout::MaxShowRowNum(1000, 0), 0);
  EXPECT_EQ(LoopListLayout::MaxShowRowNum(1000, -5), 0);
  EXPECT_EQ(LoopListLayout::ContentHeight(1000, 200, 4, 20), 1000);  // not 780
  EXPECT_EQ(LoopListLayout::ContentHeight(1000, 200, 30, 20), 5980);
  // Visual rows 0 and 1 need no scroll; row 10 is 1800 down, capped by the range.
  EXPECT_EQ(LoopListLayout::TargetScrollY(200, 0, 5980, 1000), 0);
  EXPECT_EQ(LoopListLayout::TargetScrollY(200, 1, 5980, 1000), 0);
  EXPECT_EQ(LoopListLayout::TargetScrollY(200, 10, 5980, 1000), 1800);
  EXPECT_EQ(LoopListLayout::TargetScrollY(200, 10, 2200, 1000), 1200);
  EXPECT_EQ(LoopListLayout::RecycleDirection(131, 180, 200, 9, 20), 1);
  EXPECT_EQ(LoopListLayout::RecycleDirection(130, 180, 200, 9, 20), 0);
  EXPECT_EQ(LoopListLayout::RecycleDirection(-1691, 180, 200, 9, 20), -1);
}

TEST_F(LoopListTest, FewRowsLeaveTheSpareCellsHidden) {
  Init(4, false);
  ASSERT_EQ(list->_maxShowRowNum, 9);
  ASSERT_EQ(list->_cellList.size(), 9u);
  EXPECT_EQ(scroll->content()->rect().height, 1000);
  for (auto& cell : list->_cellList) {
    EXPECT_EQ(cell->ItemRect->gameObject()->activeSelf(), cell->Index < 4) << cell->Index;
  }
  EXPECT_EQ(list->_cellList[2]->ItemRect->anchoredPosition().y, -90 - 400);
  // A second set-up is ignored.
  list->InitScrollView(50, [] { return GameObject::CreateUI("Other"); }, {}, true);
  EXPECT_EQ(list->_maxRowNum, 4);
  EXPECT_EQ(list->_cellList.size(), 9u);
}

TEST_F(LoopListTest, ReversedRowsStartAtTheBottomAndJumpsLandInRange) {
  Init(30, true);
  EXPECT_EQ(list->_cellList[0]->ItemRect->anchoredPosition().y, -90 - 200 * 29);  // row 0 at the bottom
  list->JumpToIndex(29);
  EXPECT_EQ(Offset(), 0);
  list->JumpToIndex(19);  // visual row 10
  EXPECT_EQ(Offset(), 1800);
  list->JumpToIndex(0);  // visual row 29, past the range
  EXPECT_EQ(Offset(), 4980);
  list->JumpToIndex(30);  // outside the data: ignored
  list->JumpToIndex(-1);
  EXPECT_EQ(Offset(), 4980);
}

TEST_F(LoopListTest, ScrollingMovesCellsRoundTheRingAndStopsAtTheEnds) {
  Init(12, false);
  ScrollTo(240);  // row 0's bottom edge is 150 above the top edge
  EXPECT_EQ(Indexes(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(drawn.back(), 9);
  const float moved = list->_cellList.back()->ItemRect->anchoredPosition().y;
  EXPECT_EQ(moved, -90 - 200 * 9);
  // At the end of the data a cell past the top stays where it is.
  ScrollTo(1400);
  EXPECT_EQ(Indexes(), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11}));
  ScrollTo(0);  // and back up
  EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(LoopListTest, NoObjectIsMadeOrDestroyedWhileScrolling) {
  Init(1000, false);
  app.Step();
  std::vector<engine::Ref<GameObject>> cells;
  for (auto& cell : list->_cellList) cells.emplace_back(cell->ItemRect->gameObject());
  const size_t children = scroll->content()->gameObject()->childCount();
  for (float y = 0; y < 200 * 990; y += 137) ScrollTo(y);
  app.Step();
  EXPECT_EQ(scroll->content()->gameObject()->childCount(), children);
  for (auto& cell : cells) EXPECT_TRUE(cell);
  EXPECT_GT(Indexes().front(), 980);
}

TEST_F(LoopListTest, SmoothScrollsFollowTheCurveAndLandOnTheirTarget) {
  Init(30, false);
  int ends = 0;
  list->StartCoroutine(list->SmoothScrollTo(10, 0.5f, [&ends] { ++ends; }));
  app.Step();  // the first frame only waits
  EXPECT_EQ(Offset(), 0);
  app.RunFor(0.25);
  EXPECT_GT(Offset(), 0);
  EXPECT_LT(Offset(), 1800);
  app.RunFor(0.5);
  EXPECT_EQ(Offset(), 1800);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Indexes().front(), 8);  // the cells followed through the value-changed event

  // A negative row ends without the end action; no time lands at once.
  list->StartCoroutine(list->SmoothScrollTo(-1, 0.5f, [&ends] { ++ends; }));
  list->StartCoroutine(list->SmoothScrollTo(2, 0, [&ends] { ++ends; }));
  app.Step(2);
  EXPECT_EQ(Offset(), 200);
  EXPECT_EQ(ends, 2);
  list->StartCoroutine(list->SmoothScrollTo2(12, -1));
  EXPECT_EQ(Offset(), 2200);
}

TEST_F(LoopListTest, SteppedScrollsHopToAFarRow) {
  Init(400, false);
  int ends = 0;
  std::vector<float> hops;
  list->SetOnValueChangedAction([](engine::Vector2) {});
  list->StartCoroutine(list->RepeatedlyScrollTo(258, 0.1f, 100, [&ends] { ++ends; }));
  for (int i = 0; i < 200 && ends == 0; ++i) {
    app.Step();
    if (hops.empty() || hops.back() != Offset()) hops.push_back(Offset());
  }
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Offset(), 200 * 257);
  EXPECT_NE(std::find(hops.begin(), hops.end(), 200.0f * 107), hops.end());  // 8 + 100 - 1
  EXPECT_NE(std::find(hops.begin(), hops.end(), 200.0f * 207), hops.end());
  app.RunFor(1);
  EXPECT_EQ(ends, 1);

  // Near rows take one short smooth scroll; a hop of 0 rows goes straight there.
  list->StartCoroutine(list->RepeatedlyScrollTo(250, 0.1f, 100, [&ends] { ++ends; }));
  app.RunFor(0.5);
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(Offset(), 200 * 249);
  list->StartCoroutine(list->RepeatedlyScrollTo(20, 0.1f, 0, [&ends] { ++ends; }));
  app.RunFor(0.5);
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(Offset(), 200 * 19);
}

TEST_F(LoopListTest, NoPitchMakesNoCellsAndAnEmptyListLeadsOn) {
  list->_ySpacing = 0;
  Init(10, false, 0);
  EXPECT_TRUE(list->_cellList.empty());
  int ends = 0;
  list->StartCoroutine(list->RepeatedlyScrollTo(5, 0.1f, 100, [&ends] { ++ends; }));
  app.Step(3);
  EXPECT_EQ(ends, 1);
}

}  // namespace
