/*
 * Forwards the game's requests to static Java methods by name and turns their results into C++
 * values. Commands go through CallVoid, calls that carry a dictionary through CallTracked, and
 * queries through Call, mostly by way of the ZELMO_ macros that pair a result kind with its
 * accessor and an unbound default. All of them branch on one shared pointer, _class, which Init
 * sets once the backend has bound the entry class. Before that a command is dropped, not queued,
 * so Init has to run ahead of the first call whose effect matters. The one object behind Instance
 * is destroyed by a hook registered with engine::StateReset.
 */
#include "services/sdk/ZelmoSdk.h"

#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/StateReset.h"
#include "services/sdk/ZelmoSdkListener.h"

namespace com::zelmo::sdk {

namespace {

using engine::sdk::ActivityHandle;
using engine::sdk::ResultKind;
using engine::sdk::Value;

// The holder is a function-local static, built on first use, so it exists whenever Instance or the
// reset hook asks for it, in whatever order the static initialisers of different files run.
std::unique_ptr<ZelmoSdk>& TheInstance() {
  static std::unique_ptr<ZelmoSdk> instance;
  return instance;
}

// The initialiser runs for its side effect, registering the reset hook; the value true carries no
// information. The hook destroys the object, so a reference taken from Instance before a reset
// must not be used after it. The next Instance call builds a fresh, unbound object that needs its
// own Init.
const bool kRegistered = [] {
  engine::StateReset::Add("com.zelmo.sdk.ZelmoSdk", [] {
    TheInstance().reset();
    ZelmoSdk::FenwoEditorAd::ResetForTests();
  });
  return true;
}();

// Fixes the width at 32 bits. Int and Long are separate helpers so that each call site states the
// width it sends.
Value Int(int v) { return Value(static_cast<std::int32_t>(v)); }
Value Long(std::int64_t v) { return Value(v); }
// For texts that are always present, possibly empty. Optional texts go through Value directly
// instead, which keeps the caller's optional intact.
Value Text(const std::string& v) { return Value(v); }
// Sends the number, not the name: POSITION_CENTER goes out as 5 and ABChannel::Client as -1.
// Renumbering an enumerator therefore changes what the Java side receives.
template <class E>
Value Enum(E e) {
  return Int(static_cast<int>(e));
}

// A Java null string reads as the empty text where the result is a std::string.
std::string TextOrEmpty(const Value& r) { return r.AsString().value_or(""); }

}  // namespace

// Creating the object does not bind the SDK; until Init succeeds the returned object answers with
// defaults.
ZelmoSdk& ZelmoSdk::Instance() {
  (void)kRegistered;
  // This is a reference to the holder itself, so the assignment on the next line fills the static
  // and not a local copy.
  auto& instance = TheInstance();
  if (!instance) instance = std::make_unique<ZelmoSdk>();
  return *instance;
}

// --- call plumbing -----------------------------------------------------------

engine::sdk::Value ZelmoSdk::Call(const char* method, std::vector<Value> args, Kind kind) {
  // The callers that use a result test _class themselves before coming here, so accessors such as
  // AsBool are not applied to this empty Value.
  if (!_class) return Value();
  // The kind must match the accessor the caller applies afterwards, for example Kind::Long with
  // AsLong. Nothing is caught here, so an exception from the backend passes through.
  return _class->CallStatic(method, args, kind);
}

// Has the same guard as Call but discards the result. An exception from the bridge reaches the
// game code that issued the command.
void ZelmoSdk::CallVoid(const char* method, std::vector<Value> args) {
  if (!_class) return;
  _class->CallStatic(method, args, Kind::Void);
}

// Turns a std::exception from the bridge call into an error log, so a failed report does not
// interrupt the game. The failure text and the arguments, JSON included, are built by the caller
// before this is entered, even when no SDK is bound.
void ZelmoSdk::CallTracked(const char* method, const std::string& failure, std::vector<Value> args) {
  try {
    CallVoid(method, std::move(args));
  } catch (const std::exception&) {
    // Logs the caller's text alone; the exception's own message is not part of it.
    engine::Debug::LogError(failure);
  }
}

// Results, with the unbound default when not bound.
#define ZELMO_BOOL(method, fallback, ...) \
  (_class ? Call(method, {__VA_ARGS__}, Kind::Bool).AsBool() : (fallback))
// The argument expressions sit in the bound branch of the conditional, so an unbound query builds
// no Values. With no further macro arguments the list becomes {}, a call without parameters. The
// macros name _class, Call and Kind, so they work only inside ZelmoSdk's members.
#define ZELMO_INT(method, fallback, ...) (_class ? Call(method, {__VA_ARGS__}, Kind::Int).AsInt() : (fallback))
// An int fallback such as 0 is widened to 64 bits by the conditional's common type.
#define ZELMO_LONG(method, fallback, ...) (_class ? Call(method, {__VA_ARGS__}, Kind::Long).AsLong() : (fallback))
#define ZELMO_DOUBLE(method, fallback, ...) \
  (_class ? Call(method, {__VA_ARGS__}, Kind::Double).AsDouble() : (fallback))
// The fallback covers the unbound case only. GetFacebookUserInfo, for example, gives "{}" without
// an SDK but an empty text when a bound SDK answers null, so a caller that parses the result has
// to accept both.
#define ZELMO_TEXT(method, fallback, ...) \
  (_class ? TextOrEmpty(Call(method, {__VA_ARGS__}, Kind::String)) : std::string(fallback))

// --- initialisation and mode ---------------------------------------------------

void ZelmoSdk::Init() {
  // Set ahead of every check, so it records that Init was called, not that an SDK was found.
  FenwoEditorAd::hasInit = true;
  // After a successful bind a second Init does nothing, which keeps onCreate from being sent
  // again. After a failed bind _class is still null, so another Init tries once more.
  if (_class) return;
  try {
    // The listener is fetched and enabled before onCreate is sent, so it is already in place when
    // the SDK starts to deliver messages.
    ZelmoSdkListener* listener = ZelmoSdkListener::Instance();
    listener->SetEnabled(true);
    // Held in a local until BindClass has succeeded. No backend and a refused bind take the same
    // path: the runtime_error is caught below, _class stays null and the operations keep to their
    // defaults.
    auto backend = engine::sdk::Backends::Current();
    if (!backend || !backend->BindClass(kEntryClassName)) throw std::runtime_error("unable to init sdk class");
    // From here on IsBound is true and calls go out. The shared pointer keeps the backend alive as
    // long as this object holds it.
    _class = backend;
    // The SDK gets the activity before anything else is asked of it. hideSplash comes second and
    // is skipped when onCreate throws.
    _class->CallStatic("onCreate", {Value(ActivityHandle{})}, Kind::Void);
    _class->CallActivity("hideSplash");
  } catch (const std::exception& e) {
    // The failure is logged with its reason and not passed on, so the game's start continues.
    engine::Debug::LogException(std::string("[ZelmoSdk] Init: ") + e.what());
  }
}

// Asks the SDK afresh on every call, like the other queries here; no answer is cached on the C++
// side.
bool ZelmoSdk::IsDebug() { return ZELMO_BOOL("isDebug", false); }
void ZelmoSdk::EnableAbTest(ABChannel channel) { CallVoid("enableAbTest", {Enum(channel)}); }
void ZelmoSdk::PullAbTestConfigs() { CallVoid("pullAbTestConfigs", {}); }

// --- advertisements ------------------------------------------------------------

bool ZelmoSdk::HasRewardedAd() { return ZELMO_BOOL("hasRewardedAd", false); }
void ZelmoSdk::TriggerRewardedAd(const std::string& placement) { CallVoid("triggerRewardedAd", {Text(placement)}); }
// Does not consult HasRewardedAd and reports no outcome, so a caller that cares asks first.
// clientInfo goes through Value rather than Text and reaches the bridge as the optional it is.
void ZelmoSdk::ShowRewardedAd(const std::string& tag, const std::string& placement,
                              const std::optional<std::string>& clientInfo) {
  CallVoid("showRewardedAd", {Text(tag), Text(placement), Value(clientInfo)});
}
bool ZelmoSdk::HasInterstitialAd() { return ZELMO_BOOL("hasInterstitialAd", false); }
void ZelmoSdk::TriggerInterstitialAd(const std::string& placement) {
  CallVoid("triggerInterstitialAd", {Text(placement)});
}
// Takes its arguments in the same order as ShowRewardedAd, tag before placement. Both are texts,
// so the compiler would not notice them swapped.
void ZelmoSdk::ShowInterstitialAd(const std::string& tag, const std::string& placement,
                                  const std::optional<std::string>& clientInfo) {
  CallVoid("showInterstitialAd", {Text(tag), Text(placement), Value(clientInfo)});
}
bool ZelmoSdk::HasBannerAd() { return ZELMO_BOOL("hasBannerAd", false); }
void ZelmoSdk::TriggerBannerAd(const std::string& placement) { CallVoid("triggerBannerAd", {Text(placement)}); }
// Sends three arguments, while the overload below sends four under the same Java name, even when
// its clientInfo is nullopt. The position goes as a number in second place, for example 4 for
// POSITION_CENTER_BOTTOM.
void ZelmoSdk::ShowBannerAd(const std::string& tag, BannerAdPosition position, const std::string& placement) {
  CallVoid("showBannerAd", {Text(tag), Enum(position), Text(placement)});
}
void ZelmoSdk::ShowBannerAd(const std::string& tag, BannerAdPosition position, const std::string& placement,
                            const std::optional<std::string>& clientInfo) {
  CallVoid("showBannerAd", {Text(tag), Enum(position), Text(placement), Value(clientInfo)});
}
void ZelmoSdk::CloseBannerAd(const std::string& placement) { CallVoid("closeBannerAd", {Text(placement)}); }

// --- sign-in and accounts ------------------------------------------------------

bool ZelmoSdk::IsFacebookLoggedIn() { return ZELMO_BOOL("isFacebookLoggedIn", false); }
// Returning from here does not mean that the user is signed in; IsFacebookLoggedIn gives the state
// at the time it is asked.
void ZelmoSdk::LogInFacebook() { CallVoid("logInFacebook", {}); }
void ZelmoSdk::LogoutFacebook() { CallVoid("logoutFacebook", {}); }
std::string ZelmoSdk::GetFacebookUserInfo() { return ZELMO_TEXT("getFacebookUserInfo", "{}"); }
// The default is an empty array where the user-info queries use an empty object, so a parser finds
// the outer shape it expects.
std::string ZelmoSdk::GetFacebookFriends() { return ZELMO_TEXT("getFacebookFriends", "[]"); }
bool ZelmoSdk::IsPlayGamesLoggedIn() { return ZELMO_BOOL("isPlayGamesLoggedIn", false); }
void ZelmoSdk::LoginPlayGames() { CallVoid("loginPlayGames", {}); }
void ZelmoSdk::LogoutPlayGames() { CallVoid("logoutPlayGames", {}); }
std::string ZelmoSdk::GetPlayGamesUserInfo() { return ZELMO_TEXT("getPlayGamesUserInfo", "{}"); }
bool ZelmoSdk::IsAuthPlatformReady() { return ZELMO_BOOL("isAuthPlatformReady", false); }
void ZelmoSdk::LoginGoogle() { CallVoid("loginGoogle", {}); }
void ZelmoSdk::LogoutGoogle() { CallVoid("logoutGoogle", {}); }
bool ZelmoSdk::IsGoogleLogged() { return ZELMO_BOOL("isGoogleLogged", false); }
std::string ZelmoSdk::GetGoogleUserInfo() { return ZELMO_TEXT("getGoogleUserInfo", "{}"); }
std::string ZelmoSdk::GetGoogleUserId() { return ZELMO_TEXT("getGoogleUserId", ""); }
void ZelmoSdk::LoginFBWithFacebook() { CallVoid("loginFBWithFacebook", {}); }
void ZelmoSdk::LoginFBWithPlayGames() { CallVoid("loginFBWithPlayGames", {}); }
void ZelmoSdk::LoginFBWithGoogle() { CallVoid("loginFBWithGoogle", {}); }
void ZelmoSdk::LoginFBWithAnonymous() { CallVoid("loginFBWithAnonymous", {}); }
// Both texts are forwarded as given; an empty or malformed address is not rejected here.
void ZelmoSdk::LoginFBWithEmailAndPwd(const std::string& email, const std::string& password) {
  CallVoid("loginFBWithEmailAndPwd", {Text(email), Text(password)});
}
void ZelmoSdk::LogoutFirebase() { CallVoid("logoutFirebase", {}); }
// An empty result stands for both an unbound SDK and a null answer, so callers should test for
// empty before using it as an id.
std::string ZelmoSdk::GetFirebaseUserId() { return ZELMO_TEXT("getFirebaseUserId", ""); }
std::string ZelmoSdk::GetFirebaseUserInfo(const std::string& channel) {
  return ZELMO_TEXT("getFirebaseUserInfo", "{}", Text(channel));
}
bool ZelmoSdk::IsFirebaseAnonymousLoggedIn() { return ZELMO_BOOL("isFirebaseAnonymousLoggedIn", false); }
bool ZelmoSdk::IsFirebaseLinkedWithChannel(const std::string& channel) {
  return ZELMO_BOOL("isFirebaseLinkedWithChannel", false, Text(channel));
}
bool ZelmoSdk::CanFirebaseUnlinkWithChannel(const std::string& channel) {
  return ZELMO_BOOL("canFirebaseUnlinkWithChannel", false, Text(channel));
}
// Does not ask CanFirebaseUnlinkWithChannel itself; a caller that needs that answer has to get it
// first.
void ZelmoSdk::UnlinkFirebaseWithChannel(const std::string& channel) {
  CallVoid("unlinkFirebaseWithChannel", {Text(channel)});
}
void ZelmoSdk::ReloadFirebaseLogStatus() { CallVoid("reloadFirebaseLogStatus", {}); }

// --- cloud documents -----------------------------------------------------------

void ZelmoSdk::SaveCloudData(const std::string& collection, const std::string& documentId, const std::string& jsonData) {
  // jsonData is passed on as plain text and is not parsed or checked on this side.
  CallVoid("saveCloudData", {Text(collection), Text(documentId), Text(jsonData)});
}
void ZelmoSdk::ReadCloudData(const std::string& collection, const std::string& documentId) {
  CallVoid("readCloudData", {Text(collection), Text(documentId)});
}
void ZelmoSdk::DeleteCloudData(const std::string& collection, const std::string& documentId) {
  CallVoid("deleteCloudData", {Text(collection), Text(documentId)});
}
void ZelmoSdk::MergeCloudData(const std::string& collection, const std::string& documentId, const std::string& jsonData) {
  CallVoid("mergeCloudData", {Text(collection), Text(documentId), Text(jsonData)});
}
void ZelmoSdk::QueryCloudData(const std::string& collection, const std::string& documentId) {
  CallVoid("queryCloudData", {Text(collection), Text(documentId)});
}
// transactionId goes third, ahead of the JSON. All four parameters are texts, so a swapped pair
// compiles and goes to the wrong place.
void ZelmoSdk::UpdateCloudData(const std::string& collection, const std::string& documentId,
                               const std::string& transactionId, const std::string& jsonData) {
  CallVoid("updateCloudData", {Text(collection), Text(documentId), Text(transactionId), Text(jsonData)});
}
void ZelmoSdk::SnapshotCloudData(const std::string& collection, const std::string& documentId) {
  CallVoid("snapshotCloudData", {Text(collection), Text(documentId)});
}
void ZelmoSdk::FirebaseCloudFunction(const std::string& functionName) {
  CallVoid("firebaseCloudFunction", {Text(functionName)});
}
// Always sends two arguments, also when parameters is empty; the overload above is the way to make
// the one-argument call.
void ZelmoSdk::FirebaseCloudFunction(const std::string& functionName, const std::string& parameters) {
  CallVoid("firebaseCloudFunction", {Text(functionName), Text(parameters)});
}

// --- remote configuration and A/B tests ------------------------------------------

bool ZelmoSdk::HasZelmoRemoteConfigKey(const std::string& key) {
  return ZELMO_BOOL("hasZelmoRemoteConfigKey", false, Text(key));
}
std::string ZelmoSdk::GetZelmoRemoteConfigString(const std::string& key) {
  return ZELMO_TEXT("getZelmoRemoteConfigString", "", Text(key));
}
// An unbound SDK also gives 0. HasZelmoRemoteConfigKey is false in that case, so asking it first
// tells a configured zero from no SDK.
int ZelmoSdk::GetZelmoRemoteConfigInt(const std::string& key) { return ZELMO_INT("getZelmoRemoteConfigInt", 0, Text(key)); }
std::int64_t ZelmoSdk::GetZelmoRemoteConfigLong(const std::string& key) {
  return ZELMO_LONG("getZelmoRemoteConfigLong", 0, Text(key));
}
double ZelmoSdk::GetZelmoRemoteConfigDouble(const std::string& key) {
  return ZELMO_DOUBLE("getZelmoRemoteConfigDouble", 0.0, Text(key));
}
bool ZelmoSdk::GetZelmoRemoteConfigBoolean(const std::string& key) {
  return ZELMO_BOOL("getZelmoRemoteConfigBoolean", false, Text(key));
}
// This family calls Java methods of its own, without Zelmo in their names. A key not found here is
// not looked up through the getZelmoRemoteConfig methods.
int ZelmoSdk::GetRemoteConfigInt(const std::string& key) { return ZELMO_INT("getRemoteConfigInt", 0, Text(key)); }
std::int64_t ZelmoSdk::GetRemoteConfigLong(const std::string& key) {
  return ZELMO_LONG("getRemoteConfigLong", 0, Text(key));
}
double ZelmoSdk::GetRemoteConfigDouble(const std::string& key) {
  return ZELMO_DOUBLE("getRemoteConfigDouble", 0.0, Text(key));
}
bool ZelmoSdk::GetRemoteConfigBoolean(const std::string& key) {
  return ZELMO_BOOL("getRemoteConfigBoolean", false, Text(key));
}
std::string ZelmoSdk::GetRemoteConfigString(const std::string& key) {
  return ZELMO_TEXT("getRemoteConfigString", "", Text(key));
}
// The default is used in two places: returned directly when unbound, and sent as the second
// argument when bound. A null answer from a bound SDK becomes the empty text, not defaultValue.
std::string ZelmoSdk::GetAbConfigString(const std::string& key, const std::string& defaultValue) {
  return _class ? TextOrEmpty(Call("getAbConfigString", {Text(key), Text(defaultValue)}, Kind::String)) : defaultValue;
}
bool ZelmoSdk::GetAbConfigBoolean(const std::string& key, bool defaultValue) {
  return ZELMO_BOOL("getAbConfigBoolean", defaultValue, Text(key), Value(defaultValue));
}
// With a default of 5, an unbound call returns 5; a bound one sends 5 as a 32-bit argument and
// returns whatever the SDK answers.
int ZelmoSdk::GetAbConfigInt(const std::string& key, int defaultValue) {
  return ZELMO_INT("getAbConfigInt", defaultValue, Text(key), Int(defaultValue));
}
std::int64_t ZelmoSdk::GetAbConfigLong(const std::string& key, std::int64_t defaultValue) {
  return ZELMO_LONG("getAbConfigLong", defaultValue, Text(key), Long(defaultValue));
}
// Written out because the macros have none for Kind::Float. The default is sent as a float, where
// GetAbConfigDouble sends a double.
float ZelmoSdk::GetAbConfigFloat(const std::string& key, float defaultValue) {
  return _class ? Call("getAbConfigFloat", {Text(key), Value(defaultValue)}, Kind::Float).AsFloat() : defaultValue;
}
double ZelmoSdk::GetAbConfigDouble(const std::string& key, double defaultValue) {
  return ZELMO_DOUBLE("getAbConfigDouble", defaultValue, Text(key), Value(defaultValue));
}
void ZelmoSdk::EnterVariant(const std::string& varid) { CallVoid("enterVariant", {Text(varid)}); }
// nullopt stands for both an unbound SDK and a null answer. An empty text stays distinct, which
// the ZELMO_TEXT queries cannot offer.
std::optional<std::string> ZelmoSdk::GetABHitResult() {
  if (!_class) return std::nullopt;
  return Call("getABHitResult", {}, Kind::String).AsString();
}
// The Java method is getAbtestSSID, so it cannot be derived from the C++ name. Java method names
// are matched exactly.
std::optional<std::string> ZelmoSdk::GetHuoShanSSID() {
  if (!_class) return std::nullopt;
  return Call("getAbtestSSID", {}, Kind::String).AsString();
}
// The Java name spells BX in capitals, unlike the C++ one; changing the case would name another
// method.
void ZelmoSdk::SetBxId(const std::string& bxid) { CallVoid("setBXId", {Text(bxid)}); }

// --- analytics and user data ------------------------------------------------------

void ZelmoSdk::StartTrackEvent() { CallVoid("startTrackEvent", {}); }
// A null dictionary is sent as "{}", so an event without parameters still carries two arguments:
// its name and an empty object.
void ZelmoSdk::TrackEventToAppsflyer(const std::string& eventName, const SdkDictionary* data) {
  CallTracked("trackEventToAppsflyer", "track event to appsflyer:" + eventName + " failed!!!, param convert failed",
              {Text(eventName), Text(ToWireJson(data))});
}
void ZelmoSdk::TrackEventToFirebase(const std::string& eventName, const SdkDictionary* data) {
  CallTracked("trackEventToFirebase", "track event to firebase:" + eventName + " failed!!!, param convert failed",
              {Text(eventName), Text(ToWireJson(data))});
}
// The six tracking methods differ in Java name and log text alone. Each makes one bridge call and
// none forwards to another.
void ZelmoSdk::TrackEvent(const std::string& eventName, const SdkDictionary* data) {
  CallTracked("trackEvent", "track event:" + eventName + " failed!!!, param convert failed",
              {Text(eventName), Text(ToWireJson(data))});
}
void ZelmoSdk::TrackEventToConversion(const std::string& eventName, const SdkDictionary* data) {
  CallTracked("trackEventToConversion", "track event to conversion:" + eventName + " failed!!!, param convert failed",
              {Text(eventName), Text(ToWireJson(data))});
}
void ZelmoSdk::TrackEventToFacebook(const std::string& eventName, const SdkDictionary* data) {
  CallTracked("trackEventToFacebook", "track event to facebook:" + eventName + " failed!!!, param convert failed",
              {Text(eventName), Text(ToWireJson(data))});
}
void ZelmoSdk::TrackEventToZelmo(const std::string& eventName, const SdkDictionary* data) {
  CallTracked("trackEventToZelmo", "track event to zelmo:" + eventName + " failed!!!, param convert failed",
              {Text(eventName), Text(ToWireJson(data))});
}
// Goes through CallVoid, not CallTracked, so an exception from the bridge reaches the caller,
// unlike in SetUserInfo. The value is text; a number has to be formatted by the caller.
void ZelmoSdk::SetUserProperty(const std::string& key, const std::string& value) {
  CallVoid("setUserProperty", {Text(key), Text(value)});
}
void ZelmoSdk::SetUserPropertyToFirebase(const std::string& key, const std::string& value) {
  CallVoid("setUserPropertyToFirebase", {Text(key), Text(value)});
}
void ZelmoSdk::SetUserPropertyToZelmo(const std::string& key, const std::string& value) {
  CallVoid("setUserPropertyToZelmo", {Text(key), Text(value)});
}
void ZelmoSdk::SetCustomUserId(const std::string& value) { CallVoid("setCustomUserId", {Text(value)}); }
// The JSON is the whole argument list here, with no event name in front of it.
void ZelmoSdk::SetHeaderInfo(const SdkDictionary* data) {
  CallTracked("setHeaderInfo", "SetHeaderInfo failed!!!, param convert failed", {Text(ToWireJson(data))});
}
void ZelmoSdk::SetUserInfo(const SdkDictionary* data) {
  CallTracked("setUserInfo", "SetUserInfo failed!!!, param convert failed", {Text(ToWireJson(data))});
}
void ZelmoSdk::AppsflyerInviteUser(const std::string& inviterId, const std::string& inviterAppId) {
  CallVoid("appsflyerInviteUser", {Text(inviterId), Text(inviterAppId)});
}
std::string ZelmoSdk::GetAppsflyerInviterId() { return ZELMO_TEXT("getAppsflyerInviterId", ""); }

// --- device, store and system -------------------------------------------------------

std::string ZelmoSdk::GetConfig(ConfigKeys key) { return ZELMO_TEXT("getConfig", "", Enum(key)); }
// The one query with a fixed default of true: without an SDK the game counts as online, so a
// missing SDK is not taken for a missing connection.
bool ZelmoSdk::IsNetworkConnected() { return ZELMO_BOOL("isNetworkConnected", true); }
void ZelmoSdk::Rate() { CallVoid("rate", {}); }
bool ZelmoSdk::HasNotch() { return ZELMO_BOOL("hasNotch", false); }
// The default 0 agrees with HasNotch being false when unbound, so layout code that adds this
// height leaves no gap.
int ZelmoSdk::GetNotchHeight() { return ZELMO_INT("getNotchHeight", 0); }
bool ZelmoSdk::HasGestureBar() { return ZELMO_BOOL("hasGestureBar", false); }
int ZelmoSdk::GetGestureBarHeight() { return ZELMO_INT("getGestureBarHeight", 0); }
int ZelmoSdk::GetTotalMemory() { return ZELMO_INT("getTotalMemory", 0); }
int ZelmoSdk::GetFreeMemory() { return ZELMO_INT("getFreeMemory", 0); }
int ZelmoSdk::GetDiskSize() { return ZELMO_INT("getDiskSize", 0); }
int ZelmoSdk::GetFreeDiskSize() { return ZELMO_INT("getFreeDiskSize", 0); }
void ZelmoSdk::Toast(const std::string& message) { CallVoid("toast", {Text(message)}); }
void ZelmoSdk::copyTxt(const std::string& message) { CallVoid("copyTxt", {Text(message)}); }
void ZelmoSdk::OpenUrl(const std::string& url) { CallVoid("openUrl", {Text(url)}); }
// The Java call takes two arguments. The second is a default-constructed Value, so the game has no
// say in it.
void ZelmoSdk::OpenAppStore(const std::string& url) { CallVoid("openAppStore", {Text(url), Value()}); }
void ZelmoSdk::OpenFacebookPage(const std::string& pageId) { CallVoid("openFacebookPage", {Text(pageId)}); }
void ZelmoSdk::SystemShareText(const std::string& txt) { CallVoid("systemShareText", {Text(txt)}); }
void ZelmoSdk::SystemShareImage(const std::string& title, const std::string& imagePath) {
  CallVoid("systemShareImage", {Text(title), Text(imagePath)});
}
// The Java side answers an int; nothing here wants it.
void ZelmoSdk::SendEmail(const std::string& email, const std::string& extra) {
  // The test on _class spares building the arguments when unbound. The kind is still Int because
  // it describes what the Java method returns, even though the value is dropped.
  if (_class) Call("sendEmail", {Text(email), Text(extra)}, Kind::Int);
}
// The title goes between the address and the extra text, and the third argument is what separates
// this call from the shorter one.
void ZelmoSdk::SendEmail(const std::string& email, const std::string& title, const std::string& extra) {
  if (_class) Call("sendEmail", {Text(email), Text(title), Text(extra)}, Kind::Int);
}
void ZelmoSdk::ForceQuit() { CallVoid("forceQuit", {}); }

// --- notifications and the support desk ---------------------------------------------

int ZelmoSdk::LoadNotificationPermissionState() { return ZELMO_INT("loadNotificationPermissionState", 0); }
void ZelmoSdk::RequestNotificationPermission() { CallVoid("requestNotificationPermission", {}); }
void ZelmoSdk::OpenNotificationSettings() { CallVoid("openNotificationSettings", {}); }
// The twelve arguments must keep this order: seven texts, two 64-bit times, a boolean, the action
// text and a second boolean. The action stands between autoCancel and repeat, and the seven
// leading texts can be swapped without a compile error.
void ZelmoSdk::PushNotificationTask(const std::string& tag, const std::string& title, const std::string& subtitle,
                                    const std::string& bigText, const std::string& smallIcon,
                                    const std::string& largeIcon, const std::string& bigPicture, std::int64_t pushTime,
                                    std::int64_t interval, bool autoCancel, const std::string& action, bool repeat) {
  CallVoid("pushNotificationTask", {Text(tag), Text(title), Text(subtitle), Text(bigText), Text(smallIcon),
                                    Text(largeIcon), Text(bigPicture), Long(pushTime), Long(interval),
                                    Value(autoCancel), Text(action), Value(repeat)});
}
void ZelmoSdk::CancelNotification(const std::string& tag) { CallVoid("cancelNotification", {Text(tag)}); }
void ZelmoSdk::CancelAllNotification() { CallVoid("cancelAllNotification", {}); }
// Has the same seven leading texts as PushNotificationTask, followed directly by the action. No
// time, interval or flag is sent.
void ZelmoSdk::AddBootNotification(const std::string& tag, const std::string& title, const std::string& subtitle,
                                   const std::string& bigText, const std::string& smallIcon,
                                   const std::string& largeIcon, const std::string& bigPicture,
                                   const std::string& action) {
  CallVoid("addBootNotification", {Text(tag), Text(title), Text(subtitle), Text(bigText), Text(smallIcon),
                                   Text(largeIcon), Text(bigPicture), Text(action)});
}
// The Java side says remove where this side says cancel. The tag has to be the one given to
// AddBootNotification, since nothing else identifies the entry here.
void ZelmoSdk::CancelBootNotification(const std::string& tag) { CallVoid("removeBootNotification", {Text(tag)}); }
// The Java name has no All in it.
void ZelmoSdk::ClearAllBootNotification() { CallVoid("clearBootNotification", {}); }
bool ZelmoSdk::IsHelperInitialized() { return ZELMO_BOOL("isHelperInitialized", false); }
bool ZelmoSdk::HasNewHelperMessage() { return ZELMO_BOOL("hasNewHelperMessage", false); }
void ZelmoSdk::ShowHelper(const std::string& entranceId, const std::string& meta, const std::string& tags,
                          const std::string& welcomeMessage) {
  CallVoid("showHelper", {Text(entranceId), Text(meta), Text(tags), Text(welcomeMessage)});
}
// moment is passed on as a 32-bit number without a range check.
void ZelmoSdk::ShowHelperSingleFAQ(const std::string& faqId, int moment) {
  CallVoid("showHelperSingleFAQ", {Text(faqId), Int(moment)});
}
void ZelmoSdk::ListenHelperUnreadMsgCount(bool onlyOnce) { CallVoid("listenHelperUnreadMsgCount", {Value(onlyOnce)}); }
void ZelmoSdk::StopListenHelperUnreadMsgCount() { CallVoid("stopListenHelperUnreadMsgCount", {}); }
void ZelmoSdk::UpdateHelperUserInfo(const std::string& data, const std::string& tags) {
  CallVoid("updateHelperUserInfo", {Text(data), Text(tags)});
}
void ZelmoSdk::ResetHelperUserInfo() { CallVoid("resetHelperUserInfo", {}); }
void ZelmoSdk::CloseHelper() { CallVoid("closeHelper", {}); }

// --- achievements and leaderboards -----------------------------------------------------

void ZelmoSdk::UnlockAchievement(const std::string& achievementId) { CallVoid("unlockAchievement", {Text(achievementId)}); }
// step is sent as 32 bits and is not checked, so zero and negative values go out as they are.
void ZelmoSdk::IncreaseAchievement(const std::string& achievementId, int step) {
  CallVoid("increaseAchievement", {Text(achievementId), Int(step)});
}
void ZelmoSdk::ShowAchievement() { CallVoid("showAchievement", {}); }
void ZelmoSdk::ShowLeaderboards() { CallVoid("showLeaderboards", {}); }
void ZelmoSdk::ShowLeaderboard(const std::string& leaderboardId) { CallVoid("showLeaderboard", {Text(leaderboardId)}); }
// The score goes as 64 bits even when it is small. A score of 3000000000 passes unchanged, where
// Int would be too narrow for it.
void ZelmoSdk::UpdateLeaderboard(const std::string& leaderboardId, std::int64_t score) {
  CallVoid("updateLeaderboard", {Text(leaderboardId), Long(score)});
}

#undef ZELMO_BOOL
#undef ZELMO_INT
#undef ZELMO_LONG
#undef ZELMO_DOUBLE
#undef ZELMO_TEXT

}  // namespace com::zelmo::sdk
