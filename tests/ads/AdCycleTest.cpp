// The ad cycle around the app going to the background and back: the notice
// after an interstitial, the resume interstitial, rewarded ads, no-ads and
// the banner, and failed or unusual shows leaving no stale state.
#include "AdTestSupport.h"
#include "core/util/GameUtil.h"
#include "engine/io/Preferences.h"
#include "engine/sdk/SimulatorBackend.h"
#include "engine/text/Json.h"
#include "screens/ads/AdFinishedPopUI.h"
#include "ui/toast/ToastPanelUI.h"
#include "services/ads/AdPositon.h"

namespace {

using namespace adstest;
using Brantle::RewardAdPosition;
using Place = Brantle::EInterstitialAdPlace;

// Runs interstitial, rewarded and resume ads from the request to the return and checks which
// windows, SDK calls and ad manager flags are left. CycleTest works on the recording fake in two
// ways: with AutoPlayAds and ForwardPauses the fake plays the ad and its pause by itself, and
// without them a test sends SDK messages with Deliver and pauses with OnApplicationFocus, which
// lets it pick their order. SimulatorTest swaps in the desktop simulator, where the fake records
// nothing, so its test reads flags and windows instead.
class CycleTest : public AdFixture {
protected:
  CycleTest() {
    // Any type-7 record passes on the minimums alone; the resume ad after 30 s away from level 5 on.
    Brantle::AdABTestConfig r;
    r.type = 7;
    r.place = 0;
    r.resume_ad = Brantle::AdResume{1, 30, 5};
    SetRecord(engine::json::ToText(r));
    // Level 10 is past the resume ad's level 5, and 50 wins today and this run leave the win
    // minimums out of the way.
    SetProgress(10, 50, 50);
    Zelmo::ToastPanelUI::RegisterTemplate();
  }

  void WinLevel() { ads()->TryShowInterstitialAd(Place::LevelFinish, Brantle::AdPositon::DailyChallengeLevelComplete); }
  // An ordinary trip to the background and back, then the resume check's delay.
  void AwayFor(double seconds) {
    // True means paused, as PauseForwarder passes it on, so this call goes to the background and
    // the false one returns.
    ads()->OnApplicationFocus(true);
    Advance(seconds);
    ads()->OnApplicationFocus(false);
    app.RunFor(0.5);
  }
  // back() on an empty list is undefined, so callers first assert that a show was recorded.
  std::string LastInterstitialTag() const { return fake->CallsTo("showInterstitialAd").back().args[0].AsString().value_or(""); }
  // Counts windows by name instead of asking whether one is open, so a second notice on top of the
  // first is seen. A layer that is not there counts as zero.
  static int NoticeCount() {
    const auto* list = ZelmoCoreEx::UI_Manager::GetInstance()->GetAllWindowByLayerName("TopUI");
    int n = 0;
    if (list) {
      for (const auto& w : *list) n += w && w->name() == Zelmo::AdFinishedPopUI::NAME;
    }
    return n;
  }
  // A loseFocusByAdShown left set would make the next ordinary return pass for an ad return, which
  // brings no resume ad.
  void ExpectNoStaleFlags() const {
    EXPECT_FALSE(ads()->loseFocusByAdShown);
    EXPECT_FALSE(ads()->isShowInterstitialAd);
  }
};

TEST_F(CycleTest, TheBehaviourValueChoosesTheCountdownBeforeAndTheNoticeAfter) {
  fake->AutoPlayAds();
  ForwardPauses();
  struct Case {
    int behavior;
    bool countdown, notice;
  };
  // Value 1, for example, has the countdown open and no show after two frames, then one show and
  // one notice within 4 seconds; value 2 shows at once, with the notice alone.
  for (Case c : {Case{0, false, false}, Case{1, true, true}, Case{2, false, true}, Case{3, true, false}}) {
    SCOPED_TRACE(c.behavior);
    SetBehavior(c.behavior);
    // Without this the show of one case would put the next one inside the cool-down.
    ads()->preShowInterstitialTime = engine::DateTime::MinValue();
    const int before = InterstitialShows();
    WinLevel();
    app.Step(2);
    EXPECT_EQ(IsOpen("AdPreviewPopUI"), c.countdown);
    EXPECT_EQ(InterstitialShows() - before, c.countdown ? 0 : 1);
    app.RunFor(c.countdown ? 4 : 0.5);
    EXPECT_EQ(InterstitialShows() - before, 1);
    EXPECT_EQ(NoticeCount(), c.notice ? 1 : 0);
    ExpectNoStaleFlags();
    if (auto* notice = ZelmoCoreEx::UI_Manager::GetInstance()->GetWindow<Zelmo::AdFinishedPopUI>()) notice->Close();
    app.Step(2);
  }
}

TEST_F(CycleTest, TheCloseOnEitherSideOfTheReturnOpensTheNoticeOnceAndNoResumeAd) {
  ForwardPauses();
  for (bool closeAfterResume : {false, true}) {
    SCOPED_TRACE(closeAfterResume);
    fake->AutoPlayAds(closeAfterResume);
    ads()->preShowInterstitialTime = engine::DateTime::MinValue();
    Advance(60);  // long enough away for a resume ad, were it asked
    const int before = InterstitialShows();
    WinLevel();
    app.RunFor(1);
    EXPECT_EQ(InterstitialShows() - before, 1);
    EXPECT_EQ(NoticeCount(), 1);
    ExpectNoStaleFlags();
    // The time was set back to MinValue above, so a recent value proves the ad cycle stamped it
    // anew.
    EXPECT_LT(engine::Clock::Now() - ads()->preShowInterstitialTime, engine::TimeSpan::FromSeconds(2));
    ZelmoCoreEx::UI_Manager::GetInstance()->GetWindow<Zelmo::AdFinishedPopUI>()->Close();
    app.Step(2);
  }
}

TEST_F(CycleTest, AShownReportQueuedBehindTheReturnStillOpensTheNotice) {
  // AutoPlayAds is off, so the shown report comes only when Deliver sends it, here after the
  // return.
  WinLevel();
  ads()->OnApplicationFocus(true);
  Advance(40);
  ads()->OnApplicationFocus(false);
  app.RunFor(0.5);
  EXPECT_EQ(NoticeCount(), 0);
  EXPECT_EQ(InterstitialShows(), 1);  // an ad return: no resume ad
  Deliver("onAdShowSuccess");
  EXPECT_EQ(NoticeCount(), 1);
  Deliver("onAdClosed");
  EXPECT_EQ(NoticeCount(), 1);
  ExpectNoStaleFlags();
}

TEST_F(CycleTest, AFailedInterstitialClearsItsFlagsSoTheNextReturnIsAnOrdinaryOne) {
  WinLevel();
  ASSERT_TRUE(ads()->loseFocusByAdShown);
  Deliver("onAdShowFailed");
  ExpectNoStaleFlags();
  EXPECT_FALSE(ads()->_showInterstitialAdClosePopup);

  // The 40 seconds beat the 30 of the resume ad. The second show is that ad, the first the failed
  // one.
  AwayFor(40);
  EXPECT_EQ(NoticeCount(), 0);
  ASSERT_EQ(InterstitialShows(), 2);
  EXPECT_EQ(LastInterstitialTag(), Brantle::AdPositon::ResumeGame);
}

TEST_F(CycleTest, AnAdThatNeverLeavesTheForegroundEndsAtItsClose) {
  WinLevel();
  Deliver("onAdShowSuccess");
  // The close comes 5 seconds after the shown report, so the limit of 1 second below holds only if
  // the time is taken at the close.
  Advance(5);
  Deliver("onAdClosed");
  ExpectNoStaleFlags();
  EXPECT_EQ(NoticeCount(), 1);
  EXPECT_LT(engine::Clock::Now() - ads()->preShowInterstitialTime, engine::TimeSpan::FromSeconds(1));

  AwayFor(40);
  EXPECT_EQ(NoticeCount(), 1);
  ASSERT_EQ(InterstitialShows(), 2);
  EXPECT_EQ(LastInterstitialTag(), Brantle::AdPositon::ResumeGame);
}

TEST_F(CycleTest, TheResumeAdNeedsTheBackgroundTimeAndComesBackThroughTheCoolDown) {
  ads()->OnApplicationFocus(false);  // the first start only notes the time
  app.RunFor(0.5);
  EXPECT_EQ(InterstitialShows(), 0);
  // One second short of the record's 30; the next trip, at exactly 30, is enough.
  AwayFor(29);
  EXPECT_EQ(InterstitialShows(), 0);
  AwayFor(30);
  ASSERT_EQ(InterstitialShows(), 1);
  EXPECT_EQ(LastInterstitialTag(), Brantle::AdPositon::ResumeGame);
  // After a show the interval is -1, while an attempt held by the cool-down leaves the computed
  // seconds there.
  EXPECT_EQ(ads()->interInterval, -1);
}

TEST_F(CycleTest, ARewardedAdPaysOnceAndItsReturnBringsNoInterstitialOrNotice) {
  ForwardPauses();
  for (bool closeAfterResume : {false, true}) {
    SCOPED_TRACE(closeAfterResume);
    fake->AutoPlayAds(closeAfterResume);
    Advance(60);
    int paid = 0, failed = 0;
    ads()->ShowRewardVideo(RewardAdPosition::GetTapProp, [&] { ++paid; }, [&] { ++failed; });
    app.RunFor(1);
    Deliver("onAdRewardUser", "1");  // a repeated reward message
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(InterstitialShows(), 0);
    EXPECT_EQ(NoticeCount(), 0);
    ExpectNoStaleFlags();
  }
  EXPECT_EQ(user().rewardAdShowCount_Today, 2);
  ASSERT_EQ(RewardedShows(), 2);
  EXPECT_EQ(fake->CallsTo("showRewardedAd")[0].args[1].Describe(), "\"1\"");
}

TEST_F(CycleTest, AFailedRewardedShowClearsItsFlagAndRunsFailOnce) {
  int paid = 0, failed = 0;
  ads()->ShowRewardVideo(RewardAdPosition::GetGold, [&] { ++paid; }, [&] { ++failed; });
  ASSERT_TRUE(ads()->loseFocusByAdShown);
  Deliver("onAdShowFailed", "2");
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(ads()->loseFocusByAdShown);
  EXPECT_EQ(user().rewardAdShowCount_Today, 1);  // counted when asked for

  AwayFor(40);
  ASSERT_EQ(InterstitialShows(), 1);
  EXPECT_EQ(LastInterstitialTag(), Brantle::AdPositon::ResumeGame);
}

TEST_F(CycleTest, RewardedWithoutAnAdOrANetwork) {
  fake->SetAnswer("hasRewardedAd", Value(false));
  int paid = 0, failed = 0;
  ads()->ShowRewardVideo(RewardAdPosition::GetGold, [&] { ++paid; }, [&] { ++failed; });
  app.Step(2);
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(IsOpen(Zelmo::ToastPanelUI::NAME));
  EXPECT_FALSE(ads()->loseFocusByAdShown);
  EXPECT_EQ(user().rewardAdShowCount_Today, 0);

  using ScriptsCode::Common::GameUtil;
  // The service set is global, so this copy is put back right after the call and later tests see
  // the network again.
  const GameUtil::Services saved = GameUtil::GetServices();
  GameUtil::Services offline = saved;
  offline.isNetworkConnected = [] { return false; };
  GameUtil::SetServices(offline);
  // With an ad ready again, only the missing network can stop this request.
  fake->SetAnswer("hasRewardedAd", Value(true));
  ads()->ShowRewardVideo(RewardAdPosition::GetGold, [&] { ++paid; }, [&] { ++failed; });
  GameUtil::SetServices(saved);
  EXPECT_EQ(paid, 0);  // neither ran
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(RewardedShows(), 0);
}

TEST_F(CycleTest, NoAdsStopsInterstitialsResumeAdsAndTheBannerButNotRewardedAds) {
  ads()->SetNoAd(true);
  EXPECT_EQ(engine::Preferences::GetInt(AdManager::NoAD), 1);
  WinLevel();
  AwayFor(1);
  // Twice the 30 seconds a resume ad needs, so only the no-ads flag holds it back.
  AwayFor(60);
  EXPECT_EQ(InterstitialShows(), 0);
  ads()->ShowBanner();
  EXPECT_TRUE(fake->CallsTo("showBannerAd").empty());
  ads()->HideBanner();
  EXPECT_EQ(fake->CallsTo("closeBannerAd").size(), 1u);
  ads()->ShowRewardVideo(RewardAdPosition::GetGold, nullptr, nullptr);
  EXPECT_EQ(RewardedShows(), 1);

  // The flag outlives the run; switching it off brings the banner back.
  AdManager::Instance()->Init();
  EXPECT_TRUE(ads()->IsNoAD());
  ads()->SetNoAd(false);
  ads()->ShowBanner();
  ASSERT_EQ(fake->CallsTo("showBannerAd").size(), 1u);
  EXPECT_EQ(fake->CallsTo("showBannerAd")[0].args[1].Describe(), "4");
}

// The desktop simulator plays the whole thing on later frames, with the pause
// inside, from the shipped pacing record.
class SimulatorTest : public AdFixture {
protected:
  SimulatorTest() : AdFixture(std::make_shared<engine::sdk::SimulatorBackend>()) {
    app.Step(5);  // the simulated SDK's start-up messages
    ForwardPauses();
  }
};

TEST_F(SimulatorTest, AnInterstitialFollowsTheWinOfTheFirstStageLevelAndARewardPaysOnce) {
  // The current level is one past the level just won, so a first stage starting at level 5 would
  // need a current level of 6.
  const int firstStage = AdManager::configs_adABTestConfig().stages0.Items.at(0).minlevel;
  SetProgress(firstStage + 1, 1, 1);
  ads()->TryShowInterstitialAd(Place::LevelFinish, Brantle::AdPositon::DailyChallengeLevelComplete);
  EXPECT_TRUE(ads()->isShowInterstitialAd);
  ASSERT_TRUE(app.RunUntil([] { return IsOpen(Zelmo::AdFinishedPopUI::NAME); }, 10));
  EXPECT_FALSE(ads()->loseFocusByAdShown);
  EXPECT_FALSE(ads()->isShowInterstitialAd);
  app.Step(5);  // the simulator's ad screen ends after the return

  int paid = 0;
  ads()->ShowRewardVideo(RewardAdPosition::GetGold, [&] { ++paid; }, nullptr);
  // Payment and the cleared flag may come on different frames, so both are awaited; the extra
  // second after that would catch a second payment.
  ASSERT_TRUE(app.RunUntil([&] { return paid > 0 && !ads()->loseFocusByAdShown; }, 10));
  app.RunFor(1);
  EXPECT_EQ(paid, 1);
}

}  // namespace
