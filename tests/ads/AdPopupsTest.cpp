// The countdown before an interstitial and the reward notice after it.
#include "AdTestSupport.h"
#include "economy/PropManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "runtime/assets/GameResourceManager.h"
#include "screens/GameUIHelper.h"
#include "screens/ads/AdFinishedPopUI.h"
#include "screens/ads/AdPreviewPopUI.h"

namespace {

using namespace adstest;
using ScriptsCode::PropType;
using ScriptsCode::Manager::GameUIHelper;

// Opens the countdown and the reward notice through GameUIHelper and checks their texts, their
// closing and what they grant. The settings come from the shared config that Hub() returns by
// reference, so a test changes them before it opens a window. OpenCountdown counts runs of the
// close action in closeActions, and an engine::Ref turns false once its window is gone, when the
// raw pointer must no longer be used.
class PopupTest : public AdFixture {
protected:
  static Zelmo::InterstitialAdBehaviorConfig& Hub() {
    return GameResourceManager::I()->GameCommonConfigs->InterstitialAdBehaviorConfig;
  }
  static int Coins() { return ScriptsCode::Manager::PropManager().GetPropCount(PropType::Gold); }

  Zelmo::AdPreviewPopUI* OpenCountdown(int seconds) {
    Hub().InterstitialAdPreviewConfig._countdown = seconds;
    auto* window = GameUIHelper::Instance()->ShowInterstitialAdPreview([this] { ++closeActions; });
    app.Step();
    return window;
  }
  static std::string Tips(Zelmo::AdPreviewPopUI* window) { return window->Txt_tips->text(); }

  int closeActions = 0;
};

TEST_F(PopupTest, ACountdownOfThreeTicksEachSecondAndStartsTheAdAtZero) {
  auto* window = OpenCountdown(3);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Tips(window), "Advertisement in 3");
  engine::Ref<Zelmo::AdPreviewPopUI> alive(window);
  // The checks fall between ticks: at 0.9, 1.5 and 2.5 seconds the text shows 3, 2 and 1, and by
  // 3.5 the window has closed.
  app.RunFor(0.9);
  EXPECT_EQ(Tips(window), "Advertisement in 3");
  app.RunFor(0.6);
  EXPECT_EQ(Tips(window), "Advertisement in 2");
  app.RunFor(1);
  EXPECT_EQ(Tips(window), "Advertisement in 1");
  EXPECT_EQ(closeActions, 0);
  app.RunFor(1);
  EXPECT_FALSE(alive);
  EXPECT_EQ(closeActions, 1);
  app.RunFor(2);
  EXPECT_EQ(closeActions, 1);
}

TEST_F(PopupTest, ACountdownOfZeroShowsZeroAndClosesAtTheFirstTick) {
  auto* window = OpenCountdown(0);
  ASSERT_NE(window, nullptr);
  engine::Ref<Zelmo::AdPreviewPopUI> alive(window);
  EXPECT_EQ(Tips(window), "Advertisement in 0");
  // Zero does not close the window on opening; it still waits for the tick at about one second.
  app.RunFor(0.9);
  EXPECT_TRUE(alive);
  app.RunFor(0.3);
  EXPECT_FALSE(alive);
  EXPECT_EQ(closeActions, 1);
}

TEST_F(PopupTest, TheClaimGrantsTheConfiguredRewardsOnceAndCloses) {
  Hub().InterstitialAdFinishedConfig._rewards = {{PropType::Gold, 25}, {PropType::Tap, 1}};
  const int coins = Coins();
  const int taps = ScriptsCode::Manager::PropManager().GetPropCount(PropType::Tap);
  auto* window = GameUIHelper::Instance()->ShowInterstitialAdFinished();
  ASSERT_NE(window, nullptr);
  app.Step();
  // The Tap reward is not added to this number.
  EXPECT_EQ(window->Txt_ClaimCoinNumber->text(), "25");
  engine::Ref<Zelmo::AdFinishedPopUI> alive(window);
  window->Btn_Claim->onClick.Invoke();
  // Clicked again before a frame runs, so the second click must not pay: 25 coins more, not 50.
  window->Btn_Claim->onClick.Invoke();
  app.Step(2);
  EXPECT_FALSE(alive);
  EXPECT_EQ(Coins(), coins + 25);
  EXPECT_EQ(ScriptsCode::Manager::PropManager().GetPropCount(PropType::Tap), taps + 1);
}

TEST_F(PopupTest, AnEmptyRewardListShowsZeroAndGrantsNothing) {
  Hub().InterstitialAdFinishedConfig._rewards.clear();
  const int coins = Coins();
  auto* window = GameUIHelper::Instance()->ShowInterstitialAdFinished();
  ASSERT_NE(window, nullptr);
  app.Step();
  EXPECT_EQ(window->Txt_ClaimCoinNumber->text(), "0");
  // An empty list logs an error, but the window still opens with 0.
  EXPECT_FALSE(app.log().Errors().empty());
  window->OnClaimBtnClicked();
  app.Step(2);
  EXPECT_EQ(Coins(), coins);
}

}  // namespace
