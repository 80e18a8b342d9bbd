// The Journey page: its tab after Home, the list on the player's node with
// its cells drawn for the track, the fast scroll to both ends, the buttons
// hiding when idle, the drawing tiers and the tab selections that stop the
// fast scroll.
#include "ScreenTestSupport.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "modes/journey/JourneyManager.h"
#include "screens/journey/JourneyItemComponent.h"
#include "screens/journey/JourneyPanel.h"
#include "screens/main/Bg_Journey.h"
#include "screens/main/BottomNavigation.h"
#include "screens/main/CanvasPanel_Main.h"
#include "screens/main/CanvasPanel_Navigation.h"
#include "ui/components/NamedLoopListView.h"

namespace {

using namespace screenstest;
using ScriptsCode::UI::ENavigationType;
using Zelmo::EJourneyItemType;
using Zelmo::JourneyItemComponent;
using Zelmo::JourneyItemConfig;
using Zelmo::JourneyManager;

// A prop node pays 100 coins, which its cell prints as "x100". A theme gets the name and small
// picture its cell draws, and `end` matters for themes only.
JourneyItemConfig Node(EJourneyItemType type, int target, int end = 0) {
  JourneyItemConfig node;
  node.jtype = type;
  node.targetLevel = target;
  node.endLevel = end;
  if (type == EJourneyItemType::PropItem) node.propReward = {ScriptsCode::PropData(PropType::Gold, 100)};
  if (type == EJourneyItemType::BgItem) {
    node.txtTheme = "Meadow";
    node.bgSmallReward = "theme_meadow";
  }
  return node;
}

class JourneyPageTest : public ScreenFixture {
protected:
  // `saved` is filled in by OpenPage, so a test that ended before that has nothing to put back,
  // and the check avoids installing a null config.
  ~JourneyPageTest() override {
    if (saved) GameResourceManager::I()->journeyConfigs = saved;
    JourneyManager::Instance()->Dispose();
  }

  // Home at `level` with this track, then the Journey tab.
  Zelmo::JourneyPanel* OpenPage(int level, std::vector<JourneyItemConfig> nodes) {
    // The launch comes first, so that `saved` takes the launched game's configs. The new track
    // must then be in place and reread before the tab is opened, because the page builds its list
    // when it loads.
    LaunchSavedAt(level, "JourneyPageScene");
    saved = GameResourceManager::I()->journeyConfigs;
    auto configs = std::make_shared<Zelmo::JourneyConfigs>();
    configs->jItemsConfig = std::move(nodes);
    GameResourceManager::I()->journeyConfigs = configs;
    JourneyManager::Instance()->RefreshItemsData();
    Nav()->GotoItem(ENavigationType::Journey, false);
    app.RunFor(1.0);
    auto* main = Main();
    // Null when home or the page did not load, so callers have to check the result before using
    // it.
    if (!main || !main->Bg_Journey) return nullptr;
    return main->Bg_Journey->journeyPanel.get();
  }
  // Five nodes make seven list items, with an end cell below and above them. Item 0 is the bottom
  // end cell, so the theme at 20 is item 2 and the prop at 30 is item 3.
  static std::vector<JourneyItemConfig> Track() {
    return {Node(EJourneyItemType::PropItem, 10), Node(EJourneyItemType::BgItem, 20, 29),
            Node(EJourneyItemType::PropItem, 30), Node(EJourneyItemType::PropItem, 34),
            Node(EJourneyItemType::BgItem, 40, 60)};
  }
  Zelmo::CanvasPanel_Main* Main() { return Window<Zelmo::CanvasPanel_Main>(Zelmo::CanvasPanel_Main::NAME); }
  Zelmo::CanvasPanel_Navigation* Nav() {
    return Window<Zelmo::CanvasPanel_Navigation>(Zelmo::CanvasPanel_Navigation::NAME);
  }
  // The list hands out only the items it currently shows, so a cell scrolled out of view gives
  // null, as does an item without this component.
  static JourneyItemComponent* Cell(Zelmo::JourneyPanel* panel, int item) {
    auto* shown = panel->loopListView->GetShownItemByItemIndex(item);
    return shown ? shown->gameObject()->GetComponent<JourneyItemComponent>() : nullptr;
  }
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

  std::shared_ptr<Zelmo::JourneyConfigs> saved;
};

TEST_F(JourneyPageTest, TheJourneyTabFollowsHomeAndLoadsItsPageOnce) {
  auto* panel = OpenPage(25, Track());
  ASSERT_TRUE(panel);
  std::vector<std::string> ids;
  for (const auto& item : Nav()->bottomNavigation->navigationConfig->navItems) ids.push_back(item->itemId);
  EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  Nav()->GotoItem(ENavigationType::Home, false);
  app.RunFor(1.0);
  Nav()->GotoItem(ENavigationType::Journey, false);
  app.RunFor(1.0);
  // A single child and the same panel pointer after coming back show that the page was kept and
  // not loaded a second time.
  EXPECT_EQ(Main()->JourneyRoot->childCount(), 1u);
  EXPECT_EQ(Main()->Bg_Journey->journeyPanel.get(), panel);
  // One click from OpenPage and one from the return to the tab above.
  EXPECT_EQ(TraceCount("button_click button_name=journey"), 2);
  EXPECT_FALSE(panel->isPlayAni);  // the page only shows the track
  EXPECT_EQ(panel->loopListView->ItemTotalCount(), 7);  // five nodes and the two ends
}

TEST_F(JourneyPageTest, ThePageOpensOnThePlayersNodeWithTheCellsDrawnForTheTrack) {
  auto* panel = OpenPage(25, Track());
  ASSERT_TRUE(panel);
  // Finished 24: the big node at 20 holds the marker; its cell hangs from the view's middle.
  auto* marker = Cell(panel, 2);
  ASSERT_TRUE(marker);
  auto* list = panel->loopListView.get();
  // Items count from the bottom while the scroll counts from the top. Above item 2 of 7 lie items
  // 3 to 6, so its top edge is 7 - 3 = 4 pitches down, and taking off half the view's height puts
  // that edge in the middle.
  EXPECT_NEAR(list->ScrollY(), (list->ItemTotalCount() - 3) * list->itemPitch - list->ViewportHeight() * 0.5f, 1);
  EXPECT_TRUE(Shown(marker->progress_Tip[0]));
  EXPECT_FALSE(Shown(marker->progress_Tip[1]));
  EXPECT_EQ(marker->txt_Tip[0]->text(), "24");
  EXPECT_EQ(marker->txt_LevelNumber->text(), "20-29");
  EXPECT_EQ(marker->txt_ThemeName->text(), "Meadow");
  EXPECT_TRUE(Shown(marker->itemUnlockList[0]));
  EXPECT_FALSE(Shown(marker->itemLockList[0]));
  // 24 is 4 of the 9 levels from 20 to 29. The bar starts at 0.7 for a reached theme and shares
  // its last 0.3 over those levels, so it stands at about 0.833.
  EXPECT_NEAR(marker->slider->value(), 0.7f + 4.f / 9.f * 0.3f, 1e-4);
  EXPECT_TRUE(marker->img_Reward->sprite());

  auto* passed = Cell(panel, 1);  // 10, reached and collected
  ASSERT_TRUE(passed);
  EXPECT_TRUE(Shown(passed->itemUnlockList[0]));
  EXPECT_FALSE(Shown(passed->progress_Tip[0]));
  EXPECT_FLOAT_EQ(passed->slider->value(), 1);
  EXPECT_EQ(passed->txt_RewardNumber->text(), "x100");
  auto* ahead = Cell(panel, 3);  // 30, still ahead
  ASSERT_TRUE(ahead);
  EXPECT_TRUE(Shown(ahead->itemLockList[0]));
  EXPECT_FALSE(Shown(ahead->itemUnlockList[0]));
  EXPECT_FLOAT_EQ(ahead->slider->value(), 0);
  EXPECT_EQ(ahead->txt_LevelNumber->text(), "30");
  EXPECT_FALSE(ahead->progress_Tip[0]->activeSelf());
  EXPECT_FALSE(ahead->progress_Tip[1]->activeSelf());

  // The marker's cell draws over the others, big cells over small ones.
  std::vector<engine::GameObject*> drawn;
  auto* content = list->Content()->transform();
  for (size_t i = 0; i < content->childCount(); ++i) {
    // The order of the children is the drawing order, the last one on top. Inactive children are
    // not drawn and would only confuse the check.
    if (content->GetChild(i)->gameObject()->activeSelf()) drawn.push_back(content->GetChild(i)->gameObject());
  }
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back(), marker->gameObject());
  bool seenUpper = false;
  for (auto* go : drawn) {
    auto* cell = go->GetComponent<JourneyItemComponent>();
    // End cells carry no node data, so they count as upper cells together with the themes. Once
    // one of those has been seen, no small cell may follow. This holds because the marker sits on
    // a theme here; a small cell with the marker would rightly come last and fail the check.
    const bool small = cell && cell->hasData && !cell->IsBigNode();
    if (!small) seenUpper = true;
    EXPECT_FALSE(small && seenUpper) << go->name() << " draws over a big or end cell";
  }
  Shot("journey_page_cells");
}

TEST_F(JourneyPageTest, FastScrollRunsToEachEndAndTheButtonsHideAfterThreeIdleSeconds) {
  auto* panel = OpenPage(25, Track());
  ASSERT_TRUE(panel);
  auto* list = panel->loopListView.get();
  EXPECT_FALSE(panel->ButtonsShown());
  // Calls the list's drag callback directly, as the start of a finger's drag would. The buttons
  // are hidden until then.
  list->mOnBeginDragAction();
  EXPECT_TRUE(Shown(panel->btnScrollToTop->gameObject()));
  EXPECT_TRUE(Shown(panel->btnScrollToBottom->gameObject()));
  // Longer than the idle time, but the countdown begins only when the drag ends.
  app.RunFor(3.5);
  EXPECT_TRUE(panel->ButtonsShown()) << "still dragging";
  list->mOnEndDragAction();
  // 2.8 s after the drag ends the buttons are still there and at 3.2 s they are gone, which
  // brackets the three seconds.
  app.RunFor(2.8);
  EXPECT_TRUE(panel->ButtonsShown());
  app.RunFor(0.4);
  EXPECT_FALSE(panel->ButtonsShown());

  panel->ScrollToTop();
  // The button for the end being scrolled to hides at once, while the opposite one stays so that
  // the player can turn back.
  EXPECT_FALSE(Shown(panel->btnScrollToTop->gameObject()));
  EXPECT_TRUE(Shown(panel->btnScrollToBottom->gameObject()));
  ASSERT_TRUE(app.RunUntil([&] { return !panel->isFastMoving; }, 5));
  EXPECT_FLOAT_EQ(list->ScrollY(), 0);
  EXPECT_TRUE(list->GetShownItemByItemIndex(list->ItemTotalCount() - 1)) << "the top cell";
  panel->ScrollToBottom();
  EXPECT_TRUE(Shown(panel->btnScrollToTop->gameObject()));
  EXPECT_FALSE(Shown(panel->btnScrollToBottom->gameObject()));
  ASSERT_TRUE(app.RunUntil([&] { return !panel->isFastMoving; }, 5));
  // The furthest scroll is the content's height less the view's, which brings item 0, the bottom
  // cell, into view.
  EXPECT_FLOAT_EQ(list->ScrollY(), list->ContentHeight() - list->ViewportHeight());
  EXPECT_TRUE(list->GetShownItemByItemIndex(0)) << "the bottom cell";

  // A second set-up only hides the buttons.
  list->mOnBeginDragAction();
  list->mOnEndDragAction();
  const float y = list->ScrollY();
  // The list rests at the bottom, away from the player's node, so an unchanged scroll shows that
  // the repeat did not open the page afresh.
  panel->InitJourneyUI(ScriptsCode::UI::EUIPanelName::JourneyUI, nullptr);
  EXPECT_FALSE(panel->ButtonsShown());
  EXPECT_FALSE(panel->isPlayAni);
  EXPECT_FLOAT_EQ(list->ScrollY(), y);
}

// No frame runs between starting a scroll and checking it, so only the tab selection can have
// stopped it.
TEST_F(JourneyPageTest, TabSelectionsStopTheFastScrollOnFirstLoadsAndOnHome) {
  auto* panel = OpenPage(25, Track());
  ASSERT_TRUE(panel);
  panel->ScrollToBottom();
  Nav()->GotoItem(ENavigationType::Card, false);  // first load
  EXPECT_FALSE(panel->isFastMoving);
  panel->ScrollToBottom();
  // Card is loaded by now, so selecting it again must leave the scroll running. Home is loaded as
  // well but stops it all the same.
  Nav()->GotoItem(ENavigationType::Card, false);  // loaded already
  EXPECT_TRUE(panel->isFastMoving);
  Nav()->GotoItem(ENavigationType::Home, false);
  EXPECT_FALSE(panel->isFastMoving);
}

}  // namespace
