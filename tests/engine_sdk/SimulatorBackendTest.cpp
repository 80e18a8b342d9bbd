/*
 * Runs the simulator backend against real files to check what it stores, what it returns and which
 * messages it sends back. Calls go in through Call: some return a value directly, others answer
 * through the message queue, which Answers drains into the listener's list. Cloud documents,
 * remote configuration, the account and analytics each have their own place on disk, so a test can
 * write a file before a call or inspect it afterwards. Files that cannot be used are reported in
 * the app's log and treated as if they held nothing.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "engine/object/GameObject.h"
#include "engine/sdk/SdkMessages.h"
#include "engine/sdk/SimulatorBackend.h"
#include "engine/testing/HeadlessApp.h"

namespace {

using engine::sdk::ResultKind;
using engine::sdk::SimulatorBackend;
using engine::sdk::Value;

// Takes the simulator's answers the way the game's listener would.
struct Listener : engine::Component, engine::sdk::MessageReceiver {
  std::vector<std::string> got;
  bool ReceiveSdkMessage(const std::string& method, const std::string& payload) override {
    got.push_back(method + " " + payload);
    return true;
  }
};

class SimulatorTest : public ::testing::Test {
protected:
  // The object's name is the address the simulator sends to; under another name its answers would
  // find no receiver.
  SimulatorTest() { listener = engine::GameObject::Create("ZelmoSdkListener")->AddComponent<Listener>(); }

  // The default kind suits calls that answer by message. A call whose return value matters has to
  // name the type it expects.
  Value Call(const std::string& method, std::vector<Value> args = {}, ResultKind kind = ResultKind::Void) {
    return sim.CallStatic(method, args, kind);
  }
  // Delivers everything queued without stepping a frame and hands over the list, so each call
  // returns only what arrived since the last one.
  std::vector<std::string> Answers() {
    engine::sdk::MessageQueue::DeliverAll();
    auto out = std::move(listener->got);
    // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly
    // before it is used again.
    listener->got.clear();
    return out;
  }
  void WriteRemoteConfig(const std::string& text) {
    // An output stream does not create missing directories; without this the write would fail
    // silently.
    engine::Files::CreateDirectories(SimulatorBackend::Directory());
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the next call reads the file.
    std::ofstream(SimulatorBackend::RemoteConfigPath(), std::ios::trunc) << text;
  }

  // Declared before the simulator, so it is built first and destroyed last. The listener is made
  // in the constructor body, after both exist.
  engine::testing::HeadlessApp app;
  SimulatorBackend sim;
  Listener* listener = nullptr;
};

TEST_F(SimulatorTest, CloudDocumentsAreFilesAndAMissingOneReadsAsEmpty) {
  Call("readCloudData", {Value("PlayerData"), Value("uid")});
  Call("saveCloudData", {Value("PlayerData"), Value("uid"), Value(R"({"name":"a|b"})")});
  Call("readCloudData", {Value("PlayerData"), Value("uid")});
  Call("deleteCloudData", {Value("PlayerData"), Value("uid")});
  Call("readCloudData", {Value("PlayerData"), Value("uid")});
  EXPECT_EQ(Answers(), (std::vector<std::string>{
                           "onCDReadSuccess PlayerData|uid|{}",
                           "onCDSaveSuccess PlayerData|uid",
                           R"(onCDReadSuccess PlayerData|uid|{"name":"a\u007cb"})",
                           "onCDDeleteSuccess PlayerData|uid",
                           "onCDReadSuccess PlayerData|uid|{}",
                       }));
}

TEST_F(SimulatorTest, NoDocumentNameLeavesTheCloudDirectory) {
  // Escaping works on bytes: a dot becomes %2E, a slash %2F, and é, two bytes in UTF-8, becomes
  // %C3%A9. Letters stay as they are.
  EXPECT_EQ(SimulatorBackend::EscapeFileName("../x/é"), "%2E%2E%2Fx%2F%C3%A9");
  EXPECT_EQ(SimulatorBackend::EscapeFileName(""), "%");
  // The first name becomes a folder and the second a file. With their slashes and dots escaped
  // each stays a single path component below the cloud directory.
  Call("saveCloudData", {Value("../../etc"), Value("/tmp/x"), Value("{}")});
  const std::string path = SimulatorBackend::CloudDocumentPath("../../etc", "/tmp/x");
  EXPECT_EQ(path, SimulatorBackend::Directory() + "/cloud/%2E%2E%2F%2E%2E%2Fetc/%2Ftmp%2Fx.json");
  EXPECT_TRUE(engine::Files::Exists(path));
}

TEST_F(SimulatorTest, RemoteConfigurationComesFromTheFileAndFollowsItsEdits) {
  // With no file yet a key is absent, and a getter returns the default its caller passed in.
  EXPECT_FALSE(Call("hasZelmoRemoteConfigKey", {Value("k")}, ResultKind::Bool).AsBool());
  EXPECT_EQ(Call("getAbConfigString", {Value("k"), Value("[{\"value\":1}]")}, ResultKind::String),
            Value("[{\"value\":1}]"));
  WriteRemoteConfig(R"({"remoteConfig":{"k":"5","n":7},"abTests":{"k":"[{\"value\":9}]"}})");
  EXPECT_TRUE(Call("hasZelmoRemoteConfigKey", {Value("k")}, ResultKind::Bool).AsBool());
  // Values convert both ways: the number 7 is read as the text "7", and the text "5" below as the
  // number 5.
  EXPECT_EQ(Call("getZelmoRemoteConfigString", {Value("n")}, ResultKind::String), Value("7"));
  EXPECT_EQ(Call("getZelmoRemoteConfigInt", {Value("k")}, ResultKind::Int), Value(5));
  EXPECT_EQ(Call("getAbConfigString", {Value("k"), Value("d")}, ResultKind::String), Value("[{\"value\":9}]"));
  // This replaces the whole file, so the key is gone. The same simulator object has to notice the
  // edit instead of answering from what it read before.
  WriteRemoteConfig(R"({"remoteConfig":{}, "isDebug": true, "networkConnected": false})");
  EXPECT_FALSE(Call("hasZelmoRemoteConfigKey", {Value("k")}, ResultKind::Bool).AsBool());
  EXPECT_TRUE(Call("isDebug", {}, ResultKind::Bool).AsBool());
  EXPECT_FALSE(Call("isNetworkConnected", {}, ResultKind::Bool).AsBool());
  EXPECT_TRUE(app.log().Errors().empty());
}

TEST_F(SimulatorTest, AMalformedFileLogsAnErrorAndCountsAsEmpty) {
  // The outer object's closing brace is missing, so the text does not parse even though the key
  // can be seen in it.
  WriteRemoteConfig(R"({"remoteConfig":{"k":"5"})");
  EXPECT_FALSE(Call("hasZelmoRemoteConfigKey", {Value("k")}, ResultKind::Bool).AsBool());
  EXPECT_FALSE(Call("hasZelmoRemoteConfigKey", {Value("k")}, ResultKind::Bool).AsBool());
  EXPECT_EQ(app.log().Errors().size(), 1u);  // once per change of the file
  // This parses but has the wrong shape: an array that contains "k" must not pass for an object
  // with that key. As the file has changed, a second error is due.
  WriteRemoteConfig(R"({"remoteConfig":["k"]})");
  EXPECT_FALSE(Call("hasZelmoRemoteConfigKey", {Value("k")}, ResultKind::Bool).AsBool());
  EXPECT_EQ(app.log().Errors().size(), 2u);
}

// 100,000 nested brackets once overflowed the stack when the A/B text was
// made from them. Files too deep, or not JSON, are refused and kept aside
// (as rejected saves are), so nothing overwrites them.
TEST_F(SimulatorTest, FilesNestedTooDeepAreRefusedAndKeptAside) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  WriteRemoteConfig(R"({"remoteConfig":{"k":)" + deep + "}}");
  EXPECT_FALSE(Call("hasZelmoRemoteConfigKey", {Value("k")}, ResultKind::Bool).AsBool());
  ASSERT_EQ(app.log().Errors().size(), 1u);
  EXPECT_NE(app.log().Errors()[0].find("nested deeper than 64 levels"), std::string::npos);
  // The refused file is moved, not copied: its old path is free again and the contents sit under
  // the longer name.
  EXPECT_FALSE(engine::Files::Exists(SimulatorBackend::RemoteConfigPath()));
  EXPECT_TRUE(engine::Files::Exists(SimulatorBackend::RemoteConfigPath() + ".rejected.list"));

  engine::Files::CreateDirectories(SimulatorBackend::Directory());
  std::ofstream(SimulatorBackend::AccountPath(), std::ios::trunc) << R"({"facebook":)" + deep + "}";
  // An account file that is refused reads as signed out, and adds its own error to the one already
  // logged.
  EXPECT_FALSE(Call("isFacebookLoggedIn", {}, ResultKind::Bool).AsBool());
  EXPECT_EQ(app.log().Errors().size(), 2u);
  EXPECT_FALSE(engine::Files::Exists(SimulatorBackend::AccountPath()));

  // A cloud document that cannot be merged into stays whole, aside.
  const std::string document = SimulatorBackend::CloudDocumentPath("PlayerData", "uid");
  engine::Files::CreateDirectories(engine::Files::DirectoryOf(document));
  std::ofstream(document, std::ios::trunc) << deep;
  // The first merge meets a stored document nested too deep, which is moved aside. The second has
  // a plain path but an incoming document just as deep. Both answer with a failure, and neither
  // leaves a file at the document's path.
  Call("mergeCloudData", {Value("PlayerData"), Value("uid"), Value(R"({"a":1})")});
  Call("mergeCloudData", {Value("PlayerData"), Value("uid"), Value(R"({"a":)" + deep + "}")});
  EXPECT_EQ(Answers(), (std::vector<std::string>{"onCDMergeFailed PlayerData|uid", "onCDMergeFailed PlayerData|uid"}));
  EXPECT_FALSE(engine::Files::Exists(document));
  // The nested text is 200,000 characters long, so this bound catches a log line that quotes it.
  for (const auto& line : app.log().lines()) EXPECT_LT(line.text.size(), 500u);
}

TEST_F(SimulatorTest, StartingWritesATemplateTheRealSdkMessagesFollow) {
  Call("onCreate", {Value(engine::sdk::ActivityHandle{})});
  EXPECT_TRUE(engine::Files::Exists(SimulatorBackend::RemoteConfigPath()));
  // The three messages must come in this order; the trailing space is the separator the listener
  // puts before the payload.
  EXPECT_EQ(Answers(), (std::vector<std::string>{"onAuthPlatformsInitialized ", "onRemoteConfigSynced ",
                                                 "onAbTestConfigsSynced "}));
  EXPECT_TRUE(app.log().Errors().empty());
}

TEST_F(SimulatorTest, AnalyticsAppendOneLinePerSinkCall) {
  Call("trackEventToAppsflyer", {Value("level_pass"), Value(R"({"level":7})")});
  Call("trackEventToFirebase", {Value("level_pass"), Value(R"({"level":7})")});
  auto text = engine::Files::ReadAllText(SimulatorBackend::AnalyticsPath());
  ASSERT_TRUE(text);
  // The event data is JSON carried as a string, so its quotes are escaped. Each record ends in a
  // newline, which lets later calls append without touching earlier lines.
  EXPECT_EQ(*text, R"({"sink":"appsflyer","event":"level_pass","data":"{\"level\":7}"})" "\n"
                   R"({"sink":"firebase","event":"level_pass","data":"{\"level\":7}"})" "\n");
}

TEST_F(SimulatorTest, SignInIsRememberedAcrossRuns) {
  EXPECT_FALSE(Call("isFacebookLoggedIn", {}, ResultKind::Bool).AsBool());
  EXPECT_EQ(Call("getFacebookUserInfo", {}, ResultKind::String), Value("{}"));
  // Signing in to the channel comes first: the Firebase login through a channel succeeds only if
  // that channel is signed in, hence 1 for facebook and 0 for playgames.
  Call("logInFacebook");
  Call("loginFBWithFacebook");
  Call("loginFBWithPlayGames");  // Play Games is not signed in
  EXPECT_EQ(Answers(), (std::vector<std::string>{"onLoginSuccess facebook", "onFirebaseLoginResult facebook|1|sim",
                                                 "onFirebaseLoginResult playgames|0|sim"}));
  // A new instance shares no members with the first, so what it knows about the sign-in must come
  // from disk.
  SimulatorBackend nextRun;
  EXPECT_TRUE(nextRun.CallStatic("isFacebookLoggedIn", {}, ResultKind::Bool).AsBool());
  auto info = nlohmann::json::parse(*nextRun.CallStatic("getFacebookUserInfo", {}, ResultKind::String).AsString());
  EXPECT_TRUE(info.contains("id"));
  EXPECT_TRUE(nextRun.CallStatic("isFirebaseLinkedWithChannel", {Value("facebook")}, ResultKind::Bool).AsBool());
  EXPECT_FALSE(nextRun.CallStatic("isFirebaseLinkedWithChannel", {Value("playgames")}, ResultKind::Bool).AsBool());
  EXPECT_NE(nextRun.CallStatic("getFirebaseUserId", {}, ResultKind::String), Value(""));
  // The channel and Firebase are signed out separately.
  nextRun.CallStatic("logoutFacebook", {}, ResultKind::Void);
  nextRun.CallStatic("logoutFirebase", {}, ResultKind::Void);
  EXPECT_EQ(nextRun.CallStatic("getFirebaseUserId", {}, ResultKind::String), Value(""));
  // No user id, token or document ever reaches the log.
  for (const auto& line : app.log().lines()) EXPECT_EQ(line.text.find("sim-"), std::string::npos) << line.text;
}

TEST_F(SimulatorTest, ASecondAdWhileOneIsShowingFails) {
  Call("showRewardedAd", {Value("default"), Value("11"), Value()});
  // The ad counts as showing until its queued callbacks have been delivered, which is what the
  // second request runs into.
  EXPECT_TRUE(sim.adShowing());
  EXPECT_FALSE(Call("hasRewardedAd", {}, ResultKind::Bool).AsBool());
  Call("showInterstitialAd", {Value("tag"), Value("pInter"), Value()});
  auto answers = Answers();
  ASSERT_FALSE(answers.empty());
  // The last field repeats the second argument of the call, so a listener can tell which request
  // an answer belongs to.
  EXPECT_EQ(answers.front(), "onAdShowSuccess 2|sim|11");
  // Searched for, not indexed, because it may sit among the remaining callbacks of the first ad.
  EXPECT_NE(std::find(answers.begin(), answers.end(), "onAdShowFailed 1|another ad is showing|pInter"), answers.end());
  // Draining the queue also brought the first ad to its end, without a frame being stepped.
  EXPECT_FALSE(sim.adShowing());
}

TEST_F(SimulatorTest, TheBannerIsAStripShownAndRemoved) {
  Call("showBannerAd", {Value("default"), Value(4), Value("pbanner")});
  EXPECT_TRUE(sim.bannerShown());
  Call("closeBannerAd", {Value("pbanner")});
  EXPECT_FALSE(sim.bannerShown());
}

}  // namespace
