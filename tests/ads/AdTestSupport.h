#pragma once
// A clean engine with a recording SDK that answers A/B reads per key, a
// fresh save record and game state, and the ad manager started. The pacing
// record and the popup behaviour are set through the A/B service, the way
// the publisher would change them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/sdk/RecordingBackend.h"
#include "engine/sdk/SdkMessages.h"
#include "engine/testing/HeadlessApp.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "screens/ads/AdFinishedPopUI.h"
#include "screens/ads/AdPreviewPopUI.h"
#include "services/ads/AdManager.h"
#include "services/sdk/DorvickSDK.h"
#include "services/sdk/ZelmoSdk.h"
#include "ui/framework/UI_Manager.h"

namespace adstest {

using Brantle::AdManager;
using engine::sdk::Value;

class AdSdkFake : public engine::sdk::RecordingBackend {
public:
  // A/B answers by key; other keys get the default text back.
  std::map<std::string, std::string> abAnswers;

  Value CallStatic(const std::string& method, const std::vector<Value>& args,
                   engine::sdk::ResultKind result) override {
    Value answer = RecordingBackend::CallStatic(method, args, result);
    if (method == "getAbConfigString" && !args.empty()) {
      if (auto key = args[0].AsString()) {
        if (auto it = abAnswers.find(*key); it != abAnswers.end()) return Value(it->second);
      }
    }
    return answer;
  }
};

// What the start-up component does: the engine's pause callback to the manager.
struct PauseForwarder : engine::Component {
  void OnApplicationPause(bool paused) override { AdManager::Instance()->OnApplicationFocus(paused); }
};

class AdFixture : public ::testing::Test {
protected:
  static constexpr const char* kScene = "AdTest";

  // Another backend (the desktop simulator) in place of the recording fake.
  explicit AdFixture(std::shared_ptr<engine::sdk::Backend> backend = nullptr) {
    // The shipped window registration and layers, with the ad popups' templates.
    engine::SceneManager::Register(kScene, [](engine::Scene&) {});
    ZelmoCoreEx::UI_Manager::RegisterEngineStartHook();
    app.Boot(kScene);
    engine::sdk::Backends::Install(backend ? backend : fake);
    com::zelmo::sdk::ZelmoSdk::Instance().Init();
    Brantle::DorvickSDK::Instance().Init();
    engine::sdk::MessageQueue::Clear();
    auto root = std::make_shared<ScriptsCode::StoreDataControl>();
    root->OnInit();
    ScriptsCode::StoreDataControl::Instance = root;
    game()->StoreDataControl = root;
    ads()->Init();
    // The popups around an interstitial: the screens register them with their templates.
    Zelmo::AdPreviewPopUI::RegisterTemplate();
    Zelmo::AdFinishedPopUI::RegisterTemplate();
    fake->SetAnswer("hasInterstitialAd", Value(true));
    fake->SetAnswer("hasRewardedAd", Value(true));
    fake->ClearCalls();
  }
  ~AdFixture() override { ScriptsCode::StoreDataControl::Instance.reset(); }

  static AdManager* ads() { return AdManager::Instance(); }
  static GameManager* game() { return GameManager::Instance(); }
  static ScriptsCode::UserStoreData& user() { return *game()->StoreDataControl->userStoreData; }
  static ScriptsCode::PlayData& play() { return *game()->StoreDataControl->PlayData; }

  // The whole pacing record as the A/B service hands it out.
  void SetRecord(const std::string& recordJson) {
    fake->abAnswers[AdManager::Key_AdABTest] = R"([{"value":)" + recordJson + "}]";
  }
  void SetBehavior(int behavior) {
    fake->abAnswers["ui_InterstitialAdBehavior"] = "[{\"value\":" + std::to_string(behavior) + "}]";
  }
  // Level, wins today and wins this run.
  void SetProgress(int currentLevel, int winsToday, int winsThisRun) {
    game()->currentLevel = currentLevel;
    play().finishLevelCount_OneDay = winsToday;
    game()->finishLevelCount_ThisTime = winsThisRun;
  }

  // One SDK ad message (type 1 interstitial, 2 rewarded), delivered on the next frames.
  void Deliver(const std::string& method, const std::string& type = "1") {
    engine::sdk::RecordingBackend::Inject(method, type + "|sim|pInter");
    app.Step(3);
  }
  int InterstitialShows() const { return static_cast<int>(fake->CallsTo("showInterstitialAd").size()); }
  int RewardedShows() const { return static_cast<int>(fake->CallsTo("showRewardedAd").size()); }
  void Advance(double seconds) { engine::Clock::AdvanceFake(seconds); }

  static bool IsOpen(const char* windowName) { return ZelmoCoreEx::UI_Manager::GetInstance()->IsWindowExist(windowName); }

  // Adds the component that forwards pauses, for ads played by the fake.
  void ForwardPauses() { engine::GameObject::Create("Main")->AddComponent<PauseForwarder>(); }

  engine::testing::HeadlessApp app;
  std::shared_ptr<AdSdkFake> fake = std::make_shared<AdSdkFake>();
};

}  // namespace adstest
