/*
 * Turns one AdPlayback into entries at the end of the callback queue, so PlayAd returns before any
 * of them happens. An ad handed over while other entries wait lines up behind them. The entries
 * hold their own copies, so the AdPlayback may die once PlayAd returns.
 */
#include "engine/sdk/AdPlayback.h"

#include "engine/object/EngineHooks.h"
#include "engine/sdk/SdkMessages.h"

namespace engine::sdk {

void SetAppBackground(bool background) { EngineHooks::SetBackground(background); }

void PlayAd(const AdPlayback& ad) {
  const std::string type = std::to_string(static_cast<int>(ad.kind));
  const std::string fields = "|sim|" + ad.placement;
  MessageQueue::Send(kListenerObject, "onAdShowSuccess", type + fields);
  MessageQueue::Post([] { SetAppBackground(true); });
  if (ad.screen) MessageQueue::Post(ad.screen);
  // The listener takes a reward only with the type field 1, whatever the ad.
  if (ad.kind == AdPlayback::Kind::Rewarded && ad.rewardUser) MessageQueue::Send(kListenerObject, "onAdRewardUser", "1" + fields);
  if (!ad.closeAfterResume) MessageQueue::Send(kListenerObject, "onAdClosed", type + fields);
  MessageQueue::Post([] { SetAppBackground(false); });
  // The close now lands behind the resume: an interstitial gives show, pause, screen, resume,
  // close.
  if (ad.closeAfterResume) MessageQueue::Send(kListenerObject, "onAdClosed", type + fields);
}

}  // namespace engine::sdk
