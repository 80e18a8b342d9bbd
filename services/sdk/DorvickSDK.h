#pragma once
// The studio's thin layer over the SDK bridge: starts the SDK, turns the
// listener's advertisement events into one-shot callbacks per request,
// sends every analytics event to two sinks (Appsflyer first, then Firebase)
// and logs A/B reads when the SDK runs in debug mode ("[QZSDK] " lines).
// One instance for the run, main thread only.
//
// Ad slots: a request stores its callbacks, replacing the previous request
// of its kind; an event runs its slot once and clears it. Our one change:
// a fail slot runs for a failed show, or for a load failure that comes
// before the request's ad was shown; once the ad has shown, load failures
// (the SDK preloading the next ad) run nothing, so an old caller's fail
// action never fires for a later ad.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "services/sdk/SdkDictionary.h"
#include "services/sdk/ZelmoSdk.h"

namespace Brantle {

class DorvickSDK {
public:
  using Callback = std::function<void()>;
  using ZelmoSdk = com::zelmo::sdk::ZelmoSdk;
  using SdkDictionary = com::zelmo::sdk::SdkDictionary;

  // Marks for remote-configuration records; the facade reads neither.
  struct RemoteConfigEntry {};
  struct RemoteConfigAttribute {
    explicit RemoteConfigAttribute(std::string key) : _key(std::move(key)) {}
    std::string _key;
  };

  static DorvickSDK& Instance();

  // Starts the SDK; abChannel is accepted and not used (the launch passes
  // no callback and Client).
  void Init(Callback ABTestConfigSyncedCallback = nullptr, ZelmoSdk::ABChannel abChannel = ZelmoSdk::ABChannel::Client);
  bool IsDebug();
  bool isDebug() { return IsDebug(); }
  void LogInfo(const std::string& info);

  bool HasRewardAd(const std::string& tag);
  void ShowRewardAd(const std::string& tag, int rewardId, Callback succ, Callback fail, Callback show, Callback close);
  // Triggers and shows even when none is ready; returns whether one was.
  bool ShowInterstitialAd(const std::string& tag, Callback show, Callback close, Callback fail);
  void ShowBanner(ZelmoSdk::BannerAdPosition pos);
  void CloseBanner();
  bool HasRewardInter(const std::string& tag);
  void ShowRewardInter(const std::string& tag, int rewardId, Callback succ, Callback fail);

  void TrackEvent(const std::string& category, const SdkDictionary* dictionary);
  void TrackEvent(const std::string& category, const SdkDictionary& dictionary) { TrackEvent(category, &dictionary); }
  // "k1,v1,k2,v2": items in pairs; an odd trailing key is dropped (logged),
  // a repeated key keeps its last value.
  void TrackEvent(const std::string& category, const std::string& keyValueData);
  void TrackEvent(const std::string& category);

  std::string GetAbConfigString(const std::string& key, const std::string& defaultValue);
  bool GetAbConfigBoolean(const std::string& key, bool defaultValue);
  int GetAbConfigInt(const std::string& key, int defaultValue);
  std::int64_t GetAbConfigLong(const std::string& key, std::int64_t defaultValue);
  float GetAbConfigFloat(const std::string& key, float defaultValue);
  double GetAbConfigDouble(const std::string& key, double defaultValue);
  bool GetRemoteConfigBoolean(const std::string& key);
  int GetRemoteConfigInt(const std::string& key);
  std::string GetRemoteConfigString(const std::string& key);
  std::string GetZelmoRemoteConfigString(const std::string& key);

  // One default-made T per type, kept for the run.
  template <class T>
  T& GetRemoteConfig() {
    auto& slot = _remoteConfigCache[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  bool IsNetworkConnected();
  bool HaveSDK();
  std::string GetConfig(ZelmoSdk::ConfigKeys key);
  std::string UID();
  float GetBannerHeight() const { return 60; }
  void RaiseRateUs();
  void EarnVirtualCurrencyRecord(const std::string& currency_name, int value, const std::string& pos);
  void SpendVirtualCurrencyRecord(const std::string& currency_name, int value, const std::string& pos);
  void OnQuitGame() {}

  // Subscribers of the listener's events.
  void OnRewardAdEvent(ZelmoSdk::AdEvents result, std::string placement);
  void OnInterstitialAdEvent(ZelmoSdk::AdEvents result, std::string placement);
  void OnAbTestConfigsSyncedEvent();

  float bottomSafeHight() const { return bottomSafeHight_; }
  float bottomSafeHeightWithBanner() const { return bottomSafeHeightWithBanner_; }
  float topSafeHight() const { return topSafeHight_; }
  float bannerHeight() const { return bannerHeight_; }
  bool isABTestConfigsSynced() const { return isABTestConfigsSynced_; }

private:
  // Takes the slot out, then runs it: a callback that starts a new request
  // keeps the new request's slot.
  static void RunSlot(Callback& slot);

  Callback _rewardAdFail;
  Callback _rewardAdShow;
  Callback _rewardAdReward;
  Callback _rewardAdClose;
  Callback onFullAdFail;
  Callback onFullAdShow;
  Callback onFullAdClosed;
  bool rewardAdShown_ = false;  // the current rewarded request's ad has shown
  bool fullAdShown_ = false;
  float bottomSafeHight_ = 0;
  float bottomSafeHeightWithBanner_ = 0;
  float topSafeHight_ = 0;
  float bannerHeight_ = 60;
  Callback _ABTestConfigSyncedCallback;
  std::unordered_map<std::type_index, std::shared_ptr<void>> _remoteConfigCache;
  bool isABTestConfigsSynced_ = false;
};

}  // namespace Brantle
