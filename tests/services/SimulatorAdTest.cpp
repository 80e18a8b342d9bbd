/*
 * Checks the order in which ad callbacks and application pauses reach the game, with the simulator
 * backend and with the recording fake. A PauseWatch component and the ad callbacks write into one
 * shared list, so a single comparison covers both. The ad plays while frames are stepped, so each
 * test first starts the ad and then steps the app before it reads the list.
 */
#include "ServicesTestSupport.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/sdk/SimulatorBackend.h"
#include "services/sdk/DorvickSDK.h"

namespace {

using namespace servicestest;
using Brantle::DorvickSDK;

// Writes the pause callbacks into the same order log as the ad callbacks.
struct PauseWatch : engine::Component {
  // Must be set before the first pause arrives, because the callback uses it unchecked.
  std::vector<std::string>* log = nullptr;
  void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
};

TEST_F(NoSdkFixture, TheSimulatorPlaysARewardedAdOnLaterFramesInsideAPause) {
  engine::sdk::Backends::Install(std::make_shared<engine::sdk::SimulatorBackend>());
  DorvickSDK::Instance().Init();
  app.Step(5);  // the simulated SDK's start-up messages

  std::vector<std::string> order;
  engine::GameObject::Create("watch")->AddComponent<PauseWatch>()->log = &order;
  ASSERT_TRUE(DorvickSDK::Instance().HasRewardAd("default"));
  const double realtimeBefore = engine::Time::realtimeSinceStartup();
  // The callbacks are passed as reward, fail, show, close, which is not the order in which they
  // fire; the interstitial call below takes show, close, fail.
  DorvickSDK::Instance().ShowRewardAd(
      "default", 11, [&] { order.push_back("reward"); }, [&] { order.push_back("fail"); },
      [&] { order.push_back("show"); }, [&] { order.push_back("close"); });
  EXPECT_TRUE(order.empty());  // nothing inside the call

  ASSERT_TRUE(app.RunUntil([&] { return order.size() >= 5; }, 2));
  // Extra frames after the fifth entry give a surplus or repeated callback the chance to appear
  // and break the exact comparison.
  app.Step(5);
  EXPECT_EQ(order, (std::vector<std::string>{"show", "pause", "reward", "close", "resume"}));
  // The ad's seconds passed while the game's frames were suspended.
  EXPECT_GE(engine::Time::realtimeSinceStartup() - realtimeBefore, 3.0);
  // An ad is ready again after the first one has been watched.
  EXPECT_TRUE(DorvickSDK::Instance().HasRewardAd("default"));
  EXPECT_TRUE(app.log().Errors().empty());
}

TEST_F(NoSdkFixture, TheSimulatorPlaysAnInterstitialWithoutAReward) {
  engine::sdk::Backends::Install(std::make_shared<engine::sdk::SimulatorBackend>());
  DorvickSDK::Instance().Init();
  app.Step(5);
  std::vector<std::string> order;
  engine::GameObject::Create("watch")->AddComponent<PauseWatch>()->log = &order;
  EXPECT_TRUE(DorvickSDK::Instance().ShowInterstitialAd(
      "RestartLevel_InterstitialAd", [&] { order.push_back("show"); }, [&] { order.push_back("close"); },
      [&] { order.push_back("fail"); }));
  app.Step(10);
  EXPECT_EQ(order, (std::vector<std::string>{"show", "pause", "close", "resume"}));
}

TEST_F(FakeSdkFixture, TheFakeCanReportTheCloseAfterTheReturn) {
  DorvickSDK::Instance().Init();
  // With this flag the close arrives after the resume, the reverse of the simulator's order, so
  // game code has to cope with both.
  fake->AutoPlayAds(/*closeAfterResume=*/true);
  std::vector<std::string> order;
  engine::GameObject::Create("watch")->AddComponent<PauseWatch>()->log = &order;
  DorvickSDK::Instance().ShowRewardAd(
      "default", 2, [&] { order.push_back("reward"); }, nullptr, [&] { order.push_back("show"); },
      [&] { order.push_back("close"); });
  app.Step(10);
  EXPECT_EQ(order, (std::vector<std::string>{"show", "pause", "reward", "resume", "close"}));
}

}  // namespace
