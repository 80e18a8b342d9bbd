#pragma once
// The one door from the game to the publisher's SDK. Every operation calls
// one static method of the SDK's entry class by name, with a fixed argument
// list, through the installed engine::sdk backend, and converts the result.
// Until Init has bound the entry class, and for the whole run when binding
// fails or there is no SDK, every operation does nothing and returns its
// fixed default, so the game runs without any SDK. Answers that come later
// arrive as messages on ZelmoSdkListener. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/sdk/SdkBackend.h"
#include "engine/text/EnumTable.h"
#include "services/sdk/SdkDictionary.h"

namespace com::zelmo::sdk {

// The implicit constructor is public, because Instance builds the object through std::make_unique.
// An object created elsewhere would have its own null _class and stay unbound until its own Init,
// so game code should go through Instance.
class ZelmoSdk {
public:
  // ShowBannerAd sends these as numbers, so the values are fixed by the Java side and not by the
  // order of the list. They start at 1; 0 is no position.
  enum class BannerAdPosition {
    POSITION_LEFT_TOP = 1,
    POSITION_LEFT_BOTTOM = 2,
    POSITION_CENTER_TOP = 3,
    POSITION_CENTER_BOTTOM = 4,
    POSITION_CENTER = 5,
    POSITION_RIGHT_TOP = 6,
    POSITION_RIGHT_BOTTOM = 7,
  };
  // The name pairs repeat all seven enumerators, so a new position needs an entry here too. Names
  // matter when an enum is put into an SdkDictionary: it is written there as text, while a direct
  // SDK argument is a number.
  ENGINE_ENUM_NAMES_IN_CLASS(BannerAdPosition, {BannerAdPosition::POSITION_LEFT_TOP, "POSITION_LEFT_TOP"},
                             {BannerAdPosition::POSITION_LEFT_BOTTOM, "POSITION_LEFT_BOTTOM"},
                             {BannerAdPosition::POSITION_CENTER_TOP, "POSITION_CENTER_TOP"},
                             {BannerAdPosition::POSITION_CENTER_BOTTOM, "POSITION_CENTER_BOTTOM"},
                             {BannerAdPosition::POSITION_CENTER, "POSITION_CENTER"},
                             {BannerAdPosition::POSITION_RIGHT_TOP, "POSITION_RIGHT_TOP"},
                             {BannerAdPosition::POSITION_RIGHT_BOTTOM, "POSITION_RIGHT_BOTTOM"})

  enum class AdEvents {
    // Numbered explicitly from 1, so inserting an event in the middle must not shift the ones
    // after it.
    AD_LOADED = 1,
    AD_LOAD_FAILED = 2,
    AD_SHOW_SUCCEED = 3,
    AD_SHOW_FAILED = 4,
    AD_CLICKED = 5,
    AD_CLOSED = 6,
    AD_REWARD_USER = 7,
  };
  ENGINE_ENUM_NAMES_IN_CLASS(AdEvents, {AdEvents::AD_LOADED, "AD_LOADED"}, {AdEvents::AD_LOAD_FAILED, "AD_LOAD_FAILED"},
                             {AdEvents::AD_SHOW_SUCCEED, "AD_SHOW_SUCCEED"},
                             {AdEvents::AD_SHOW_FAILED, "AD_SHOW_FAILED"}, {AdEvents::AD_CLICKED, "AD_CLICKED"},
                             {AdEvents::AD_CLOSED, "AD_CLOSED"}, {AdEvents::AD_REWARD_USER, "AD_REWARD_USER"})

  enum class ADTypes {
    // These numbers are independent of the other enums: 3 is a banner here, a failed load is 2 in
    // AdEvents, and the two must not be mixed up when read as plain integers.
    AD_TYPE_INTERSTITIAL = 1,
    AD_TYPE_REWARDED = 2,
    AD_TYPE_BANNER = 3,
  };
  ENGINE_ENUM_NAMES_IN_CLASS(ADTypes, {ADTypes::AD_TYPE_INTERSTITIAL, "AD_TYPE_INTERSTITIAL"},
                             {ADTypes::AD_TYPE_REWARDED, "AD_TYPE_REWARDED"},
                             {ADTypes::AD_TYPE_BANNER, "AD_TYPE_BANNER"})

  enum class ConfigKeys {
    // GetConfig sends the number, so an entry may be renamed on this side but not renumbered.
    CONFIG_KEY_APP_ID = 1,
    CONFIG_KEY_LEADER_BOARD_URL = 2,
    CONFIG_KEY_API_VERSION = 3,
    CONFIG_KEY_SCREEN_WIDTH = 4,
    CONFIG_KEY_SCREEN_HEIGHT = 5,
    CONFIG_KEY_LANGUAGE = 6,
    CONFIG_KEY_COUNTRY = 7,
    CONFIG_KEY_VERSION_CODE = 8,
    CONFIG_KEY_VERSION_NAME = 9,
    CONFIG_KEY_PACKAGE_NAME = 10,
    CONFIG_KEY_UUID = 11,
    // The numbering jumps from 11 to 21. The gap has to stay, because the explicit value is what
    // the SDK gets: SDK_KEY_NETWORK_TYPE goes out as 22, not as 13, its place in the list.
    SDK_CONFIG_KEY_JSON_VERSION = 21,
    SDK_KEY_NETWORK_TYPE = 22,
  };
  // Lists all thirteen keys by name, with no entry for the unused numbers 12 to 20.
  ENGINE_ENUM_NAMES_IN_CLASS(ConfigKeys, {ConfigKeys::CONFIG_KEY_APP_ID, "CONFIG_KEY_APP_ID"},
                             {ConfigKeys::CONFIG_KEY_LEADER_BOARD_URL, "CONFIG_KEY_LEADER_BOARD_URL"},
                             {ConfigKeys::CONFIG_KEY_API_VERSION, "CONFIG_KEY_API_VERSION"},
                             {ConfigKeys::CONFIG_KEY_SCREEN_WIDTH, "CONFIG_KEY_SCREEN_WIDTH"},
                             {ConfigKeys::CONFIG_KEY_SCREEN_HEIGHT, "CONFIG_KEY_SCREEN_HEIGHT"},
                             {ConfigKeys::CONFIG_KEY_LANGUAGE, "CONFIG_KEY_LANGUAGE"},
                             {ConfigKeys::CONFIG_KEY_COUNTRY, "CONFIG_KEY_COUNTRY"},
                             {ConfigKeys::CONFIG_KEY_VERSION_CODE, "CONFIG_KEY_VERSION_CODE"},
                             {ConfigKeys::CONFIG_KEY_VERSION_NAME, "CONFIG_KEY_VERSION_NAME"},
                             {ConfigKeys::CONFIG_KEY_PACKAGE_NAME, "CONFIG_KEY_PACKAGE_NAME"},
                             {ConfigKeys::CONFIG_KEY_UUID, "CONFIG_KEY_UUID"},
                             {ConfigKeys::SDK_CONFIG_KEY_JSON_VERSION, "SDK_CONFIG_KEY_JSON_VERSION"},
                             {ConfigKeys::SDK_KEY_NETWORK_TYPE, "SDK_KEY_NETWORK_TYPE"})

  enum class ABChannel { Client = -1, ZELMO = 0, HUOSHAN = 1 };
  // Client is -1, so code that stores or sends a channel needs a signed type, and 0 is a real
  // channel, not an unset one.
  ENGINE_ENUM_NAMES_IN_CLASS(ABChannel, {ABChannel::Client, "Client"}, {ABChannel::ZELMO, "ZELMO"},
                             {ABChannel::HUOSHAN, "HUOSHAN"})

  // Channel names of the Firebase link operations ("playgames" here, while
  // the login messages say "play_games").
  struct FirebaseLinkChannel {
    // These are plain texts for the channel parameters of the Firebase link operations. Those
    // parameters are std::string, so a misspelt name compiles and goes to the SDK as it is; using
    // the constants avoids that.
    static constexpr const char* ANONYMOUS = "anonymous";
    static constexpr const char* PLAY_GAMES = "playgames";
    static constexpr const char* GOOGLE = "google";
    static constexpr const char* FACEBOOK = "facebook";
    static constexpr const char* EMAIL = "email";
    static constexpr const char* APPLE = "apple";
    static constexpr const char* DEFAULT = "default";
  };

  // The SDK's entry class, as the backend binds it.
  static constexpr const char* kEntryClassName = "com.zelmo.sdk.ZelmoSdk";

  // A nested class has to be declared inside its enclosing class before it can be defined outside
  // it, as is done below.
  class FenwoEditorAd;

  // Hands out a reference that stays valid until the registered state reset destroys the object.
  // Fetch it again after a reset rather than keeping it across one.
  static ZelmoSdk& Instance();

  // Initialisation and mode ------------------------------------------------
  void Init();
  // Turns true within Init as soon as the entry class is bound, and no operation declared here
  // turns it back. It is the way to tell a real answer from a default.
  bool IsBound() const { return static_cast<bool>(_class); }
  bool IsDebug();
  void EnableAbTest(ABChannel channel);
  void PullAbTestConfigs();

  // Advertisements ---------------------------------------------------------
  bool HasRewardedAd();
  void TriggerRewardedAd(const std::string& placement);
  // clientInfo may be nullopt; tag and placement are always sent. Nothing comes back from the
  // call, so the result of showing the advertisement has to be taken from the listener's messages.
  void ShowRewardedAd(const std::string& tag, const std::string& placement, const std::optional<std::string>& clientInfo);
  bool HasInterstitialAd();
  void TriggerInterstitialAd(const std::string& placement);
  void ShowInterstitialAd(const std::string& tag, const std::string& placement,
                          const std::optional<std::string>& clientInfo);
  bool HasBannerAd();
  void TriggerBannerAd(const std::string& placement);
  // Leaves clientInfo out of the Java call altogether. Passing nullopt to the overload below is a
  // different call, with four arguments.
  void ShowBannerAd(const std::string& tag, BannerAdPosition position, const std::string& placement);
  void ShowBannerAd(const std::string& tag, BannerAdPosition position, const std::string& placement,
                    const std::optional<std::string>& clientInfo);
  void CloseBannerAd(const std::string& placement);

  // Sign-in and accounts ---------------------------------------------------
  bool IsFacebookLoggedIn();
  void LogInFacebook();
  void LogoutFacebook();
  // Returns JSON text, not a parsed record. Without an SDK it is an empty object, so members have
  // to be treated as optional.
  std::string GetFacebookUserInfo();
  std::string GetFacebookFriends();
  bool IsPlayGamesLoggedIn();
  void LoginPlayGames();
  void LogoutPlayGames();
  std::string GetPlayGamesUserInfo();
  bool IsAuthPlatformReady();
  void LoginGoogle();
  void LogoutGoogle();
  bool IsGoogleLogged();
  std::string GetGoogleUserInfo();
  // Empty when unbound or when the SDK has no id to give, where the neighbouring GetGoogleUserInfo
  // falls back to "{}".
  std::string GetGoogleUserId();
  void LoginFBWithFacebook();
  void LoginFBWithPlayGames();
  void LoginFBWithGoogle();
  void LoginFBWithAnonymous();
  void LoginFBWithEmailAndPwd(const std::string& email, const std::string& password);
  void LogoutFirebase();
  std::string GetFirebaseUserId();
  // Expects a channel name such as FirebaseLinkChannel::GOOGLE. The login messages spell Play
  // Games differently, so a name taken from such a message must be converted first.
  std::string GetFirebaseUserInfo(const std::string& channel);
  bool IsFirebaseAnonymousLoggedIn();
  bool IsFirebaseLinkedWithChannel(const std::string& channel);
  // False when unbound, so a button that depends on it stays off without an SDK.
  bool CanFirebaseUnlinkWithChannel(const std::string& channel);
  void UnlinkFirebaseWithChannel(const std::string& channel);
  void ReloadFirebaseLogStatus();

  // Cloud documents (answers arrive as listener messages) -----------------
  void SaveCloudData(const std::string& collection, const std::string& documentId, const std::string& jsonData);
  void ReadCloudData(const std::string& collection, const std::string& documentId);
  void DeleteCloudData(const std::string& collection, const std::string& documentId);
  void MergeCloudData(const std::string& collection, const std::string& documentId, const std::string& jsonData);
  void QueryCloudData(const std::string& collection, const std::string& documentId);
  // The only cloud operation here with a transactionId; it stands before the JSON.
  void UpdateCloudData(const std::string& collection, const std::string& documentId, const std::string& transactionId,
                       const std::string& jsonData);
  void SnapshotCloudData(const std::string& collection, const std::string& documentId);
  void FirebaseCloudFunction(const std::string& functionName);
  // parameters is a ready-made text. This side gives it no format and adds nothing to it.
  void FirebaseCloudFunction(const std::string& functionName, const std::string& parameters);

  // Remote configuration and A/B tests ------------------------------------
  bool HasZelmoRemoteConfigKey(const std::string& key);
  std::string GetZelmoRemoteConfigString(const std::string& key);
  int GetZelmoRemoteConfigInt(const std::string& key);
  std::int64_t GetZelmoRemoteConfigLong(const std::string& key);
  double GetZelmoRemoteConfigDouble(const std::string& key);
  bool GetZelmoRemoteConfigBoolean(const std::string& key);
  // These getters take no default of their own. Unbound they give 0, 0.0, false or an empty text,
  // so a caller with another fallback in mind has to test IsBound or use the GetAbConfig methods.
  int GetRemoteConfigInt(const std::string& key);
  std::int64_t GetRemoteConfigLong(const std::string& key);
  double GetRemoteConfigDouble(const std::string& key);
  bool GetRemoteConfigBoolean(const std::string& key);
  std::string GetRemoteConfigString(const std::string& key);
  // In this group the caller chooses the unbound result. defaultValue is also sent along with the
  // key, so the SDK knows it when it answers.
  std::string GetAbConfigString(const std::string& key, const std::string& defaultValue);
  bool GetAbConfigBoolean(const std::string& key, bool defaultValue);
  int GetAbConfigInt(const std::string& key, int defaultValue);
  std::int64_t GetAbConfigLong(const std::string& key, std::int64_t defaultValue);
  float GetAbConfigFloat(const std::string& key, float defaultValue);
  double GetAbConfigDouble(const std::string& key, double defaultValue);
  void EnterVariant(const std::string& varid);
  // The two optional results keep "no answer" apart from an empty text; test them before use.
  std::optional<std::string> GetABHitResult();
  std::optional<std::string> GetHuoShanSSID();
  void SetBxId(const std::string& bxid);

  // Analytics and user data (failures are logged, never thrown) -----------
  void StartTrackEvent();
  // data may be null, which counts as an empty dictionary. The pointer is read during the call and
  // not kept, so a dictionary on the caller's stack is enough.
  void TrackEventToAppsflyer(const std::string& eventName, const SdkDictionary* data);
  void TrackEventToFirebase(const std::string& eventName, const SdkDictionary* data);
  void TrackEvent(const std::string& eventName, const SdkDictionary* data);
  void TrackEventToConversion(const std::string& eventName, const SdkDictionary* data);
  void TrackEventToFacebook(const std::string& eventName, const SdkDictionary* data);
  void TrackEventToZelmo(const std::string& eventName, const SdkDictionary* data);
  // Takes the value as text, unlike the tracking calls, whose dictionary can also hold numbers,
  // booleans and lists.
  void SetUserProperty(const std::string& key, const std::string& value);
  void SetUserPropertyToFirebase(const std::string& key, const std::string& value);
  void SetUserPropertyToZelmo(const std::string& key, const std::string& value);
  void SetCustomUserId(const std::string& value);
  void SetHeaderInfo(const SdkDictionary* data);
  void SetUserInfo(const SdkDictionary* data);
  void AppsflyerInviteUser(const std::string& inviterId, const std::string& inviterAppId);
  std::string GetAppsflyerInviterId();

  // Device, store and system -----------------------------------------------
  std::string GetConfig(ConfigKeys key);
  // True when unbound, so a true answer is no proof of a connection unless IsBound holds as well.
  bool IsNetworkConnected();
  void Rate();
  bool HasNotch();
  int GetNotchHeight();
  bool HasGestureBar();
  int GetGestureBarHeight();
  // The memory and disk figures are int and fall back to 0. A zero can therefore mean that there
  // is no SDK, and code that compares against a minimum should allow for that.
  int GetTotalMemory();
  int GetFreeMemory();
  int GetDiskSize();
  int GetFreeDiskSize();
  void Toast(const std::string& message);
  void copyTxt(const std::string& message);
  void OpenUrl(const std::string& url);
  void OpenAppStore(const std::string& url);
  void OpenFacebookPage(const std::string& pageId);
  void SystemShareText(const std::string& txt);
  void SystemShareImage(const std::string& title, const std::string& imagePath);
  // Returns nothing, although the Java method answers a number, so the caller cannot learn here
  // whether a mail was sent.
  void SendEmail(const std::string& email, const std::string& extra);
  void SendEmail(const std::string& email, const std::string& title, const std::string& extra);
  void ForceQuit();

  // Notifications and the support desk --------------------------------------
  int LoadNotificationPermissionState();
  void RequestNotificationPermission();
  void OpenNotificationSettings();
  // pushTime and interval are 64-bit numbers passed on unconverted, so the caller has to supply
  // them in the unit the SDK expects. The tag is what CancelNotification takes later.
  void PushNotificationTask(const std::string& tag, const std::string& title, const std::string& subtitle,
                            const std::string& bigText, const std::string& smallIcon, const std::string& largeIcon,
                            const std::string& bigPicture, std::int64_t pushTime, std::int64_t interval,
                            bool autoCancel, const std::string& action, bool repeat);
  void CancelNotification(const std::string& tag);
  void CancelAllNotification();
  // Boot notifications have their own pair of removal calls, CancelBootNotification and
  // ClearAllBootNotification, which use other Java methods than CancelNotification and
  // CancelAllNotification.
  void AddBootNotification(const std::string& tag, const std::string& title, const std::string& subtitle,
                           const std::string& bigText, const std::string& smallIcon, const std::string& largeIcon,
                           const std::string& bigPicture, const std::string& action);
  void CancelBootNotification(const std::string& tag);
  void ClearAllBootNotification();
  bool IsHelperInitialized();
  bool HasNewHelperMessage();
  void ShowHelper(const std::string& entranceId, const std::string& meta, const std::string& tags,
                  const std::string& welcomeMessage);
  void ShowHelperSingleFAQ(const std::string& faqId, int moment);
  // StopListenHelperUnreadMsgCount is the counterpart. The count itself is not returned by this
  // call.
  void ListenHelperUnreadMsgCount(bool onlyOnce);
  void StopListenHelperUnreadMsgCount();
  void UpdateHelperUserInfo(const std::string& data, const std::string& tags);
  void ResetHelperUserInfo();
  void CloseHelper();

  // Achievements and leaderboards -------------------------------------------
  void UnlockAchievement(const std::string& achievementId);
  // step goes straight to the SDK; no running total is kept on this side.
  void IncreaseAchievement(const std::string& achievementId, int step);
  void ShowAchievement();
  void ShowLeaderboards();
  void ShowLeaderboard(const std::string& leaderboardId);
  void UpdateLeaderboard(const std::string& leaderboardId, std::int64_t score);

private:
  using Value = engine::sdk::Value;
  using Kind = engine::sdk::ResultKind;

  // Unbound: nothing. Bound: the call; a Java failure reaches the caller.
  Value Call(const char* method, std::vector<Value> args, Kind kind);
  // Kept apart from Call because a command has no result to convert. It lets exceptions through,
  // which is why CallTracked wraps it.
  void CallVoid(const char* method, std::vector<Value> args);
  // Tracking and user-data calls: the dictionary's JSON, failures logged.
  void CallTracked(const char* method, const std::string& failure, std::vector<Value> args);

  // The backend that bound the entry class; null before Init and when binding failed.
  std::shared_ptr<engine::sdk::Backend> _class;
};

// Stands in for advertisements when the game runs outside a device; on
// devices nothing shows it and its display operations are empty.
class ZelmoSdk::FenwoEditorAd : public engine::Component {
public:
  // The initial rewardAdId, a negative number, so 0 remains free as a real id.
  static constexpr int NONE_REWARD_ID = -10;
  // The initial rewardAdTag. The member is a std::string and holds its own copy, so changing it
  // leaves the constant alone.
  static constexpr const char* DEFAULT_REWARD_TAG = "DEFAULT";
  static constexpr const char* BANNER_DEFAULT_TXT = "Banner AD";
  static constexpr const char* INTERSTITIAL_DEFAULT_TXT = "\nInterstitial AD Test";
  static constexpr const char* REWARD_DEFAULT_TXT = "Free Coin AD Test: ";
  static constexpr int SCREEN_WIDTH = 854;
  static constexpr int SCREEN_HEIGHT = 480;
  static constexpr int GUI_DEPTH = -99;
  static constexpr int BANNER_WIDTH = 320;
  static constexpr int BANNER_HEIGHT = 50;

  // The toast's text style: bold, centred, size 30.
  struct ToastStyle {
    // A default-constructed style is size 0, neither bold nor centred; the look described above
    // has to be assigned.
    int fontSize = 0;
    bool bold = false;
    bool middleCenter = false;
  };

  // One flag for the whole process, not for each component. ZelmoSdk::Init sets it on entry, so it
  // can be true while IsBound is false.
  static inline bool hasInit = false;
  static FenwoEditorAd* EditorAdInstance();

  void Awake() override;

  // The empty operations ignore their arguments and change no field: after ShowBanner,
  // bannerContent is what it was before. The overloads keep calls with any of these argument lists
  // compiling.
  void ShowBanner() {}
  void ShowBanner(const std::string&) {}
  void ShowBanner(const std::string&, BannerAdPosition) {}
  void CloseBanner() {}
  void SetBannerPos(BannerAdPosition) {}
  void ShowAd() {}
  void ShowRewardAd() {}
  void ShowRewardAd(const std::string&, int) {}
  // Does not add to toastList, so a call here gives CheckToast nothing to drop.
  void Toast(const std::string&) {}
  void Alert(const std::string&) {}
  void OnExit() {}
  void ShowIconAd(int width, float xPercent, float yPercent);
  // Clears the flag alone; the width and position fields keep their last values.
  void CloseIconAd() { iconAdShow = false; }
  // Drops the oldest toast after `time` seconds, then every 2 s while any remain.
  void CheckToast(float time);

  // The scale factors start at 1, so multiplying by them changes nothing until other values are
  // set, and dividing by them or by the origin sizes does not hit zero.
  float scaleWidth = 1;
  float scaleHeight = 1;
  float originScreenWidth = 1;
  float originScreenHeight = 1;
  std::string bannerContent;
  std::string interstitialContent;
  std::string rewardContent;
  std::string rewardPlacement;
  std::vector<std::string> toastList;
  // Starts at the value that marks no reward, together with the default tag on the next line.
  int rewardAdId = NONE_REWARD_ID;
  std::string rewardAdTag = DEFAULT_REWARD_TAG;
  int iconAdWidth = 56;
  float iconAdXPercent = 0.2f;
  float iconAdYPercent = 0.2f;
  std::string iconAdContent = "Icon Ad";
  // Starts hidden; the icon's width, position and text above already hold usable values by then.
  bool iconAdShow = false;
  bool timeCounting = false;
  ToastStyle toastStyle;

  // The state-reset hook calls this right after it has destroyed the ZelmoSdk object, so it must
  // not rely on a bound SDK.
  static void ResetForTests();
};

}  // namespace com::zelmo::sdk
