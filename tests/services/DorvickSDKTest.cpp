/*
 * Drives the SDK facade over a fake bridge and checks which callbacks run, which bridge calls go
 * out and what is logged. A request stores its callbacks in slots, with separate ones for rewarded
 * ads and interstitials, and listener events raised by hand then play the part of the SDK and use
 * the slots up. So a test makes its request first, raises events in the order of interest and
 * compares the notes left by the callbacks. The facade is a shared instance that hears events
 * through the subscriptions made in Init, which must therefore run before an event is raised.
 */
#include "ServicesTestSupport.h"
#include "services/sdk/DorvickSDK.h"
#include "services/sdk/ZelmoSdkListener.h"

namespace {

using namespace servicestest;
using Brantle::DorvickSDK;
using com::zelmo::sdk::SdkDictionary;
using com::zelmo::sdk::ZelmoSdk;
using L = com::zelmo::sdk::ZelmoSdkListener;
using AdEvents = ZelmoSdk::AdEvents;

class FacadeTest : public FakeSdkFixture {
protected:
  // Init makes the subscriptions that the raised events depend on. The bridge calls recorded so
  // far are then dropped, so that the exact call lists in the tests hold only what the test itself
  // caused.
  FacadeTest() {
    sdk().Init();
    fake->ClearCalls();
  }
  DorvickSDK& sdk() { return DorvickSDK::Instance(); }

  void ShowReward() {
    sdk().ShowRewardAd("default", 11, Note("reward"), Note("fail"), Note("show"), Note("close"));
  }
  void ShowInter() { sdk().ShowInterstitialAd("tag", Note("ishow"), Note("iclose"), Note("ifail")); }
  // The text is captured by value because the callback runs long after this call has returned.
  DorvickSDK::Callback Note(std::string what) {
    return [this, what] { ran.push_back(what); };
  }
  void Rewarded(AdEvents e, std::string placement = "11") { L::OnRewardedAdEvent.Raise(e, placement); }
  void Inter(AdEvents e) { L::OnInterstitialAdEvent.Raise(e, "pInter"); }

  std::vector<std::string> ran;
};

TEST_F(FacadeTest, RewardedSlotsRunOnceEachInArrivalOrder) {
  ShowReward();
  Rewarded(AdEvents::AD_SHOW_SUCCEED);
  Rewarded(AdEvents::AD_REWARD_USER, "3");  // the placement is not compared
  Rewarded(AdEvents::AD_CLOSED);
  // The first close used up its slot, so this one adds nothing to the list.
  Rewarded(AdEvents::AD_CLOSED);
  EXPECT_EQ(ran, (std::vector<std::string>{"show", "reward", "close"}));
}

TEST_F(FacadeTest, AFailedShowRunsFailThenCloseStillRuns) {
  ShowReward();
  Rewarded(AdEvents::AD_SHOW_FAILED);
  // The fail slot is used up by the first failure. Close has a slot of its own and is still
  // waiting.
  Rewarded(AdEvents::AD_SHOW_FAILED);
  Rewarded(AdEvents::AD_CLOSED);
  EXPECT_EQ(ran, (std::vector<std::string>{"fail", "close"}));
}

TEST_F(FacadeTest, ALoadFailureAfterTheShowRunsNothingButARewardAfterTheCloseIsPaid) {
  ShowReward();
  Rewarded(AdEvents::AD_SHOW_SUCCEED);
  Rewarded(AdEvents::AD_CLOSED);
  Rewarded(AdEvents::AD_LOAD_FAILED, "0");  // the SDK preloading the next ad
  // The close leaves the reward slot filled, so a reward that arrives late still reaches the
  // player.
  Rewarded(AdEvents::AD_REWARD_USER);
  EXPECT_EQ(ran, (std::vector<std::string>{"show", "close", "reward"}));
  // A new request that fails to load before showing does run its fail.
  ran.clear();
  ShowReward();
  Rewarded(AdEvents::AD_LOAD_FAILED, "0");
  EXPECT_EQ(ran, std::vector<std::string>{"fail"});
}

TEST_F(FacadeTest, InterstitialFailRunsOnlyBeforeItsAdShowed) {
  ShowInter();
  Inter(AdEvents::AD_SHOW_SUCCEED);
  // Once the ad has showed, a load failure no longer runs the fail callback, and a reward event
  // has no callback among the interstitial ones.
  Inter(AdEvents::AD_LOAD_FAILED);
  Inter(AdEvents::AD_REWARD_USER);
  Inter(AdEvents::AD_CLOSED);
  EXPECT_EQ(ran, (std::vector<std::string>{"ishow", "iclose"}));
  ran.clear();
  ShowInter();
  Inter(AdEvents::AD_SHOW_FAILED);
  EXPECT_EQ(ran, std::vector<std::string>{"ifail"});
}

TEST_F(FacadeTest, ClickedAndLoadedChangeNoSlotAndANewRequestReplacesItsKind) {
  ShowReward();
  ShowInter();
  Rewarded(AdEvents::AD_CLICKED);
  Rewarded(AdEvents::AD_LOADED);
  EXPECT_TRUE(ran.empty());
  // The new request replaces the whole rewarded set, null entries included: the show event below
  // runs nothing, not the "show" of the first request. The interstitial slots are left alone, so
  // iclose still comes.
  sdk().ShowRewardAd("default", 2, Note("reward2"), nullptr, nullptr, Note("close2"));
  Rewarded(AdEvents::AD_SHOW_SUCCEED);
  Rewarded(AdEvents::AD_REWARD_USER);
  Rewarded(AdEvents::AD_CLOSED);
  Inter(AdEvents::AD_CLOSED);
  EXPECT_EQ(ran, (std::vector<std::string>{"reward2", "close2", "iclose"}));
}

TEST_F(FacadeTest, ACloseCallbackMayStartTheNextRequest) {
  // The slot has to be emptied before its callback runs. The callback fills it again through
  // ShowReward, and clearing it afterwards would lose the new request. The first close below
  // starts that request, the second one runs its "close".
  sdk().ShowRewardAd("default", 1, nullptr, nullptr, nullptr, [this] { ShowReward(); });
  Rewarded(AdEvents::AD_CLOSED);
  Rewarded(AdEvents::AD_CLOSED);
  EXPECT_EQ(ran, std::vector<std::string>{"close"});
}

TEST_F(FacadeTest, RewardedRequestTriggersThenShowsWithTheNumberAsText) {
  sdk().ShowRewardAd("default", 14, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(fake->MethodNames(), (std::vector<std::string>{"isDebug", "triggerRewardedAd", "showRewardedAd"}));
  using Args = std::vector<std::vector<std::string>>;
  EXPECT_EQ(ArgsOf("triggerRewardedAd"), (Args{{"\"14\""}}));
  // The arguments are compared as JSON text, hence the inner quotes: 14 arrives as a string and
  // the third argument as null.
  EXPECT_EQ(ArgsOf("showRewardedAd"), (Args{{"\"default\"", "\"14\"", "null"}}));
}

TEST_F(FacadeTest, InterstitialTriggersAndShowsEvenWhenNotReady) {
  // With no answer scripted for hasInterstitialAd the result is false, yet both calls go out. The
  // return value reports readiness and does not hold back the show.
  EXPECT_FALSE(sdk().ShowInterstitialAd("RestartLevel_InterstitialAd", nullptr, nullptr, nullptr));
  EXPECT_EQ(fake->CallsTo("triggerInterstitialAd").size(), 1u);
  EXPECT_EQ(fake->CallsTo("showInterstitialAd").size(), 1u);
  fake->SetAnswer("hasInterstitialAd", Value(true));
  EXPECT_TRUE(sdk().ShowInterstitialAd("RestartLevel_InterstitialAd", nullptr, nullptr, nullptr));
}

TEST_F(FacadeTest, BannerUsesTheFixedTagsAndPosition) {
  sdk().ShowBanner(ZelmoSdk::BannerAdPosition::POSITION_CENTER_BOTTOM);
  sdk().CloseBanner();
  using Args = std::vector<std::vector<std::string>>;
  EXPECT_EQ(ArgsOf("triggerBannerAd"), (Args{{"\"pbanner\""}}));
  // The position travels as the number 4, between the two tags.
  EXPECT_EQ(ArgsOf("showBannerAd"), (Args{{"\"default\"", "4", "\"pbanner\""}}));
  EXPECT_EQ(ArgsOf("closeBannerAd"), (Args{{"\"pbanner\""}}));
}

TEST_F(FacadeTest, TrackEventSendsAppsflyerThenFirebaseTheSameText) {
  SdkDictionary data{{"level", 7}, {"name", "x"}};
  sdk().TrackEvent("level_pass", data);
  ASSERT_EQ(fake->calls().size(), 3u);  // the two sinks, then the debug check
  EXPECT_EQ(fake->calls()[0].method, "trackEventToAppsflyer");
  EXPECT_EQ(fake->calls()[1].method, "trackEventToFirebase");
  EXPECT_EQ(fake->calls()[0].args, fake->calls()[1].args);
  EXPECT_EQ(fake->calls()[0].args[1], Value(R"({"level":7,"name":"x"})"));
  // The debug check has no scripted answer here, so the event is sent but not logged.
  EXPECT_FALSE(app.log().Contains("[TrackEvent]"));
}

TEST_F(FacadeTest, DebugModeLogsWithThePrefix) {
  fake->SetAnswer("isDebug", Value(true));
  SdkDictionary data{{"level", 7}, {"gone", nullptr}};
  sdk().TrackEvent("level_pass", data);
  // Values stand in quotes whatever their type, 7 as "7" and null as an empty text, and each pair
  // is followed by a space, the last one too.
  EXPECT_TRUE(app.log().Contains("[QZSDK] [TrackEvent] level_pass \"level\"=\"7\" \"gone\"=\"\" "));
  sdk().HasRewardAd("default");
  EXPECT_TRUE(app.log().Contains("[QZSDK] HasRewardAd : False"));
  sdk().GetAbConfigBoolean("k", true);
  EXPECT_TRUE(app.log().Contains("[QZSDK] GetAbConfigBoolean:k default:True result:True"));
  sdk().GetAbConfigString("k", "d");
  EXPECT_TRUE(app.log().Contains("[QZSDK] GetAbConfigString:k default:d result:d"));
  L::OnRewardedAdEvent.Raise(AdEvents::AD_CLOSED, "11");
  EXPECT_TRUE(app.log().Contains("[QZSDK] OnRewardAdEvent:  AD_CLOSED_11"));
}

TEST_F(FacadeTest, TextTrackEventPairsItems) {
  // Earning joins currency and source into one name, gold_shop, while spending sends the item
  // under item_name. The amounts 5 and 300 go out as text in both.
  sdk().EarnVirtualCurrencyRecord("gold", 5, "shop");
  sdk().SpendVirtualCurrencyRecord("gold", 300, "tap");
  // The text is split at commas and taken in pairs: a gets 1, and b is left over, so it is logged
  // and kept out of the event.
  sdk().TrackEvent("odd", "a,1,b");
  sdk().TrackEvent("plain");
  const auto sent = fake->CallsTo("trackEventToFirebase");
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].args[1], Value(R"({"virtual_currency_name":"gold_shop","value":"5"})"));
  EXPECT_EQ(sent[1].args[1], Value(R"({"virtual_currency_name":"gold","item_name":"tap","value":"300"})"));
  EXPECT_EQ(sent[2].args[1], Value(R"({"a":"1"})"));
  EXPECT_TRUE(app.log().Contains("key \"b\" has no value"));
  EXPECT_EQ(sent[3].args[1], Value("{}"));
}

TEST_F(FacadeTest, ARepeatedInitLeavesOneSubscriptionEach) {
  // Together with the fixture's own call Init has now run three times. Were each run to add a
  // subscription, one event would be handled three times over.
  sdk().Init();
  sdk().Init();
  EXPECT_EQ(L::OnRewardedAdEvent.Count(), 1);
  EXPECT_EQ(L::OnInterstitialAdEvent.Count(), 1);
  EXPECT_EQ(L::OnAbTestConfigsSyncEvent.Count(), 1);
}

TEST_F(NoSdkFixture, WithoutTheSdkNothingIsSentOrLoggedAndNoCallbackRuns) {
  auto& sdk = DorvickSDK::Instance();
  bool synced = false;
  sdk.Init([&] { synced = true; });
  bool ran = false;
  EXPECT_FALSE(sdk.HasRewardAd("default"));
  sdk.ShowRewardAd("default", 11, [&] { ran = true; }, [&] { ran = true; }, nullptr, nullptr);
  sdk.TrackEvent("level_start", SdkDictionary{{"level", 1}});
  EXPECT_FALSE(ran);
  // Without the SDK the network counts as connected.
  EXPECT_TRUE(sdk.IsNetworkConnected());
  EXPECT_FALSE(sdk.HaveSDK());
  EXPECT_FALSE(app.log().Contains("[QZSDK]"));
  // The subscription does not depend on the SDK: the event still runs the callback given to Init
  // and sets the synced flag.
  L::OnAbTestConfigsSyncEvent.Raise();
  EXPECT_TRUE(synced);
  EXPECT_TRUE(sdk.isABTestConfigsSynced());
}

TEST_F(NoSdkFixture, NotImplementedOperationsSayWhat) {
  auto& sdk = DorvickSDK::Instance();
  bool ran = false;
  EXPECT_FALSE(sdk.HasRewardInter("t"));
  sdk.ShowRewardInter("t", 1, [&] { ran = true; }, [&] { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_TRUE(app.log().Contains("HasRewardInter is not implemented"));
  EXPECT_TRUE(app.log().Contains("ShowRewardInter is not implemented"));
}

struct RemoteRecord {
  int n = 4;
};

TEST_F(NoSdkFixture, RemoteConfigCacheKeepsOneObjectPerType) {
  auto& a = DorvickSDK::Instance().GetRemoteConfig<RemoteRecord>();
  // A new record starts with 4, so reading 9 below proves that the same object came back.
  a.n = 9;
  EXPECT_EQ(DorvickSDK::Instance().GetRemoteConfig<RemoteRecord>().n, 9);
}

}  // namespace
