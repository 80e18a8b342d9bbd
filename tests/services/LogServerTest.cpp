/*
 * Checks the names and JSON of the analytics events LogServer sends, by recording what reaches a
 * fake SDK. The base fixture installs and binds the fake, this one initialises DorvickSDK, and a
 * test sets the level, prop or daily sources it needs before tracing. Results come back through
 * Sent(), which also empties the recording, so a second read in the same test covers just the
 * later events.
 */
#include "ServicesTestSupport.h"
#include "engine/core/Clock.h"
#include "services/analytics/LogServer.h"
#include "services/analytics/UIClickEvent.h"
#include "services/sdk/DorvickSDK.h"

namespace {

using namespace servicestest;
using ScriptsCode::LogServer;
using ScriptsCode::PropType;
using ScriptsCode::GameEnum::EFromPlace;

// Every event as "name json", from the Firebase sink (Appsflyer gets the same first).
class LogServerTest : public FakeSdkFixture {
protected:
  LogServerTest() { Brantle::DorvickSDK::Instance().Init(); }

  // Pairs the calls to the two sinks by index and requires equal arguments, so a parameter that
  // reached one sink in another form fails here, even though the text returned is Firebase's.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    const auto appsflyer = fake->CallsTo("trackEventToAppsflyer");
    const auto firebase = fake->CallsTo("trackEventToFirebase");
    EXPECT_EQ(appsflyer.size(), firebase.size());
    for (std::size_t i = 0; i < firebase.size(); ++i) {
      EXPECT_EQ(appsflyer[i].args, firebase[i].args);
      out.push_back(*firebase[i].args[0].AsString() + " " + *firebase[i].args[1].AsString());
    }
    fake->ClearCalls();
    return out;
  }
};

TEST_F(LogServerTest, SendsEachEventWithItsParametersInOrder) {
  // The source says 8 but level_pass reports 7, one less than the current level. level_fail takes
  // its level from the argument instead, here 5.
  LogServer::SetCurrentLevelSource([] { return 8; });
  // Adding 10 to the enum's number gives the props different counts, so a mixed-up type shows:
  // Tap_11,RollBack_10,AddPipe_12 comes from the numbers 1, 0 and 2.
  LogServer::SetPropCountSource([](PropType type) { return static_cast<int>(type) + 10; });

  LogServer::TraceAppLaunch(2, 0.5f, std::nullopt);
  LogServer::TraceAppLaunch(4, 1.25f, std::string("finish_loading"));
  LogServer::LevelStartTrace(3);
  LogServer::LevelFinishTrace(12);
  LogServer::LevelFailTrace(5, 9, "0.75");
  LogServer::DailyChallengePass("3_14", 20);
  LogServer::SpecialLevelPass("gold_2", 6);
  LogServer::ShowRewardADTrace(Brantle::RewardAdPosition::GetPower);
  LogServer::UsePropTrace(7, PropType::AddPipe);
  // The prop decides the parameter: Power is booked as coinlife, Tap as coinprop.
  LogServer::UseCoinForLifeOrPropTrace(PropType::Power, 900);
  LogServer::UseCoinForLifeOrPropTrace(PropType::Tap, 300);
  // The place's enum name in lower case becomes the parameter key, so a renamed enumerator would
  // change the event.
  LogServer::CoinGetTrace(EFromPlace::CoinLevelCoin_ADDouble, 50);
  LogServer::CoinGetTrace(EFromPlace::LevelIn_NotEnoughGold, 500);
  LogServer::TaskTrace("task_complete", "3");
  LogServer::CardGiftTrace(2);
  LogServer::TraceButtonClick("shop");
  LogServer::TraceGameLaunchFail("SDK_Init");

  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        R"(start_loading {"step":"Step: 2  CostTime: 0.5 "})",
                        R"(finish_loading {"step":"Step: 4  CostTime: 1.25 "})",
                        R"(level_start {"level":3})",
                        R"(level_pass {"level":7,"pour":12,"num_powerup":"AddPipe_12"})",
                        R"(level_fail {"level":5,"pour":9,"num_powerup":"AddPipe_12","level_progress":"0.75"})",
                        R"(dailyChallenge_pass {"date":"3_14","pour":20,"num_powerup":"Tap_11,RollBack_10,AddPipe_12"})",
                        R"(coinLevel_pass {"level":"gold_2","pour":6,"num_powerup":"AddPipe_12"})",
                        R"(reward_shown {"ad_reward_type":"GetPower"})",
                        R"(use_power_up {"level":7,"power_up_name":"AddPipe"})",
                        R"(coincost {"coinlife":900})",
                        R"(coincost {"coinprop":300})",
                        R"(coinget {"coinlevelcoin_addouble":50})",
                        R"(coinget {"levelin_notenoughgold":500})",
                        R"(task {"task_complete":"3"})",
                        R"(cardgift {"cardgift_box":2})",
                        R"(button_click {"button_name":"shop"})",
                        R"(game_launch_fail_step {"FailStep":"SDK_Init"})",
                    }));
}

TEST_F(LogServerTest, PropCountsAreReadAtSendTime) {
  int addPipes = 1;
  LogServer::SetCurrentLevelSource([] { return 2; });
  // Captured by reference, so the change to 4 between the traces must show in the second event; a
  // count cached when the source was set would repeat 1.
  LogServer::SetPropCountSource([&](PropType) { return addPipes; });
  LogServer::LevelFinishTrace(1);
  addPipes = 4;
  LogServer::LevelFinishTrace(1);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[0].find("AddPipe_1"), std::string::npos);
  EXPECT_NE(sent[1].find("AddPipe_4"), std::string::npos);
}

TEST_F(LogServerTest, DailySummaryReportsTodayWithTheLastDaysCounters) {
  // Four different numbers, so that swapped fields would show in the expected text.
  LogServer::SetDailySummarySource([] { return LogServer::DailySummaryCounts{3, 2, 5, 6}; });
  LogServer::DailySummaryTrace();
  EXPECT_EQ(Sent(), std::vector<std::string>{R"(daily_summary {"report_date":"2026-03-02","ads_watch_count":3,)"
                                             R"("powerup_cost_daily":2,"total_levels_passed":5,"total_levels_played":6})"});
}

TEST_F(LogServerTest, WithoutTheirSourcesLevelAndDailyEventsAreNotSent) {
  LogServer::LevelFinishTrace(3);
  LogServer::DailySummaryTrace();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(app.log().Errors().size(), 2u);
  // Prop counts without their source read 0.
  LogServer::LevelFailTrace(1, 1, "0");
  // The fail event needs no level source because its level is an argument. at(0) throws when
  // nothing was sent, which fails the test.
  EXPECT_NE(Sent().at(0).find("AddPipe_0"), std::string::npos);
}

TEST_F(LogServerTest, TheObserverSeesValuesAsText) {
  std::vector<std::string> seen;
  // Values arrive already converted: the level 4 is text here, while the JSON keeps it an unquoted
  // number.
  LogServer::SetObserverForTests([&](const std::string& name, const LogServer::Params& params) {
    std::string text = name;
    for (const auto& [k, v] : params) text += " " + k + "=" + v;
    seen.push_back(text);
  });
  LogServer::LevelStartTrace(4);
  EXPECT_EQ(seen, std::vector<std::string>{"level_start level=4"});
}

TEST_F(LogServerTest, AClickWithoutATrackNameSendsNothing) {
  auto* click = engine::GameObject::Create("Button")->AddComponent<ScriptsCode::UIClickEvent>();
  // trackName is not set yet; the single event in the comparison below proves that this click sent
  // nothing.
  click->OnClick();
  EXPECT_TRUE(app.log().Contains("tackName is null"));
  click->trackName = "noad";
  click->OnClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{R"(button_click {"button_name":"noad"})"});
}

}  // namespace
