/*
 * Checks how ZelmoSdkListener turns a method name and a text payload from the SDK into typed
 * events. The fixture subscribes to the listener's static events and writes each one raised as
 * "Event(args)" into a list, which the tests compare with the expected text. Most tests hand
 * messages straight to ReceiveSdkMessage; the last one injects them through the message queue and
 * steps frames. The plain NoSdkFixture tests subscribe for themselves, to study throwing
 * subscribers and the order and removal of callbacks.
 */
#include "ServicesTestSupport.h"
#include "engine/text/Json.h"
#include "services/sdk/ZelmoSdkListener.h"

namespace {

using namespace servicestest;
using com::zelmo::sdk::ZelmoSdk;
using L = com::zelmo::sdk::ZelmoSdkListener;
using AdEvents = ZelmoSdk::AdEvents;

std::string Flag(bool b) { return b ? "true" : "false"; }
// Writes an absent value as null, which keeps it apart from an empty text: a failed read gives
// Read(PlayerData,id,null,false), an empty document Read(PlayerData,id,,true).
std::string Opt(const std::optional<std::string>& s) { return s ? *s : "null"; }

// Every event written down as "Event(args)".
class ListenerTest : public NoSdkFixture {
protected:
  ListenerTest() {
    listener = L::Instance();
    // The subscribers copy this lambda, because they are called long after the constructor's
    // locals are gone; what they share is the fixture it points to.
    auto add = [this](std::string s) { raised.push_back(std::move(s)); };
    L::HelperUnreadMsgCountEvent += [add](int n) { add("Unread(" + std::to_string(n) + ")"); };
    L::OnAuthPlatformInitializeEvent += [add] { add("AuthInit()"); };
    L::OnPlayGamesLoginEvent += [add](bool b) { add("PlayGamesLogin(" + Flag(b) + ")"); };
    L::OnGoogleLoginEvent += [add](bool b) { add("GoogleLogin(" + Flag(b) + ")"); };
    L::OnGoogleLogoutEvent += [add](bool b) { add("GoogleLogout(" + Flag(b) + ")"); };
    L::OnFacebookLoginEvent += [add](bool b) { add("FacebookLogin(" + Flag(b) + ")"); };
    L::OnFacebookLogoutEvent += [add](bool b) { add("FacebookLogout(" + Flag(b) + ")"); };
    L::OnFirebaseLoginEvent += [add](std::string c, bool b) { add("FirebaseLogin(" + c + "," + Flag(b) + ")"); };
    L::OnReceivedNotificationEvent += [add](std::string p) { add("Notification(" + p + ")"); };
    // Builds a subscriber that prefixes the event's name. The captured pointer stays valid because
    // the names passed in are string literals.
    auto ad = [add](const char* name) {
      return [add, name](AdEvents e, std::string p) { add(std::string(name) + "(" + engine::EnumToString(e) + "," + p + ")"); };
    };
    L::OnInterstitialAdEvent += ad("Inter");
    L::OnRewardedAdEvent += ad("Rewarded");
    L::OnBannerAdEvent += ad("Banner");
    L::OnFirebaseUnlinkEvent += [add](std::string c, bool b) { add("Unlink(" + c + "," + Flag(b) + ")"); };
    auto two = [add](const char* name) {
      return [add, name](std::string c, std::string d, bool b) { add(std::string(name) + "(" + c + "," + d + "," + Flag(b) + ")"); };
    };
    // Read and Query also carry a document, which is optional because failures come without one.
    auto data = [add](const char* name) {
      return [add, name](std::string c, std::string d, std::optional<std::string> x, bool b) {
        add(std::string(name) + "(" + c + "," + d + "," + Opt(x) + "," + Flag(b) + ")");
      };
    };
    L::OnCloudDataSaveEvent += two("Save");
    L::OnCloudDataReadEvent += data("Read");
    L::OnCloudDataMergeEvent += two("Merge");
    L::OnCloudDataQueryEvent += data("Query");
    L::OnCloudDataDeleteEvent += two("Delete");
    L::OnCloudDataUpdateEvent += [add](std::string c, std::string d, std::string t, bool b) {
      add("Update(" + c + "," + d + "," + t + "," + Flag(b) + ")");
    };
    L::OnCloudDataSnapshotEvent += two("Snapshot");
    L::OnFirebaseCloudFunctionEvent += two("Function");
    L::OnAbTestConfigsSyncEvent += [add] { add("AbSync()"); };
    L::OnRemoteDataSyncEvent += [add] { add("RemoteSync()"); };
  }

  L* listener = nullptr;
  std::vector<std::string> raised;
};

TEST_F(ListenerTest, ParsesEveryPayloadAndDropsMalformedOnes) {
  struct Case {
    const char* method;
    std::string payload;
    const char* expected;  // "" : dropped
    // Separates the two ways to drop a payload: silently, or with an error in the log.
    bool errorLogged = false;
  };
  // Payloads are split at each bar and the number of fields must fit the method: "facebook|1" is
  // one short for onFirebaseLoginResult and is dropped silently, while "yes" in place of a number
  // is dropped with an error. For load, show, click and close messages the first field picks the
  // ad kind: 1 Inter, 2 Rewarded, 3 Banner, and 4 raises nothing. onAdRewardUser differs: there 1
  // raises the Rewarded event and 2 raises nothing. A bar inside a document adds a field, so that
  // read is lost.
  const Case cases[] = {
      {"onLoginSuccess", "play_games", "PlayGamesLogin(true)"},
      {"onLoginSuccess", "playgames", ""},
      {"onLoginSuccess", "facebook", "FacebookLogin(true)"},
      {"onLoginSuccess", "google", "GoogleLogin(true)"},
      {"onLoginSuccess", "Facebook", ""},
      {"onLoginSuccess", "apple", ""},
      {"onLoginSuccess", "", ""},
      {"onLoginFailed", "facebook", ""},
      {"onLoginFailed", "facebook|cancelled", "FacebookLogin(false)"},
      {"onLoginFailed", "play_games|x|y", ""},
      {"onLogout", "facebook", "FacebookLogout(true)"},
      {"onLogout", "google", "GoogleLogout(true)"},
      {"onLogout", "play_games", ""},
      {"onAuthPlatformsInitialized", "", "AuthInit()"},
      {"onFirebaseLoginResult", "facebook|1|x", "FirebaseLogin(facebook,true)"},
      {"onFirebaseLoginResult", "facebook|0|x", "FirebaseLogin(facebook,false)"},
      {"onFirebaseLoginResult", "facebook|2|x", "FirebaseLogin(facebook,false)"},
      {"onFirebaseLoginResult", "facebook|1", ""},
      {"onFirebaseLoginResult", "facebook|yes|x", "", true},
      {"onReloadFBLoginStatus", "anything|1", "FirebaseLogin(,true)"},
      {"onFirebaseUnlinkSuccess", "facebook", "Unlink(facebook,true)"},
      {"onFirebaseUnlinkFailed", "a|why", "Unlink(why,false)"},
      {"onAdLoaded", "1", "Inter(AD_LOADED,0)"},
      {"onAdLoadFailed", "2", "Rewarded(AD_LOAD_FAILED,0)"},
      {"onAdLoadFailed", "4", ""},
      {"onAdShowSuccess", "2|any|11", "Rewarded(AD_SHOW_SUCCEED,11)"},
      {"onAdShowSuccess", "4|any|11", ""},
      {"onAdShowSuccess", "x|any|11", "", true},
      {"onAdShowSuccess", "2||11", "Rewarded(AD_SHOW_SUCCEED,11)"},
      {"onAdShowSuccess", "2|11", ""},
      {"onAdShowFailed", "1|e|pInter", "Inter(AD_SHOW_FAILED,pInter)"},
      {"onAdClicked", "3|e|pbanner", "Banner(AD_CLICKED,pbanner)"},
      {"onAdClosed", "2|e|11", "Rewarded(AD_CLOSED,11)"},
      {"onAdRewardUser", "1|any|11", "Rewarded(AD_REWARD_USER,11)"},
      {"onAdRewardUser", "2|any|11", ""},
      {"onAdRewardUser", " 1|any|11", "", true},
      {"onCDSaveSuccess", "PlayerData|id", "Save(PlayerData,id,true)"},
      {"onCDSaveFailed", "PlayerData|id", "Save(PlayerData,id,false)"},
      {"onCDSaveSuccess", "PlayerData", ""},
      {"onCDReadSuccess", "PlayerData|id|{\"a\":1}", "Read(PlayerData,id,{\"a\":1},true)"},
      {"onCDReadSuccess", "PlayerData|id|{\"a\":\"x|y\"}", ""},
      {"onCDReadSuccess", "PlayerData|id|", "Read(PlayerData,id,,true)"},
      {"onCDReadFailed", "PlayerData|id", "Read(PlayerData,id,null,false)"},
      {"onCDQueryFailed", "PlayerData|id", "Query(PlayerData,id,null,false)"},
      {"onCDQuerySuccess", "c|d|{}", "Query(c,d,{},true)"},
      {"onCDMergeSuccess", "c|d", "Merge(c,d,true)"},
      {"onCDDeleteFailed", "c|d", "Delete(c,d,false)"},
      {"onCDUpdateSuccess", "c|d|t", "Update(c,d,t,true)"},
      {"onCDUpdateFailed", "c|d", ""},
      {"onCDSnapshotSuccess", "c|d", "Snapshot(c,d,true)"},
      {"onCloudFunctionFailure", "f|why", "Function(f,why,false)"},
      {"onReceivedNotifyAction", "open|shop", "Notification(open|shop)"},
      {"onReceivedNotifyAction", "", ""},
      {"unreadHelperMsgCount", "3", "Unread(3)"},
      {"unreadHelperMsgCount", "three", ""},  // silently, like every failure there
      {"unreadHelperMsgCount", "99999999999", ""},
      {"onAbTestConfigsSynced", "", "AbSync()"},
      {"onRemoteConfigSynced", "ignored", "RemoteSync()"},
  };
  for (const auto& c : cases) {
    raised.clear();
    // Cleared for each case, or an error logged by an earlier payload would count against the next
    // one.
    app.log().Clear();
    // True means that the method is known, not that an event was raised; dropped payloads return
    // true as well.
    EXPECT_TRUE(listener->ReceiveSdkMessage(c.method, c.payload));
    const std::string what = std::string(c.method) + " \"" + c.payload + "\"";
    if (*c.expected) {
      EXPECT_EQ(raised, std::vector<std::string>{c.expected}) << what;
    } else {
      EXPECT_TRUE(raised.empty()) << what;
    }
    // Compared in both directions, so a missing error fails just like an unexpected one.
    EXPECT_EQ(!app.log().Errors().empty(), c.errorLogged) << what;
  }
  EXPECT_FALSE(listener->ReceiveSdkMessage("noSuchReceiver", "x"));
}

TEST_F(ListenerTest, ADocumentWithAnEscapedBarArrivesWhole) {
  const std::string document = R"({"name":"a\u007cb"})";
  listener->ReceiveSdkMessage("onCDReadSuccess", "PlayerData|uid|" + document);
  ASSERT_EQ(raised, std::vector<std::string>{"Read(PlayerData,uid," + document + ",true)"});
  auto parsed = engine::json::Parse(document);
  ASSERT_TRUE(parsed);
  EXPECT_EQ((*parsed)["name"], "a|b");
}

TEST_F(NoSdkFixture, SubscriberFailuresAreSilentOnlyInTheSignInReceivers) {
  auto* listener = L::Instance();
  // Each event that gets a message below has one subscriber that throws, so the log shows which
  // receivers swallow the exception without a trace.
  L::OnFacebookLoginEvent += [](bool) { throw std::runtime_error("subscriber broke"); };
  L::HelperUnreadMsgCountEvent += [](int) { throw std::runtime_error("subscriber broke"); };
  L::OnRewardedAdEvent += [](AdEvents, std::string) { throw std::runtime_error("subscriber broke"); };
  L::OnCloudDataSaveEvent += [](std::string, std::string, bool) { throw std::runtime_error("subscriber broke"); };
  listener->ReceiveSdkMessage("onLoginSuccess", "facebook");
  listener->ReceiveSdkMessage("onLoginFailed", "facebook|x");
  listener->ReceiveSdkMessage("unreadHelperMsgCount", "2");
  EXPECT_TRUE(app.log().Errors().empty());
  listener->ReceiveSdkMessage("onAdClosed", "2|x|11");
  listener->ReceiveSdkMessage("onCDSaveSuccess", "c|d");
  // One entry comes from onAdClosed and one from onCDSaveSuccess; the three messages before them
  // left none.
  EXPECT_EQ(app.log().Count("subscriber broke"), 2);
}

TEST_F(NoSdkFixture, EventsAddInOrderAndRemoveTheLastEqualCallback) {
  std::vector<std::string> order;
  // The address of this variable serves as the callback's identity, since two lambdas cannot be
  // compared with each other.
  static const char keyA = 0;
  engine::Delegate<bool> a([&](bool) { order.push_back("a"); }, &keyA);
  engine::Delegate<bool> b([&](bool) { order.push_back("b"); });
  L::OnPlayGamesLoginEvent += a;
  L::OnPlayGamesLoginEvent += b;
  L::OnPlayGamesLoginEvent += a;
  // A different, empty function with the same key still matches. The list a, b, a loses its last
  // entry and becomes a, b; removing the first a would leave b, a.
  L::OnPlayGamesLoginEvent -= engine::Delegate<bool>([](bool) {}, &keyA);  // same identity
  L::Instance()->ReceiveSdkMessage("onLoginSuccess", "play_games");
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  // b was made without a key, yet it can be removed through the same Delegate object.
  L::OnPlayGamesLoginEvent -= b;
  L::OnPlayGamesLoginEvent -= a;
  L::OnPlayGamesLoginEvent -= a;  // none left: nothing happens
  EXPECT_FALSE(L::OnPlayGamesLoginEvent.HasSubscribers());
}

TEST_F(NoSdkFixture, MessagesReachTheListenerThroughTheQueueOnLaterFrames) {
  int logins = 0;
  L::OnFacebookLoginEvent += [&](bool) { ++logins; };
  // Creates the listener before the messages are delivered, so that they have a receiver.
  L::Instance();
  RecordingBackend::Inject("onLoginSuccess", "facebook");
  RecordingBackend::Inject("onLoginSuccess", "facebook");
  EXPECT_EQ(logins, 0);
  // One frame delivers one message: two are queued, and the count goes from 0 to 1 to 2 over two
  // steps.
  app.Step();
  EXPECT_EQ(logins, 1);
  app.Step();
  EXPECT_EQ(logins, 2);
}

}  // namespace
