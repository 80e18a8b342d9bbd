// Sign-in, the Firebase step and its 30-second rule, deletion, and what the
// release log may hold.
#include "tests/account/AccountTestSupport.h"

#include "services/sdk/PrivateText.h"

namespace accounttest {
namespace {

// Initialize is left to each test, because the saved record it reads has to be set first.
class LoginManagerTest : public AccountFixture {};

TEST_F(LoginManagerTest, ASavedFacebookSignInComesBackWithoutTheLoginCall) {
  // The saved platform and id agree with the live SDK session, so Initialize can restore the
  // sign-in from the user info alone.
  play().LoginType = EPlatform::FaceBook;
  play().pUID = "fb-user-1";
  fake->facebook = true;
  fake->holdReads = {"LevelData", "PlayerData", "DailyChallengeData", "CardData"};  // no pass end, no its save
  int changes = 0;
  login().OnLoginStateChanged.Add([&] { ++changes; });
  login().Initialize(&play());
  app.Step(4);
  EXPECT_EQ(Calls("logInFacebook"), 0);
  EXPECT_FALSE(SaveExists());  // the id did not change: nothing to save
  EXPECT_GE(changes, 1);
  EXPECT_TRUE(Heard("36"));
  // The restored sign-in runs the same chain as a new one: success message, Firebase link, then
  // one read per collection. The four reads are counted although the fake holds their answers.
  EXPECT_EQ(Calls("loginFBWithFacebook"), 1);
  EXPECT_EQ(login().FirebaseUserId(), kFirebaseId);
  EXPECT_EQ(Calls("readCloudData"), 4);
}

TEST_F(LoginManagerTest, ASavedSignOutOnlySubscribes) {
  login().Initialize(&play());
  login().Initialize(&play());  // a second start never doubles the subscriptions
  app.Step(2);
  EXPECT_EQ(com::zelmo::sdk::ZelmoSdkListener::OnFacebookLoginEvent.Count(), 1);
  EXPECT_EQ(com::zelmo::sdk::ZelmoSdkListener::OnCloudDataReadEvent.Count(), 1);
  for (const char* m : {"isFacebookLoggedIn", "isPlayGamesLoggedIn", "logInFacebook", "loginPlayGames"}) {
    EXPECT_EQ(Calls(m), 0) << m;
  }
  login().RemoveListeners();
  EXPECT_EQ(com::zelmo::sdk::ZelmoSdkListener::OnFacebookLoginEvent.Count(), 0);
}

TEST_F(LoginManagerTest, WithoutAPlayRecordItLogsAndStaysSignedOut) {
  login().Initialize(nullptr);
  EXPECT_EQ(login().CurLoginedType(), EPlatform::None);
  EXPECT_TRUE(app.log().Contains("no play record"));
}

TEST_F(LoginManagerTest, TheUserIdComesFromTheInfoTextsIdMember) {
  struct Case {
    const char* info;
    const char* uid;  // empty: the sign-in fails
  };
  // An id may be text or a number; 12345678901 exceeds 32 bits and must keep all its digits. Null,
  // missing and empty ids fail the sign-in just like a text that does not parse.
  for (const Case& c : {Case{R"({"id":"fb-user-1"})", "fb-user-1"}, Case{R"({"id":12345678901})", "12345678901"},
                        Case{R"({"id":null})", ""}, Case{R"({"name":"no id"})", ""}, Case{"not json", ""},
                        Case{R"({"id":""})", ""}}) {
    SCOPED_TRACE(c.info);
    heard.clear();
    // An earlier case may have left the player signed in, so each round starts from a sign-out.
    login().LogoutPlatform(EPlatform::FaceBook);
    fake->facebookInfo = c.info;
    login().Initialize(&play());
    login().LoginPlatform(EPlatform::FaceBook);
    app.Step(20);
    const bool signedIn = std::string(c.uid).size() > 0;
    EXPECT_EQ(login().CurLoginedType(), signedIn ? EPlatform::FaceBook : EPlatform::None);
    EXPECT_EQ(Heard("35"), !signedIn);
    EXPECT_EQ(Heard("36"), signedIn);
    // Read back from the file.
    auto saved = SavedFile();
    // A failed sign-in leaves LoginType 0 and an empty pUID in the file, not the previous case's
    // values.
    EXPECT_EQ(saved["PlayData"]["LoginType"], signedIn ? 1 : 0);
    EXPECT_EQ(saved["PlayData"]["pUID"], c.uid);
  }
  // The parser's complaint never quotes the text.
  EXPECT_FALSE(app.log().Contains("not json"));
}

TEST_F(LoginManagerTest, ASecondAnswerWithTheSameIdSavesNothingButRaisesTheChange) {
  SignInFacebook();
  // Equal text alone would also fit a rewrite of the same content; the unchanged write time rules
  // that out.
  const auto before = std::filesystem::last_write_time(SavePath());
  const std::string text = ReadFile(SavePath());
  int changes = 0;
  login().OnLoginStateChanged.Add([&] { ++changes; });
  engine::sdk::RecordingBackend::Inject("onLoginSuccess", "facebook");
  app.Step(3);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(ReadFile(SavePath()), text);
  EXPECT_EQ(std::filesystem::last_write_time(SavePath()), before);
}

TEST_F(LoginManagerTest, FirebaseIsTriedAtMostOnceInThirtySeconds) {
  fake->firebaseSucceeds = false;
  SignInFacebook();  // the sign-in's own attempt fails
  EXPECT_EQ(Calls("loginFBWithFacebook"), 1);
  EXPECT_TRUE(app.log().Contains(">>>>>>Firebase 登录失败，等待下次主动登录。"));
  // The limit runs from the failed attempt: 10 s later an upload makes no new attempt, and at 10 +
  // 21 = 31 s one does. That attempt renews the stamp, so the second upload at the same moment is
  // held.
  engine::Clock::AdvanceFake(10);
  login().SaveCloudData("LevelData", "{}");
  EXPECT_EQ(Calls("loginFBWithFacebook"), 1);  // 10 s: held back
  engine::Clock::AdvanceFake(21);
  login().SaveCloudData("LevelData", "{}");
  login().SaveCloudData("LevelData", "{}");
  EXPECT_EQ(Calls("loginFBWithFacebook"), 2);  // past 30 s: one more, the next held
  EXPECT_EQ(Calls("saveCloudData"), 0);        // never queued
  // A sign-out forgets the stamp: the next sign-in tries at once.
  fake->firebaseSucceeds = true;
  login().LogoutPlatform(EPlatform::FaceBook);
  // Far less than 30 s have passed since the second attempt; without the reset this sign-in would
  // stay unlinked.
  login().LoginPlatform(EPlatform::FaceBook);
  app.Step(4);
  EXPECT_EQ(Calls("loginFBWithFacebook"), 3);
  EXPECT_EQ(login().FirebaseUserId(), kFirebaseId);
}

TEST_F(LoginManagerTest, AnswersForAnotherDocumentOrWhileSignedOutAreDropped) {
  SignInFacebook();
  const int uploads = static_cast<int>(fake->saved.size());
  // Opens a pass by hand, so the answer below is turned away for its foreign document id and not
  // for want of a pass.
  sync().BeginRecordData();
  engine::sdk::RecordingBackend::Inject("onCDReadSuccess", "LevelData|someone-else|{\"Level\":900}");
  app.Step(3);
  EXPECT_EQ(play().Level, 1);
  EXPECT_TRUE(app.log().Contains("OnCloudDataReadEvent"));
  login().LogoutPlatform(EPlatform::FaceBook);
  engine::sdk::RecordingBackend::Inject("onCDSaveSuccess", std::string("LevelData|") + kFirebaseId);
  app.Step(3);
  EXPECT_EQ(static_cast<int>(fake->saved.size()), uploads);
}

TEST_F(LoginManagerTest, DeletionTakesTheFourOneAfterAnotherThenSignsOut) {
  SignInFacebook();
  ASSERT_EQ(login().CurLoginedType(), EPlatform::FaceBook);
  fake->ClearCalls();
  int actions = 0;
  login().DeleteFirestore([&] { ++actions; });
  // One request, then its answer before the next.
  EXPECT_EQ(Calls("deleteCloudData"), 1);
  // Eight frames cover four round trips, since each answer is handled before the next request goes
  // out.
  app.Step(8);
  std::vector<std::string> order;
  for (const auto& call : fake->CallsTo("deleteCloudData")) order.push_back(call.args[0].AsString().value_or(""));
  EXPECT_EQ(order, (std::vector<std::string>{"LevelData", "PlayerData", "DailyChallengeData", "CardData"}));
  EXPECT_EQ(actions, 1);
  EXPECT_TRUE(Heard("40"));
  EXPECT_EQ(login().CurLoginedType(), EPlatform::None);
  EXPECT_EQ(SavedFile()["PlayData"]["LoginType"], 0);
  // The sign-in had uploaded all four documents, so an empty store shows that each was removed.
  EXPECT_TRUE(fake->docs.empty());
}

TEST_F(LoginManagerTest, AFailedDeleteStopsWithThePlayerSignedIn) {
  SignInFacebook();
  // The second collection fails: LevelData is already gone, PlayerData stays, and the remaining
  // two are not requested, which makes two calls.
  fake->failDeletes = {"PlayerData"};
  int actions = 0;
  login().DeleteFirestore([&] { ++actions; });
  app.Step(8);
  EXPECT_EQ(Calls("deleteCloudData"), 2);
  EXPECT_EQ(fake->docs.count("LevelData"), 0u);
  EXPECT_EQ(fake->docs.count("PlayerData"), 1u);
  EXPECT_EQ(actions, 0);
  EXPECT_EQ(login().CurLoginedType(), EPlatform::FaceBook);
  EXPECT_TRUE(app.log().Contains("删除云存档失败：PlayerData，可重新调用 DeleteFirestore。"));
  // An answer nobody waits for changes nothing.
  engine::sdk::RecordingBackend::Inject("onCDDeleteSuccess", std::string("CardData|") + kFirebaseId);
  app.Step(3);
  // A stray success does not resume the halted chain or sign the player out.
  EXPECT_EQ(actions, 0);
  EXPECT_EQ(login().CurLoginedType(), EPlatform::FaceBook);
}

TEST_F(LoginManagerTest, DeleteNeedsTheCloudLink) {
  login().Initialize(&play());
  // The action belongs to a completed deletion, so running it here fails the test.
  login().DeleteFirestore([] { FAIL() << "ran without a link"; });
  EXPECT_EQ(Calls("deleteCloudData"), 0);
  EXPECT_TRUE(app.log().Contains("DeleteFirestore无法删除云存档"));
}

TEST_F(LoginManagerTest, AReleaseLogHoldsNoIdsNorDocuments) {
  Brantle::SetPrivateTextMasked(true);
  // Level 3 beats the local level 1, so this document is taken in and not just read, which gives
  // its contents more places to reach the log.
  fake->docs["LevelData"] = R"({"Level":3,"propStoreData":{"PropDataDict":{"Gold":{"Type":3,"Count":4242}}}})";
  SignInFacebook();  // a sign-in and a whole pass, with the uploads it makes
  game()->currentLevel = 4;
  // The pass uploads the three empty collections but not LevelData, which the cloud won; this call
  // adds it, making 3 + 1 = 4.
  sync().TryUpdateServeDataByCollectionName("LevelData");
  app.Step(3);
  ASSERT_TRUE(app.log().Contains(">>>>>>OnGetAllServerDataFinish"));
  ASSERT_GE(fake->saved.size(), 4u);
  for (const auto& line : app.log().lines()) {
    for (const char* secret : {"fb-user-1", kFirebaseId, "\"name\"", "propStoreData", "PropDataDict", "\"Level\""}) {
      EXPECT_EQ(line.text.find(secret), std::string::npos) << secret << " in: " << line.text;
    }
  }
  EXPECT_TRUE(app.log().Contains(" characters>"));
  // The mask setting outlives the test, so it is reset for the ones that follow.
  Brantle::ResetPrivateTextMasked();
  EXPECT_EQ(Brantle::PrivateText("abc"), "abc");  // this build shows texts by default
}

}  // namespace
}  // namespace accounttest
