/*
 * Drives the reward box through whole openings, presses and closings, with a recording
 * advertisement backend in place of a real one. Each test fills a PropBoxUIParameter, passes it to
 * Open and then runs frames, because slots and buttons follow the parameter only after that. The
 * box shows rewards that its caller has already granted; the only thing it grants itself is the
 * extra share of a watched advertisement. Closing reports through closeAction whether one was
 * watched, and the last test follows that path through a chain of boxes.
 */
#include <algorithm>
#include <functional>

#include "RewardScreenSupport.h"
#include "economy/PropBoxUI.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/ads/AdManager.h"
#include "tests/support/RecordingAds.h"
#include "ui/popup/UIPopupManager.h"

namespace {

using namespace economytest;
using Brantle::RewardAdPosition;
using Card::Data::ECardPackageQuality;
using ScriptsCode::UI::EBoxType;
using Zelmo::PropBoxUI;
using Zelmo::PropBoxUIParameter;

using testsupport::RecordingAds;

class RewardBoxTest : public RewardScreenFixture {
protected:
  // The singleton manager keeps using this backend until the destructor takes it out again, so a
  // later test never reaches a recorder from here.
  RewardBoxTest() { Brantle::AdManager::Instance()->SetRewardBackend(ads); }
  ~RewardBoxTest() override { Brantle::AdManager::Instance()->SetRewardBackend(nullptr); }

  // The parameter is assigned after the window has been created, so nothing in it is visible until
  // frames have run. Returns null when the window could not be created.
  PropBoxUI* Open(PropBoxUIParameter parameter) {
    auto* box = ZelmoCoreEx::UI_Manager::GetInstance()->CreateAndAddWindowByName<PropBoxUI>(
        "TopUI", ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition);
    if (box) box->param = std::move(parameter);
    return box;
  }
  static bool Enabled(const PropBoxUI* box) { return box->Btn_GetReward->interactable(); }
  static bool AdShown(const PropBoxUI* box) { return box->Btn_AD->gameObject()->activeInHierarchy(); }
  static std::string SlotText(const PropBoxUI* box, int i) { return box->txt_PropCount[i]->text(); }

  std::shared_ptr<RecordingAds> ads = std::make_shared<RecordingAds>();
};

// The store holds 250 from the start while the counter still shows 150; the box and the coin
// flight only bring the display up to the balance.
TEST_F(RewardBoxTest, ABoxOf100CoinsEndsWithTheCounterAtTheNewBalance) {
  props.AddProp(PropType::Gold, 150, EFromPlace::None);
  // Must come between the two grants: it fixes the display at 150 before the 100 coins of the box
  // are added.
  counter->RefreshCoinDisplay();
  props.AddProp(PropType::Gold, 100, EFromPlace::LevelCoin);  // the giver grants first

  int ended = 0;
  // Starts true, so the later false proves that closeAction ran and reported no advertisement.
  bool watched = true;
  PropBoxUIParameter p;
  p.rewards = {PropData(PropType::Gold, 100)};
  p.isShowDoubleAD = false;
  p.closeAction = engine::Action<bool>([&](bool isWatchedAd) {
    watched = isWatchedAd;
    counter->PlayCoinAnimation(fly, 100, screen->transform(), [&] { ++ended; });
  });
  PropBoxUI* box = Open(std::move(p));
  ASSERT_NE(box, nullptr);
  // Turns false once the window is destroyed, when the raw pointer may no longer be used.
  engine::Ref<PropBoxUI> alive(box);

  app.Step(2);
  // Two frames in, the appear timeline is still running and the collect button stays locked until
  // it ends.
  EXPECT_FALSE(Enabled(box));
  EXPECT_EQ(SlotText(box, 0), "100");
  EXPECT_TRUE(box->propRoots[0]->activeSelf());
  EXPECT_FALSE(box->propRoots[1]->activeSelf());
  EXPECT_FALSE(AdShown(box));
  app.RunFor(0.6);  // the appear timeline has stopped
  EXPECT_TRUE(Enabled(box));

  box->Btn_GetReward->Press();
  app.RunFor(0.4);  // closing timeline, then the counter's show starts
  EXPECT_FALSE(alive);
  EXPECT_FALSE(watched);
  EXPECT_EQ(Shown(), 150);
  app.RunFor(1.0);
  EXPECT_EQ(Shown(), 150) << "the counter holds the old balance until the coins land";
  app.RunFor(1.5);
  // About 2.9 s after the press the coins have landed: 150 + 100 = 250.
  EXPECT_EQ(Shown(), 250);
  EXPECT_EQ(Shown(), props.GetPropCount(PropType::Gold));
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(app.log().Errors(), std::vector<std::string>{});
}

TEST_F(RewardBoxTest, ABoxOpensInItsSkinAndShowsTheRewardsAfterTheDelay) {
  int opened = 0;
  PropBoxUIParameter p;
  p.rewards = {PropData(PropType::Tap, 1), PropData(PropType::RollBack, 2)};
  p.boxType = EBoxType::BoxSkin_Blue;
  p.openBoxAction = engine::Action<>([&] { ++opened; });
  PropBoxUI* box = Open(std::move(p));
  ASSERT_NE(box, nullptr);
  app.Step(2);
  EXPECT_EQ(sounds.back(), "Sound/open_box");
  EXPECT_EQ(box->OpenBoxRigAnim->skeleton()->skin()->name(), "BoxSkin_Blue");
  // With a box type set the rewards wait for the box. 1.9 s is too early and 2.1 s is enough, a
  // longer wait than the 1.8 s of the gift window.
  app.RunFor(1.9);
  EXPECT_EQ(opened, 0);
  EXPECT_FALSE(box->propRoots[0]->activeSelf());
  app.RunFor(0.2);
  EXPECT_EQ(opened, 1);
  // The appear timeline starts only after the box has opened, so it needs its own 0.6 s before the
  // button unlocks.
  app.RunFor(0.6);
  EXPECT_TRUE(box->propRoots[1]->activeSelf());
  EXPECT_EQ(SlotText(box, 1), "2");
  EXPECT_TRUE(Enabled(box));
  EXPECT_EQ(app.log().Errors(), std::vector<std::string>{});
}

// Unlimited lives count half hours, so 4 reads 2h. The no-ads item and the card pack show no
// number, unlike the gift window, where the no-ads item shows its count.
TEST_F(RewardBoxTest, SlotTextsByKind) {
  PropBoxUIParameter p;
  p.rewards = {PropData(PropType::NoAd, 1), PropData(PropType::UnlimitPower, 4),
               PropData(PropType::CardPackage, ECardPackageQuality::Purple, 1), PropData(PropType::Power, 2)};
  PropBoxUI* box = Open(std::move(p));
  app.Step(2);
  EXPECT_EQ(SlotText(box, 0), "");
  EXPECT_EQ(SlotText(box, 1), "2h");
  EXPECT_EQ(SlotText(box, 2), "");
  EXPECT_EQ(SlotText(box, 3), "2");
  EXPECT_NE(box->icons_Prop[2]->sprite(), nullptr);
}

// No timeline exists for five rewards, so the enabling cannot wait for one to end; two frames must
// do.
TEST_F(RewardBoxTest, WithoutATimelineForItsCountTheButtonsStillEnable) {
  PropBoxUIParameter p;
  for (int i = 0; i < 5; ++i) p.rewards.push_back(PropData(PropType::Tap, 1));
  PropBoxUI* box = Open(std::move(p));
  app.Step(2);
  EXPECT_TRUE(Enabled(box));
}

// The extra share is count * (rate - 1) and the slot shows count * rate: at rate 3, 50 coins grant
// 100 and show 150.
TEST_F(RewardBoxTest, TheAdvertisementGrantsTheExtraShareOnce) {
  struct Case {
    int rate;
    int granted;
    std::string shown;
  };
  for (const Case& c : {Case{2, 50, "100"}, Case{3, 100, "150"}}) {
    traces.clear();
    ads->ready = true;
    // Sets the balance back to 1000, so the second case does not build on the 50 coins of the
    // first.
    Hold(PropType::Gold, 1000);
    bool watched = false;
    PropBoxUIParameter p;
    p.rewards = {PropData(PropType::Gold, 50)};
    p.adRewardRate = c.rate;
    p.closeAction = engine::Action<bool>([&](bool w) { watched = w; });
    PropBoxUI* box = Open(std::move(p));
    app.RunFor(0.6);
    ASSERT_TRUE(AdShown(box));
    box->Btn_AD->Press();
    EXPECT_FALSE(AdShown(box)) << "hidden at once: no second press";
    EXPECT_EQ(ads->shown.back(), RewardAdPosition::LevelFinishBoxReward);
    ads->Reward();
    EXPECT_EQ(props.GetPropCount(PropType::Gold), 1000 + c.granted);
    // Comparing the whole list also proves that the grant is traced once, with the extra share and
    // not the full total.
    EXPECT_EQ(traces, std::vector<std::string>{"coinget addouble=" + std::to_string(c.granted)});
    EXPECT_EQ(SlotText(box, 0), c.shown);
    box->Btn_GetReward->Press();
    app.RunFor(0.4);
    EXPECT_TRUE(watched);
  }
}

// Both buttons are pressed, so the box closes while the advertisement is pending. At the default
// rate the extra share of 2 taps is 2, added to the 0 held.
TEST_F(RewardBoxTest, AnAdvertisementReturningAfterTheBoxClosedStillGrants) {
  ads->ready = true;
  Hold(PropType::Tap, 0);
  PropBoxUIParameter p;
  p.rewards = {PropData(PropType::Tap, 2)};
  PropBoxUI* box = Open(std::move(p));
  app.RunFor(0.6);
  box->Btn_AD->Press();
  box->Btn_GetReward->Press();
  app.RunFor(0.4);
  ads->Reward();
  EXPECT_EQ(props.GetPropCount(PropType::Tap), 2);
}

// A pack cannot be doubled: the advertisement result only logs the message and the slot stays
// without a number.
TEST_F(RewardBoxTest, CardPacksSkipTheDoubleAndCloseWithoutThePackWindow) {
  ads->ready = true;
  int closed = 0;
  PropBoxUIParameter p;
  p.rewards = {PropData(PropType::CardPackage, ECardPackageQuality::Blue, 1)};
  p.closeAction = engine::Action<bool>([&](bool) { ++closed; });
  PropBoxUI* box = Open(std::move(p));
  engine::Ref<PropBoxUI> alive(box);
  app.RunFor(0.6);
  box->Btn_AD->Press();
  ads->Reward();
  EXPECT_TRUE(app.log().Contains("卡包不应参与观看广告道具双倍"));
  EXPECT_EQ(SlotText(box, 0), "");
  box->Btn_GetReward->Press();
  // Two frames are enough here, where the other boxes get 0.4 s for their closing timeline.
  app.Step(2);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(alive);
}

}  // namespace

namespace {

TEST_F(RewardBoxTest, TheRewardChainShowsOneGroupAtATimeThenEnds) {
  using ScriptsCode::Manager::UIPopupManager;
  const std::vector<PropData> list = {
      PropData(PropType::Gold, 100),       PropData(PropType::Tap, 1),
      PropData(PropType::NoAd, 1),         PropData(PropType::UnlimitPower, 4),
      PropData(PropType::CardPackage, ECardPackageQuality::Green, 1), PropData(PropType::RollBack, 1),
      PropData(PropType::CardPackage, ECardPackageQuality::Orange, 1)};
  ads->ready = true;  // chained boxes never offer the double anyway
  int ended = 0;
  UIPopupManager::Instance()->OpenPropBoxUIs(list, [&] { ++ended; }, false);
  std::vector<std::vector<PropType>> shown;
  // The guard ends the loop if the chain never reports its end; six boxes fit well within ten
  // turns.
  for (int guard = 0; guard < 10 && ended == 0; ++guard) {
    app.RunFor(0.6);
    auto* box = ZelmoCoreEx::UI_Manager::GetInstance()->GetWindow<PropBoxUI>();
    ASSERT_NE(box, nullptr);
    std::vector<PropType> types;
    for (const PropData& p : box->param.rewards) types.push_back(p.Type);
    shown.push_back(types);
    EXPECT_FALSE(AdShown(box));
    box->Btn_GetReward->Press();
    // Closes this box and lets the chain open the next one, which the following turn then finds by
    // its type.
    app.RunFor(0.4);
  }
  // Seven entries make six boxes: Tap and RollBack share one although they stand apart in the
  // list, and each card pack gets its own. The groups have a fixed order, so NoAd comes before
  // Gold.
  const std::vector<std::vector<PropType>> expected = {
      {PropType::NoAd},         {PropType::Gold},        {PropType::Tap, PropType::RollBack},
      {PropType::UnlimitPower}, {PropType::CardPackage}, {PropType::CardPackage}};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(ended, 1);
}

}  // namespace
