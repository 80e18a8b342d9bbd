/*
 * Drives the account code end to end against a fake SDK. A manager's SDK call lands in CallStatic,
 * which changes the fake's own state at once and queues the answer, so the game sees it when a
 * test runs further frames. The managers then update their records and send messages, whose
 * numbers the fixture collects in heard, so a test can compare calls, stored cloud texts, messages
 * and the save file. The fixture's constructor leaves LoginManager uninitialized, so a test can
 * prepare the play record first.
 */
#pragma once
// A headless game with the shipped windows, a save store writing plain JSON
// to the test's data directory, the prop store, the cloud sync's links, both
// account managers and a fake SDK that plays the sign-in services and the
// cloud: it answers like the real one on later frames unless told to hold
// an answer back or to fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/message/MessageHandler.h"
#include "economy/PropManager.h"
#include "engine/core/Clock.h"
#include "engine/object/Scene.h"
#include "engine/sdk/RecordingBackend.h"
#include "engine/sdk/SdkMessages.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiTesting.h"
#include "engine/text/Json.h"
#include "engine/text/Localization.h"
#include "flow/CloudSyncLinks.h"
#include "game/save/StoreDataControl.h"
#include "game/save/StoreDataManager.h"
#include "game/state/GameManager.h"
#include "game/sync/CloudLinks.h"
#include "game/sync/ServerDataManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "screens/ScreenTemplates.h"
#include "services/account/LoginManager.h"
#include "services/sdk/ZelmoSdk.h"
#include "services/sdk/ZelmoSdkListener.h"
#include "ui/framework/UI_Manager.h"

namespace accounttest {

using engine::sdk::Value;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using Zelmo::EPlatform;

constexpr const char* kFirebaseId = "fire-doc-7";

// The sign-in services and the cloud, answering through the listener's queue.
class CloudSdkFake : public engine::sdk::RecordingBackend {
public:
  // Sessions as the SDK sees them, apart from the LoginType in the save. Setting one before
  // Initialize plays a session that outlived the last run.
  bool facebook = false, playGames = false;
  std::string linked;  // the Firebase channel, empty: not linked
  std::string facebookInfo = R"({"id":"fb-user-1","name":"A"})";
  std::string playGamesInfo = R"({"id":"pg-user-2","name":"B"})";
  bool answerLogins = true;    // false: a sign-in never answers
  // When false the link step still answers, with 0 as its middle field, and linked keeps its
  // value.
  bool firebaseSucceeds = true;
  std::map<std::string, std::string> docs;  // collection -> text; missing reads "{}"
  std::set<std::string> holdReads;          // collections whose read never answers
  std::set<std::string> failDeletes;
  std::vector<std::string> saved;           // collections uploaded, in order

  // Queries answer through the return value; sign-ins, links and cloud requests return an empty
  // Value and answer through Inject. State changes before the answer is queued, so code handling
  // onLoginSuccess can already read the user info.
  Value CallStatic(const std::string& method, const std::vector<Value>& args,
                   engine::sdk::ResultKind result) override {
    // Recording comes before the early returns, so a request whose answer is held back still
    // counts in Calls.
    RecordingBackend::CallStatic(method, args, result);
    auto arg = [&](std::size_t i) { return i < args.size() ? args[i].AsString().value_or("") : std::string(); };
    if (method == "isFacebookLoggedIn") return Value(facebook);
    if (method == "isPlayGamesLoggedIn") return Value(playGames);
    if (method == "getFacebookUserInfo") return Value(facebook ? facebookInfo : std::string());
    if (method == "getPlayGamesUserInfo") return Value(playGames ? playGamesInfo : std::string());
    if (method == "logInFacebook" || method == "loginPlayGames") {
      if (!answerLogins) return Value();
      (method == "logInFacebook" ? facebook : playGames) = true;
      // This answer spells the platform play_games, while the Firebase answers and linked use
      // playgames.
      Inject("onLoginSuccess", method == "logInFacebook" ? "facebook" : "play_games");
      return Value();
    }
    if (method == "logoutFacebook") facebook = false;
    if (method == "logoutPlayGames") playGames = false;
    if (method == "logoutFirebase") linked.clear();
    if (method == "loginFBWithFacebook" || method == "loginFBWithPlayGames") {
      const std::string channel = method == "loginFBWithFacebook" ? "facebook" : "playgames";
      if (firebaseSucceeds) linked = channel;
      Inject("onFirebaseLoginResult", channel + (firebaseSucceeds ? "|1|t" : "|0|t"));
      return Value();
    }
    // Without the emptiness test an unlinked state would match an empty channel argument.
    if (method == "isFirebaseLinkedWithChannel") return Value(!linked.empty() && linked == arg(0));
    if (method == "getFirebaseUserId") return Value(linked.empty() ? std::string() : std::string(kFirebaseId));
    if (method == "readCloudData") {
      if (holdReads.count(arg(0))) return Value();
      auto it = docs.find(arg(0));
      std::string text = it == docs.end() ? "{}" : it->second;
      std::string escaped;
      for (char c : text) escaped += c == '|' ? std::string("\\u007c") : std::string(1, c);
      Inject("onCDReadSuccess", arg(0) + "|" + arg(1) + "|" + escaped);
      return Value();
    }
    if (method == "saveCloudData") {
      // An upload replaces the whole text at once, before its acknowledgement is delivered.
      docs[arg(0)] = arg(2);
      saved.push_back(arg(0));
      Inject("onCDSaveSuccess", arg(0) + "|" + arg(1));
      return Value();
    }
    if (method == "deleteCloudData") {
      const bool fail = failDeletes.count(arg(0)) > 0;
      if (!fail) docs.erase(arg(0));
      Inject(fail ? "onCDDeleteFailed" : "onCDDeleteSuccess", arg(0) + "|" + arg(1));
      return Value();
    }
    if (method == "isNetworkConnected") return Value(true);
    return Value();
  }
};

// Binary mode keeps the bytes as written, so two reads can be compared exactly. A file that cannot
// be opened reads as empty.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class AccountFixture : public ::testing::Test {
protected:
  static constexpr const char* kScene = "AccountTest";

  AccountFixture() {
    engine::RegisterUiEngine();
    Zelmo::ScreenTemplates::Register();
    engine::SceneManager::Register(kScene, [](engine::Scene&) {});
    ZelmoCoreEx::UI_Manager::RegisterEngineStartHook();
    app.Boot(kScene);
    GameResourceManager::I()->Initialize();
    Zelmo::ScreenTemplates::LoadLocalization();
    engine::Localization::SetLanguage("English", "en-US");
    // The fake goes in before ZelmoSdk is initialized, so that step already meets it. Whatever is
    // then in the queue and the call record is cleared further down, and tests count from zero.
    engine::sdk::Backends::Install(fake);
    com::zelmo::sdk::ZelmoSdk::Instance().Init();
    com::zelmo::sdk::ZelmoSdkListener::Instance();
    engine::sdk::MessageQueue::Clear();
    auto* game = GameManager::Instance();
    game->StoreDataManager = std::make_unique<ScriptsCode::StoreDataManager>("");
    // This one record root is shared: the prop store and the cloud sync get the same pointer, so
    // both work on the same records.
    game->StoreDataControl = game->StoreDataManager->Init();
    game->PropManager = std::make_unique<ScriptsCode::Manager::PropManager>();
    game->PropManager->Initialize(game->StoreDataControl);
    Brantle::Game::InstallCloudSyncLinks();
    game->ServerDataManager = std::make_unique<ServerDataManager>();
    game->ServerDataManager->Init(game->StoreDataControl);
    game->LoginManager = std::make_unique<Zelmo::LoginManager>();
    fake->ClearCalls();
    for (auto id : {MessageType::OnGetServerAllDataSuccessful, MessageType::OnGetServerDataSuccessful,
                    MessageType::OnLoginFailed, MessageType::OnLoginFacebookSuccess, MessageType::OnLoginGoogleSuccess,
                    MessageType::OnDeleteUserSuccess, MessageType::OnGetServerPlayerData,
                    MessageType::OnFireBaseLogSuccess, MessageType::OnGetServerAllDataFailed}) {
      Listen(id);
    }
  }
  // The record root is also held in a static, which would otherwise carry one test's records into
  // the next.
  ~AccountFixture() override { ScriptsCode::StoreDataControl::Instance.reset(); }

  // Records the message's id (and a collection name for 33) in heard.
  void Listen(MessageType id) {
    const int n = static_cast<int>(id);
    // Each branch subscribes with its message's argument types. A finished LevelData shows up as
    // "33:LevelData"; for the other messages any argument is dropped and the number stands alone.
    if (id == MessageType::OnGetServerDataSuccessful) {
      MessageHandler::Add<std::string>(id, [this, n](std::string name) { heard.push_back(std::to_string(n) + ":" + name); });
    } else if (id == MessageType::OnFireBaseLogSuccess) {
      MessageHandler::Add<std::string>(id, [this, n](std::string) { heard.push_back(std::to_string(n)); });
    } else if (id == MessageType::OnLoginFailed) {
      MessageHandler::Add<EPlatform>(id, [this, n](EPlatform) { heard.push_back(std::to_string(n)); });
    } else {
      MessageHandler::Add<>(id, [this, n] { heard.push_back(std::to_string(n)); });
    }
  }
  // Compares whole entries: Heard("33") is false while heard holds "33:LevelData".
  bool Heard(const std::string& id) const {
    for (const auto& h : heard) {
      if (h == id) return true;
    }
    return false;
  }

  static GameManager* game() { return GameManager::Instance(); }
  static Zelmo::LoginManager& login() { return *game()->LoginManager; }
  static ServerDataManager& sync() { return *game()->ServerDataManager; }
  static ScriptsCode::StoreDataControl& root() { return *game()->StoreDataControl; }
  static ScriptsCode::PlayData& play() { return *root().PlayData; }

  std::filesystem::path SavePath() const { return app.dataDir() / "LocalStore" / "v1LocalStoreData"; }
  // The save as the file holds it (plain JSON: the store has no key here).
  engine::json::Json SavedFile() const {
    // A missing or unparseable file gives an empty Json, so a test fails in its expectations and
    // not here.
    auto parsed = engine::json::Parse(ReadFile(SavePath()));
    return parsed ? *parsed : engine::json::Json();
  }
  bool SaveExists() const { return std::filesystem::exists(SavePath()); }

  // Signs in with Facebook from a signed-out record and lets the pass run.
  void SignInFacebook() {
    // The record must say signed out, or Initialize would start restoring a sign-in itself.
    // Repeated calls in one test do not double the subscriptions. Twenty frames leave room for the
    // sign-in, the link, the reads and the uploads that follow.
    login().Initialize(&play());
    login().LoginPlatform(EPlatform::FaceBook);
    app.Step(20);
  }
  int Calls(const std::string& method) const { return static_cast<int>(fake->CallsTo(method).size()); }

  engine::testing::HeadlessApp app;
  std::shared_ptr<CloudSdkFake> fake = std::make_shared<CloudSdkFake>();
  std::vector<std::string> heard;
};

}  // namespace accounttest
