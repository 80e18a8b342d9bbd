/*
 * Wraps the ZelmoSdk singleton for ads, analytics, configuration and device calls, keeping for
 * itself callback slots, a few flags and the safe-area measures. Init subscribes one handler to
 * each of three static listener events; an ad request fills its slots and calls the SDK, and the
 * later events come back through the handlers, which empty the slots one by one. Init has to come
 * before the first ad request, because without those subscriptions no listener event reaches a
 * slot.
 */
#include "services/sdk/DorvickSDK.h"

#include "engine/core/Log.h"
#include "engine/core/StateReset.h"
#include "engine/input/Screen.h"
#include "engine/text/Format.h"
#include "services/sdk/ZelmoSdkListener.h"

namespace Brantle {

namespace {

using com::zelmo::sdk::ZelmoSdkListener;
using AdEvents = DorvickSDK::ZelmoSdk::AdEvents;

// A function-local static is built on first use, so the start-up order of globals in other files
// does not matter. It holds a pointer rather than the object itself so that the reset hook can
// destroy the instance.
std::unique_ptr<DorvickSDK>& TheInstance() {
  static std::unique_ptr<DorvickSDK> instance;
  return instance;
}

const bool kRegistered = [] {
  // The reset drops the whole instance, with its slots, flags and remote-configuration cache. A
  // reference obtained from Instance() before a reset must not be used after it.
  engine::StateReset::Add("Brantle.DorvickSDK", [] { TheInstance().reset(); });
  return true;
}();

// The facade's handlers, by identity, so a repeated Init can take them out again.
const char kInterstitialHandler = 0;
const char kRewardedHandler = 0;
const char kAbSyncHandler = 0;


// The lambda captures nothing and looks the instance up at each event, so a subscription that
// outlives a reset reaches the new instance and not the destroyed one. The address given as second
// argument is the identity by which a freshly built delegate matches the one subscribed earlier.
engine::Delegate<AdEvents, std::string> InterstitialHandler() {
  return {[](AdEvents e, std::string p) { DorvickSDK::Instance().OnInterstitialAdEvent(e, std::move(p)); },
          &kInterstitialHandler};
}
engine::Delegate<AdEvents, std::string> RewardedHandler() {
  return {[](AdEvents e, std::string p) { DorvickSDK::Instance().OnRewardAdEvent(e, std::move(p)); }, &kRewardedHandler};
}
engine::Delegate<> AbSyncHandler() {
  return {[] { DorvickSDK::Instance().OnAbTestConfigsSyncedEvent(); }, &kAbSyncHandler};
}

}  // namespace

DorvickSDK& DorvickSDK::Instance() {
  (void)kRegistered;
  auto& instance = TheInstance();
  if (!instance) instance = std::make_unique<DorvickSDK>();
  return *instance;
}

void DorvickSDK::Init(Callback ABTestConfigSyncedCallback, ZelmoSdk::ABChannel) {
  LogInfo("Init");
  // Stored, like the subscriptions below, before the SDK starts, so an event raised during
  // ZelmoSdk's own Init already finds its receiver.
  _ABTestConfigSyncedCallback = std::move(ABTestConfigSyncedCallback);
  // Removing before adding leaves exactly one subscription however often Init runs; on the first
  // run the removal finds nothing. Without it, a second Init would make each sync event run the
  // A/B callback twice.
  ZelmoSdkListener::OnInterstitialAdEvent -= InterstitialHandler();
  ZelmoSdkListener::OnInterstitialAdEvent += InterstitialHandler();
  ZelmoSdkListener::OnRewardedAdEvent -= RewardedHandler();
  ZelmoSdkListener::OnRewardedAdEvent += RewardedHandler();
  ZelmoSdkListener::OnAbTestConfigsSyncEvent -= AbSyncHandler();
  ZelmoSdkListener::OnAbTestConfigsSyncEvent += AbSyncHandler();
  ZelmoSdk::Instance().Init();
  ZelmoSdk::Instance().StartTrackEvent();
  // The safe area's y is taken as the bottom inset, and what remains above the area as the top
  // one. With a screen height of 2400 and a safe area of y 60 and height 2220, the bottom is 60,
  // the top 2400 - 60 - 2220 = 120, and the bottom with banner 60 + 60 = 120. The values are taken
  // here only, so a later change of the screen does not alter them until Init runs again.
  const engine::Rect safe = engine::Screen::safeArea();
  bannerHeight_ = 60;
  bottomSafeHight_ = safe.y;
  topSafeHight_ = static_cast<float>(engine::Screen::height()) - safe.y - safe.height;
  bottomSafeHeightWithBanner_ = bottomSafeHight_ + bannerHeight_;
}

bool DorvickSDK::IsDebug() { return ZelmoSdk::Instance().IsDebug(); }

// The debug flag is asked at each call, but the caller has built its text by then; costly texts
// need their own check first, as in TrackEvent.
void DorvickSDK::LogInfo(const std::string& info) {
  if (IsDebug()) engine::Debug::Log("[QZSDK] " + info);
}

// --- advertisements ----------------------------------------------------------------

bool DorvickSDK::HasRewardAd(const std::string&) {
  // The tag plays no part: the answer is about rewarded ads as a whole.
  const bool ready = ZelmoSdk::Instance().HasRewardedAd();
  LogInfo(std::string("HasRewardAd : ") + (ready ? "True" : "False"));
  return ready;
}

void DorvickSDK::ShowRewardAd(const std::string& tag, int rewardId, Callback succ, Callback fail, Callback show,
                              Callback close) {
  LogInfo("ShowRewardAd : " + tag + " " + std::to_string(rewardId));
  // The slots are filled before the SDK is called, so an event raised while ShowRewardedAd is
  // still running finds this request's callbacks and not the previous ones.
  _rewardAdFail = std::move(fail);
  _rewardAdShow = std::move(show);
  _rewardAdReward = std::move(succ);
  _rewardAdClose = std::move(close);
  // Left true from an earlier ad, this flag would make OnRewardAdEvent take this request's load
  // failure for a preload and never run its fail callback.
  rewardAdShown_ = false;
  const std::string placement = std::to_string(rewardId);
  ZelmoSdk::Instance().TriggerRewardedAd(placement);
  ZelmoSdk::Instance().ShowRewardedAd(tag, placement, std::nullopt);
}

bool DorvickSDK::ShowInterstitialAd(const std::string& tag, Callback show, Callback close, Callback fail) {
  LogInfo("ShowInterstitialAd");
  onFullAdShow = std::move(show);
  onFullAdClosed = std::move(close);
  onFullAdFail = std::move(fail);
  fullAdShown_ = false;
  // Read before the trigger and show calls, so the returned value describes the moment of the
  // request, whatever showing does to it.
  const bool ready = ZelmoSdk::Instance().HasInterstitialAd();
  LogInfo(ready ? "InterstitialAd Valid" : "InterstitialAd Invalid");
  ZelmoSdk::Instance().TriggerInterstitialAd("pInter");
  ZelmoSdk::Instance().ShowInterstitialAd(tag, "pInter", std::nullopt);
  return ready;
}

void DorvickSDK::ShowBanner(ZelmoSdk::BannerAdPosition pos) {
  LogInfo("ShowBanner");
  // Trigger, show and CloseBanner must name the same placement, or closing would address another
  // banner than the one shown.
  ZelmoSdk::Instance().TriggerBannerAd("pbanner");
  ZelmoSdk::Instance().ShowBannerAd("default", pos, "pbanner");
}

void DorvickSDK::CloseBanner() {
  LogInfo("CloseBanner");
  ZelmoSdk::Instance().CloseBannerAd("pbanner");
}

bool DorvickSDK::HasRewardInter(const std::string&) {
  engine::Debug::LogException("[DorvickSDK] HasRewardInter is not implemented");
  return false;
}

void DorvickSDK::ShowRewardInter(const std::string&, int, Callback, Callback) {
  engine::Debug::LogException("[DorvickSDK] ShowRewardInter is not implemented");
}

void DorvickSDK::RunSlot(Callback& slot) {
  // Running the slot in place would let a callback that starts a new request overwrite the very
  // function being executed. A moved-from std::function has no specified content, hence the
  // explicit nullptr; a second event of the same kind then finds an empty slot and does nothing.
  Callback run = std::move(slot);
  slot = nullptr;
  if (run) run();
}

// Each event touches only its own slot: show succeeded, reward, closed runs show, succ and close
// once each, and reward and close may come in either order. A slot whose event never comes stays
// filled until the next request replaces it. The placement is only logged, not compared with the
// request's.
void DorvickSDK::OnRewardAdEvent(ZelmoSdk::AdEvents result, std::string placement) {
  LogInfo("OnRewardAdEvent:  " + engine::EnumToString(result) + "_" + placement);
  switch (result) {
    case AdEvents::AD_LOAD_FAILED:
      if (rewardAdShown_) return;  // the SDK preloading the next ad: not this request's failure
      RunSlot(_rewardAdFail);
      return;
    case AdEvents::AD_SHOW_FAILED: RunSlot(_rewardAdFail); return;
    case AdEvents::AD_SHOW_SUCCEED:
      // Set before the callback runs: if that callback starts a new request, ShowRewardAd clears
      // the flag, and setting it afterwards would wrongly mark the new request as shown.
      rewardAdShown_ = true;
      RunSlot(_rewardAdShow);
      return;
    case AdEvents::AD_CLOSED: RunSlot(_rewardAdClose); return;
    case AdEvents::AD_REWARD_USER: RunSlot(_rewardAdReward); return;
    case AdEvents::AD_LOADED:
    case AdEvents::AD_CLICKED: return;
  }
}

// Works like OnRewardAdEvent but on its own slots and flag, so a rewarded and an interstitial
// request do not disturb each other. A reward event has no slot here and is ignored.
void DorvickSDK::OnInterstitialAdEvent(ZelmoSdk::AdEvents result, std::string placement) {
  LogInfo("OnInterstitialAdEvent:  " + engine::EnumToString(result) + "_" + placement);
  switch (result) {
    case AdEvents::AD_LOAD_FAILED:
      if (fullAdShown_) return;
      RunSlot(onFullAdFail);
      return;
    case AdEvents::AD_SHOW_FAILED: RunSlot(onFullAdFail); return;
    case AdEvents::AD_SHOW_SUCCEED:
      // The flag goes first for the same reason as with rewarded ads: the show callback may start
      // another request that clears it.
      fullAdShown_ = true;
      RunSlot(onFullAdShow);
      return;
    case AdEvents::AD_CLOSED: RunSlot(onFullAdClosed); return;
    case AdEvents::AD_REWARD_USER:
    case AdEvents::AD_LOADED:
    case AdEvents::AD_CLICKED: return;
  }
}

void DorvickSDK::OnAbTestConfigsSyncedEvent() {
  // Set first, so a callback that asks isABTestConfigsSynced() gets true. The callback is not
  // emptied like an ad slot and runs again at each sync event.
  isABTestConfigsSynced_ = true;
  if (_ABTestConfigSyncedCallback) _ABTestConfigSyncedCallback();
}

// --- analytics ---------------------------------------------------------------------

void DorvickSDK::TrackEvent(const std::string& category, const SdkDictionary* dictionary) {
  ZelmoSdk::Instance().TrackEventToAppsflyer(category, dictionary);
  ZelmoSdk::Instance().TrackEventToFirebase(category, dictionary);
  // LogInfo would drop the line anyway; leaving here saves building the text. A null dictionary is
  // passed on to both sinks as null and logs no pairs.
  if (!IsDebug()) return;
  std::string text;
  if (dictionary) {
    for (const auto& [key, value] : dictionary->entries()) text += "\"" + key + "\"=\"" + value.DisplayText() + "\" ";
  }
  LogInfo("[TrackEvent] " + category + " " + text);
}

// Splits at each comma with no escaping, so neither a key nor a value can contain one. The loop
// stores a piece before it can end, which keeps items.back() valid: an empty text gives one empty
// item, which is odd, is dropped with a warning, and sends an empty dictionary.
void DorvickSDK::TrackEvent(const std::string& category, const std::string& keyValueData) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (true) {
    const auto comma = keyValueData.find(',', start);
    items.push_back(keyValueData.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    // After a trailing comma start equals the text's size, for which substr gives an empty string
    // instead of throwing: "k1,v1," yields three items, and the empty last one is dropped.
    start = comma + 1;
  }
  if (items.size() % 2 != 0) {
    engine::Debug::LogWarning("[DorvickSDK] TrackEvent " + category + ": key \"" + items.back() +
                              "\" has no value; it is left out");
    items.pop_back();
  }
  SdkDictionary dictionary;
  // Writing i + 1 < size keeps the unsigned arithmetic from wrapping when there are no items, as
  // size - 1 would.
  for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
    if (dictionary.Contains(items[i])) {
      engine::Debug::LogWarning("[DorvickSDK] TrackEvent " + category + ": key \"" + items[i] +
                                "\" is repeated; the last value counts");
    }
    // Set replaces in place, so "a,1,b,2,a,3" sends a=3 and then b=2, with a still first.
    dictionary.Set(items[i], items[i + 1]);
  }
  ZelmoSdk::Instance().TrackEventToAppsflyer(category, &dictionary);
  ZelmoSdk::Instance().TrackEventToFirebase(category, &dictionary);
  LogInfo("[TrackEvent] " + category + " " + keyValueData);
}

void DorvickSDK::TrackEvent(const std::string& category) {
  ZelmoSdk::Instance().TrackEventToAppsflyer(category, nullptr);
  ZelmoSdk::Instance().TrackEventToFirebase(category, nullptr);
  LogInfo("[TrackEvent] " + category);
}

// The position is joined to the currency name: "coin", 50 and "shop" become
// "virtual_currency_name,coin_shop,value,50". The text goes through the comma-splitting overload,
// so a comma in a name or position would shift the pairs.
void DorvickSDK::EarnVirtualCurrencyRecord(const std::string& currency_name, int value, const std::string& pos) {
  TrackEvent("earn_virtual_currency",
             "virtual_currency_name," + currency_name + "_" + pos + ",value," + std::to_string(value));
}

// Here the position is a pair of its own: "coin", 50 and "shop" give three pairs, with
// virtual_currency_name "coin" and item_name "shop".
void DorvickSDK::SpendVirtualCurrencyRecord(const std::string& currency_name, int value, const std::string& pos) {
  TrackEvent("spend_virtual_currency",
             "virtual_currency_name," + currency_name + ",item_name," + pos + ",value," + std::to_string(value));
}

// --- A/B and remote configuration ------------------------------------------------------

std::string DorvickSDK::GetAbConfigString(const std::string& key, const std::string& defaultValue) {
  // The A/B getters hand the default to the SDK and return its answer unchanged. Nothing is
  // cached, so two reads of a key can differ if the SDK's configuration changes between them.
  std::string result = ZelmoSdk::Instance().GetAbConfigString(key, defaultValue);
  LogInfo("GetAbConfigString:" + key + " default:" + defaultValue + " result:" + result);
  return result;
}

bool DorvickSDK::GetAbConfigBoolean(const std::string& key, bool defaultValue) {
  const bool result = ZelmoSdk::Instance().GetAbConfigBoolean(key, defaultValue);
  LogInfo(engine::Format("GetAbConfigBoolean:{0} default:{1} result:{2}", key, defaultValue, result));
  return result;
}

int DorvickSDK::GetAbConfigInt(const std::string& key, int defaultValue) {
  const int result = ZelmoSdk::Instance().GetAbConfigInt(key, defaultValue);
  LogInfo(engine::Format("GetAbConfigInt:{0} default:{1} result:{2}", key, defaultValue, result));
  return result;
}

std::int64_t DorvickSDK::GetAbConfigLong(const std::string& key, std::int64_t defaultValue) {
  const std::int64_t result = ZelmoSdk::Instance().GetAbConfigLong(key, defaultValue);
  LogInfo(engine::Format("GetAbConfigLong:{0} default:{1} result:{2}", key, defaultValue, result));
  return result;
}

float DorvickSDK::GetAbConfigFloat(const std::string& key, float defaultValue) {
  const float result = ZelmoSdk::Instance().GetAbConfigFloat(key, defaultValue);
  LogInfo(engine::Format("GetAbConfigFloat:{0} default:{1} result:{2}", key, defaultValue, result));
  return result;
}

double DorvickSDK::GetAbConfigDouble(const std::string& key, double defaultValue) {
  const double result = ZelmoSdk::Instance().GetAbConfigDouble(key, defaultValue);
  LogInfo(engine::Format("GetAbConfigDouble:{0} default:{1} result:{2}", key, defaultValue, result));
  return result;
}

// Unlike the A/B getters, the remote getters take no default and log nothing.
bool DorvickSDK::GetRemoteConfigBoolean(const std::string& key) { return ZelmoSdk::Instance().GetRemoteConfigBoolean(key); }
int DorvickSDK::GetRemoteConfigInt(const std::string& key) { return ZelmoSdk::Instance().GetRemoteConfigInt(key); }
std::string DorvickSDK::GetRemoteConfigString(const std::string& key) {
  return ZelmoSdk::Instance().GetRemoteConfigString(key);
}
// Uses the same bridge call from which RemoteConfigHelper reads its strategy text, not the one
// behind GetRemoteConfigString.
std::string DorvickSDK::GetZelmoRemoteConfigString(const std::string& key) {
  return ZelmoSdk::Instance().GetZelmoRemoteConfigString(key);
}

// --- device --------------------------------------------------------------------------

bool DorvickSDK::IsNetworkConnected() { return ZelmoSdk::Instance().IsNetworkConnected(); }
bool DorvickSDK::HaveSDK() { return ZelmoSdk::Instance().IsBound(); }
std::string DorvickSDK::GetConfig(ZelmoSdk::ConfigKeys key) { return ZelmoSdk::Instance().GetConfig(key); }
std::string DorvickSDK::UID() { return ZelmoSdk::Instance().GetConfig(ZelmoSdk::ConfigKeys::CONFIG_KEY_UUID); }
void DorvickSDK::RaiseRateUs() { ZelmoSdk::Instance().Rate(); }

}  // namespace Brantle
