// The shop page and its sign-in view, the mini shop and the big shop, and
// the Shop tab of the bottom navigation.
#include "ScreenTestSupport.h"
#include "economy/CoinUIComponent.h"
#include "economy/shop/ShopManager.h"
#include "engine/anim/Animation.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/main/CanvasPanel_Main.h"
#include "screens/main/CanvasPanel_Navigation.h"
#include "screens/main/NavItemExtend.h"
#include "screens/main/ShopPanel.h"
#include "screens/main/ShopSignInView.h"
#include "screens/shop/ShopUI.h"
#include "screens/shop/SimpleShopUI.h"
#include "tests/support/LocalTime.h"

namespace {

using namespace screenstest;
using ScriptsCode::Manager::ShopManager;
using ScriptsCode::Manager::ShopSignInInfo;
using testsupport::LocalUnix;
using Zelmo::ShopSignInView;

// Drives the sign-in ladder on a bare canvas, then the mini and big shop as windows, then the Shop
// tab of a launched game. The ladder tests either hand SetView a state made up by Info or take the
// real one from ShopManager, then read the view's widgets after running frames. The clock is fake,
// so a test that depends on the day sets the local time first and asks the manager afterwards.
// Rewards are checked in the save's counts, since counters and windows follow later. ShopManager
// is shared by the whole process, so both fixtures here dispose it when a test ends.
class ShopViewTest : public ScreenFixture {
protected:
  ShopViewTest() {
    // A fixed zone makes local midnight, and so every count-down text below, the same on any
    // machine.
    engine::Clock::SetTimeZone("Europe/Berlin");
    // Level 6 is past the ladder's level gate; at level 3 the view hides itself, as a later test
    // shows.
    game()->currentLevel = 6;
    screen = engine::GameObject::CreateUI("ShopScreen");
    screen->rectTransform()->SetSizeDelta({1080, 1920});
    screen->AddComponent<engine::Canvas>();
    view = ShopSignInView::Build(screen);
    app.Step();
  }
  // This body runs before the base destructor, so the manager is disposed while the save record
  // still exists.
  ~ShopViewTest() override { ShopManager::Instance()->Dispose(); }

  // Starts from the manager's own info and overrides just the four fields under test, so the rest
  // stays as the manager fills it. The refresh time is a Unix time; 0 serves where no count-down
  // is expected.
  static ShopSignInInfo Info(int progress, bool free, bool ad, int64_t refresh) {
    ShopSignInInfo info = ShopManager::Instance()->GetSignInInfo();
    info.CurProgress = progress;
    info.IsShowSignInBtn = free;
    info.IsShowAdBtn = ad;
    info.SignInBtnRefreshTime = refresh;
    return info;
  }
  // Looks at the object's own flag and not at its parents, and takes a missing component as
  // hidden.
  static bool Shown(engine::Component* c) { return c && c->gameObject()->activeSelf(); }

  engine::GameObject* screen = nullptr;
  ShopSignInView* view = nullptr;
};

TEST_F(ShopViewTest, TheBarMarksAndHighlightFollowTheProgress) {
  // Four steps have three gaps between them, so the bar is (progress - 1) / 3 and stays at 0 for
  // both 0 and 1. Progress 3 gives 2 / 3.
  const float bars[] = {0, 0, 0.33333334f, 0.6666667f, 1.0f};
  for (int progress = 0; progress <= 4; ++progress) {
    SCOPED_TRACE(progress);
    EXPECT_FLOAT_EQ(ShopSignInView::BarValue(progress), bars[progress]);
    const ShopSignInInfo info = Info(progress, true, false, 0);
    view->SetView(&info);
    EXPECT_FLOAT_EQ(view->_signInSlider->value(), bars[progress]);
    // Indexes count from 0, so progress 2 marks items 0 and 1 and highlights item 2, the next to
    // claim. At progress 4 all four are marked and nothing is highlighted.
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(view->_finishedObj[i]->activeSelf(), i < progress) << "mark " << i;
      EXPECT_EQ(view->_particals[i]->activeSelf(), i == progress) << "highlight " << i;
    }
  }
  EXPECT_EQ(view->_cardPackTexts[0]->text(), "x50");
  EXPECT_EQ(view->_cardPackTexts[3]->text(), "x200");
}

TEST_F(ShopViewTest, TheGreyedButtonCountsDownToTheNextFreeStep) {
  testsupport::SetLocalClock(2026, 3, 2, 17, 20);
  // From 17:20 to midnight is 6 h 40 min.
  ShopSignInInfo info = Info(1, false, true, LocalUnix(2026, 3, 3));
  view->SetView(&info);
  EXPECT_FALSE(Shown(view->_btnSignIn.get()));
  EXPECT_TRUE(Shown(view->_btnSignInUnuse.get()));
  EXPECT_TRUE(Shown(view->_btnWatchAd.get())) << "in the cool-down with a video ready";
  EXPECT_EQ(view->_txtCooldown->text(), "6h 40m");
  // The 60 s jump alone would leave exactly 6h 39m. The 1.1 s run lets the once-a-second refresh
  // happen and takes the rest just below that, and minutes are rounded down, hence 38.
  engine::Clock::AdvanceFake(60);
  app.RunFor(1.1);
  EXPECT_EQ(view->_txtCooldown->text(), "6h 38m") << "once a second";

  // From about 17:21 to 19:30 the next day is a little over 26 h. From a full day on the text
  // gives days and hours and drops the minutes.
  info = Info(1, false, false, LocalUnix(2026, 3, 3, 19, 30));
  view->SetView(&info);
  EXPECT_EQ(view->_txtCooldown->text(), "1d 2h");
  EXPECT_FALSE(Shown(view->_btnWatchAd.get()));

  // The info asks for the video button again, but the view also needs the backend to have a video
  // ready.
  rewarded->ready = false;
  info = Info(1, false, true, LocalUnix(2026, 3, 3));
  view->SetView(&info);
  EXPECT_FALSE(Shown(view->_btnWatchAd.get())) << "no video ready";
}

TEST_F(ShopViewTest, AClosedLadderHidesTheView) {
  game()->currentLevel = 3;
  // The info offers a free step, so only the level can be what hides the view.
  const ShopSignInInfo info = Info(0, true, false, 0);
  view->SetView(&info);
  EXPECT_FALSE(view->gameObject()->activeSelf());
  // A null info must be accepted without logging an error.
  view->SetView(nullptr);
  EXPECT_EQ(app.log().Errors(), std::vector<std::string>{});
}

TEST_F(ShopViewTest, TheFreeStepTracesAndPopsItsRewardAtOnce) {
  const ShopSignInInfo info = ShopManager::Instance()->GetSignInInfo();
  view->SetView(&info);
  view->_btnSignIn->Press();
  // Just two frames pass, so a reward held back by an arrival animation would not be open yet.
  app.Step(2);
  EXPECT_EQ(TraceCount("button_click button_name=cardSign"), 1);
  EXPECT_EQ(TraceCount("cardshop"), 1);
  EXPECT_EQ(OpenCount("PropBoxUI", "TopUI"), 1) << "step 1 pops without the arrival's delay";
  EXPECT_EQ(Count(PropType::Gold), 50);
  EXPECT_TRUE(Shown(view->_btnSignInUnuse.get()));
}

TEST_F(ShopViewTest, ALaterStepArrivesAlongTheBarBeforeItsRewardPops) {
  testsupport::SetLocalClock(2026, 3, 2, 12);
  // Claims step 1 straight through the manager, with no callback, so that the view starts at the
  // second step.
  ShopManager::Instance()->SignIn({});
  // Only 12.5 hours have gone by, but the local date has changed, and that is what frees the next
  // step.
  testsupport::SetLocalClock(2026, 3, 3, 0, 30);
  const ShopSignInInfo info = ShopManager::Instance()->GetSignInInfo();
  view->SetView(&info);
  ASSERT_TRUE(Shown(view->_btnSignIn.get()));
  // Makes the sound indexes below count from the press.
  sounds.clear();
  view->_btnSignIn->Press();
  // The arrival is sampled in stages: nothing at 0.4 s, the bar moving at 0.6 s, the bar at its
  // end with the icon popping at 1.1 s, and the reward window by 1.7 s. Changing a delay in the
  // view means moving these samples too.
  app.RunFor(0.4);
  EXPECT_TRUE(sounds.empty());
  EXPECT_FALSE(IsOpen("PropBoxUI"));
  app.RunFor(0.2);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0], "Sound/signin_progress");
  const float midway = view->_signInSlider->value();
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, ShopSignInView::kStepScale);
  app.RunFor(0.5);
  EXPECT_FLOAT_EQ(view->_signInSlider->value(), ShopSignInView::kStepScale);
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[1], "Sound/signin_card_pack");
  // This array begins at the second step, so index 0 is step 2, while step 2's mark below is index
  // 1.
  EXPECT_TRUE(view->_cardPackAnis[0]->isPlaying()) << "step 2's icon pops";
  EXPECT_FALSE(IsOpen("PropBoxUI"));
  app.RunFor(0.6);
  EXPECT_EQ(OpenCount("PropBoxUI", "TopUI"), 1);
  EXPECT_TRUE(view->_finishedObj[1]->activeSelf());
  EXPECT_EQ(Count(PropType::Tap), 2) << "step 2's two faucets";
}

// ---- mini shop and big shop ------------------------------------------------------------------------

TEST_F(ScreenFixture, TheMiniShopsVideoPays500CoinsAndItsBigShopClosesItFirst) {
  int selfClosed = 0, bigClosed = 0;
  auto* shop = Zelmo::SimpleShopUI::Open("PopupUI", [&] { ++selfClosed; }, [&] { ++bigClosed; });
  ASSERT_NE(shop, nullptr);
  app.Step(2);
  EXPECT_EQ(shop->CoinUI->coinNumberText->text(), "0");
  // The fake backend calls success inside the press, so the coins are in the save before the next
  // frame, while the counter's text needs time to catch up.
  shop->Btn_WatchAD->Press();
  app.Step();
  ASSERT_EQ(rewarded->shown.size(), 1u);
  EXPECT_EQ(rewarded->shown[0], Brantle::RewardAdPosition::GetGold);
  EXPECT_EQ(Count(PropType::Gold), 500);
  EXPECT_EQ(TraceCount("coinget"), 1);
  // Counts match by prefix, so the one trace satisfies both this check and the one before it.
  EXPECT_EQ(TraceCount("coinget levelin_notenoughgold=500"), 1);
  EXPECT_TRUE(IsOpen("SimpleShopUI")) << "it stays open";
  app.RunFor(3);
  EXPECT_EQ(shop->CoinUI->coinNumberText->text(), "500") << "the counter catches up";

  shop->Btn_OpenBigShop->Press();
  app.Step(2);
  EXPECT_FALSE(IsOpen("SimpleShopUI"));
  EXPECT_EQ(selfClosed, 1);
  EXPECT_EQ(OpenCount("ShopUI", "TopUI"), 1);
  Shot("big_shop");
  TapIn("ShopUI", "Btn_Close");
  app.Step(2);
  EXPECT_FALSE(IsOpen("ShopUI"));
  EXPECT_EQ(bigClosed, 1) << "the mini shop's counter is gone by then: only the callback runs";
  EXPECT_EQ(app.log().Errors(), std::vector<std::string>{});
}

// ---- the Shop tab ----------------------------------------------------------------------------------

class ShopTabTest : public ScreenFixture {
protected:
  ~ShopTabTest() override { ShopManager::Instance()->Dispose(); }
  Zelmo::CanvasPanel_Main* Main() { return Window<Zelmo::CanvasPanel_Main>(Zelmo::CanvasPanel_Main::NAME); }
  Zelmo::CanvasPanel_Navigation* Nav() {
    return Window<Zelmo::CanvasPanel_Navigation>(Zelmo::CanvasPanel_Navigation::NAME);
  }
};

TEST_F(ShopTabTest, ShopSelectedTwiceLoadsThePageOnceAndTracesTwice) {
  LaunchSavedAt(6, "ShopTabScene");
  auto* main = Main();
  // An ASSERT that fails inside LaunchSavedAt leaves only that helper, so the window is checked
  // again here.
  ASSERT_NE(main, nullptr);
  // Pages are 1080 wide and the container moves left: Shop at 0, Rank at -1080, Home at -2160.
  EXPECT_NEAR(main->pageContainer->localPosition().x, -2160, 1) << "Home is the third page, right of Shop and Rank";
  auto* item = Nav()->GetNavItem(ScriptsCode::UI::ENavigationType::Shop);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->redTips[0]->activeSelf()) << "a free step waits";
  Nav()->GotoItem(ScriptsCode::UI::ENavigationType::Shop, false);
  app.RunFor(1);
  // Going back to Home makes the second visit to the shop a real change of page.
  Nav()->GotoItem(ScriptsCode::UI::ENavigationType::Home, false);
  app.RunFor(1);
  Nav()->GotoItem(ScriptsCode::UI::ENavigationType::Shop, false);
  app.RunFor(1);
  EXPECT_EQ(TraceCount("button_click button_name=shop"), 2);
  ASSERT_TRUE(main->Bg_Shop);
  // A single child after two visits shows that the page was kept and not built again.
  EXPECT_EQ(main->ShopRoot->childCount(), 1u);
  EXPECT_NEAR(main->pageContainer->localPosition().x, 0, 1);
  EXPECT_TRUE(main->Bg_Shop->shopSignInView->_btnSignIn->gameObject()->activeInHierarchy());
  Shot("shop_page");
}

TEST_F(ShopTabTest, TheHomeShopButtonSlidesToTheShop) {
  LaunchSavedAt(6, "ShopButtonScene");
  Tap("Btn_shop");
  app.RunFor(1);
  EXPECT_TRUE(Main()->Bg_Shop);
  EXPECT_NEAR(Main()->pageContainer->localPosition().x, 0, 1);
}

}  // namespace
