/*
 * Turns a method name and a text payload into a typed event. ReceiveSdkMessage looks the name up
 * in a fixed table and calls the matching member function, which checks and splits the payload and
 * then raises one of the static events declared in the header. Bad shapes end in an early return,
 * while bad numbers travel as exceptions back to ReceiveSdkMessage, where the table entry decides
 * whether they are logged. The events are static, so subscribers belong to the class and not to
 * one listener object. Instance() caches one listener, and ResetForTests clears both that cache
 * and the events.
 */
#include "services/sdk/ZelmoSdkListener.h"

#include <charconv>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/StateReset.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

namespace com::zelmo::sdk {

namespace {

// Holding the reference in a function-local static means it is constructed on first use, so no
// other static initializer can reach it before it exists.
engine::Ref<ZelmoSdkListener>& TheInstance() {
  static engine::Ref<ZelmoSdkListener> instance;
  return instance;
}

// Runs during static initialization and hands StateReset a callback under this class's name. The
// bool exists only so that the registration has a variable to initialize.
const bool kRegistered = [] {
  engine::StateReset::Add("com.zelmo.sdk.ZelmoSdkListener", [] { ZelmoSdkListener::ResetForTests(); });
  return true;
}();

// A field that must be a number: the whole field, a 32-bit decimal integer.
class NumberError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// from_chars takes a leading minus but no plus sign and no leading spaces, and reports a value too
// large for int as an error instead of wrapping. The check on p rejects trailing text: "12a"
// parses 12 but stops at the "a", so it throws. The text in what names the field in the error
// message.
int ParseNumber(const std::string& field, const char* what) {
  int value = 0;
  const char* begin = field.data();
  const char* end = begin + field.size();
  auto [p, ec] = std::from_chars(begin, end, value);
  if (field.empty() || ec != std::errc() || p != end) throw NumberError(std::string(what) + " is not a number");
  return value;
}

using Receiver = void (ZelmoSdkListener::*)(const std::string&);
// Pairs a receiver with its failure policy, so that ReceiveSdkMessage needs no special cases by
// name.
struct ReceiverEntry {
  Receiver method;
  bool silent;  // every failure dropped without a log
};

// The names are matched exactly, including case, so a new receiver can be reached by message only
// after it gets a row here. The three login and logout receivers and the unread count are silent;
// the others log their failures. The table is built on the first call and reused.
const std::unordered_map<std::string, ReceiverEntry>& Receivers() {
  using L = ZelmoSdkListener;
  static const std::unordered_map<std::string, ReceiverEntry> table = {
      {"onLoginSuccess", {&L::onLoginSuccess, true}},
      {"onLoginFailed", {&L::onLoginFailed, true}},
      {"onLogout", {&L::onLogout, true}},
      {"onAuthPlatformsInitialized", {&L::onAuthPlatformsInitialized, false}},
      {"onFirebaseLoginResult", {&L::onFirebaseLoginResult, false}},
      {"onReloadFBLoginStatus", {&L::onReloadFBLoginStatus, false}},
      {"onFirebaseUnlinkSuccess", {&L::onFirebaseUnlinkSuccess, false}},
      {"onFirebaseUnlinkFailed", {&L::onFirebaseUnlinkFailed, false}},
      {"onAdLoaded", {&L::onAdLoaded, false}},
      {"onAdLoadFailed", {&L::onAdLoadFailed, false}},
      {"onAdShowSuccess", {&L::onAdShowSuccess, false}},
      {"onAdShowFailed", {&L::onAdShowFailed, false}},
      {"onAdClicked", {&L::onAdClicked, false}},
      {"onAdClosed", {&L::onAdClosed, false}},
      {"onAdRewardUser", {&L::onAdRewardUser, false}},
      {"onCDSaveSuccess", {&L::onCDSaveSuccess, false}},
      {"onCDSaveFailed", {&L::onCDSaveFailed, false}},
      {"onCDReadSuccess", {&L::onCDReadSuccess, false}},
      {"onCDReadFailed", {&L::onCDReadFailed, false}},
      {"onCDMergeSuccess", {&L::onCDMergeSuccess, false}},
      {"onCDMergeFailed", {&L::onCDMergeFailed, false}},
      {"onCDQuerySuccess", {&L::onCDQuerySuccess, false}},
      {"onCDQueryFailed", {&L::onCDQueryFailed, false}},
      {"onCDDeleteSuccess", {&L::onCDDeleteSuccess, false}},
      {"onCDDeleteFailed", {&L::onCDDeleteFailed, false}},
      {"onCDUpdateSuccess", {&L::onCDUpdateSuccess, false}},
      {"onCDUpdateFailed", {&L::onCDUpdateFailed, false}},
      {"onCDSnapshotSuccess", {&L::onCDSnapshotSuccess, false}},
      {"onCDSnapshotFailed", {&L::onCDSnapshotFailed, false}},
      {"onCloudFunctionSuccess", {&L::onCloudFunctionSuccess, false}},
      {"onCloudFunctionFailure", {&L::onCloudFunctionFailure, false}},
      {"onReceivedNotifyAction", {&L::onReceivedNotifyAction, false}},
      {"unreadHelperMsgCount", {&L::unreadHelperMsgCount, true}},
      {"onAbTestConfigsSynced", {&L::onAbTestConfigsSynced, false}},
      {"onRemoteConfigSynced", {&L::onRemoteConfigSynced, false}},
  };
  return table;
}

// Raises only when someone listens, as the receivers' rules say.
template <class E, class... Args>
void RaiseIfHeard(const E& event, Args&&... args) {
  // The check covers only the raise itself. Arguments are evaluated by the caller beforehand, so a
  // number parsed in the argument list can throw even when nobody is subscribed.
  if (event.HasSubscribers()) event.Raise(std::forward<Args>(args)...);
}

// The cloud family: exact count, fields in order, success fixed by the receiver.
template <class E>
void CloudTwo(const std::string& payload, const E& event, bool success) {
  // For example, "a|b" with success true raises (a, b, true), while "a" and "a|b|c" are both
  // dropped. Since the count must match exactly, neither field can itself contain a bar.
  if (payload.empty()) return;
  auto f = ZelmoSdkListener::SplitFields(payload);
  if (f.size() != 2) return;
  RaiseIfHeard(event, f[0], f[1], success);
}

}  // namespace

// Tries three sources in order: the cached reference, a listener already present in the scene, and
// finally a new object. Searching before creating keeps a listener placed in the scene from being
// duplicated.
ZelmoSdkListener* ZelmoSdkListener::Instance() {
  (void)kRegistered;
  auto& instance = TheInstance();
  if (ZelmoSdkListener* live = instance.get()) return live;
  if (ZelmoSdkListener* found = engine::FindObjectOfType<ZelmoSdkListener>()) {
    // An adopted listener is only cached. The call that keeps an object across scene loads is made
    // below, for a newly created one.
    instance = found;
    return found;
  }
  engine::GameObject* object = engine::GameObject::Create(kObjectName);
  auto* made = object->AddComponent<ZelmoSdkListener>();
  engine::SceneManager::DontDestroyOnLoad(object);
  instance = made;
  return made;
}

// Every event in the header has a Clear here. A newly added event needs one too, or its
// subscribers would carry over from one test to the next.
void ZelmoSdkListener::ResetForTests() {
  TheInstance().reset();
  HelperUnreadMsgCountEvent.Clear();
  OnAuthPlatformInitializeEvent.Clear();
  OnPlayGamesLoginEvent.Clear();
  OnGoogleLoginEvent.Clear();
  OnGoogleLogoutEvent.Clear();
  OnFacebookLoginEvent.Clear();
  OnFacebookLogoutEvent.Clear();
  OnFirebaseLoginEvent.Clear();
  OnReceivedNotificationEvent.Clear();
  OnInterstitialAdEvent.Clear();
  OnRewardedAdEvent.Clear();
  OnBannerAdEvent.Clear();
  OnFirebaseUnlinkEvent.Clear();
  OnCloudDataSaveEvent.Clear();
  OnCloudDataReadEvent.Clear();
  OnCloudDataMergeEvent.Clear();
  OnCloudDataQueryEvent.Clear();
  OnCloudDataDeleteEvent.Clear();
  OnCloudDataUpdateEvent.Clear();
  OnCloudDataSnapshotEvent.Clear();
  OnFirebaseCloudFunctionEvent.Clear();
  OnAbTestConfigsSyncEvent.Clear();
  OnRemoteDataSyncEvent.Clear();
}

// The result has at least one element: an empty payload gives one empty field, which is why
// receivers test for emptiness before counting. There is no escape for the bar.
std::vector<std::string> ZelmoSdkListener::SplitFields(const std::string& payload) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = payload.find('|', start);
    if (bar == std::string::npos) {
      fields.push_back(payload.substr(start));
      return fields;
    }
    fields.push_back(payload.substr(start, bar - start));
    // With "a|" the bar is at 1, so start becomes 2, equal to the length. find then reports no bar
    // and substr(2) is valid and empty, giving the fields "a" and "".
    start = bar + 1;
  }
}

// The result says only that the name is known. A payload that was dropped or that caused an
// exception still returns true; false is kept for names without a table row.
bool ZelmoSdkListener::ReceiveSdkMessage(const std::string& method, const std::string& payload) {
  const auto& table = Receivers();
  auto it = table.find(method);
  if (it == table.end()) return false;
  try {
    (this->*(it->second.method))(payload);
  } catch (const std::exception& e) {
    // Whatever escapes the receiver stops here, including an exception coming out of a subscriber
    // through Raise, so the caller does not see it.
    if (!it->second.silent) engine::Debug::LogError("[ZelmoSdkListener] " + method + " failed: " + e.what());
  } catch (...) {
    if (!it->second.silent) engine::Debug::LogError("[ZelmoSdkListener] " + method + " failed");
  }
  return true;
}

// --- sign-in ------------------------------------------------------------------

void ZelmoSdkListener::onLoginSuccess(const std::string& payload) {
  if (payload.empty()) return;
  if (payload == "play_games") {
    RaiseIfHeard(OnPlayGamesLoginEvent, true);
  } else if (payload == "facebook") {
    RaiseIfHeard(OnFacebookLoginEvent, true);
  } else if (payload == "google") {
    RaiseIfHeard(OnGoogleLoginEvent, true);
  }
}

// The payload must have two fields, but only the first picks the event. The second counts towards
// the shape and is not passed on, so "google|x" raises the Google login event with false.
void ZelmoSdkListener::onLoginFailed(const std::string& payload) {
  if (payload.empty()) return;
  auto f = SplitFields(payload);
  if (f.size() != 2) return;
  if (f[0] == "play_games") {
    RaiseIfHeard(OnPlayGamesLoginEvent, false);
  } else if (f[0] == "facebook") {
    RaiseIfHeard(OnFacebookLoginEvent, false);
  } else if (f[0] == "google") {
    RaiseIfHeard(OnGoogleLoginEvent, false);
  }
}

// Takes the whole payload as the platform name. Unlike the login receivers it has no "play_games"
// branch, so that name raises nothing.
void ZelmoSdkListener::onLogout(const std::string& payload) {
  if (payload.empty()) return;
  if (payload == "facebook") {
    RaiseIfHeard(OnFacebookLogoutEvent, true);
  } else if (payload == "google") {
    RaiseIfHeard(OnGoogleLogoutEvent, true);
  }
}

// The payload is ignored, so an empty one raises the event as well.
void ZelmoSdkListener::onAuthPlatformsInitialized(const std::string&) { RaiseIfHeard(OnAuthPlatformInitializeEvent); }

void ZelmoSdkListener::onFirebaseLoginResult(const std::string& payload) {
  if (payload.empty()) return;
  auto f = SplitFields(payload);
  if (f.size() != 3) return;
  // Only 1 means success; any other valid integer gives false. Text that is no number throws, and
  // no event is raised. So "u|1|x" raises (u, true) and "u|0|x" raises (u, false); the third field
  // is not passed on.
  const bool success = ParseNumber(f[1], "the login result") == 1;
  RaiseIfHeard(OnFirebaseLoginEvent, f[0], success);
}

void ZelmoSdkListener::onReloadFBLoginStatus(const std::string& payload) {
  if (payload.empty()) return;
  auto f = SplitFields(payload);
  if (f.size() != 2) return;
  const bool success = ParseNumber(f[1], "the login result") == 1;
  // Shares the event of onFirebaseLoginResult, but the first argument is not taken from the
  // payload: f[0] only counts towards the two fields.
  RaiseIfHeard(OnFirebaseLoginEvent, std::string(), success);
}

void ZelmoSdkListener::onFirebaseUnlinkSuccess(const std::string& payload) {
  if (payload.empty()) return;
  // The payload goes out unsplit, so any bars in it reach the subscriber.
  RaiseIfHeard(OnFirebaseUnlinkEvent, payload, true);
}

void ZelmoSdkListener::onFirebaseUnlinkFailed(const std::string& payload) {
  if (payload.empty()) return;
  auto f = SplitFields(payload);
  if (f.size() != 2) return;
  // Passes the second field, where the success receiver passes the whole payload; the first field
  // is not delivered.
  RaiseIfHeard(OnFirebaseUnlinkEvent, f[1], false);
}

// --- advertisements -----------------------------------------------------------

const ListenerEvent<ZelmoSdkListener::AdEvents, std::string>* ZelmoSdkListener::EventOfType(int type) const {
  // Null means the number matches none of the three types, and both callers must test for it
  // before raising. The pointers refer to static members, so they do not depend on this object's
  // lifetime.
  switch (type) {
    case static_cast<int>(ZelmoSdk::ADTypes::AD_TYPE_INTERSTITIAL): return &OnInterstitialAdEvent;
    case static_cast<int>(ZelmoSdk::ADTypes::AD_TYPE_REWARDED): return &OnRewardedAdEvent;
    case static_cast<int>(ZelmoSdk::ADTypes::AD_TYPE_BANNER): return &OnBannerAdEvent;
    default: return nullptr;
  }
}

void ZelmoSdkListener::AdMessage(const std::string& payload, AdEvents event) {
  if (payload.empty()) return;
  auto f = SplitFields(payload);
  if (f.size() != 3) return;
  // The shape is checked first, then the number, then the type. "x|a|b" therefore throws, while a
  // valid number of an unknown type is dropped quietly below.
  const int type = ParseNumber(f[0], "the advertisement type");
  const auto* target = EventOfType(type);
  if (!target) return;
  // Only the third field reaches the subscriber; the second is required for the count but not
  // used.
  RaiseIfHeard(*target, event, f[2]);
}

void ZelmoSdkListener::AdTypeOnly(const std::string& payload, AdEvents event) {
  if (payload.empty()) return;
  // The whole payload must be the number. It is not split, so a payload such as "1|x" fails in
  // ParseNumber and is logged, rather than dropped by a field count.
  const int type = ParseNumber(payload, "the advertisement type");
  const auto* target = EventOfType(type);
  if (!target) return;
  // The event type requires a string, and these messages carry none, so a fixed "0" fills the
  // place.
  RaiseIfHeard(*target, event, std::string("0"));
}

void ZelmoSdkListener::onAdLoaded(const std::string& payload) { AdTypeOnly(payload, AdEvents::AD_LOADED); }
void ZelmoSdkListener::onAdLoadFailed(const std::string& payload) {
  AdTypeOnly(payload, AdEvents::AD_LOAD_FAILED);
}
void ZelmoSdkListener::onAdShowSuccess(const std::string& payload) {
  AdMessage(payload, AdEvents::AD_SHOW_SUCCEED);
}
void ZelmoSdkListener::onAdShowFailed(const std::string& payload) {
  AdMessage(payload, AdEvents::AD_SHOW_FAILED);
}
void ZelmoSdkListener::onAdClicked(const std::string& payload) { AdMessage(payload, AdEvents::AD_CLICKED); }
void ZelmoSdkListener::onAdClosed(const std::string& payload) { AdMessage(payload, AdEvents::AD_CLOSED); }

void ZelmoSdkListener::onAdRewardUser(const std::string& payload) {
  if (payload.empty()) return;
  auto f = SplitFields(payload);
  if (f.size() != 3) return;
  // Only type 1 is taken, and it raises the rewarded event: that is what
  // the SDK sends.
  if (ParseNumber(f[0], "the advertisement type") != 1) return;
  // The event is named directly rather than found through EventOfType, so the accepted number here
  // does not follow the enum's values.
  RaiseIfHeard(OnRewardedAdEvent, AdEvents::AD_REWARD_USER, f[2]);
}

// --- cloud documents ----------------------------------------------------------

void ZelmoSdkListener::onCDSaveSuccess(const std::string& payload) { CloudTwo(payload, OnCloudDataSaveEvent, true); }
void ZelmoSdkListener::onCDSaveFailed(const std::string& payload) { CloudTwo(payload, OnCloudDataSaveEvent, false); }

void ZelmoSdkListener::onCDReadSuccess(const std::string& payload) {
  if (payload.empty()) return;
  auto f = SplitFields(payload);
  if (f.size() != 3) return;
  // An empty third field still counts as data: "a|b|" delivers an optional holding an empty
  // string, which subscribers can tell apart from the nullopt of a failure.
  RaiseIfHeard(OnCloudDataReadEvent, f[0], f[1], std::optional<std::string>(f[2]), true);
}

void ZelmoSdkListener::onCDReadFailed(const std::string& payload) {
  if (payload.empty()) return;
  auto f = SplitFields(payload);
  if (f.size() != 2) return;
  // A failure carries two fields, not three, so it cannot share the success receiver's count
  // check.
  RaiseIfHeard(OnCloudDataReadEvent, f[0], f[1], std::optional<std::string>(), false);
}

void ZelmoSdkListener::onCDMergeSuccess(const std::string& payload) { CloudTwo(payload, OnCloudDataMergeEvent, true); }
void ZelmoSdkListener::onCDMergeFailed(const std::string& payload) { CloudTwo(payload, OnCloudDataMergeEvent, false); }

void ZelmoSdkListener::onCDQuerySuccess(const std::string& payload) {
  if (payload.empty()) return;
  auto f = SplitFields(payload);
  if (f.size() != 3) return;
  RaiseIfHeard(OnCloudDataQueryEvent, f[0], f[1], std::optional<std::string>(f[2]), true);
}

void ZelmoSdkListener::onCDQueryFailed(const std::string& payload) {
  if (payload.empty()) return;
  auto f = SplitFields(payload);
  if (f.size() != 2) return;
  // Follows the read receivers: two fields on failure, with nullopt where the data would be.
  RaiseIfHeard(OnCloudDataQueryEvent, f[0], f[1], std::optional<std::string>(), false);
}

void ZelmoSdkListener::onCDDeleteSuccess(const std::string& payload) { CloudTwo(payload, OnCloudDataDeleteEvent, true); }
void ZelmoSdkListener::onCDDeleteFailed(const std::string& payload) { CloudTwo(payload, OnCloudDataDeleteEvent, false); }

// Success and failure both carry three fields here, so the third is a plain string and not an
// optional, and CloudTwo with its count of two does not fit.
void ZelmoSdkListener::onCDUpdateSuccess(const std::string& payload) {
  if (payload.empty()) return;
  auto f = SplitFields(payload);
  if (f.size() != 3) return;
  RaiseIfHeard(OnCloudDataUpdateEvent, f[0], f[1], f[2], true);
}

void ZelmoSdkListener::onCDUpdateFailed(const std::string& payload) {
  if (payload.empty()) return;
  auto f = SplitFields(payload);
  if (f.size() != 3) return;
  RaiseIfHeard(OnCloudDataUpdateEvent, f[0], f[1], f[2], false);
}

void ZelmoSdkListener::onCDSnapshotSuccess(const std::string& payload) {
  CloudTwo(payload, OnCloudDataSnapshotEvent, true);
}
void ZelmoSdkListener::onCDSnapshotFailed(const std::string& payload) {
  CloudTwo(payload, OnCloudDataSnapshotEvent, false);
}
void ZelmoSdkListener::onCloudFunctionSuccess(const std::string& payload) {
  CloudTwo(payload, OnFirebaseCloudFunctionEvent, true);
}
void ZelmoSdkListener::onCloudFunctionFailure(const std::string& payload) {
  CloudTwo(payload, OnFirebaseCloudFunctionEvent, false);
}

// --- other ----------------------------------------------------------------------

void ZelmoSdkListener::onReceivedNotifyAction(const std::string& payload) {
  if (payload.empty()) return;
  RaiseIfHeard(OnReceivedNotificationEvent, payload);
}

void ZelmoSdkListener::unreadHelperMsgCount(const std::string& payload) {
  if (payload.empty()) return;
  // The number is parsed before RaiseIfHeard looks for subscribers. Since this receiver is silent
  // in the table, a bad count such as "abc" disappears without a log.
  RaiseIfHeard(HelperUnreadMsgCountEvent, ParseNumber(payload, "the unread count"));
}

// Like the next receiver, this is a bare signal: the payload is not read, so its content and
// emptiness make no difference.
void ZelmoSdkListener::onAbTestConfigsSynced(const std::string&) { RaiseIfHeard(OnAbTestConfigsSyncEvent); }
void ZelmoSdkListener::onRemoteConfigSynced(const std::string&) { RaiseIfHeard(OnRemoteDataSyncEvent); }

}  // namespace com::zelmo::sdk
