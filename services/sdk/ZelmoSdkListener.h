#pragma once
// The receiver of the SDK's messages: the component on the object
// "ZelmoSdkListener" that checks each payload, splits it at "|" into exact
// field counts, converts what needs converting and raises one static event.
// It decides nothing about the game. Empty payloads, wrong field counts and
// names or ad types outside the table are dropped without a log; a number
// that does not parse is dropped and logged as an error.
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/sdk/SdkMessages.h"
#include "services/sdk/ListenerEvent.h"
#include "services/sdk/ZelmoSdk.h"

namespace com::zelmo::sdk {

class ZelmoSdkListener : public engine::Component, public engine::sdk::MessageReceiver {
public:
  using AdEvents = ZelmoSdk::AdEvents;

  static constexpr const char* kObjectName = "ZelmoSdkListener";

  // The live receiver; made (and kept across scene loads) when there is none.
  static ZelmoSdkListener* Instance();

  static inline ListenerEvent<int> HelperUnreadMsgCountEvent;
  static inline ListenerEvent<> OnAuthPlatformInitializeEvent;
  static inline ListenerEvent<bool> OnPlayGamesLoginEvent;
  static inline ListenerEvent<bool> OnGoogleLoginEvent;
  static inline ListenerEvent<bool> OnGoogleLogoutEvent;
  static inline ListenerEvent<bool> OnFacebookLoginEvent;
  static inline ListenerEvent<bool> OnFacebookLogoutEvent;
  static inline ListenerEvent<std::string, bool> OnFirebaseLoginEvent;
  static inline ListenerEvent<std::string> OnReceivedNotificationEvent;
  static inline ListenerEvent<AdEvents, std::string> OnInterstitialAdEvent;
  static inline ListenerEvent<AdEvents, std::string> OnRewardedAdEvent;
  static inline ListenerEvent<AdEvents, std::string> OnBannerAdEvent;
  static inline ListenerEvent<std::string, bool> OnFirebaseUnlinkEvent;
  static inline ListenerEvent<std::string, std::string, bool> OnCloudDataSaveEvent;
  // The data is null (nullopt) for a failed read.
  static inline ListenerEvent<std::string, std::string, std::optional<std::string>, bool> OnCloudDataReadEvent;
  static inline ListenerEvent<std::string, std::string, bool> OnCloudDataMergeEvent;
  static inline ListenerEvent<std::string, std::string, std::optional<std::string>, bool> OnCloudDataQueryEvent;
  static inline ListenerEvent<std::string, std::string, bool> OnCloudDataDeleteEvent;
  static inline ListenerEvent<std::string, std::string, std::string, bool> OnCloudDataUpdateEvent;
  static inline ListenerEvent<std::string, std::string, bool> OnCloudDataSnapshotEvent;
  static inline ListenerEvent<std::string, std::string, bool> OnFirebaseCloudFunctionEvent;
  static inline ListenerEvent<> OnAbTestConfigsSyncEvent;
  static inline ListenerEvent<> OnRemoteDataSyncEvent;

  // Forgets the instance and every subscriber (tests).
  static void ResetForTests();

  // The receiver methods, each taking one payload.
  void onLoginSuccess(const std::string& payload);
  void onLoginFailed(const std::string& payload);
  void onLogout(const std::string& payload);
  void onAuthPlatformsInitialized(const std::string& payload);
  void onFirebaseLoginResult(const std::string& payload);
  void onReloadFBLoginStatus(const std::string& payload);
  void onFirebaseUnlinkSuccess(const std::string& payload);
  void onFirebaseUnlinkFailed(const std::string& payload);
  void onAdLoaded(const std::string& payload);
  void onAdLoadFailed(const std::string& payload);
  void onAdShowSuccess(const std::string& payload);
  void onAdShowFailed(const std::string& payload);
  void onAdClicked(const std::string& payload);
  void onAdClosed(const std::string& payload);
  void onAdRewardUser(const std::string& payload);
  void onCDSaveSuccess(const std::string& payload);
  void onCDSaveFailed(const std::string& payload);
  void onCDReadSuccess(const std::string& payload);
  void onCDReadFailed(const std::string& payload);
  void onCDMergeSuccess(const std::string& payload);
  void onCDMergeFailed(const std::string& payload);
  void onCDQuerySuccess(const std::string& payload);
  void onCDQueryFailed(const std::string& payload);
  void onCDDeleteSuccess(const std::string& payload);
  void onCDDeleteFailed(const std::string& payload);
  void onCDUpdateSuccess(const std::string& payload);
  void onCDUpdateFailed(const std::string& payload);
  void onCDSnapshotSuccess(const std::string& payload);
  void onCDSnapshotFailed(const std::string& payload);
  void onCloudFunctionSuccess(const std::string& payload);
  void onCloudFunctionFailure(const std::string& payload);
  void onReceivedNotifyAction(const std::string& payload);
  void unreadHelperMsgCount(const std::string& payload);
  void onAbTestConfigsSynced(const std::string& payload);
  void onRemoteConfigSynced(const std::string& payload);

  // engine::sdk::MessageReceiver: runs the receiver of that name, catching
  // what the receiver's rules say to catch.
  bool ReceiveSdkMessage(const std::string& method, const std::string& payload) override;

  // "a|b||c" gives a, b, "", c.
  static std::vector<std::string> SplitFields(const std::string& payload);

private:
  void AdMessage(const std::string& payload, AdEvents event);
  void AdTypeOnly(const std::string& payload, AdEvents event);
  const ListenerEvent<AdEvents, std::string>* EventOfType(int type) const;
};

}  // namespace com::zelmo::sdk
