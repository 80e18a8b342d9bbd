// The read pass and its decisions per collection, the bounds on cloud
// values, the time-out, the uploads and the refresh.
#include "tests/account/AccountTestSupport.h"

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "modes/dailychallenge/DailyChallengeManager.h"
#include "services/ads/AdManager.h"

namespace accounttest {
namespace {

using ScriptsCode::PropType;

constexpr std::int64_t kOldInstall = 630000000000000000;  // in 1997

class ServerDataManagerTest : public AccountFixture {
protected:
  int Count(PropType type) { return game()->PropManager->GetPropCount(type); }
  void SetCount(PropType type, int count) { game()->PropManager->UpdatePropCount(type, count); }
  std::string Uploaded(const std::string& collection) const {
    auto it = fake->docs.find(collection);
    return it == fake->docs.end() ? std::string() : it->second;
  }
  static std::string LevelDoc(long long level, const std::string& props = R"({"Gold":{"Type":3,"Count":500}})") {
    return engine::Format(R"({{"Level":{0},"propStoreData":{{"PropDataDict":{1}}}}})", level, props);
  }
};

TEST_F(ServerDataManagerTest, TheLevelDocumentDecidesByLevelWithinItsBounds) {
  struct Case {
    int local;
    long long cloud;
    int after;
    bool taken;
  };
  for (const Case& c : {Case{120, 80, 120, false}, Case{80, 120, 120, true}, Case{50, 50, 50, true},
                        Case{7, 0, 7, false}, Case{7, 2147483647, 7, false}, Case{7, 100001, 7, false},
                        Case{7, 100000, 100000, true}}) {
    SCOPED_TRACE(testing::Message() << "local " << c.local << " cloud " << c.cloud);
    login().LogoutPlatform(EPlatform::FaceBook);
    heard.clear();
    fake->saved.clear();
    play().Level = c.local;
    game()->currentLevel = c.local;
    fake->docs = {{"LevelData", LevelDoc(c.cloud)}};
    SignInFacebook();
    EXPECT_EQ(play().Level, c.after);
    EXPECT_EQ(game()->currentLevel, c.after);
    EXPECT_EQ(SavedFile()["PlayData"]["Level"], c.after);
    EXPECT_EQ(Heard("33:LevelData"), c.taken);
    // Where the local side wins its document goes up, with the local level.
    const bool pushed = std::find(fake->saved.begin(), fake->saved.end(), "LevelData") != fake->saved.end();
    EXPECT_EQ(pushed, !c.taken);
    if (!c.taken) {
      EXPECT_NE(Uploaded("LevelData").find(engine::Format("\"Level\":{0}", c.local)), std::string::npos);
    }
    EXPECT_TRUE(Heard("32"));
  }
}

TEST_F(ServerDataManagerTest, CloudPropCountsOnlyRaiseAndAreCut) {
  SetCount(PropType::Gold, 300);
  SetCount(PropType::Tap, 8);
  SetCount(PropType::AddPipe, 3);
  fake->docs = {{"LevelData", LevelDoc(1, R"({"Gold":{"Type":3,"Count":1000000000},"Tap":{"Type":1,"Count":-5},)"
                                          R"("AddPipe":{"Type":2,"Count":6}})")}};
  SignInFacebook();
  EXPECT_EQ(Count(PropType::Gold), 99999999);  // cut to the configured maximum
  EXPECT_EQ(Count(PropType::Tap), 8);          // a negative count is 0: never lowers
  EXPECT_EQ(Count(PropType::AddPipe), 6);
  EXPECT_EQ(SavedFile()["PropStore"]["PropDataDict"]["Gold"]["Count"], 99999999);
  // The save the merge wrote is one the game loads.
  EXPECT_TRUE(ScriptsCode::StoreDataManager::Deserialize(ReadFile(SavePath())));
}

TEST_F(ServerDataManagerTest, AnEmptyDocumentKeepsLocalAndIsUploaded) {
  play().Level = 9;
  fake->docs = {{"LevelData", "  {}  "}, {"PlayerData", "{}"}};
  SignInFacebook();
  EXPECT_EQ(play().Level, 9);
  EXPECT_FALSE(Heard("33:LevelData"));
  EXPECT_EQ(fake->saved, (std::vector<std::string>{"LevelData", "PlayerData", "DailyChallengeData", "CardData"}));
  // Members without their feature go up as null; the cards, the daily
  // challenge and the profile have theirs.
  EXPECT_NE(Uploaded("CardData").find(R"({"cardLocalData":{"ActiveResetTime")"), std::string::npos);
  EXPECT_EQ(Uploaded("DailyChallengeData"),
            R"({"data":{"CompletedDateTimes":[],"LastShowDate":0,"RewardDatas":[],"leftTimes_ChallengePassDay":0}})");
  EXPECT_NE(Uploaded("PlayerData").find(R"("profileLocalData":{")"), std::string::npos);
  EXPECT_NE(Uploaded("PlayerData").find(R"("name":"player_)"), std::string::npos);
}

TEST_F(ServerDataManagerTest, ThePlayerDocumentWinsOnlyWithAnOlderInstallAndAProfile) {
  struct Case {
    std::string install;
    const char* profile;
    bool taken;
  };
  const std::int64_t local = root().userStoreData->AppInstallTime();
  for (const Case& c : {Case{std::to_string(kOldInstall), "{}", true}, Case{std::to_string(kOldInstall), "null", false},
                        Case{std::to_string(local + 1), "{}", false}, Case{"abc", "{}", false},
                        Case{"-5", "{}", false}, Case{"99999999999999999999", "{}", false}, Case{"", "{}", true}}) {
    SCOPED_TRACE(c.install + " " + c.profile);
    login().LogoutPlatform(EPlatform::FaceBook);
    Brantle::AdManager::Instance()->SetNoAd(false);
    root().userStoreData->installTime = ScriptsCode::IsoDateTime(engine::DateTime(local, engine::DateTimeKind::Local));
    heard.clear();
    fake->docs = {{"PlayerData", engine::Format(R"({{"vip":1,"installTime":"{0}","profileLocalData":{1}}})",
                                                c.install, c.profile)}};
    SignInFacebook();
    EXPECT_EQ(Heard("33:PlayerData"), c.taken);
    EXPECT_EQ(Heard("41"), c.taken);
    // A cloud "vip" of 1 turns no-ads on either way: taken, or kept by the upload.
    EXPECT_TRUE(Brantle::AdManager::Instance()->IsNoAD());
    // An empty cloud install time counts as 1900 for the decision and replaces nothing.
    const std::int64_t expected = c.taken && !c.install.empty() ? kOldInstall : local;
    EXPECT_EQ(root().userStoreData->AppInstallTime(), expected);
    EXPECT_TRUE(ScriptsCode::StoreDataManager::Deserialize(ReadFile(SavePath())));
  }
  EXPECT_TRUE(app.log().Contains("云存档安装时间无效"));
}

TEST_F(ServerDataManagerTest, PlayerDataIsAnnouncedBeforeEachTakenCollection) {
  play().Level = 2;
  fake->docs = {{"LevelData", LevelDoc(5)},
                {"PlayerData", engine::Format(R"({{"vip":0,"installTime":"{0}","profileLocalData":{{}}}})", kOldInstall)}};
  SignInFacebook();
  std::vector<std::string> pass;
  for (const auto& h : heard) {
    if (h == "41" || h.rfind("33:", 0) == 0 || h == "32") pass.push_back(h);
  }
  EXPECT_EQ(pass, (std::vector<std::string>{"33:LevelData", "41", "33:PlayerData", "32"}));
}

TEST_F(ServerDataManagerTest, FeatureRecordsFollowTheirRulesOnceTheirHooksAreIn) {
  using engine::json::Json;
  Json profile = {{"id", 3}, {"oneLifePassLevel", 12}};
  Json daily = {{"CompletedDateTimes", Json::array({1, 2, 3})}};
  Json card = {{"LastCloudUpdateTime", 100}, {"OwnedCardIdList", Json::array({1})}};
  auto hook = [](Json& record) {
    CloudRecordLink link;
    link.Write = [&record] { return std::optional<Json>(record); };
    link.Replace = [&record](const Json& copy, std::string* why) {
      if (!copy.is_object()) {
        *why = "not a record";
        return false;
      }
      record = copy;
      return true;
    };
    return link;
  };
  auto& links = CloudLinks::Get();
  links.Profile = hook(profile);
  links.DailyChallenge = hook(daily);
  links.Card = hook(card);
  fake->docs = {
      {"PlayerData", engine::Format(R"({{"vip":0,"installTime":"{0}","profileLocalData":{{"id":0,"oneLifePassLevel":4}}}})",
                                    kOldInstall)},
      {"DailyChallengeData", R"({"data":{"CompletedDateTimes":[1,2,3,4,5]}})"},
      {"CardData", R"({"cardLocalData":{"LastCloudUpdateTime":50,"OwnedCardIdList":[9]}})"}};
  SignInFacebook();
  EXPECT_EQ(profile["id"], 1);                 // an avatar of 0 becomes 1
  EXPECT_EQ(profile["oneLifePassLevel"], 12);  // the larger one-life count stays
  EXPECT_EQ(daily["CompletedDateTimes"].size(), 5u);
  // The local cards were uploaded later: they win and go up stamped.
  EXPECT_EQ(card["OwnedCardIdList"], Json::array({1}));
  const std::int64_t stamp = engine::Clock::UnixSeconds();
  EXPECT_NE(Uploaded("CardData").find(engine::Format("\"LastCloudUpdateTime\":{0}", stamp)), std::string::npos);
  EXPECT_EQ(card["LastCloudUpdateTime"], stamp);  // the acknowledged upload's stamp
  EXPECT_EQ(sync().LastCardCloudUpdateTime(), stamp);
}

TEST_F(ServerDataManagerTest, TheCardRecordRidesInItsDocument) {
  auto& cards = root().CardLocalData;
  ASSERT_TRUE(cards);
  cards->OwnedCardIdList = {1, 2};
  // A later cloud upload wins and replaces the record.
  fake->docs = {{"CardData", R"({"cardLocalData":{"OwnedCardIdList":[5,6,7],"LastCloudUpdateTime":100}})"}};
  SignInFacebook();
  EXPECT_EQ(cards->OwnedCardIdList, (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(cards->LastCloudUpdateTime, 100);
  EXPECT_EQ(SavedFile()["CardLocalData"]["OwnedCardIdList"].size(), 3u);
  // The next upload stamps the record in place.
  const auto serial = cards->Serial();
  sync().TryUpdateServeDataByCollectionName("CardData");
  app.Step(3);
  EXPECT_EQ(cards->LastCloudUpdateTime, engine::Clock::UnixSeconds());
  EXPECT_EQ(cards->Serial(), serial);
  EXPECT_NE(Uploaded("CardData").find(R"("OwnedCardIdList":[5,6,7])"), std::string::npos);
  // A card record of the wrong types is refused and the local one stays.
  login().LogoutPlatform(EPlatform::FaceBook);
  fake->docs = {{"CardData", R"({"cardLocalData":{"OwnedCardIdList":"many","LastCloudUpdateTime":99999999999}})"}};
  SignInFacebook();
  EXPECT_EQ(cards->OwnedCardIdList, (std::vector<int>{5, 6, 7}));
  EXPECT_TRUE(app.log().Contains("云存档记录无效，保留本地：CardData"));
}

TEST_F(ServerDataManagerTest, TheDailyChallengeRecordRidesInItsDocument) {
  auto& daily = root().dailyChallenge;
  ASSERT_TRUE(daily);
  daily->CompletedDateTimes = std::vector<int64_t>{20514};
  GameManager::Instance()->currentLevel = 30;
  auto* challenge = Zelmo::DailyChallengeManager::Instance();
  challenge->Initialize(GameManager::Instance()->StoreDataControl);
  // More days in the cloud: it replaces the record and the month counts follow.
  fake->docs = {{"DailyChallengeData",
                 R"({"data":{"CompletedDateTimes":[20513,20514],"RewardDatas":[{"date":"2026-03","rewardSteps":[3]}]}})"}};
  SignInFacebook();
  EXPECT_EQ(daily->CompletedDateTimes, (std::vector<int64_t>{20513, 20514}));
  EXPECT_EQ(challenge->GetAllCompleteDays_Month(engine::DateTime::FromParts(2026, 3, 1)), 2);
  EXPECT_EQ(SavedFile()["dailyChallenge"]["RewardDatas"][0]["date"], "2026-03");
  // A copy of the wrong types is refused and the local record stays.
  login().LogoutPlatform(EPlatform::FaceBook);
  fake->docs = {{"DailyChallengeData", R"({"data":{"CompletedDateTimes":[1,2,3],"RewardDatas":"none"}})"}};
  SignInFacebook();
  EXPECT_EQ(daily->CompletedDateTimes, (std::vector<int64_t>{20513, 20514}));
  EXPECT_TRUE(app.log().Contains("云存档记录无效，保留本地：DailyChallengeData"));
  challenge->Dispose();
}

TEST_F(ServerDataManagerTest, ADocumentOfTheWrongTypesFailsThePassByItsTimeOut) {
  play().Level = 4;
  fake->docs = {{"LevelData", R"({"Level":"900"})"}};
  SignInFacebook();
  EXPECT_TRUE(app.log().Contains("云存档解析失败，集合：LevelData"));
  EXPECT_TRUE(sync().IsReceivingServerData());
  const std::string before = ReadFile(SavePath());
  app.RunFor(20.5);
  EXPECT_FALSE(sync().IsReceivingServerData());
  EXPECT_TRUE(Heard("80"));
  EXPECT_FALSE(Heard("32"));
  EXPECT_EQ(play().Level, 4);
  EXPECT_EQ(ReadFile(SavePath()), before);  // nothing local changed, nothing saved
  EXPECT_TRUE(fake->saved.empty());
}

TEST_F(ServerDataManagerTest, ThreeAnswersThenTheTimeOutThenALateAnswerDropped) {
  fake->holdReads = {"CardData"};
  fake->docs = {{"LevelData", LevelDoc(30)}};
  sync().IsRefreshGame_OnGetAllServerData = true;
  SignInFacebook();
  const std::string before = ReadFile(SavePath());
  app.RunFor(19);
  EXPECT_FALSE(Heard("80"));
  app.RunFor(1.5);
  EXPECT_TRUE(Heard("80"));
  EXPECT_TRUE(app.log().Contains("秒内未收齐数据，已收到 3 份"));
  EXPECT_TRUE(ZelmoCoreEx::UI_Manager::GetInstance()->IsWindowExist("ToastPanelUI"));  // "loading failed"
  EXPECT_EQ(play().Level, 1);
  EXPECT_EQ(ReadFile(SavePath()), before);
  engine::sdk::RecordingBackend::Inject("onCDReadSuccess", std::string("CardData|") + kFirebaseId + "|{}");
  app.Step(3);
  EXPECT_TRUE(app.log().Contains(">>>>>> 超时服务器数据，不再接收。"));
  EXPECT_FALSE(Heard("32"));
}

TEST_F(ServerDataManagerTest, AnAnswerAtTheLimitFailsThePass) {
  fake->holdReads = {"LevelData", "PlayerData", "DailyChallengeData", "CardData"};
  SignInFacebook();
  ASSERT_TRUE(sync().IsReceivingServerData());
  // The time limit passes on the real clock before its timer gets a frame.
  engine::Time::AdvanceRealtime(20);
  sync().OnGetServerDataSuccessful("LevelData", kFirebaseId, LevelDoc(40));
  EXPECT_FALSE(sync().IsReceivingServerData());
  EXPECT_TRUE(app.log().Contains(">>>>>> 超时服务器数据，不再接收。"));
  EXPECT_TRUE(Heard("80"));
  EXPECT_EQ(play().Level, 1);
}

TEST_F(ServerDataManagerTest, NothingIsUploadedBeforeTheFirstPass) {
  fake->holdReads = {"LevelData", "PlayerData", "DailyChallengeData", "CardData"};
  SignInFacebook();
  for (const char* c : {"LevelData", "CardData", "PlayerData"}) sync().TryUpdateServeDataByCollectionName(c);
  app.Step(3);
  EXPECT_EQ(Calls("saveCloudData"), 0);
  // Signed out, a push builds nothing.
  login().LogoutPlatform(EPlatform::FaceBook);
  sync().PushLocalDataToServer("LevelData");
  EXPECT_TRUE(app.log().Contains("上传云存档失败，第三方账号未登录"));
  EXPECT_EQ(Calls("saveCloudData"), 0);
}

TEST_F(ServerDataManagerTest, AfterThePassAWinUploadsAndLivesFollowTheCloudOnce) {
  SetCount(PropType::Power, 2);
  play().Level = 10;
  fake->docs = {{"LevelData", LevelDoc(3, R"({"Power":{"Type":4,"Count":5}})")}};
  SignInFacebook();  // local wins: lives below the cloud's are raised first
  EXPECT_EQ(Count(PropType::Power), 5);
  EXPECT_TRUE(app.log().Contains("本体力(2)小于云端体力(5)，以云端为准"));
  // After the acknowledged upload the cache stands for the live records: no
  // lives come back at the next upload.
  SetCount(PropType::Power, 1);
  fake->saved.clear();
  sync().TryUpdateServeDataByCollectionName("LevelData");
  app.Step(3);
  EXPECT_EQ(fake->saved, (std::vector<std::string>{"LevelData"}));
  EXPECT_EQ(Count(PropType::Power), 1);
  sync().TryUpdateServeDataByCollectionName("NoSuchData");
  EXPECT_EQ(fake->saved.size(), 1u);
}

TEST_F(ServerDataManagerTest, TheRefreshFollowsTheLevelScreen) {
  int closedLevel = 0, closedHome = 0;
  CloudLinks::Get().CloseGameUI = [&] { ++closedLevel; };
  CloudLinks::Get().CloseMainUI = [&] { ++closedHome; };
  // Won: the result flow leads on; nothing is closed or opened.
  game()->GameState = GameStatus::Won;
  sync().IsRefreshGame_OnGetAllServerData = true;
  SignInFacebook();
  EXPECT_TRUE(app.log().Contains("更新游戏"));
  EXPECT_EQ(closedLevel + closedHome, 0);
  // Dead: the level screen goes and the level starts again.
  login().LogoutPlatform(EPlatform::FaceBook);
  game()->GameState = GameStatus::Dead;
  game()->gameMode = GameMode::Normal;
  sync().IsRefreshGame_OnGetAllServerData = true;
  app.log().Clear();
  SignInFacebook();
  EXPECT_EQ(closedLevel, 1);
  EXPECT_TRUE(app.log().Contains("level start refused"));  // this fixture has no level files: the start was asked
  // Off level: the home page is made again.
  login().LogoutPlatform(EPlatform::FaceBook);
  game()->GameState = GameStatus::OffLevel;
  sync().IsRefreshGame_OnGetAllServerData = true;
  SignInFacebook();
  EXPECT_EQ(closedHome, 1);
}

}  // namespace
}  // namespace accounttest
