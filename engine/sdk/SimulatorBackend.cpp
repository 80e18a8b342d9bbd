/*
 * Plays the SDK on a desktop: CallStatic matches the method name, reads or changes a shared State,
 * returns the direct answer and queues the later ones as messages to the listener. Sign-ins,
 * remote texts, cloud documents and analytics live as files under one folder. The account is read
 * once and then written from memory, while the configuration file is checked for changes at each
 * use. State sits behind a shared pointer so that a step still waiting in the queue can tell
 * whether the simulator is gone.
 */
#include "engine/sdk/SimulatorBackend.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/object/App.h"
#include "engine/sdk/AdPlayback.h"
#include "engine/sdk/SdkMessages.h"
#include "engine/text/Json.h"

namespace engine::sdk {

namespace {

using Json = nlohmann::json;
using Args = std::vector<Value>;

constexpr const char* kLog = "[SdkSimulator] ";

// A missing argument, a null and a value that is not a string all read as the empty text, so the
// handlers need no argument checks of their own.
std::string Arg(const Args& args, std::size_t i) {
  return i < args.size() ? args[i].AsString().value_or("") : std::string();
}

void Send(const std::string& method, const std::string& payload) { MessageQueue::Send(kListenerObject, method, payload); }

// A document travels inside a "|"-separated message: a "|" in it goes as the
// JSON escape, which reads back as the same character.
std::string EscapeBars(const std::string& document) {
  std::string out;
  out.reserve(document.size());
  for (char c : document) {
    if (c == '|') {
      out += "\\u007c";
    } else {
      out += c;
    }
  }
  return out;
}

// from_chars takes neither leading blanks nor a plus sign, so both are removed first. The whole
// rest must be used up: " +12 " gives 12, while "12px" fails although out already holds 12. Trust
// out only when the result is true.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

// Exactly these six spellings count; "TRUE" or "yes" fails and leaves out as it was.
bool ParseBool(std::string_view text, bool& out) {
  if (text == "true" || text == "True" || text == "1") {
    out = true;
    return true;
  }
  if (text == "false" || text == "False" || text == "0") {
    out = false;
    return true;
  }
  return false;
}

// The language and country of the desktop's locale ("pt_BR.UTF-8").
std::pair<std::string, std::string> DesktopLocale() {
  // In order of precedence, as POSIX has it: the first variable that is set and not empty decides.
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string text(value);
    // A plain C locale names no language, so the search ends here with the en/US default rather
    // than trying the next variable.
    if (text == "C" || text == "POSIX" || text.rfind("C.", 0) == 0) break;
    // Drops the encoding and modifier: "pt_BR.UTF-8" becomes "pt_BR", then "pt" and "BR". A bare
    // "fr" gives "fr" and an empty country.
    text = text.substr(0, text.find_first_of(".@"));
    const auto sep = text.find('_');
    if (sep == std::string::npos) return {text, ""};
    return {text.substr(0, sep), text.substr(sep + 1)};
  }
  return {"en", "US"};
}

// Takes the low four bits of each draw as one hex digit and sets dashes for the 8-4-4-4-12
// grouping, 36 characters in all.
std::string NewUuid() {
  std::random_device device;
  std::mt19937_64 gen((static_cast<std::uint64_t>(device()) << 32) ^ device());
  const char* hex = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 32; ++i) {
    if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
    out += hex[gen() & 15];
  }
  return out;
}

// A simulator file as JSON; nothing (error says why) when it cannot be read
// or is not JSON within the nesting limit.
std::optional<Json> ReadJsonFile(const std::string& path, std::string& error) {
  IoResult failure;
  auto text = Files::ReadAllText(path, ReadLimit::Config, &failure);
  if (!text) {
    error = failure.message;
    return std::nullopt;
  }
  return engine::json::Parse(*text, &error);
}

// A file the simulator cannot use goes aside, as a rejected save does, so
// the next write does not overwrite it.
void Refuse(const std::string& path, const std::string& why, const std::string& consequence) {
  // The reason for the refusal and the outcome of the move go into one log line, so a reader
  // learns both why the file was rejected and where it is now.
  IoResult failure;
  auto aside = Files::KeepAside(path, &failure);
  Debug::LogError(std::string(kLog) + path + " is refused (" + why + "); " + consequence + "; " +
                  (aside ? "the file is kept as " + *aside : "it could not be kept aside: " + failure.message));
}

// The text goes to a sibling ".tmp" file first and is then moved onto the target, so a write that
// fails halfway leaves the old file as it was. Any failing step gives false.
bool WriteFileAtomically(const std::string& path, const std::string& text) {
  if (!Files::CreateDirectories(Files::DirectoryOf(path))) return false;
  const std::string temp = path + ".tmp";
  if (!Files::WriteAllTextExclusive(temp, text, false)) return false;
  return static_cast<bool>(Files::Move(temp, path));
}

}  // namespace

// Everything the simulator remembers. Account fields need LoadAccount before they are read or
// saved; Config is reached through ReadConfig, which decides whether the cached copy still holds.
struct SimulatorBackend::State {
  Options options;
  bool adShowing = false;
  bool bannerShown = false;
  // Method names already logged as not simulated, so that a call made every frame gives one log
  // line.
  std::set<std::string> reportedUnknown;

  // The account, kept across runs.
  struct Account {
    bool loaded = false;
    bool facebook = false;
    bool playGames = false;
    std::string firebaseChannel;  // empty: not signed in to Firebase
    std::string uuid;
  } account;

  // The player's remote configuration file, re-read when it changes.
  struct Config {
    bool seen = false;
    bool exists = false;
    std::filesystem::file_time_type stamp{};
    // Compared along with the stamp: an edit too quick to change the time stamp is still noticed
    // when it changes the length.
    std::uintmax_t size = 0;
    std::map<std::string, std::string> remote;
    std::map<std::string, std::string> ab;
    bool isDebug = false;
    bool networkConnected = true;
    std::string language;
    std::string country;
  } config;

  // --- files ---------------------------------------------------------------

  void LoadAccount() {
    if (account.loaded) return;
    // Set before the file is looked at, so a missing or refused file is tried once. From here on
    // memory is the truth, and edits to the file during the run are not picked up.
    account.loaded = true;
    const std::string path = AccountPath();
    if (!Files::Exists(path)) return;
    std::string error;
    auto j = ReadJsonFile(path, error);
    try {
      if (j && !j->is_object()) error = "not a JSON object";
      if (j && error.empty()) {
        // value() gives the default for a missing key but throws when the key holds another type,
        // which the catch below turns into a refusal.
        account.facebook = j->value("facebook", false);
        account.playGames = j->value("playGames", false);
        account.firebaseChannel = j->value("firebaseChannel", std::string());
        account.uuid = j->value("uuid", std::string());
        return;
      }
    } catch (const std::exception&) {
      error = "a value of the wrong type";
    }
    // The throw may come after some fields were already taken over, so all go back to signed out.
    // The reset also clears loaded, hence the next line.
    account = Account{};
    account.loaded = true;
    Refuse(path, error, "starting signed out");
  }

  // Writes all four fields at once, so LoadAccount must have run before: otherwise a single login
  // would replace the stored uuid and channel with blanks. A failed write is only logged, and the
  // account in memory stays in force for this run.
  void SaveAccount() {
    Json j = {{"facebook", account.facebook},
              {"playGames", account.playGames},
              {"firebaseChannel", account.firebaseChannel},
              {"uuid", account.uuid}};
    if (!WriteFileAtomically(AccountPath(), j.dump(2))) Debug::LogError(std::string(kLog) + "cannot write " + AccountPath());
  }

  void EnsureConfigTemplate() {
    const std::string path = RemoteConfigPath();
    // A file that is already there is left alone, whatever it holds, so the player's edits outlast
    // a restart.
    if (Files::Exists(path)) return;
    Json j = Json::object();
    j["about"] =
        "The simulated SDK's remote configuration. Each key of remoteConfig and abTests maps to the exact text "
        "the SDK would return (A/B texts look like [{\"value\":1}]). Changes apply at the next read.";
    j["remoteConfig"] = Json::object();
    j["abTests"] = Json::object();
    j["isDebug"] = false;
    j["networkConnected"] = true;
    if (!WriteFileAtomically(path, j.dump(2) + "\n")) Debug::LogError(std::string(kLog) + "cannot write " + path);
  }

  // Turns one section of the file into key and text pairs. A missing section arrives as null and
  // counts as empty. ok is only ever set to false here, so one flag can gather the outcome of
  // several sections.
  static std::map<std::string, std::string> TextMap(const Json& section, const char* name, bool& ok) {
    std::map<std::string, std::string> out;
    if (section.is_null()) return out;
    if (!section.is_object()) {
      ok = false;
      Debug::LogError(std::string(kLog) + RemoteConfigPath() + ": \"" + name + "\" must be an object of texts");
      return out;
    }
    // Compact text lets the player write plain JSON values: 3 becomes "3" and true becomes "true",
    // which ParseNumber and ParseBool read back, and an A/B array need not be quoted by hand.
    for (auto it = section.begin(); it != section.end(); ++it) {
      // A text is taken as it stands; any other JSON value as its compact text.
      out[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    }
    return out;
  }

  // Returns the cached configuration, reading the file again only when its existence, time stamp
  // or size differs from last time. The reference is to the one cached object, which a later call
  // may refill, so take what you need before calling again.
  Config& ReadConfig() {
    const std::string path = RemoteConfigPath();
    // The error-code overloads do not throw, so a file that vanishes between these calls does not
    // break the read.
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    std::filesystem::file_time_type stamp{};
    std::uintmax_t size = 0;
    if (exists) {
      stamp = std::filesystem::last_write_time(path, ec);
      size = std::filesystem::file_size(path, ec);
    }
    if (config.seen && exists == config.exists && stamp == config.stamp && size == config.size) return config;
    // Built from the defaults rather than on top of the old values, so a key deleted from the file
    // goes back to its default.
    Config fresh;
    fresh.seen = true;
    fresh.exists = exists;
    fresh.stamp = stamp;
    fresh.size = size;
    if (exists) {
      std::string error;
      auto parsed = ReadJsonFile(path, error);
      if (parsed && !parsed->is_object()) error = "not a JSON object";
      // The else branch dereferences parsed, so it counts on ReadJsonFile leaving a reason
      // whenever it returns nothing.
      if (!error.empty()) {
        Refuse(path, error, "remote configuration and A/B texts count as empty");
        // Gone aside: the next read sees no file rather than this one again.
        fresh.exists = false;
      } else {
        const Json& j = *parsed;
        bool ok = true;
        fresh.remote = TextMap(j.value("remoteConfig", Json()), "remoteConfig", ok);
        fresh.ab = TextMap(j.value("abTests", Json()), "abTests", ok);
        // One malformed section empties both maps; the flags and the locale below are still taken
        // from the file.
        if (!ok) {
          fresh.remote.clear();
          fresh.ab.clear();
        }
        // A value of the wrong type is passed over here and the default stays, unlike the account
        // file, which is refused as a whole.
        if (auto it = j.find("isDebug"); it != j.end() && it->is_boolean()) fresh.isDebug = it->get<bool>();
        if (auto it = j.find("networkConnected"); it != j.end() && it->is_boolean()) fresh.networkConnected = it->get<bool>();
        if (auto it = j.find("language"); it != j.end() && it->is_string()) fresh.language = it->get<std::string>();
        if (auto it = j.find("country"); it != j.end() && it->is_string()) fresh.country = it->get<std::string>();
      }
    }
    config = std::move(fresh);
    return config;
  }

  // Adds one JSON object per line, so the file can be read line by line and grows across runs.
  static void AppendAnalytics(const std::string& sink, const std::string& event, const std::string& data) {
    const std::string path = AnalyticsPath();
    Files::CreateDirectories(Files::DirectoryOf(path));
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) {
      Debug::LogError(std::string(kLog) + "cannot append to " + path);
      return;
    }
    // The ordered kind keeps sink, event, data in this order; the plain one would sort the keys.
    nlohmann::ordered_json line = {{"sink", sink}, {"event", event}, {"data", data}};
    // The replace handler swaps invalid UTF-8 for the replacement character, where the default
    // would throw in the middle of a game call. The -1 keeps the object on one line.
    out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  }

  // --- ads -------------------------------------------------------------------

  static void ShowAdScreen(const std::string& what, double seconds) {
    // No UI toolkit screen yet: the log line stands for the ad's screen.
    Debug::Log(std::string(kLog) + "advertisement: " + what + " on screen for " + std::to_string(static_cast<int>(seconds)) + " s");
    // The game's frames are suspended while the ad covers it: time passes
    // without a frame, as it does when the SDK's activity is in front.
    if (Clock::IsFake()) {
      // Under a fake clock nothing sleeps, so a scripted run gets past a long ad at once.
      Clock::AdvanceFake(seconds);
    } else {
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
    Time::AdvanceRealtime(seconds);
    Debug::Log(std::string(kLog) + "advertisement: " + what + " closed");
  }

  // Queues a whole ad, or a failure message when one is already under way. self is the pointer
  // that owns this State, handed in so that the last queued step can refer to it weakly.
  void PlayFullScreenAd(const std::shared_ptr<State>& self, AdPlayback::Kind kind, const std::string& placement) {
    const char* name = kind == AdPlayback::Kind::Rewarded ? "rewarded ad" : "interstitial ad";
    if (adShowing) {
      // The payload has the kind first: a rewarded ad for placement "shop" gives "2|another ad is
      // showing|shop".
      Send("onAdShowFailed", std::to_string(static_cast<int>(kind)) + "|another ad is showing|" + placement);
      return;
    }
    // Set at once rather than when the ad appears, so a second request in the same frame is
    // already turned down and both has...Ad calls answer false.
    adShowing = true;
    AdPlayback ad;
    ad.kind = kind;
    ad.placement = placement;
    const double seconds = options.adSeconds;
    const std::string what = std::string(name) + " (placement " + placement + ")";
    // Holds copies and calls a static function, so it still runs if the simulator is replaced
    // while the ad waits in the queue.
    ad.screen = [what, seconds] { ShowAdScreen(what, seconds); };
    PlayAd(ad);
    // Queued behind the entries of PlayAd, so the flag falls only after the ad has fully ended: a
    // rewarded ad takes six entries and this is the seventh. If the State is gone by then, the
    // step does nothing.
    std::weak_ptr<State> weak = self;
    MessageQueue::Post([weak] {
      if (auto s = weak.lock()) s->adShowing = false;
    });
  }

  // --- sign-in -----------------------------------------------------------------

  static std::string UidFor(const std::string& channel) { return "sim-" + channel + "-player"; }

  // A channel whose platform is not signed in gets "facebook|0|sim" and leaves an earlier Firebase
  // sign-in untouched. Success replaces the stored channel, since only one is kept at a time, and
  // saves it before the answer is queued.
  void FirebaseLogin(const std::string& channel, bool platformSignedIn) {
    LoadAccount();
    if (!platformSignedIn) {
      Send("onFirebaseLoginResult", channel + "|0|sim");
      return;
    }
    account.firebaseChannel = channel;
    SaveAccount();
    Send("onFirebaseLoginResult", channel + "|1|sim");
  }

  std::string UserInfo(bool signedIn, const char* id, const char* name) const {
    if (!signedIn) return "{}";
    return Json{{"id", id}, {"name", name}}.dump();
  }

  // --- cloud -------------------------------------------------------------------

  static bool ReadDocument(const std::string& collection, const std::string& id, std::string& document) {
    // A document that was never stored reads as "{}" and counts as success, so a merge can create
    // it. False is left for a file that exists but cannot be read.
    const std::string path = CloudDocumentPath(collection, id);
    if (!Files::Exists(path)) {
      document = "{}";
      return true;
    }
    IoResult failure;
    auto text = Files::ReadAllText(path, ReadLimit::Config, &failure);
    if (!text) {
      Debug::LogError(std::string(kLog) + failure.message);
      return false;
    }
    document = *text;
    return true;
  }
};

SimulatorBackend::SimulatorBackend() : SimulatorBackend(Options{}) {}
// The shared pointer is what lets queued steps hold a weak one.
SimulatorBackend::SimulatorBackend(Options options) : state_(std::make_shared<State>()) { state_->options = options; }
SimulatorBackend::~SimulatorBackend() = default;

bool SimulatorBackend::adShowing() const { return state_->adShowing; }
bool SimulatorBackend::bannerShown() const { return state_->bannerShown; }

std::string SimulatorBackend::Directory() { return Files::PersistentDataPath() + "/sdk-sim"; }
std::string SimulatorBackend::RemoteConfigPath() { return Directory() + "/remote-config.json"; }
std::string SimulatorBackend::AnalyticsPath() { return Directory() + "/analytics.jsonl"; }
std::string SimulatorBackend::AccountPath() { return Directory() + "/account.json"; }

std::string SimulatorBackend::EscapeFileName(const std::string& name) {
  if (name.empty()) return "%";  // never produced by an escape, so no clash
  std::string out;
  const char* hex = "0123456789ABCDEF";
  // Unsigned, so that bytes from 0x80 up give a table index of 8 to 15 in the shift below and not
  // a negative one. Dots and slashes are escaped too: "a.b" becomes "a%2Eb" and "../x" becomes
  // "%2E%2E%2Fx", which stays a single file name.
  for (unsigned char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string SimulatorBackend::CloudDocumentPath(const std::string& collection, const std::string& documentId) {
  return Directory() + "/cloud/" + EscapeFileName(collection) + "/" + EscapeFileName(documentId) + ".json";
}

// Any class name binds, so the bridge goes on to make its calls instead of keeping its fixed
// defaults.
bool SimulatorBackend::BindClass(const std::string&) { return true; }

void SimulatorBackend::CallActivity(const std::string&) {}

// A chain of name checks in which the first match returns, so a prefix check also takes longer
// names that come later in the chain. Calls whose outcome arrives as a message return null here;
// the listener hears of it on a later frame.
Value SimulatorBackend::CallStatic(const std::string& m, const std::vector<Value>& args, ResultKind result) {
  State& s = *state_;

  // --- start and mode ---
  if (m == "onCreate") {
    // Runs before the log line that points the player to the file. The three messages after it
    // arrive on separate frames, in this order.
    s.EnsureConfigTemplate();
    Debug::Log(std::string(kLog) + "simulated SDK started; remote configuration and A/B texts: " + RemoteConfigPath());
    Send("onAuthPlatformsInitialized", "");
    Send("onRemoteConfigSynced", "");
    Send("onAbTestConfigsSynced", "");
    return Value();
  }
  // Goes through ReadConfig on each call, so switching the flag in the file takes effect without a
  // restart.
  if (m == "isDebug") return Value(s.ReadConfig().isDebug);
  if (m == "enableAbTest" || m == "pullAbTestConfigs") {
    Send("onAbTestConfigsSynced", "");
    return Value();
  }

  // --- ads ---
  if (m == "hasRewardedAd" || m == "hasInterstitialAd") return Value(!s.adShowing);
  if (m == "hasBannerAd") return Value(true);
  if (m == "triggerRewardedAd" || m == "triggerInterstitialAd" || m == "triggerBannerAd") return Value();
  if (m == "showRewardedAd") {
    // The placement is the second argument, after the tag.
    s.PlayFullScreenAd(state_, AdPlayback::Kind::Rewarded, Arg(args, 1));
    return Value();
  }
  if (m == "showInterstitialAd") {
    s.PlayFullScreenAd(state_, AdPlayback::Kind::Interstitial, Arg(args, 1));
    return Value();
  }
  if (m == "showBannerAd") {
    // Logged only when the strip actually appears; repeated calls stay quiet.
    if (!s.bannerShown) Debug::Log(std::string(kLog) + "banner strip shown at the bottom of the screen");
    s.bannerShown = true;
    return Value();
  }
  if (m == "closeBannerAd") {
    if (s.bannerShown) Debug::Log(std::string(kLog) + "banner strip removed");
    s.bannerShown = false;
    return Value();
  }

  // --- sign-in ---
  if (m == "isFacebookLoggedIn") {
    s.LoadAccount();
    return Value(s.account.facebook);
  }
  if (m == "isPlayGamesLoggedIn") {
    s.LoadAccount();
    return Value(s.account.playGames);
  }
  if (m == "isAuthPlatformReady") return Value(true);
  if (m == "logInFacebook" || m == "loginPlayGames") {
    // Needed before the change: SaveAccount writes every field, and an account not yet loaded
    // would overwrite the stored one.
    s.LoadAccount();
    const bool facebook = m == "logInFacebook";
    (facebook ? s.account.facebook : s.account.playGames) = true;
    s.SaveAccount();
    Send("onLoginSuccess", facebook ? "facebook" : "play_games");
    return Value();
  }
  if (m == "logoutFacebook" || m == "logoutPlayGames") {
    s.LoadAccount();
    const bool facebook = m == "logoutFacebook";
    (facebook ? s.account.facebook : s.account.playGames) = false;
    // Only the platform's own flag goes. A Firebase sign-in made through that platform stays until
    // logoutFirebase or an unlink.
    s.SaveAccount();
    Send("onLogout", facebook ? "facebook" : "play_games");
    return Value();
  }
  if (m == "getFacebookUserInfo") {
    s.LoadAccount();
    return Value(s.UserInfo(s.account.facebook, "sim-facebook-10001", "Simulated Facebook Player"));
  }
  if (m == "getPlayGamesUserInfo") {
    s.LoadAccount();
    return Value(s.UserInfo(s.account.playGames, "sim-playgames-20002", "Simulated Play Games Player"));
  }
  if (m == "getFacebookFriends") return Value("[]");
  if (m == "loginGoogle") {
    Send("onLoginFailed", "google|not available in the simulator");
    return Value();
  }
  if (m == "loginFBWithFacebook") {
    s.LoadAccount();
    // Works only after logInFacebook; otherwise the answer is a failed login.
    s.FirebaseLogin("facebook", s.account.facebook);
    return Value();
  }
  if (m == "loginFBWithPlayGames") {
    s.LoadAccount();
    // The channel is spelled "playgames" here while the login messages say "play_games". The
    // stored spelling is the one that link checks and unlinking must be given.
    s.FirebaseLogin("playgames", s.account.playGames);
    return Value();
  }
  if (m == "loginFBWithAnonymous") {
    // No platform stands behind an anonymous login, so it is passed as signed in and succeeds.
    s.FirebaseLogin("anonymous", true);
    return Value();
  }
  if (m == "loginFBWithGoogle" || m == "loginFBWithEmailAndPwd") {
    Send("onFirebaseLoginResult", std::string(m == "loginFBWithGoogle" ? "google" : "email") + "|0|sim");
    return Value();
  }
  if (m == "logoutFirebase") {
    s.LoadAccount();
    s.account.firebaseChannel.clear();
    s.SaveAccount();
    // Unlike the platform logouts, this one queues no message.
    return Value();
  }
  if (m == "getFirebaseUserId") {
    s.LoadAccount();
    // Made from the channel alone, so it is the same on every run: "facebook" gives
    // "sim-facebook-player". Signed out gives the empty text, not null.
    return Value(s.account.firebaseChannel.empty() ? std::string() : State::UidFor(s.account.firebaseChannel));
  }
  if (m == "getFirebaseUserInfo") {
    s.LoadAccount();
    if (s.account.firebaseChannel.empty()) return Value("{}");
    return Value(Json{{"id", State::UidFor(s.account.firebaseChannel)}}.dump());
  }
  if (m == "isFirebaseAnonymousLoggedIn") {
    s.LoadAccount();
    return Value(s.account.firebaseChannel == "anonymous");
  }
  if (m == "isFirebaseLinkedWithChannel" || m == "canFirebaseUnlinkWithChannel") {
    s.LoadAccount();
    // The channel signed in with is the only one linked. The first test keeps a missing argument,
    // read as empty, from matching the signed-out state.
    return Value(!s.account.firebaseChannel.empty() && s.account.firebaseChannel == Arg(args, 0));
  }
  if (m == "unlinkFirebaseWithChannel") {
    s.LoadAccount();
    const std::string channel = Arg(args, 0);
    if (!channel.empty() && channel == s.account.firebaseChannel) {
      // With a single channel stored, unlinking it also signs the player out of Firebase.
      s.account.firebaseChannel.clear();
      s.SaveAccount();
      Send("onFirebaseUnlinkSuccess", channel);
    } else {
      Send("onFirebaseUnlinkFailed", channel + "|not linked");
    }
    return Value();
  }
  if (m == "reloadFirebaseLogStatus") {
    s.LoadAccount();
    // The channel comes first and may be empty: "facebook|1" when signed in, "|0" when not.
    Send("onReloadFBLoginStatus", s.account.firebaseChannel + (s.account.firebaseChannel.empty() ? "|0" : "|1"));
    return Value();
  }

  // --- cloud documents ---
  if (m == "saveCloudData" || m == "mergeCloudData" || m == "updateCloudData") {
    const std::string collection = Arg(args, 0), id = Arg(args, 1);
    // An update carries an extra argument at index 2, which its answer hands back, so its document
    // sits one place later.
    const std::string json = Arg(args, m == "updateCloudData" ? 3 : 2);
    // Saving and updating both store the given text unparsed in place of the whole document; only
    // a merge looks inside it.
    std::string text = json;
    bool ok = true;
    if (m == "mergeCloudData") {
      std::string existing;
      ok = State::ReadDocument(collection, id, existing);
      if (ok) {
        std::string error;
        auto base = engine::json::Parse(existing, &error);
        if (!base) {
          // What the cloud held cannot be merged into: keep it for a look.
          Refuse(CloudDocumentPath(collection, id), error, "the merge fails");
          ok = false;
        } else if (auto patch = engine::json::Parse(json, &error)) {
          // JSON merge patch: objects merge key by key, a null removes its key, anything else,
          // arrays included, is replaced. {"a":1,"b":2} patched with {"b":null,"c":3} gives
          // {"a":1,"c":3}.
          base->merge_patch(*patch);
          text = base->dump();
        } else {
          Debug::LogError(std::string(kLog) + "the " + collection + " document to merge is refused: " + error);
          ok = false;
        }
      }
    }
    // A merge that failed above skips the write, so it stores nothing.
    ok = ok && WriteFileAtomically(CloudDocumentPath(collection, id), text);
    if (m == "saveCloudData") Send(ok ? "onCDSaveSuccess" : "onCDSaveFailed", collection + "|" + id);
    if (m == "mergeCloudData") Send(ok ? "onCDMergeSuccess" : "onCDMergeFailed", collection + "|" + id);
    if (m == "updateCloudData") Send(ok ? "onCDUpdateSuccess" : "onCDUpdateFailed", collection + "|" + id + "|" + Arg(args, 2));
    if (!ok) Debug::LogError(std::string(kLog) + m + " of a " + collection + " document failed");
    return Value();
  }
  if (m == "readCloudData" || m == "queryCloudData") {
    const std::string collection = Arg(args, 0), id = Arg(args, 1);
    std::string document;
    const bool read = m == "readCloudData";
    // The document goes last in the payload, after collection and id; a failure sends just those
    // two. A document that was never stored arrives as a success with "{}".
    if (State::ReadDocument(collection, id, document)) {
      Send(read ? "onCDReadSuccess" : "onCDQuerySuccess", collection + "|" + id + "|" + EscapeBars(document));
    } else {
      Send(read ? "onCDReadFailed" : "onCDQueryFailed", collection + "|" + id);
    }
    return Value();
  }
  if (m == "deleteCloudData") {
    const std::string collection = Arg(args, 0), id = Arg(args, 1);
    const bool ok = static_cast<bool>(Files::DeleteFile(CloudDocumentPath(collection, id)));
    Send(ok ? "onCDDeleteSuccess" : "onCDDeleteFailed", collection + "|" + id);
    return Value();
  }
  if (m == "snapshotCloudData") {
    // Only acknowledged: no file is read and no later changes are reported.
    Send("onCDSnapshotSuccess", Arg(args, 0) + "|" + Arg(args, 1));
    return Value();
  }
  if (m == "firebaseCloudFunction") {
    Send("onCloudFunctionFailure", Arg(args, 0) + "|not available in the simulator");
    return Value();
  }

  // --- remote configuration and A/B texts ---
  if (m == "hasZelmoRemoteConfigKey") return Value(s.ReadConfig().remote.count(Arg(args, 0)) > 0);
  if (m.rfind("getZelmoRemoteConfig", 0) == 0 || m.rfind("getRemoteConfig", 0) == 0) {
    // The expected result kind, not the end of the method name, picks the conversion below.
    const auto& remote = s.ReadConfig().remote;
    auto it = remote.find(Arg(args, 0));
    if (it == remote.end()) return EmptySdkAnswer(m, args, result);
    const std::string& text = it->second;
    switch (result) {
      case ResultKind::String: return Value(text);
      case ResultKind::Bool: {
        bool b = false;
        // Text that is not a known spelling reads as false.
        return Value(ParseBool(text, b) && b);
      }
      case ResultKind::Int: {
        std::int32_t v = 0;
        // The text must fit the kind exactly: "1.5" or a number beyond 32 bits gives 0, not a
        // cut-off value.
        return Value(ParseNumber(text, v) ? v : 0);
      }
      case ResultKind::Long: {
        std::int64_t v = 0;
        return Value(ParseNumber(text, v) ? v : std::int64_t{0});
      }
      case ResultKind::Double:
      case ResultKind::Float: {
        double v = 0;
        // A failed parse may have left the leading number in v, as "1.5x" leaves 1.5, so it is put
        // back to zero.
        if (!ParseNumber(text, v)) v = 0;
        return result == ResultKind::Float ? Value(static_cast<float>(v)) : Value(v);
      }
      case ResultKind::Void: break;
    }
    return Value();
  }
  if (m.rfind("getAbConfig", 0) == 0 && args.size() == 2) {
    const auto& ab = s.ReadConfig().ab;
    auto it = ab.find(Arg(args, 0));
    // Where remote configuration falls back to zero, an A/B read falls back to the caller's own
    // default, both for an unknown key and for text that does not convert.
    if (it == ab.end()) return args[1];
    const std::string& text = it->second;
    switch (result) {
      case ResultKind::String: return Value(text);
      case ResultKind::Bool: {
        bool b = false;
        return ParseBool(text, b) ? Value(b) : args[1];
      }
      case ResultKind::Int: {
        std::int32_t v = 0;
        return ParseNumber(text, v) ? Value(v) : args[1];
      }
      case ResultKind::Long: {
        std::int64_t v = 0;
        return ParseNumber(text, v) ? Value(v) : args[1];
      }
      case ResultKind::Float: {
        float v = 0;
        // Parsed as a float directly, so "1e39" is out of range and gives the default.
        return ParseNumber(text, v) ? Value(v) : args[1];
      }
      case ResultKind::Double: {
        double v = 0;
        return ParseNumber(text, v) ? Value(v) : args[1];
      }
      case ResultKind::Void: break;
    }
    return args[1];
  }
  if (m == "getABHitResult") {
    return Value("simulator: " + std::to_string(s.ReadConfig().ab.size()) + " A/B texts from " + RemoteConfigPath());
  }
  if (m == "enterVariant") {
    Debug::Log(std::string(kLog) + "variants are not simulated; edit the abTests of " + RemoteConfigPath());
    return Value();
  }

  // --- analytics ---
  static const std::map<std::string, std::string> kSinks = {
      {"trackEventToAppsflyer", "appsflyer"}, {"trackEventToFirebase", "firebase"},
      {"trackEvent", "default"},              {"trackEventToConversion", "conversion"},
      {"trackEventToFacebook", "facebook"},   {"trackEventToZelmo", "zelmo"}};
  if (auto sink = kSinks.find(m); sink != kSinks.end()) {
    // The event data is stored as a string, so JSON inside it is escaped rather than nested.
    State::AppendAnalytics(sink->second, Arg(args, 0), Arg(args, 1));
    return Value();
  }
  if (m == "setUserProperty" || m == "setUserPropertyToFirebase" || m == "setUserPropertyToZelmo") {
    // User properties share the analytics file and are told apart by their sink name.
    State::AppendAnalytics("user_property", Arg(args, 0), Arg(args, 1));
    return Value();
  }
  if (m == "startTrackEvent" || m == "setCustomUserId" || m == "setHeaderInfo" || m == "setUserInfo" || m == "setBXId") {
    // Accepted without effect, and matched here so that they are not logged as unknown.
    return Value();
  }

  // --- device and system ---
  if (m == "getConfig") {
    const auto& config = s.ReadConfig();
    const auto locale = DesktopLocale();
    // Without an argument the number counts as 0, which has no case and gives the empty text.
    switch (args.empty() ? 0 : args[0].AsInt()) {
      case 1: return Value("pourwell.sim");
      case 3: return Value("1");
      // The configuration file wins over the desktop's locale, so a language can be tried without
      // changing the system; the country works the same way and separately.
      case 6: return Value(config.language.empty() ? locale.first : config.language);
      case 7: return Value(config.country.empty() ? locale.second : config.country);
      case 8: return Value("1");
      case 9: return Value("1.0.0");
      case 10: return Value("com.pourwell.game");
      case 11:
        s.LoadAccount();
        // Made at the first request and saved, so later runs give the same one. A refused account
        // file clears it, and a new one follows.
        if (s.account.uuid.empty()) {
          s.account.uuid = NewUuid();
          s.SaveAccount();
        }
        return Value(s.account.uuid);
      case 21: return Value("1");
      case 22: return Value("wifi");
      default: return Value("");
    }
  }
  if (m == "isNetworkConnected") return Value(s.ReadConfig().networkConnected);
  if (m == "rate") {
    Debug::Log(std::string(kLog) + "rate: the store's rating page would open here");
    return Value();
  }
  if (m == "openUrl" || m == "openAppStore" || m == "openFacebookPage") {
    Debug::Log(std::string(kLog) + m + ": " + Arg(args, 0));
    return Value();
  }
  if (m == "toast") {
    Debug::Log(std::string(kLog) + "toast: " + Arg(args, 0));
    return Value();
  }
  if (m == "forceQuit") {
    App::RequestQuit();
    return Value();
  }

  // insert reports true only for a name not yet in the set, which limits the log to the first
  // call.
  if (s.reportedUnknown.insert(m).second) Debug::Log(std::string(kLog) + m + " is not simulated; it answers as an empty SDK");
  return EmptySdkAnswer(m, args, result);
}

}  // namespace engine::sdk
