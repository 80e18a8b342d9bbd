// What the launch connects below the game: the SDK's network answer and the
// no-network toast for the core helpers, the A/B values for the haptics.
#include "GameStateTestSupport.h"

#include "engine/audio/Haptics.h"
#include "runtime/audio/VibrateManager.h"
#include "ui/toast/ToastPanelUI.h"
#include "services/ab/GameABTestManager.h"
#include "services/ads/AdManager.h"

namespace {

using namespace statetest;
using engine::sdk::Value;

class PlatformLinksTest : public GameStateFixture {};

TEST_F(PlatformLinksTest, OfflineARewardedAdToastsAndDoesNotStart) {
  sdk->SetAnswer("isNetworkConnected", Value(false));
  // An ad is reported as ready, so only the missing network can keep it from starting.
  sdk->SetAnswer("hasRewardedAd", Value(true));
  LaunchToHandOff();
  int paid = 0, failed = 0;
  Brantle::AdManager::Instance()->ShowRewardVideo(Brantle::RewardAdPosition::GetGold, [&] { ++paid; },
                                                  [&] { ++failed; });
  app.Step(2);
  auto* toast = ZelmoCoreEx::UI_Manager::GetInstance()->GetWindow<Zelmo::ToastPanelUI>(Zelmo::ToastPanelUI::NAME);
  ASSERT_TRUE(toast);
  EXPECT_EQ(toast->toastText, "No network connection");
  EXPECT_TRUE(sdk->CallsTo("showRewardedAd").empty());
  // Neither counter can go below zero, so a sum of 0 means that neither callback ran.
  EXPECT_EQ(paid + failed, 0);
}

TEST_F(PlatformLinksTest, TheHapticsFollowTheirABValues) {
  LaunchToHandOff();
  auto& ab = Brantle::GameABTestManager::Instance()->gameABTestConfig;
  auto& sink = engine::Haptics::UseRecording();
  Vibrate::VibrateManager& haptics = *game()->VibrateManager;
  // Vibration is switched on explicitly, so the result does not depend on the setting in the save.
  haptics.OnVibrateSetChange(true);
  ab.pf_DefaultVibration.defaultValue = 2;
  ab.pf_Vibration_GetReward.defaultValue = 1;
  haptics.PlayVibrateDefault();
  haptics.PlayVibrateReward();
  // The values change between two plays on the same manager, which shows that they are read at
  // each play and not kept from the launch.
  ab.pf_DefaultVibration.defaultValue = 1;
  ab.pf_Vibration_GetReward.defaultValue = 0;
  haptics.PlayVibrateDefault();
  haptics.PlayVibrateReward();
  // Four plays leave three impacts: default 2 is heavy, reward 1 is medium, default 1 is medium,
  // and reward 0 plays nothing.
  EXPECT_EQ(sink.impacts, (std::vector<engine::HapticImpact>{engine::HapticImpact::Heavy, engine::HapticImpact::Medium,
                                                             engine::HapticImpact::Medium}));
  // The sink is global, so the recording one is taken out again before other tests run.
  engine::Haptics::SetSink(nullptr);
}

}  // namespace
