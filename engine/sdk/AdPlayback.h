#pragma once
// How a stand-in SDK plays one full-screen advertisement, as the listener
// expects it: "onAdShowSuccess", the app paused, the ad on screen, the
// reward (rewarded ads only), "onAdClosed", the app resumed. Every step is
// an entry of the callback queue, so each happens on its own later frame and
// in this order. Owns nothing; the simulator and the recording fake use it.
#include <functional>
#include <string>

namespace engine::sdk {

inline constexpr const char* kListenerObject = "ZelmoSdkListener";

struct AdPlayback {
  enum class Kind { Interstitial = 1, Rewarded = 2 };
  Kind kind = Kind::Rewarded;
  std::string placement;
  // The ad on screen, the game's frames suspended meanwhile; empty: none.
  std::function<void()> screen;
  // Some networks report the close only once the game is back in front.
  bool closeAfterResume = false;
  // A rewarded ad the player left early: no "onAdRewardUser".
  bool rewardUser = true;
};

void PlayAd(const AdPlayback& ad);

// The app going to the background and back, as the SDK's activity causes
// it: OnApplicationPause for every component, preferences saved on the way out.
void SetAppBackground(bool background);

}  // namespace engine::sdk
