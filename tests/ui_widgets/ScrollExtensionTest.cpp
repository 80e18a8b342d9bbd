// The loop scrolls: their item windows, re-slotting, drag, bounce and fling,
// and the leaderboard form.
#include <gtest/gtest.h>

#include <stdexcept>

#include <cmath>

#include "engine/core/Smoothing.h"
#include "engine/object/App.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiTesting.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "ui/widgets/loopview/UIRankVerticalScrollExtension.h"
#include "ui/widgets/loopview/UIScrollExtension.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using namespace UI::Extension::LoopView;

// Builds loop scrolls of fixed view and item sizes, moves them by position, drag, velocity or
// index, and checks which items are live and where the content stands. Make puts a view under the
// shared canvas, and Init passes callbacks that record creations, deletions and index updates in
// the fixture. A scroll holds a small window of items and gives them new indices as the content
// moves, so in the vertical tests the content's y divided by the row height gives the first live
// index.
class ScrollExtensionTest : public ::testing::Test {
protected:
  ScrollExtensionTest() {
    engine::RegisterUiEngine();
    app.Boot();
    canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }

  // A view of the given size at the canvas centre with its content under it.
  template <class T>
  T* Make(Vector2 size, Vector2 item, float space) {
    GameObject* view = GameObject::CreateUI("view", canvas);
    view->rectTransform()->SetSizeDelta(size);
    return AddLoopScroll<T>(view, item, space);
  }

  // With viewCount left at -1 the scroll works out the number of live items itself: a 1000-high
  // view with rows of 100 gets ten. The callbacks capture the fixture, which must outlive the
  // scroll's use of them.
  void Init(UIScrollExtension* scroll, int total, int index = 0, int viewCount = -1) {
    scroll->InitData(
        total, index,
        [this](int i) {
          ++created;
          return std::make_shared<LoopViewItem>(GameObject::CreateUI("item" + std::to_string(i)), i);
        },
        [this](const LoopViewItemPtr& item) {
          ++deleted;
          // The object may already be gone when the item is released, so it is checked before
          // being destroyed.
          if (item->Obj()) GameObject::DestroyImmediate(item->Obj());
        },
        [this](int i, const LoopViewItemPtr&) { updates.push_back(i); }, viewCount);
  }

  static std::vector<int> Indices(const UIScrollExtension* scroll) {
    std::vector<int> out;
    for (auto& e : scroll->_itemList) out.push_back(e->Index);
    return out;
  }
  static engine::PointerEventData At(Vector2 p) {
    engine::PointerEventData e;
    e.position = p;
    return e;
  }
  // A leaderboard of 50 rows of 100 in a 1000-high view, ten live.
  Brantle::GameUI::UIRankVerticalScrollExtension* Rank() {
    auto* rank = Make<Brantle::GameUI::UIRankVerticalScrollExtension>({200, 1000}, {100, 100}, 0);
    rank->Init(
        50, 0, [](int i) { return std::make_shared<LoopViewItem>(GameObject::CreateUI("row" + std::to_string(i)), i); },
        [](const LoopViewItemPtr&) {}, [](int, const LoopViewItemPtr&) {}, nullptr, 0, 0, 10);
    return rank;
  }
  // Positive means scrolled down the list; negative means pulled past the top.
  float ContentY(const UIScrollExtension* s) const { return s->Content->anchoredPosition().y; }

  engine::testing::HeadlessApp app;
  GameObject* canvas = nullptr;
  int created = 0, deleted = 0;
  std::vector<int> updates;
};

TEST_F(ScrollExtensionTest, TheWindowHoldsWhatFitsPlusOneAboveSevenTenths) {
  // The view is 1000 long: 1000/300 is 3.33 and 1000/280 is 3.57, both giving 3, while 1000/265 is
  // 3.77 and its fraction above 0.7 adds a fourth item.
  struct Case {
    float pitch;
    int expected;
  } cases[] = {{300, 3}, {280, 3}, {265, 4}};
  for (const Case& c : cases) {
    auto* h = Make<UIHorizontalScrollExtension>({1000, 200}, {c.pitch, 100}, 0);
    EXPECT_EQ(h->CalculateItemCount(), c.expected) << c.pitch;
    auto* v = Make<UIVerticalScrollExtension>({200, 1000}, {100, c.pitch}, 0);
    EXPECT_EQ(v->CalculateItemCount(), c.expected) << c.pitch;
  }
  EXPECT_GE(app.log().Count("Calculated item count: 3"), 2);

  auto* small = Make<UIVerticalScrollExtension>({200, 1000}, {100, 100}, 0);
  // Five live items are asked for but two exist, so the window shrinks to the total.
  Init(small, 2, 0, 5);
  EXPECT_EQ(created, 2);
  EXPECT_EQ(small->_viewItemCount, 2);
  EXPECT_EQ(small->_currentIndex, 0);
  EXPECT_EQ(Indices(small), (std::vector<int>{0, 1}));
  // ViewItemCount() is a different figure from _viewItemCount: it reads 0 here while two items are
  // live.
  EXPECT_EQ(small->ViewItemCount(), 0);
}

TEST_F(ScrollExtensionTest, MovingTheContentReslotsOneItemPerStep) {
  auto* v = Make<UIVerticalScrollExtension>({200, 500}, {100, 100}, 0);
  Init(v, 50, 0, 6);
  EXPECT_EQ(Indices(v), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // Forgets the updates from the first fill, leaving those caused by the move.
  updates.clear();
  v->SetCurrentContentAnchoredPos({0, 1000});  // ten rows down: every intermediate index passes
  EXPECT_EQ(v->_currentIndex, 10);
  EXPECT_EQ(Indices(v), (std::vector<int>{10, 11, 12, 13, 14, 15}));
  // Each step down hands one item the index just past the window: reaching index 1 binds 6, and
  // reaching 10 binds 15, which makes ten updates.
  EXPECT_EQ(updates, (std::vector<int>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  // Row 10 starts 1000 below the top and is placed by its centre, half a row further: -(1000 +
  // 50).
  EXPECT_EQ(v->_itemList.front()->ObjRectTrans->anchoredPosition(), (Vector2{0, -1050}));
  v->SetCurrentContentAnchoredPos({0, 800});
  EXPECT_EQ(Indices(v), (std::vector<int>{8, 9, 10, 11, 12, 13}));
  // Still the six from Init, after moving both ways: items are reused, not created again.
  EXPECT_EQ(created, 6);

  v->ResetInit();
  EXPECT_EQ(deleted, 6);
  EXPECT_FALSE(v->IsActive());
}

TEST_F(ScrollExtensionTest, DraggingPastTheTopRubberBandsAndSpringsBack) {
  auto* v = Make<UIVerticalScrollExtension>({200, 1000}, {100, 100}, 0);
  Init(v, 30);
  app.Step(1);
  auto press = At({540, 960});
  v->OnBeginDrag(press);
  auto pull = At({540, 760});  // the finger pulls the list down by 200
  v->OnDrag(pull);
  const float y = ContentY(v);
  EXPECT_LT(y, 0);
  EXPECT_GT(y, -200);
  // Past the edge the content follows the finger by the rubber-band amount for a 200 pull in a
  // 1000-high view, not by the full 200.
  EXPECT_NEAR(y, -engine::RubberDelta(200, 1000), 0.01f);
  v->OnEndDrag(pull);
  // The list must still return to the top after this call, so the spring cannot depend on what it
  // stops.
  v->StopAnimator();
  app.RunFor(0.1);  // one smoothing time: most of the way
  // y is negative, so this asks for more than half the overshoot to be gone: from -100 the content
  // would have to be above -50.
  EXPECT_GT(ContentY(v), y * 0.5f);
  app.RunFor(1);
  EXPECT_NEAR(ContentY(v), 0, 0.5f);
}

TEST_F(ScrollExtensionTest, AFlingDecaysToRest) {
  auto* v = Make<UIVerticalScrollExtension>({200, 1000}, {100, 100}, 0);
  // A list 100000 units long leaves the fling room to die down before it meets the bottom.
  Init(v, 1000);
  app.Step(1);
  v->SetVelocityValue({0, 3000}, 0.1f);
  app.Step(1);
  const float first = ContentY(v);
  EXPECT_GT(first, 0);
  EXPECT_LT(v->_velocity.y, 3000);
  app.RunFor(10);
  // The velocity must become exactly zero, not just very small, or the content would keep creeping
  // and the equality below would fail.
  EXPECT_EQ(v->_velocity.y, 0);
  const float rest = ContentY(v);
  app.RunFor(1);
  EXPECT_EQ(ContentY(v), rest);
  // The cast drops the fraction: a rest at 1234 means row 12 is the first live one.
  EXPECT_EQ(v->_currentIndex, static_cast<int>(rest / 100));
  EXPECT_EQ(v->_itemList.front()->Index, v->_currentIndex);
}

TEST_F(ScrollExtensionTest, AFarSetCurrentIndexLogsAndStartsFromTheTop) {
  auto* v = Make<UIVerticalScrollExtension>({200, 1000}, {100, 100}, 0);
  Init(v, 12);  // ten live items: the last start index is 2
  app.log().Clear();
  // 9 lies seven past the last start index, so the error is logged and the list goes back to row
  // 0. The later call with 4 is two past it, and the log count stays at 1.
  v->SetCurrentIndex(9);
  EXPECT_EQ(app.log().Count("待测试。。。 SetContentAnchoredPosition"), 1);
  EXPECT_EQ(ContentY(v), 0);
  EXPECT_EQ(v->_itemList.front()->Index, 0);
  v->SetCurrentIndex(4);  // within three: no error
  EXPECT_EQ(app.log().Count("待测试。。。 SetContentAnchoredPosition"), 1);
}

TEST_F(ScrollExtensionTest, AViewWithoutAPitchStaysInert) {
  auto* v = Make<UIVerticalScrollExtension>({200, 1000}, {100, 0}, 0);
  Init(v, 10, 0, 3);
  // Row height and spacing are both zero, so there is no pitch to divide the view by. Init gives
  // up before it creates an item and logs one error.
  EXPECT_FALSE(v->_isInit);
  EXPECT_EQ(created, 0);
  EXPECT_EQ(app.log().Errors().size(), 1u);
}

TEST_F(ScrollExtensionTest, AFrameOfNoTimeLeavesTheVelocityAlone) {
  auto* v = Make<UIVerticalScrollExtension>({200, 1000}, {100, 100}, 0);
  Init(v, 100);
  app.Step(1);
  auto press = At({540, 960});
  v->OnBeginDrag(press);
  auto up = At({540, 1160});
  v->OnDrag(up);
  v->SetVelocityValue({0, 50}, 0.1f);
  // Steps the engine directly with zero time in the middle of a drag. A velocity taken as distance
  // over time would divide by zero here, so the 50 set before must survive and the position must
  // stay finite.
  engine::App::Step(0);  // a frame with no time in it
  EXPECT_EQ(v->_velocity.y, 50);
  EXPECT_TRUE(std::isfinite(ContentY(v)));
}

TEST_F(ScrollExtensionTest, LeaderboardStartsOneRowAboveAtMinusTwoAndChecksItsWindow) {
  auto* rank = Rank();
  rank->SetCurrentIndex(-2);
  // An index of -2 rests the content one row height above the top, while the live items still
  // start at row 0.
  EXPECT_EQ(ContentY(rank), -100);
  EXPECT_EQ(rank->_itemList.front()->Index, 0);
  // Halfway through, the sine ease is (1 - cos(90°)) / 2 = 0.5.
  EXPECT_NEAR(Brantle::GameUI::UIRankVerticalScrollExtension::EaseInOutSine(0.5f), 0.5f, 1e-5f);

  rank->TotalCount = 5;  // fewer than the window of ten
  // A window of ten cannot be filled from five rows, and both ways of setting the index refuse
  // with an exception.
  EXPECT_THROW(rank->SetCurrentIndex(1), std::invalid_argument);
  EXPECT_THROW(rank->UpdateCurrentIndex(1), std::invalid_argument);
}

TEST_F(ScrollExtensionTest, RankChangeKeepsTheListAtOrBelowTheTop) {
  auto* rank = Rank();
  std::vector<float> progress;
  GameObject* mover = GameObject::CreateUI("mover", canvas);
  rank->SetCurrentIndex(20);
  rank->StartCoroutine(rank->RankChangeAnim(20, 1, 1.0f, mover->transform(), [&](float p) { progress.push_back(p); }));
  // The animation is given one second, so 1.5 s covers it to the end and some frames beyond.
  app.RunFor(1.5);
  ASSERT_FALSE(progress.empty());
  EXPECT_FLOAT_EQ(progress.back(), 1);
  // The move ends near the top, where overshooting would show as a negative y.
  EXPECT_GE(ContentY(rank), 0);
}

}  // namespace
