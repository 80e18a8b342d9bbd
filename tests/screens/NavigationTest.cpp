// The bottom navigation template on a three-tab test bar, the drag and swipe
// detection, and the direction split of the page scroll view.
#include "ScreenTestSupport.h"
#include "engine/core/Time.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "screens/navigation/BottomNavigationRoot.h"
#include "screens/navigation/NavigationPageBase.h"
#include "screens/navigation/ScrollRectEx.h"
#include "screens/navigation/UIDragManager.h"
#include "ui/art/Art.h"

namespace {

using namespace screenstest;
using ZelmoUITemplate::BottomNavigationRoot;
using ZelmoUITemplate::NavigationPageBase;
using ZelmoUITemplate::UIDragManager;

// These names tie the builders registered in NavTest to the bar that creates its pages, tabs and
// marker from them.
constexpr const char* kPage = "Test/NavPages";
constexpr const char* kItem = "Test/NavItem";
constexpr const char* kMarker = "Test/NavMarker";

class TestPages : public NavigationPageBase {};

// Records what the bar reports, in order, so that tests can tell a click, a selection and a
// reselection apart.
class TestBar : public BottomNavigationRoot {
public:
  std::vector<std::string> selected, clicked, reselected;
  NavigationPageBase* CreatePage() override {
    // The pages are made beside the bar, under the same parent. The result is null if the template
    // cannot be created.
    auto* go = engine::Templates::Instantiate(kPage, gameObject()->parent());
    return go ? go->GetComponent<TestPages>() : nullptr;
  }
  void OnNavItemReselected(const std::string& id) override { reselected.push_back(id); }
  // The listeners are added this early so that the selection made at start-up is recorded as well.
  void Awake() override {
    OnNavItemSelected.Add([this](std::string id) { selected.push_back(id); });
    OnNavItemClicked.Add([this](std::string id) { clicked.push_back(id); });
  }
};

// Builds a screen with a three-tab bar and its pages from test templates. The templates have to be
// registered before the frames run in which the bar creates its items.
class NavTest : public ScreenFixture {
protected:
  NavTest() {
    engine::Templates::Register(
        kPage,
        [](engine::GameObject& root) {
          // The width of 1080 is also the step between pages: the container stands at 0, -1080 or
          // -2160 for tabs 1, 2 and 3.
          root.rectTransform()->SetSizeDelta({1080, 1920});
          auto* pages = root.AddComponent<TestPages>();
          auto* container = engine::GameObject::CreateUI("Container", &root);
          pages->pageContainer = container->transform();
          // One page for each tab; the two counts have to match.
          for (int i = 0; i < 3; ++i) engine::GameObject::CreateUI("Page" + std::to_string(i), container);
          pages->dragManager = root.AddComponent<UIDragManager>();
          pages->useDragMoveMode = true;
        },
        true);
    engine::Templates::Register(
        kItem,
        [](engine::GameObject& root) {
          root.rectTransform()->SetSizeDelta({300, 200});
          Zelmo::art::Paint(&root, "", {1, 1, 1, 1}, true);
          root.AddComponent<ZelmoUITemplate::NavItem>();
        },
        true);
    engine::Templates::Register(kMarker, [](engine::GameObject& root) { root.rectTransform(); }, true);
    screen = engine::GameObject::CreateUI("NavScreen");
    screen->rectTransform()->SetSizeDelta({1080, 1920});
    Zelmo::art::WindowRoot(*screen, 0, "TopUI");
    auto* barGo = engine::GameObject::CreateUI("Bar", screen);
    auto* items = engine::GameObject::CreateUI("Items", barGo);
    items->rectTransform()->SetAnchoredPosition({0, -800});
    bar = barGo->AddComponent<TestBar>();
    bar->navigationConfig = std::make_shared<ZelmoUITemplate::NavigationConfig>();
    for (const char* id : {"1", "2", "3"}) {
      auto record = std::make_shared<ZelmoUITemplate::NavItemData>();
      record->itemId = id;
      // The item name is what Tap looks for, as in Tap("Tab3"), while the bar's own calls use the
      // bare id.
      record->itemName = std::string("Tab") + id;
      bar->navigationConfig->navItems.push_back(record);
    }
    bar->navigationConfig->needSpawnSelect = true;
    bar->navItemsContainer = items->transform();
    bar->navItemPrefab = kItem;
    bar->selectedPrefab = kMarker;
    // The middle tab has a neighbour on both sides, and it differs from the first, so a default
    // that was ignored would be noticed.
    bar->defaultSelectedId = "2";
    // The bar starts up in these frames, so all its fields are set above; the items used below
    // exist only afterwards.
    app.Step(3);
    // Lay the three tabs out side by side.
    for (int i = 0; i < 3; ++i) {
      // The centres are at -340, 0 and 340. With tabs 300 wide this leaves gaps of 40, so a tap
      // hits just one of them.
      bar->GetNavItem(std::to_string(i + 1))->gameObject()->rectTransform()->SetAnchoredPosition(
          {-340.f + 340.f * static_cast<float>(i), 0});
    }
  }
  NavigationPageBase* page() const { return bar->navPage(); }
  float PageX() const { return page()->pageContainer->localPosition().x; }

  engine::GameObject* screen = nullptr;
  TestBar* bar = nullptr;
};

TEST_F(NavTest, StartUpSelectsTheDefaultOnceWithThePagesAlreadyInPlace) {
  EXPECT_EQ(bar->selected, std::vector<std::string>{"2"});
  // Checked without running more time, so the pages must have been placed directly and not still
  // be sliding in.
  EXPECT_FLOAT_EQ(PageX(), -1080);
  EXPECT_TRUE(bar->selectedMarker());
}

TEST_F(NavTest, ClickingTheCurrentTabOnlyReportsTheClickAndTheReselection) {
  // A click on the selected tab must not select again: the selection list keeps its single entry
  // from start-up.
  bar->OnNavItemClick("2");
  EXPECT_EQ(bar->clicked, std::vector<std::string>{"2"});
  EXPECT_EQ(bar->reselected, std::vector<std::string>{"2"});
  EXPECT_EQ(bar->selected.size(), 1u);
  // Unknown ids are clicked but never selected.
  bar->OnNavItemClick("9");
  EXPECT_EQ(bar->clicked.size(), 2u);
  EXPECT_EQ(bar->selected.size(), 1u);
}

TEST_F(NavTest, TwoFastTabTapsEndOnTheSecondPage) {
  bar->OnNavItemClick("1");
  app.Step(3);
  // The second tap comes three frames into the first move. That move must give way, or the
  // container could stop at 0 instead of -1080 * 2 = -2160.
  bar->OnNavItemClick("3");
  app.RunFor(1.0);
  EXPECT_FLOAT_EQ(PageX(), -2160);
  EXPECT_EQ(bar->GetCurrentSelectedId(), "3");
}

TEST_F(NavTest, ALockedTabRefusesItsClickWithTheLockTip) {
  bar->SetNavItemLocked("3", true, "Level 30");
  // Clears what was logged before, so the text found below comes from this tap.
  app.log().Clear();
  Tap("Tab3");
  EXPECT_TRUE(app.log().Contains("功能锁定: Level 30"));
  EXPECT_EQ(bar->GetCurrentSelectedId(), "2");
}

TEST_F(NavTest, SwipesMoveOnePageAndStopAtTheEnds) {
  auto* drag = page()->dragManager.get();
  drag->onSwipeLeftEvent.Invoke();
  app.RunFor(1.0);
  EXPECT_EQ(bar->GetCurrentSelectedId(), "3");
  drag->onSwipeLeftEvent.Invoke();  // the last tab: selected again
  app.RunFor(1.0);
  EXPECT_EQ(bar->GetCurrentSelectedId(), "3");
  EXPECT_EQ(bar->selected.back(), "3");
  drag->onSwipeRightEvent.Invoke();
  app.RunFor(1.0);
  EXPECT_EQ(bar->GetCurrentSelectedId(), "2");
}

TEST_F(NavTest, ASlowDragSettlesOnTheNearestPage) {
  // From -1700 it is 620 to page 2 at -1080 but 460 to page 3 at -2160, so the third tab wins.
  page()->pageContainer->SetLocalPosition({-1700, 0, 0});
  page()->dragManager->onSlowDragSelectEvent.Invoke();
  app.RunFor(1.0);
  EXPECT_EQ(bar->GetCurrentSelectedId(), "3");
  EXPECT_FLOAT_EQ(PageX(), -2160);
}

// ---- drag detection -------------------------------------------------------------------------------

class DragTest : public ScreenFixture {
protected:
  // The drag manager stands alone here, without a bar, and its events are only written down.
  DragTest() {
    auto* go = engine::GameObject::CreateUI("Drag");
    drag = go->AddComponent<UIDragManager>();
    drag->onSwipeLeftEvent.Add([this] { events.push_back("left"); });
    drag->onSwipeRightEvent.Add([this] { events.push_back("right"); });
    drag->onSlowDragSelectEvent.Add([this] { events.push_back("slow"); });
    drag->onSlowDragEvent.Add([this](float d) { distances.push_back(d); });
  }
  // The time passes between the move and the release, so it is the length of the whole gesture.
  // The height stays the same, which makes the drag purely horizontal.
  void Drag(float dx, double seconds) {
    engine::PointerEventData e;
    e.position = {500, 900};
    drag->OnBeginDrag(e);
    e.position = {500 + dx, 900};
    drag->OnDrag(e);
    app.RunFor(seconds);
    drag->OnEndDrag(e);
  }
  UIDragManager* drag = nullptr;
  std::vector<std::string> events;
  std::vector<float> distances;
};

TEST_F(DragTest, AQuickLongMoveIsASwipeAndEverythingElseSettles) {
  struct Case {
    float dx;
    double seconds;
    const char* event;
  };
  // 60 pixels in 0.1 s are a swipe in the direction of the move; 40 pixels are too short, and 300
  // pixels in 0.5 s are too slow.
  for (Case c : {Case{60, 0.1, "right"}, Case{-60, 0.1, "left"}, Case{40, 0.1, "slow"}, Case{300, 0.5, "slow"}}) {
    SCOPED_TRACE(c.dx);
    events.clear();
    Drag(c.dx, c.seconds);
    // Exactly one event for each gesture: a swipe must not be followed by a settle.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], c.event);
  }
}

TEST_F(DragTest, TheFollowDistanceIsAFractionOfTheScreenWidth) {
  engine::PointerEventData e;
  e.position = {800, 900};
  drag->OnBeginDrag(e);
  e.position = {800 - 540, 900};
  drag->OnDrag(e);
  app.Step(3);
  ASSERT_FALSE(distances.empty());
  // The move is 260 - 800 = -540 pixels on a screen 1080 wide, which gives -0.5; the sign keeps
  // the direction.
  EXPECT_FLOAT_EQ(distances.back(), -0.5f);
  drag->OnEndDrag(e);
}

TEST_F(DragTest, TheScrollViewDecidesAfterTwentyPixelsAndATieIsHorizontal) {
  auto* go = engine::GameObject::CreateUI("List");
  auto* list = go->AddComponent<ScrollRectEx>();
  list->SetDragManager(drag);
  struct Case {
    float dx, dy;
    bool vertical, horizontal;
  };
  // The axes are measured one by one: (15, 15) is about 21 pixels long, but neither part reaches
  // 20, so nothing is decided yet.
  for (Case c : {Case{15, -25, true, false}, Case{25, -25, false, true}, Case{15, 15, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    engine::PointerEventData e;
    e.position = {500, 900};
    list->OnBeginDrag(e);
    e.position = {500 + c.dx, 900 + c.dy};
    list->OnDrag(e);
    EXPECT_EQ(list->IsVerticalDrag(), c.vertical);
    EXPECT_EQ(list->IsHorizontalDrag(), c.horizontal);
    // Only a horizontal drag is handed on to the drag manager; a vertical one stays with the list.
    EXPECT_EQ(drag->IsSwiping(), c.horizontal);
    list->OnEndDrag(e);
    // The end of a drag clears the decision, which the next case needs because the same list is
    // used again.
    EXPECT_FALSE(list->IsVerticalDrag() || list->IsHorizontalDrag());
  }
}

}  // namespace
