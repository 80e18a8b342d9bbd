#pragma once
// A headless engine with the shipped layers and windows, the screens'
// templates, the configuration hub, a fresh save record on the fake clock,
// a scripted rewarded advertisement and every toast, trace and sound recorded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/time/DateTimeExtension.h"
#include "economy/PropManager.h"
#include "economy/RewardFeedback.h"
#include "engine/core/Clock.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/render/Screenshot.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiTesting.h"
#include "game/save/StoreDataControl.h"
#include "game/save/StoreDataManager.h"
#include "game/state/GameManager.h"
#include "flow/Main.h"
#include "runtime/assets/GameResourceManager.h"
#include "screens/ScreenTemplates.h"
#include "services/ab/GameABTestManager.h"
#include "services/ads/AdManager.h"
#include "services/analytics/LogServer.h"
#include "tests/support/FreshGame.h"
#include "tests/support/Traces.h"
#include "ui/framework/UI_Manager.h"
#include "ui/framework/UI_WindowBase.h"
#include "screens/gameui/TeachHooks.h"
#include "ui/tutorial/TeachTemplates.h"

namespace screenstest {

using ScriptsCode::PropType;
using ScriptsCode::Manager::PropManager;
using ZelmoCoreEx::UI_Manager;

constexpr long long kMinute = 600'000'000;

// Rewarded advertisements that succeed or fail as the test says.
struct FakeRewarded : Brantle::AdManager::RewardBackend {
  bool ready = true;
  bool succeed = true;
  std::vector<Brantle::RewardAdPosition> shown;
  bool HasRewardAd() override { return ready; }
  void ShowRewardVideo(Brantle::RewardAdPosition placement, Brantle::AdManager::Action success,
                       Brantle::AdManager::Action fail) override {
    shown.push_back(placement);
    if (succeed && success) success();
    if (!succeed && fail) fail();
  }
};

class ScreenFixture : public ::testing::Test {
protected:
  static constexpr const char* kScene = "ScreenTest";

  ScreenFixture() : ScreenFixture(nullptr) {}
  // beforeBoot runs on the clean engine before it starts, where a binary
  // installs what it links (the development aids).
  explicit ScreenFixture(const std::function<void()>& beforeBoot) {
    engine::RegisterUiEngine();
    Zelmo::ScreenTemplates::Register();
    if (beforeBoot) beforeBoot();
    root = testsupport::BootFreshGame(app, kScene);
    rewarded = std::make_shared<FakeRewarded>();
    Brantle::AdManager::Instance()->SetRewardBackend(rewarded);
    ScriptsCode::LogServer::SetObserverForTests(
        [this](const std::string& name, const ScriptsCode::LogServer::Params& params) {
          std::string text = name;
          for (const auto& [key, value] : params) text += " " + key + "=" + value;
          traces.push_back(text);
        });
    Zelmo::RewardFeedback::SetSinks({[this](const std::string& path) { sounds.push_back(path); }, {}});
  }
  ~ScreenFixture() override {
    ScriptsCode::LogServer::SetObserverForTests({});
    Zelmo::RewardFeedback::SetSinks({});
    Brantle::AdManager::Instance()->SetRewardBackend(nullptr);
    PropManager::SetLinks({});
    ScriptsCode::StoreDataControl::Instance.reset();
  }

  static UI_Manager* ui() { return UI_Manager::GetInstance(); }
  static GameManager* game() { return GameManager::Instance(); }
  static PropManager& props() { return PropManager::Get(); }
  ScriptsCode::UserStoreData& user() { return root->UserStoreData(); }
  static long long Now() { return engine::Clock::Now().Ticks(); }
  static void Hold(PropType type, int count) { props().UpdatePropCount(type, count); }
  static int Count(PropType type) { return props().GetPropCount(type); }
  static Brantle::GameABTestConfig& ab() { return Brantle::GameABTestManager::Instance()->gameABTestConfig; }

  static bool IsOpen(const std::string& name) { return ui()->IsWindowExist(name); }
  static int OpenCount(const std::string& name, const std::string& layer) {
    int n = 0;
    if (const auto* list = ui()->GetAllWindowByLayerName(layer)) {
      for (const auto& w : *list) n += w && w->name() == name;
    }
    return n;
  }
  template <class T>
  static T* Window(const std::string& name) {
    return ui()->GetWindow<T>(name);
  }
  // A tap on an active object by name (its centre must be the topmost hit).
  void Tap(const std::string& name) {
    std::string error;
    ASSERT_TRUE(engine::testing::Tap(app, name, &error)) << name << ": " << error;
  }
  // A tap on a child of an open window, by its path below the window.
  void TapIn(const std::string& window, const std::string& child) {
    engine::GameObject* go = ui()->FindWindowObject(window);
    ASSERT_TRUE(go) << window;
    engine::GameObject* target = go->Find(child);
    ASSERT_TRUE(target) << child;
    const std::string error = engine::testing::TapObject(target, [this](int n) { app.Step(n); });
    ASSERT_TRUE(error.empty()) << error;
  }
  // The whole game launched on a save at that level (4 or above), on the
  // home page once its start button shows. The player has seen the first
  // daily-quest list (it opens by itself once per save) and today's showing
  // of the win-streak ladder unless told otherwise.
  void LaunchSavedAt(int level, const char* scene, bool firstQuestListShown = true, bool ladderShownToday = true) {
    ScriptsCode::StoreDataManager store;
    auto saved = store.Init();
    saved->PlayData->Level = level;
    saved->DailyTask->IsOpened = firstQuestListShown;
    if (ladderShownToday) {
      // Today's ladder and race offer already shown.
      const int64_t today = ScriptsCode::Extension::DateTimeExtension::TotalDaysFromStart(engine::Clock::Now());
      saved->UserStoreData().SetWinStreakLastShowDate(today);
      saved->UserStoreData().SetTimedChallengeLastShowDate(today);
    }
    ASSERT_TRUE(store.Save());
    Brantle::Game::Main::InstallGame(scene);
    Zelmo::TeachTemplates::Register();
    Zelmo::TeachHooks::Install();
    engine::SceneManager::LoadScene(scene);
    ASSERT_TRUE(app.RunUntil([&] { return app.Find("Levelbutton") != nullptr; }, 20));
    app.RunFor(1.0);
  }
  // Screens for a person to look at, when POURWELL_SCREENSHOT_DIR names a folder.
  static void Shot(const std::string& name) {
    const char* dir = std::getenv("POURWELL_SCREENSHOT_DIR");
    if (!dir || !*dir) return;
    std::string error;
    EXPECT_TRUE(engine::Screenshot::Capture(std::string(dir) + "/" + name + ".png", &error)) << error;
  }
  int TraceCount(const std::string& prefix) const { return testsupport::TraceCount(traces, prefix); }

  engine::testing::HeadlessApp app;
  std::shared_ptr<ScriptsCode::StoreDataControl> root;
  std::shared_ptr<FakeRewarded> rewarded;
  std::vector<std::string> traces;
  std::vector<std::string> sounds;
};

}  // namespace screenstest
