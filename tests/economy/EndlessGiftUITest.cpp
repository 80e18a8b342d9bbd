// The endless gift window on the fake clock: the claim's animation, the
// close button held while it runs, the views re-seated after it, and a
// window taken down in the middle.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "RewardScreenSupport.h"
#include "core/util/GameUtil.h"
#include "economy/gift/EndlessGiftItemView.h"
#include "economy/gift/EndlessGiftManager.h"
#include "economy/gift/EndlessGiftUI.h"
#include "economy/PropBoxUI.h"
#include "engine/anim/Animation.h"
#include "engine/render/Screenshot.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/testing/UiTesting.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"
#include "ui/toast/ToastPanelUI.h"

namespace {

using namespace economytest;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using Zelmo::EEndlessGiftItemState;
using Zelmo::EEndlessGiftItemType;
using Zelmo::EEndlessRewardType;
using Zelmo::EndlessGiftConfig;
using Zelmo::EndlessGiftItemView;
using Zelmo::EndlessGiftManager;
using Zelmo::EndlessGiftUI;
using ZelmoCoreEx::UI_Manager;

// Ten gifts: free and video in turn, every third a box.
std::shared_ptr<EndlessGiftConfig> Gifts() {
  auto config = std::make_shared<EndlessGiftConfig>();
  config->DurationDay = 7;
  config->BoxImgName = {"gift_box_1", "gift_box_2", "gift_box_3"};
  for (int i = 0; i < 10; ++i) {
    Zelmo::EndlessGiftItemConfig gift;
    // Ids start at 1, so slot i shows id i + 1 before a claim and i + 2 after it.
    gift.Id = i + 1;
    // Index 0 is a free prop, 1 a video prop, 2 a free box and 5 a video box. The tests rely on
    // the first three slots having these kinds.
    gift.GType = i % 2 == 0 ? EEndlessGiftItemType::Free : EEndlessGiftItemType::Video;
    gift.RewardType = i % 3 == 2 ? EEndlessRewardType::Box2 : EEndlessRewardType::Prop;
    gift.RewardData = {PropData(PropType::Gold, 100 * (i + 1))};
    // Boxes get a second item, which gives the tip two rows to show.
    if (gift.RewardType != EEndlessRewardType::Prop) gift.RewardData.push_back(PropData(PropType::Tap, 2));
    config->GiftList.push_back(gift);
  }
  return config;
}

// Puts a live gift manager into GameManager, where the window looks for it, and adds the
// advertisement recorder and the claim counter. The network services are saved on entry, so a test
// may replace them and the destructor puts them back.
class EndlessGiftUITest : public RewardScreenFixture {
protected:
  EndlessGiftUITest() {
    // Pressing a locked gift opens this toast as a window, so its template must be registered
    // first.
    Zelmo::ToastPanelUI::RegisterTemplate();
    GameManager::Instance()->currentLevel = 41;
    // Has to exist before gifts() is used on the next line, because gifts() dereferences it.
    GameManager::Instance()->EndlessGiftManager = std::make_unique<EndlessGiftManager>();
    gifts().Init(root, Gifts());
    Brantle::AdManager::Instance()->SetRewardBackend(ads);
    MessageHandler::Add(MessageType::EndlessGiftSuccGet, &heard, &ClaimRecorder::OnClaim);
    network = ScriptsCode::Common::GameUtil::GetServices();
  }
  ~EndlessGiftUITest() override {
    ScriptsCode::Common::GameUtil::SetServices(network);
    MessageHandler::Remove(MessageType::EndlessGiftSuccGet, &heard, &ClaimRecorder::OnClaim);
    Brantle::AdManager::Instance()->SetRewardBackend(nullptr);
    // GameManager outlives the fixture, so the manager is released here and not left for the next
    // test.
    GameManager::Instance()->EndlessGiftManager.reset();
  }

  static EndlessGiftManager& gifts() { return *GameManager::Instance()->EndlessGiftManager; }
  EndlessGiftUI* Open() {
    // The callback counts closings, which lets a test tell the close button from a forced removal.
    EndlessGiftUI* window = EndlessGiftUI::Open([this] { ++closed; });
    app.Step(2);
    return window;
  }
  // The index is a slot, not a fixed view: after a claim the views are reordered and the same
  // index gives another one.
  static EndlessGiftItemView* View(EndlessGiftUI* window, size_t i) { return window->_itemViews[i].get(); }
  static int IdAt(EndlessGiftUI* window, size_t i) { return View(window, i)->_data->Id; }
  // Collects every reward box of the claim once its buttons are enabled.
  void CollectBoxes() {
    // The limit ends the loop should a box refuse to go away. Normally the loop leaves as soon as
    // no box window is found.
    for (int i = 0; i < 10; ++i) {
      // Looked up again on each turn, because the press below may have closed the previous window.
      auto* box = UI_Manager::GetInstance()->GetWindow<Zelmo::PropBoxUI>(Zelmo::PropBoxUI::kWindowName);
      if (!box) return;
      // The button accepts no press while the box is still appearing, so this wait must come
      // before it.
      app.RunFor(0.7);
      ASSERT_TRUE(box->Btn_GetReward->interactable());
      box->Btn_GetReward->Press();
      app.RunFor(0.5);
    }
  }
  void Shoot(const std::string& name) {
    const std::filesystem::path shot = app.dataDir() / name;
    ASSERT_TRUE(engine::Screenshot::Capture(shot.string()));
    // The picture stays in the test's own data folder unless this variable names another one.
    // Overwriting is allowed there, since copy_file would otherwise fail on a picture left by an
    // earlier run.
    if (const char* dir = std::getenv("POURWELL_SCREENSHOT_DIR")) {
      std::filesystem::copy_file(shot, std::filesystem::path(dir) / shot.filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

  std::shared_ptr<RecordingAds> ads = std::make_shared<RecordingAds>();
  ScriptsCode::Common::GameUtil::Services network;
  ClaimRecorder heard;
  int closed = 0;
};

TEST_F(EndlessGiftUITest, AClaimPlaysThroughAndReseatsTheViewsOneSlotUp) {
  EndlessGiftUI* window = Open();
  ASSERT_NE(window, nullptr);
  // Tells whether the window still exists. After the closing press the raw pointer must not be
  // used, but this can still be asked.
  engine::Ref<EndlessGiftUI> alive(window);
  ASSERT_EQ(window->_itemViews.size(), 7u);
  EXPECT_TRUE(gifts().IsVisitingUI);
  EXPECT_FALSE(View(window, 0)->_lockObj->activeSelf());
  EXPECT_TRUE(View(window, 0)->_freeObj->activeSelf());
  EXPECT_TRUE(View(window, 0)->_redDot->activeSelf());
  EXPECT_TRUE(View(window, 1)->_lockObj->activeSelf());
  EXPECT_TRUE(View(window, 1)->_adIconObj->activeSelf());
  ASSERT_NE(View(window, 1)->_unlockRig->skeleton(), nullptr) << "the padlock's skeleton loads";
  EXPECT_TRUE(View(window, 2)->_boxRewardObj->activeSelf()) << "the third gift is a box";
  EXPECT_FALSE(View(window, 2)->_rewardObj->activeSelf());
  Shoot("endless_gift.png");

  // Held from before the press, because slot 0 belongs to another view once the chain has moved.
  EndlessGiftItemView* claimed = View(window, 0);
  claimed->_buyBtn->Press();
  // The claim is granted at the press, before any animation. What follows is display, so an
  // interrupted animation costs the player nothing.
  EXPECT_EQ(heard.claims, 1);
  EXPECT_TRUE(gifts().DoingAni);
  claimed->_buyBtn->Press();  // a second press while it animates
  // Has to be ignored while DoingAni is set, or the window would go away under its own animation.
  window->Btn_Close->Press();
  app.Step(2);
  EXPECT_EQ(heard.claims, 1);
  EXPECT_TRUE(alive) << "the close button waits for the animation";

  app.RunFor(1.0);  // the gift opens, the burst
  EXPECT_TRUE(UI_Manager::GetInstance()->IsWindowExist("PropBoxUI"));
  app.RunFor(0.7);
  Shoot("endless_gift_reward.png");
  // The chain does not move until the reward boxes are collected, so the steps below depend on
  // this call.
  CollectBoxes();
  app.RunFor(0.3);  // the chain moves
  Shoot("endless_gift_moving.png");
  EXPECT_TRUE(gifts().DoingAni);
  app.RunFor(1.0);  // the next lock opens, then the views are re-seated
  EXPECT_FALSE(gifts().DoingAni);
  for (size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EndlessGiftItemView* view = View(window, i);
    // Views are moved to new parents, so position and scale must return to neutral or a view would
    // sit off its anchor.
    EXPECT_EQ(view->transform()->parent(), window->_rootGroup[i].get());
    EXPECT_EQ(view->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(view->transform()->localScale(), (engine::Vector3{1, 1, 1}));
    // Slot 0 now shows id 2 and slot 6 shows id 8, the gift newly added to the chain.
    EXPECT_EQ(IdAt(window, i), static_cast<int>(i) + 2);
  }
  // Compares pointers: the claimed view is reused for the last slot, not replaced by a new one.
  EXPECT_EQ(View(window, 6), claimed) << "the claimed view went to the end";
  EXPECT_FALSE(View(window, 0)->_lockObj->activeSelf());
  EXPECT_TRUE(View(window, 6)->_lockObj->activeSelf());
  // The slots lie 214 apart. Anchors left where the move put them would shift the next claim's
  // animation.
  EXPECT_EQ(window->_rootGroup[1]->localPosition().y, window->_rootGroup[0]->localPosition().y - 214)
      << "the anchors are back in place";
  Shoot("endless_gift_moved.png");

  window->Btn_Close->Press();
  app.Step(2);
  EXPECT_FALSE(alive);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(gifts().IsVisitingUI);
  // Still one after closing, so the presses made during the animation were dropped and not queued.
  EXPECT_EQ(heard.claims, 1);
  EXPECT_EQ(app.log().Errors(), std::vector<std::string>{});
}

TEST_F(EndlessGiftUITest, AWindowTakenDownMidAnimationClearsBothFlags) {
  EndlessGiftUI* window = Open();
  ASSERT_NE(window, nullptr);
  View(window, 0)->_buyBtn->Press();
  EXPECT_TRUE(gifts().DoingAni);
  // Short enough to be well inside the claim's animation.
  app.RunFor(0.2);
  // Goes around the close button, so the window has to clear the manager's flags while being
  // destroyed, and the close callback does not run.
  UI_Manager::GetInstance()->RemoveWindowByObj(window->gameObject(), true);
  app.Step(2);
  EXPECT_FALSE(gifts().DoingAni);
  EXPECT_FALSE(gifts().IsVisitingUI) << "else no season would restart for the rest of the run";
  EXPECT_EQ(closed, 0);
  app.RunFor(2.0);  // nothing left running reaches the window
  EXPECT_EQ(app.log().Errors(), std::vector<std::string>{});
}

TEST_F(EndlessGiftUITest, LockedAndOfflineGiftsAreRefused) {
  std::vector<std::string> toasts;
  // A copy of the current services, so just the three functions below differ.
  ScriptsCode::Common::GameUtil::Services offline = network;
  offline.isNetworkConnected = [] { return false; };
  offline.noNetworkTerm = [] { return std::string("NoNetwork"); };
  offline.showToast = [&toasts](const std::string& message, const std::string&) { toasts.push_back(message); };
  ScriptsCode::Common::GameUtil::SetServices(offline);
  // An advertisement is available, so an empty shown list later proves that the network check
  // stopped the request.
  ads->ready = true;
  EndlessGiftUI* window = Open();
  ASSERT_NE(window, nullptr);

  // A locked free gift: the notice, the shake.
  View(window, 2)->_buyBtn->Press();
  // This notice is a window of its own and does not go through showToast, which is why the toast
  // count below is 1 and not 2.
  EXPECT_TRUE(View(window, 2)->_lockAni->IsPlaying("lock"));
  EXPECT_TRUE(UI_Manager::GetInstance()->IsWindowExist(Zelmo::ToastPanelUI::NAME));
  EXPECT_EQ(heard.claims, 0);
  // A locked video gift offline: only the no-network toast.
  View(window, 1)->_buyBtn->Press();
  ASSERT_EQ(toasts.size(), 1u);
  // The network check comes before the lock check for a video gift, so the padlock does not shake.
  EXPECT_FALSE(View(window, 1)->_lockAni->IsPlaying("lock"));
  // The free first gift needs no network.
  View(window, 0)->_buyBtn->Press();
  EXPECT_EQ(heard.claims, 1);
  // The claim has to play out fully before the next press, since presses are ignored while
  // DoingAni is set.
  app.RunFor(1.0);
  CollectBoxes();
  app.RunFor(1.5);
  ASSERT_FALSE(gifts().DoingAni);
  // Now the video gift is first: offline, no advertisement.
  View(window, 0)->_buyBtn->Press();
  EXPECT_EQ(toasts.size(), 2u);
  EXPECT_TRUE(ads->shown.empty());
  // Back online, the same press now reaches the advertisement. This also drops the lambda that
  // refers to the local toasts vector.
  ScriptsCode::Common::GameUtil::SetServices(network);
  View(window, 0)->_buyBtn->Press();
  ASSERT_EQ(ads->shown.size(), 1u);
  EXPECT_EQ(heard.claims, 1) << "not before the advertisement pays";
  ads->Reward();
  EXPECT_EQ(heard.claims, 2);
}

TEST_F(EndlessGiftUITest, TheBoxTipShowsTheContentsAndAnyLaterPressHidesIt) {
  EndlessGiftUI* window = Open();
  ASSERT_NE(window, nullptr);
  // Slot 2 is the first box. Its gift has index 2, so it holds 100 * 3 = 300 gold and 2 of the Tap
  // prop.
  View(window, 2)->_boxInfoBtn->Press();
  ASSERT_TRUE(window->TipsShown());
  EXPECT_EQ(window->_tipsRewardTxts[0]->text(), "300");
  EXPECT_EQ(window->_tipsRewardTxts[1]->text(), "2");
  // The tip has more rows than this box has items, and the unused third row must be hidden.
  EXPECT_FALSE(window->_tipsRewardImgs[2]->transform()->parent()->gameObject()->activeSelf());
  app.Step();
  Shoot("endless_gift_tip.png");
  // Sent as a screen tap at a point instead of a button press, because the tip has to close
  // wherever the player touches.
  engine::testing::TapAt(app, {100, 100});
  EXPECT_FALSE(window->TipsShown());
}

}  // namespace
