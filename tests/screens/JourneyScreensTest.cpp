// The journey on the result screen and the home page: the lock and step 4's
// journey decision, the counter starting without the node's coins, the
// journey window handing the node's reward out once (through the box and
// message 65, or the theme's window on the way home), even when it closes
// early, and home holding its queue for the theme's reward window.
#include "ScreenTestSupport.h"

#include <algorithm>

#include "economy/CoinUIComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/save/PlayData.h"
#include "modes/journey/JourneyManager.h"
#include "screens/GameUIHelper.h"
#include "screens/gameresult/GameresultUI.h"
#include "screens/journey/BgPanel.h"
#include "screens/journey/JourneyRewardUI.h"
#include "screens/journey/JourneyUI.h"
#include "screens/journey/JourneyItemComponent.h"
#include "screens/journey/JourneyPanel.h"
#include "ui/components/NamedLoopListView.h"
#include "economy/PropBoxUI.h"
#include "screens/main/Bg_Home.h"
#include "engine/object/Templates.h"
#include "engine/ui/ScrollRect.h"
#include "screens/main/CanvasPanel_Main.h"
#include "ui/popup/UIPopupManager.h"

namespace {

using namespace screenstest;
using Zelmo::EJourneyItemType;
using Zelmo::JourneyItemConfig;
using Zelmo::JourneyManager;
using ScriptsCode::Manager::GameUIHelper;
using ScriptsCode::Manager::UIPopupManager;

// Builds one track node. A theme node also gets an end twenty levels past its target, a picture
// and a name, so Node(BgItem, 3) spans 3 to 23, the range the theme window is later expected to
// print. A prop node keeps the config's default end.
JourneyItemConfig Node(EJourneyItemType type, int target, std::vector<ScriptsCode::PropData> rewards = {}) {
  JourneyItemConfig node;
  node.jtype = type;
  node.targetLevel = target;
  node.propReward = std::move(rewards);
  if (type == EJourneyItemType::BgItem) {
    node.endLevel = target + 20;
    node.bgBigReward = "Atlas/Common_Atlas/btn_green";
    node.txtTheme = "Meadow";
  }
  return node;
}

// The journey configs and the open level belong to a shared manager that outlives a single test,
// so the fixture swaps them in its constructor and puts them back in its destructor.
class JourneyScreenTest : public ScreenFixture {
protected:
  // Keeps the shared values before anything is changed and lowers the open level to 2, so that the
  // wins on level 3 below already have the journey open.
  JourneyScreenTest() {
    saved = GameResourceManager::I()->journeyConfigs;
    auto& open = GameResourceManager::I()->GameCommonConfigs->functionOpenConfigs;
    savedOpen = open.JourneyOpenLevel;
    open.JourneyOpenLevel = 2;
  }
  // Restores both shared values even when an ASSERT has ended the test early. The journey manager
  // is a singleton too, so it is disposed here and not carried on with this test's track.
  ~JourneyScreenTest() override {
    GameResourceManager::I()->GameCommonConfigs->functionOpenConfigs.JourneyOpenLevel = savedOpen;
    GameResourceManager::I()->journeyConfigs = saved;
    JourneyManager::Instance()->Dispose();
  }

  // The win bookkeeping of finishing `finished` with this track, then the result screen.
  Zelmo::GameresultUI* WinOn(int finished, std::vector<JourneyItemConfig> nodes) {
    // A new config object is installed and the loaded one is not edited, because `saved` still
    // points at that one and must come back unchanged.
    auto configs = std::make_shared<Zelmo::JourneyConfigs>();
    configs->jItemsConfig = std::move(nodes);
    GameResourceManager::I()->journeyConfigs = configs;
    game()->gameMode = GameMode::Normal;
    // currentLevel is the level to play next, so finishing 3 stores 4, and a node with target 3 is
    // the one this win has just reached.
    game()->currentLevel = finished + 1;
    auto* journey = JourneyManager::Instance();
    // The order matters: the manager must reread the nodes after the swap, and the reward must be
    // taken before the result screen is created. By the time that screen opens, the node's coins
    // are already in the saved count and only their display is still to come.
    journey->RefreshItemsData();
    journey->TryGetJourneyReward();
    game()->UpdateGameState(GameStatus::Won);
    root->PlayData->step_LevelReward = 0;
    return ui()->CreateAndAddWindowByName<Zelmo::GameresultUI>(Zelmo::GameresultUI::NAME, "PopupUI",
                                                               UI_Manager::UIAddType::eSuperposition);
  }

  // Holds the loaded track alive while a test's own track is installed.
  std::shared_ptr<Zelmo::JourneyConfigs> saved;
  int savedOpen = 0;
};

// Follows one small node from the win to the counter. The theme at 30 is still ahead, so the node
// at 3 is the only one due: 300 held plus its 150 makes the 450 saved at once, while the counter
// has to catch up through the windows.
TEST_F(JourneyScreenTest, ASmallNodesCoinsComeThroughTheJourneyWindowAndItsBoxIntoTheCounter) {
  Hold(PropType::Gold, 300);
  auto* result = WinOn(3, {Node(EJourneyItemType::PropItem, 3, {ScriptsCode::PropData(PropType::Gold, 150)}),
                           Node(EJourneyItemType::BgItem, 30)});
  ASSERT_TRUE(result);
  ASSERT_EQ(Count(PropType::Gold), 450);
  app.Step(2);
  EXPECT_TRUE(result->isLock);  // only the journey will show
  EXPECT_TRUE(JourneyManager::Instance()->IsHaveSmallRewardProgress);
  // The counter starts short of everything that has yet to fly in, the level's own coins and the
  // node's 150, so here it shows 300 less the level's coins.
  EXPECT_EQ(result->CoinUI->currentCoinCount, 450 - result->LevelCoins() - 150);
  ASSERT_TRUE(app.RunUntil([] { return IsOpen(Zelmo::JourneyUI::NAME); }, 10));
  // Mid-animation the close waits for the reward.
  app.RunFor(0.5);
  TapIn(Zelmo::JourneyUI::NAME, "Card/Btn_Close");
  EXPECT_TRUE(IsOpen(Zelmo::JourneyUI::NAME));
  ASSERT_TRUE(app.RunUntil([] { return IsOpen("PropBoxUI"); }, 10));
  EXPECT_FALSE(IsOpen(Zelmo::JourneyUI::NAME));
  // An upper bound and not an exact value, because the level's coins may have arrived by now.
  // Anything above 300 would mean the node's 150 was shown before the box handed it over.
  EXPECT_LE(result->CoinUI->currentCoinCount, 300) << "the node's coins wait for the box";
  EXPECT_FALSE(Window<Zelmo::PropBoxUI>("PropBoxUI")->param.isShowDoubleAD) << "no advertisement on the early levels";
  for (const char* sound : {"Sound/journey_prop_node", "Sound/journey_progress_raise"}) {
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), sound), 1) << sound;
  }
  app.RunFor(1.5);
  Tap("Btn_GetReward");
  // Long enough for the coins to fly in. After that the lock must be gone and the counter must
  // agree with the saved count.
  app.RunFor(6.0);
  EXPECT_FALSE(result->isLock);
  EXPECT_EQ(result->CoinUI->currentCoinCount, 450);
  EXPECT_EQ(Count(PropType::Gold), 450);  // granted once, by the win
  EXPECT_TRUE(IsOpen(Zelmo::GameresultUI::NAME));
}

// The same track shape at level 23, where the box carries its double offer, unlike the win on
// level 3 above. The two tests fix one level on each side and do not pin down where the change
// happens.
TEST_F(JourneyScreenTest, PastTheEarlyLevelsTheBoxOffersItsDoubleAndTheDoubledCoinsFly) {
  Hold(PropType::Gold, 300);
  auto* result = WinOn(23, {Node(EJourneyItemType::PropItem, 23, {ScriptsCode::PropData(PropType::Gold, 150)}),
                            Node(EJourneyItemType::BgItem, 30)});
  ASSERT_TRUE(result);
  ASSERT_TRUE(app.RunUntil([] { return IsOpen("PropBoxUI"); }, 15));
  EXPECT_TRUE(Window<Zelmo::PropBoxUI>("PropBoxUI")->param.isShowDoubleAD);
  app.RunFor(1.5);
  Shot("journey_box");
  // The double is taken first and the reward collected after it. The win has granted 150 and the
  // double adds another 150, so 300 becomes 600, and the counter gets there only if the doubled
  // amount is what flies.
  Tap("Btn_AD");
  app.RunFor(0.5);
  Tap("Btn_GetReward");
  app.RunFor(6.0);
  EXPECT_FALSE(result->isLock);
  EXPECT_EQ(Count(PropType::Gold), 600);  // the win's 150 and the double's 150
  EXPECT_EQ(result->CoinUI->currentCoinCount, 600);
}

// Calling Close(true) on the window skips the wait that its close button keeps. No box opens on
// this path, so the coins must reach the counter without one: 450 is 300 plus a single 150,
// neither lost nor added twice.
TEST_F(JourneyScreenTest, AJourneyWindowClosedMidAnimationStillHandsTheCoinsOutOnce) {
  Hold(PropType::Gold, 300);
  auto* result = WinOn(3, {Node(EJourneyItemType::PropItem, 3, {ScriptsCode::PropData(PropType::Gold, 150)}),
                           Node(EJourneyItemType::BgItem, 30)});
  ASSERT_TRUE(app.RunUntil([] { return IsOpen(Zelmo::JourneyUI::NAME); }, 10));
  app.RunFor(0.5);
  Window<ZelmoCoreEx::UI_WindowBase>(Zelmo::JourneyUI::NAME)->Close(true);
  app.RunFor(8.0);
  EXPECT_FALSE(IsOpen("PropBoxUI"));
  EXPECT_FALSE(result->isLock);
  EXPECT_EQ(result->CoinUI->currentCoinCount, 450);
}

TEST_F(JourneyScreenTest, ABoxThatCannotOpenPostsTheCoinsAtOnce) {
  Hold(PropType::Gold, 300);
  auto* result = WinOn(3, {Node(EJourneyItemType::PropItem, 3, {ScriptsCode::PropData(PropType::Gold, 150)}),
                           Node(EJourneyItemType::BgItem, 30)});
  // With its template gone the box cannot be created, which forces the path where the coins are
  // posted without it.
  engine::Templates::Unregister("PropBoxUI");
  app.RunFor(8.0);
  // Registered again before the checks, so that later tests find the template whatever the results
  // here.
  Zelmo::PropBoxUI::RegisterTemplate();
  EXPECT_FALSE(IsOpen(Zelmo::JourneyUI::NAME));
  EXPECT_FALSE(result->isLock);
  EXPECT_EQ(result->CoinUI->currentCoinCount, 450);
}

// The node at 5 is not reached by finishing 3, so nothing is granted, the lock stays off and the
// counter holds back the level's own coins alone.
TEST_F(JourneyScreenTest, WithoutANodeTheScreenIsAsBefore) {
  Hold(PropType::Gold, 300);
  auto* result = WinOn(3, {Node(EJourneyItemType::PropItem, 5, {ScriptsCode::PropData(PropType::Gold, 150)})});
  app.Step(2);
  EXPECT_FALSE(result->isLock);
  EXPECT_EQ(result->CoinUI->currentCoinCount, 300 - result->LevelCoins());
  EXPECT_FALSE(JourneyManager::Instance()->IsHaveSmallRewardProgress);
}

// The whole theme path: result screen, journey window, home with the theme's picture, reward
// window, and at last home's queue. The result pointer is not used again once the theme window is
// up, because its screen has closed by then.
TEST_F(JourneyScreenTest, AThemeClosesTheScreenAndLeadsHomeToItsPictureAndItsRewardWindow) {
  auto* result = WinOn(3, {Node(EJourneyItemType::BgItem, 3)});
  ASSERT_TRUE(result);
  int queued = 0;
  // Queued before home opens, so the count shows exactly when home's popup queue starts to move.
  UIPopupManager::Instance()->Enqueue([&queued] { ++queued; });
  app.Step(2);
  EXPECT_TRUE(result->isLock);
  EXPECT_TRUE(JourneyManager::Instance()->IsHaveBigRewardProgress);
  ASSERT_TRUE(app.RunUntil([] { return IsOpen(Zelmo::JourneyRewardUI::NAME); }, 10));
  app.Step(2);
  EXPECT_FALSE(IsOpen(Zelmo::GameresultUI::NAME));
  // Leaving the result screen this way must lead home and must not start the next level.
  EXPECT_EQ(TraceCount("level_start"), 0);
  EXPECT_EQ(TraceCount("journey journey_getreward=1"), 1);
  auto* home = Window<Zelmo::CanvasPanel_Main>(Zelmo::CanvasPanel_Main::NAME);
  ASSERT_TRUE(home && home->Bg_Home);
  const auto& page = *home->Bg_Home;
  // The picture is the one Node() sets as bgBigReward, split into its atlas and sprite name.
  EXPECT_EQ(page.img_HomeBg->sprite(),
            GameResourceManager::I()->GetSpriteFromLocalSpriteAtlas("Atlas/Common_Atlas", "btn_green"));
  EXPECT_TRUE(page.img_HomeBg->gameObject()->activeSelf());
  // The effects belong to the default background and are switched off under a theme's picture; the
  // test for the default background checks the opposite.
  EXPECT_FALSE(page.BgEffectRoot->activeSelf());
  auto* theme = Window<Zelmo::JourneyRewardUI>(Zelmo::JourneyRewardUI::NAME);
  // Target 3 and end 3 + 20, as Node() fills them in.
  EXPECT_EQ(theme->Txt_LeveNumber->text(), "3-23");
  EXPECT_EQ(theme->Txt_ThemeName->text(), "Meadow");
  for (const char* sound : {"Sound/journey_progress_raise", "Sound/journey_big_node", "Sound/journey_theme_pop"}) {
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), sound), 1) << sound;
  }
  app.RunFor(2.0);
  EXPECT_FALSE(JourneyManager::Instance()->IsHaveBigRewardProgress);
  EXPECT_EQ(queued, 0) << "home's queue waits for the theme";
  Shot("journey_theme_window");
  Tap("Btn_Get");
  app.RunFor(0.8);
  EXPECT_FALSE(IsOpen(Zelmo::JourneyRewardUI::NAME));
  EXPECT_FALSE(IsOpen(Zelmo::JourneyUI::NAME));
  // The window is already gone, yet the queue has not moved. It goes on only during the following
  // second, so closing the window and releasing the queue are two separate moments.
  EXPECT_EQ(queued, 0);
  app.RunFor(1.0);
  EXPECT_EQ(queued, 1);
}

// The forced close comes before the journey window has shown its theme, so home has to open the
// reward window from the flag still pending. The count of one makes sure that the two routes do
// not both open it.
TEST_F(JourneyScreenTest, AJourneyWindowClosedBeforeItsThemeStillLeadsHomeToTheThemeWindowOnce) {
  WinOn(3, {Node(EJourneyItemType::BgItem, 3)});
  ASSERT_TRUE(app.RunUntil([] { return IsOpen(Zelmo::JourneyUI::NAME); }, 10));
  app.RunFor(0.5);
  TapIn(Zelmo::JourneyUI::NAME, "Card/Btn_Close");
  EXPECT_TRUE(IsOpen(Zelmo::JourneyUI::NAME)) << "the close waits for the theme";
  Window<ZelmoCoreEx::UI_WindowBase>(Zelmo::JourneyUI::NAME)->Close(true);
  app.RunFor(6.0);
  EXPECT_TRUE(IsOpen(Zelmo::CanvasPanel_Main::NAME));
  EXPECT_EQ(OpenCount(Zelmo::JourneyRewardUI::NAME, "PopupUI"), 1);
}

// The next level is 10 and the first theme starts at 30, so home must keep its effects on and must
// not take the theme's picture.
TEST_F(JourneyScreenTest, HomeKeepsItsDefaultBackgroundBeforeTheFirstTheme) {
  auto configs = std::make_shared<Zelmo::JourneyConfigs>();
  configs->jItemsConfig = {Node(EJourneyItemType::BgItem, 30)};
  GameResourceManager::I()->journeyConfigs = configs;
  game()->currentLevel = 10;
  GameUIHelper::Instance()->OpenMainUI();
  app.RunFor(2.0);
  auto* home = Window<Zelmo::CanvasPanel_Main>(Zelmo::CanvasPanel_Main::NAME);
  ASSERT_TRUE(home && home->Bg_Home);
  EXPECT_TRUE(home->Bg_Home->BgEffectRoot->activeSelf());
  EXPECT_NE(home->Bg_Home->img_HomeBg->sprite(),
            GameResourceManager::I()->GetSpriteFromLocalSpriteAtlas("Atlas/Common_Atlas", "btn_green"));
}

// Sets the pending flag by hand, without a win, to test home's part alone: it has to clear the
// flag and lift the touch shield, but leave the queue standing.
TEST_F(JourneyScreenTest, APendingThemeHoldsHomesQueueAndReleasesTheShield) {
  game()->currentLevel = 10;
  auto* journey = JourneyManager::Instance();
  journey->IsHaveBigRewardProgress = true;
  int ran = 0;
  UIPopupManager::Instance()->Enqueue([&ran] { ++ran; });
  ui()->ShieldToushes(true);
  GameUIHelper::Instance()->OpenMainUI();
  ASSERT_TRUE(app.RunUntil([&] { return !journey->IsHaveBigRewardProgress; }, 10));
  app.RunFor(1.0);
  EXPECT_EQ(ran, 0);  // the theme's reward window starts it
  EXPECT_FALSE(ui()->IsShieldTouches());
  // Does by hand what the theme's reward window would do, which proves that the queued entry was
  // held and not dropped.
  UIPopupManager::Instance()->ShowNext();
  EXPECT_EQ(ran, 1);
}

TEST_F(JourneyScreenTest, TheBackgroundStripCoversTheListAndFollowsIt) {
  // 22 cells of 800 are 17600 high, which takes 14 tiles of 1300, and 17 are expected; 2 cells are
  // 1600 high, which takes 2 tiles, and 5 are expected. Both come out three tiles above the bare
  // cover.
  EXPECT_EQ(Zelmo::BgPanel::TileCount(22, 800, 1300), 17);
  EXPECT_EQ(Zelmo::BgPanel::TileCount(2, 800, 1300), 5);  // only the end cells
  // The template may already be registered, so the test adds a plain one only when it is missing
  // and removes only what it added.
  const bool had = engine::Templates::Exists(Zelmo::BgPanel::kItemTemplate);
  if (!had) {
    engine::Templates::Register(
        Zelmo::BgPanel::kItemTemplate, [](engine::GameObject& root) { root.rectTransform()->SetSizeDelta({1080, 1300}); },
        true);
  }
  auto* view = engine::GameObject::CreateUI("Strip");
  view->rectTransform()->SetSizeDelta({1080, 1920});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->SetContent(engine::GameObject::CreateUI("Content", view)->rectTransform());
  auto* strip = view->AddComponent<Zelmo::BgPanel>();
  // Without its list the strip must stay uninitialised, or the real Init below would be ignored as
  // a repeat.
  strip->Init(22, 800, 1300);  // no list: nothing
  EXPECT_FALSE(strip->isInit);
  strip->bgLoopList = view->AddComponent<Zelmo::NamedLoopListView>();
  strip->Init(22, 800, 1300);
  EXPECT_EQ(strip->bgCount, 17);
  EXPECT_EQ(strip->bgLoopList->ItemTotalCount(), 17);
  // The strip is moved by SyncScroll alone, so its own scrolling has to be off in both directions.
  EXPECT_FALSE(scroll->vertical);
  EXPECT_FALSE(scroll->horizontal);
  // 40 cells would need more tiles, so an unchanged 17 shows that the second call did nothing.
  strip->Init(40, 800, 1300);  // once
  EXPECT_EQ(strip->bgCount, 17);
  // 13000 is ten tiles of 1300 from the top, and the view of 1920 ends at 14920, inside row 11.
  // With 17 tiles numbered from the bottom, row r is tile 16 - r, so rows 10 and 11 are tiles 6
  // and 5, while tile 16 is the top row and far out of view.
  strip->SyncScroll(13000);
  EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, 13000);
  // Bottom to top: rows 10..11 in view (and one each way) are tiles 4..7.
  EXPECT_TRUE(strip->bgLoopList->GetShownItemByItemIndex(5));
  EXPECT_FALSE(strip->bgLoopList->GetShownItemByItemIndex(16));
  if (!had) engine::Templates::Unregister(Zelmo::BgPanel::kItemTemplate);
}

}  // namespace

namespace {

// The window's steps run on from the bar's rise, so a cell that has no bar must not leave the
// player waiting for a theme that never comes.
TEST_F(JourneyScreenTest, ACellWithoutItsBarStillGoesOnToTheTheme) {
  WinOn(3, {Node(EJourneyItemType::BgItem, 3)});
  ASSERT_TRUE(app.RunUntil([] { return IsOpen(Zelmo::JourneyUI::NAME); }, 10));
  app.Step(2);
  auto* window = Window<Zelmo::JourneyUI>(Zelmo::JourneyUI::NAME);
  ASSERT_TRUE(window && window->journeyPanel);
  // Item 0 is the bottom end cell, so the track's single node is item 1.
  auto* shown = window->journeyPanel->loopListView->GetShownItemByItemIndex(1);
  auto* cell = shown ? shown->gameObject()->GetComponent<Zelmo::JourneyItemComponent>() : nullptr;
  ASSERT_TRUE(cell);
  cell->slider = {};  // before its bar would rise
  EXPECT_TRUE(app.RunUntil([] { return IsOpen(Zelmo::JourneyRewardUI::NAME); }, 6));
}

}  // namespace
