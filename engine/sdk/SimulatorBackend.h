#pragma once
// The desktop stand-in for the publisher SDK (--sdk=sim). Everything runs
// in-process and answers through the callback queue on later frames:
//  - rewarded and interstitial ads: show, the app paused, the ad on screen
//    for a few seconds with the game's frames suspended (the fake clock
//    jumps in headless runs), reward, close, the app resumed; a banner strip;
//  - sign-in with a simulated Facebook / Play Games account and Firebase
//    link, remembered across runs;
//  - cloud documents as files under the persistent-data directory (a
//    document that does not exist reads as "{}");
//  - remote configuration and A/B texts from one JSON file the player edits
//    (re-read whenever it changes);
//  - analytics appended to a JSON-lines file, one line per sink call.
// Owns its files under <persistent data>/sdk-sim/. Main thread only. Never
// logs user ids, tokens or documents.
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/SdkBackend.h"

namespace engine::sdk {

class SimulatorBackend : public Backend {
public:
  struct Options {
    double adSeconds = 3.0;  // how long an ad stays on screen
  };
  SimulatorBackend();
  explicit SimulatorBackend(Options options);
  ~SimulatorBackend() override;

  std::string Name() const override { return "sim"; }
  bool BindClass(const std::string& className) override;
  Value CallStatic(const std::string& method, const std::vector<Value>& args, ResultKind result) override;
  void CallActivity(const std::string& method) override;

  bool adShowing() const;
  bool bannerShown() const;

  // The simulator's files.
  static std::string Directory();         // <persistent data>/sdk-sim
  static std::string RemoteConfigPath();  // remote-config.json: {"remoteConfig": {key: text}, "abTests": {key: text}, ...}
  static std::string AnalyticsPath();     // analytics.jsonl
  static std::string AccountPath();       // account.json
  // cloud/<collection>/<documentId>.json, every character outside
  // [A-Za-z0-9_-] written as %XX so no name leaves the directory.
  static std::string CloudDocumentPath(const std::string& collection, const std::string& documentId);
  static std::string EscapeFileName(const std::string& name);

  struct State;

private:
  std::shared_ptr<State> state_;
};

}  // namespace engine::sdk
