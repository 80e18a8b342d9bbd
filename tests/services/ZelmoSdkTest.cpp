/*
 * Checks the ZelmoSdk bridge between the game and the SDK backend: what it answers with no SDK,
 * what Init does, and which method names and arguments it passes on. Tests without a backend run
 * one shared table of default answers, both before Init and after an Init that found no SDK. The
 * others install a RecordingBackend, script its answers or exceptions, and read back the recorded
 * calls. Calls pass through only after Init has bound the bridge, which is why FakeSdkFixture does
 * that first and then clears the start-up calls.
 */
#include <functional>

#include "ServicesTestSupport.h"
#include "engine/object/Scene.h"
#include "services/sdk/SdkDictionary.h"
#include "services/sdk/ZelmoSdkListener.h"

namespace {

using namespace servicestest;
using com::zelmo::sdk::SdkDictionary;
using com::zelmo::sdk::ZelmoSdk;
using Keys = ZelmoSdk::ConfigKeys;

// What a call answers, in one comparable form.
struct DefaultCase {
  const char* name;
  // Wraps the result in a Value, so that calls returning bool, number, text or optional text fit
  // in one table.
  std::function<Value(ZelmoSdk&)> call;
  Value expected;
};

// The defaults are not uniformly empty. User info is "{}" and the friends list "[]", the AB
// getters hand back the caller's own default, such as 7 for GetAbConfigInt("k", 7), and
// IsNetworkConnected answers true. An absent optional text compares equal to an empty Value().
std::vector<DefaultCase> DefaultCases() {
  // The lambdas in the table capture this helper by value, as they run after this function has
  // returned.
  auto text = [](std::string s) { return Value(std::move(s)); };
  return {
      {"IsDebug", [](ZelmoSdk& s) { return Value(s.IsDebug()); }, Value(false)},
      {"HasRewardedAd", [](ZelmoSdk& s) { return Value(s.HasRewardedAd()); }, Value(false)},
      {"HasInterstitialAd", [](ZelmoSdk& s) { return Value(s.HasInterstitialAd()); }, Value(false)},
      {"HasBannerAd", [](ZelmoSdk& s) { return Value(s.HasBannerAd()); }, Value(false)},
      {"IsFacebookLoggedIn", [](ZelmoSdk& s) { return Value(s.IsFacebookLoggedIn()); }, Value(false)},
      {"IsPlayGamesLoggedIn", [](ZelmoSdk& s) { return Value(s.IsPlayGamesLoggedIn()); }, Value(false)},
      {"GetFacebookUserInfo", [=](ZelmoSdk& s) { return text(s.GetFacebookUserInfo()); }, Value("{}")},
      {"GetPlayGamesUserInfo", [=](ZelmoSdk& s) { return text(s.GetPlayGamesUserInfo()); }, Value("{}")},
      {"GetGoogleUserInfo", [=](ZelmoSdk& s) { return text(s.GetGoogleUserInfo()); }, Value("{}")},
      {"GetFirebaseUserInfo", [=](ZelmoSdk& s) { return text(s.GetFirebaseUserInfo("facebook")); }, Value("{}")},
      {"GetFacebookFriends", [=](ZelmoSdk& s) { return text(s.GetFacebookFriends()); }, Value("[]")},
      {"GetFirebaseUserId", [=](ZelmoSdk& s) { return text(s.GetFirebaseUserId()); }, Value("")},
      {"GetConfig", [=](ZelmoSdk& s) { return text(s.GetConfig(Keys::CONFIG_KEY_LANGUAGE)); }, Value("")},
      {"GetZelmoRemoteConfigString", [=](ZelmoSdk& s) { return text(s.GetZelmoRemoteConfigString("k")); }, Value("")},
      {"HasZelmoRemoteConfigKey", [](ZelmoSdk& s) { return Value(s.HasZelmoRemoteConfigKey("k")); }, Value(false)},
      {"GetZelmoRemoteConfigInt", [](ZelmoSdk& s) { return Value(s.GetZelmoRemoteConfigInt("k")); }, Value(0)},
      {"GetAbConfigString", [=](ZelmoSdk& s) { return text(s.GetAbConfigString("k", "[{\"value\":3}]")); },
       Value("[{\"value\":3}]")},
      {"GetAbConfigInt", [](ZelmoSdk& s) { return Value(s.GetAbConfigInt("k", 7)); }, Value(7)},
      {"GetAbConfigBoolean", [](ZelmoSdk& s) { return Value(s.GetAbConfigBoolean("k", true)); }, Value(true)},
      {"GetAbConfigFloat", [](ZelmoSdk& s) { return Value(s.GetAbConfigFloat("k", 1.5f)); }, Value(1.5f)},
      {"GetABHitResult", [](ZelmoSdk& s) { return Value(s.GetABHitResult()); }, Value()},
      {"GetHuoShanSSID", [](ZelmoSdk& s) { return Value(s.GetHuoShanSSID()); }, Value()},
      {"IsNetworkConnected", [](ZelmoSdk& s) { return Value(s.IsNetworkConnected()); }, Value(true)},
      {"GetNotchHeight", [](ZelmoSdk& s) { return Value(s.GetNotchHeight()); }, Value(0)},
      {"GetGestureBarHeight", [](ZelmoSdk& s) { return Value(s.GetGestureBarHeight()); }, Value(0)},
      {"LoadNotificationPermissionState", [](ZelmoSdk& s) { return Value(s.LoadNotificationPermissionState()); },
       Value(0)},
  };
}

TEST_F(NoSdkFixture, EveryFamilyAnswersItsFixedDefaultWithoutABackend) {
  // Init has not been called here, so these answers do not depend on it.
  for (const auto& c : DefaultCases()) EXPECT_EQ(c.call(bridge()), c.expected) << c.name;
}

TEST_F(NoSdkFixture, InitWithoutTheSdkLogsOnceAndKeepsTheDefaults) {
  bridge().Init();
  EXPECT_FALSE(bridge().IsBound());
  EXPECT_EQ(app.log().Count("unable to init sdk class"), 1);
  for (const auto& c : DefaultCases()) EXPECT_EQ(c.call(bridge()), c.expected) << c.name;
  // The receiver exists all the same, so a later SDK could still answer.
  EXPECT_NE(engine::FindGameObject("ZelmoSdkListener"), nullptr);
}

TEST_F(NoSdkFixture, CallsBeforeInitNeverReachTheBackend) {
  auto fake = std::make_shared<RecordingBackend>();
  engine::sdk::Backends::Install(fake);
  // The backend is installed but Init has not run, so the call must be dropped instead of binding
  // on demand.
  bridge().ShowRewardedAd("default", "11", std::nullopt);
  EXPECT_FALSE(bridge().HasRewardedAd());
  EXPECT_TRUE(fake->calls().empty());
}

TEST_F(NoSdkFixture, InitBindsCreatesAndHidesTheSplashOnceOnly) {
  auto fake = std::make_shared<RecordingBackend>();
  engine::sdk::Backends::Install(fake);
  bridge().Init();
  // The second call must add nothing: three recorded calls in total, the bind, onCreate and
  // hideSplash, in that order.
  bridge().Init();
  using Target = RecordingBackend::Call::Target;
  ASSERT_EQ(fake->calls().size(), 3u);
  EXPECT_EQ(fake->calls()[0].target, Target::Bind);
  EXPECT_EQ(fake->calls()[0].method, ZelmoSdk::kEntryClassName);
  EXPECT_EQ(fake->calls()[1].method, "onCreate");
  ASSERT_EQ(fake->calls()[1].args.size(), 1u);
  EXPECT_TRUE(fake->calls()[1].args[0].IsActivity());
  EXPECT_EQ(fake->calls()[2].target, Target::Activity);
  EXPECT_EQ(fake->calls()[2].method, "hideSplash");
  EXPECT_TRUE(bridge().IsBound());
}

TEST_F(NoSdkFixture, AFailureAfterBindingLeavesTheBridgeBound) {
  auto fake = std::make_shared<RecordingBackend>();
  // onCreate runs after the bind, so its exception is logged but does not undo the binding, and
  // later calls still get the SDK's answers.
  fake->SetThrow("onCreate", "no activity");
  engine::sdk::Backends::Install(fake);
  bridge().Init();
  EXPECT_TRUE(bridge().IsBound());
  EXPECT_TRUE(app.log().Contains("no activity"));
  fake->SetAnswer("hasRewardedAd", Value(true));
  EXPECT_TRUE(bridge().HasRewardedAd());
}

// Method names and exact argument lists, a sample of each family.
TEST_F(FakeSdkFixture, PassesTheExactMethodsAndArguments) {
  // Enums travel in different forms: this position goes out as the number 4 and CONFIG_KEY_COUNTRY
  // as 7, but the link channel PLAY_GAMES as the text "playgames".
  bridge().ShowBannerAd("default", ZelmoSdk::BannerAdPosition::POSITION_CENTER_BOTTOM, "pbanner");
  // One argument here becomes two on the SDK side, the second being null.
  bridge().OpenAppStore("x");
  bridge().ShowRewardedAd("default", "14", std::nullopt);
  bridge().ShowInterstitialAd("RestartLevel_InterstitialAd", "pInter", std::string());
  bridge().ReadCloudData("PlayerData", "uid");
  bridge().IsFirebaseLinkedWithChannel(ZelmoSdk::FirebaseLinkChannel::PLAY_GAMES);
  bridge().GetAbConfigInt("k", 3);
  bridge().GetConfig(Keys::CONFIG_KEY_COUNTRY);
  bridge().SendEmail("a@b.c", "extra");
  // 5 and 6 must arrive as 64-bit integers, described as 5L and 6L; a plain int is described
  // without the L.
  bridge().PushNotificationTask("t", "ti", "s", "b", "si", "li", "bp", 5, 6, true, "a", false);
  bridge().GetHuoShanSSID();
  bridge().CancelBootNotification("t");

  using Args = std::vector<std::vector<std::string>>;
  // Describe puts texts in quotes, so a bare null in these lists is a real null and not the word.
  EXPECT_EQ(ArgsOf("showBannerAd"), (Args{{"\"default\"", "4", "\"pbanner\""}}));
  EXPECT_EQ(ArgsOf("openAppStore"), (Args{{"\"x\"", "null"}}));
  EXPECT_EQ(ArgsOf("showRewardedAd"), (Args{{"\"default\"", "\"14\"", "null"}}));
  // A null clientInfo is not the empty text.
  EXPECT_EQ(ArgsOf("showInterstitialAd"), (Args{{"\"RestartLevel_InterstitialAd\"", "\"pInter\"", "\"\""}}));
  EXPECT_EQ(ArgsOf("readCloudData"), (Args{{"\"PlayerData\"", "\"uid\""}}));
  EXPECT_EQ(ArgsOf("isFirebaseLinkedWithChannel"), (Args{{"\"playgames\""}}));
  EXPECT_EQ(ArgsOf("getAbConfigInt"), (Args{{"\"k\"", "3"}}));
  EXPECT_EQ(ArgsOf("getConfig"), (Args{{"7"}}));
  EXPECT_EQ(ArgsOf("sendEmail"), (Args{{"\"a@b.c\"", "\"extra\""}}));
  EXPECT_EQ(ArgsOf("pushNotificationTask"),
            (Args{{"\"t\"", "\"ti\"", "\"s\"", "\"b\"", "\"si\"", "\"li\"", "\"bp\"", "5L", "6L", "true", "\"a\"", "false"}}));
  // The last two methods have another name on the SDK side: GetHuoShanSSID calls getAbtestSSID,
  // and CancelBootNotification calls removeBootNotification.
  EXPECT_EQ(fake->CallsTo("getAbtestSSID").size(), 1u);
  EXPECT_EQ(fake->CallsTo("removeBootNotification").size(), 1u);
}

TEST_F(FakeSdkFixture, ConvertsResultsAndKeepsJavaNull) {
  // A null answer and an empty text must stay different: the first gives nullopt, the second an
  // optional that holds "".
  fake->SetAnswer("getABHitResult", Value());
  EXPECT_EQ(bridge().GetABHitResult(), std::nullopt);
  fake->SetAnswer("getABHitResult", Value(""));
  EXPECT_EQ(bridge().GetABHitResult(), std::optional<std::string>(""));
  // 1 << 40 does not fit in 32 bits, so a cut to int on the way would show.
  fake->SetAnswer("getZelmoRemoteConfigLong", Value(std::int64_t{1} << 40));
  EXPECT_EQ(bridge().GetZelmoRemoteConfigLong("k"), std::int64_t{1} << 40);
  // Unscripted, the fake is an SDK with nothing to say.
  EXPECT_EQ(bridge().GetAbConfigString("k", "d"), "d");
}

TEST_F(FakeSdkFixture, TrackingFailuresAreLoggedOtherFailuresReachTheCaller) {
  fake->SetThrow("trackEventToFirebase", "boom");
  fake->SetThrow("setUserInfo", "boom");
  fake->SetThrow("hasRewardedAd", "boom");
  // The exception is caught inside the bridge and logged with the event's name; SetUserInfo does
  // the same without one. HasRewardedAd lets it through, so its callers must expect a
  // JavaException.
  bridge().TrackEventToFirebase("level_start", nullptr);
  bridge().SetUserInfo(nullptr);
  EXPECT_TRUE(app.log().Contains("track event to firebase:level_start failed!!!, param convert failed"));
  EXPECT_TRUE(app.log().Contains("SetUserInfo failed!!!, param convert failed"));
  EXPECT_THROW(bridge().HasRewardedAd(), engine::sdk::JavaException);
}

TEST_F(FakeSdkFixture, TrackCallsSendTheWireJson) {
  bridge().TrackEventToFirebase("level_start", nullptr);
  SdkDictionary data{{"level", 7}, {"name", "é"}};
  bridge().TrackEventToAppsflyer("level_pass", &data);
  using Args = std::vector<std::vector<std::string>>;
  // Null data is sent as the empty object "{}", not as a null argument.
  EXPECT_EQ(ArgsOf("trackEventToFirebase"), (Args{{"\"level_start\"", "\"{}\""}}));
  EXPECT_EQ(ArgsOf("trackEventToAppsflyer"), (Args{{"\"level_pass\"", "\"{\"level\":7,\"name\":\"\\u00e9\"}\""}}));
}

}  // namespace
