#pragma once
// A headless app booted into a test scene with the window manager and the
// action registry started from a private asset root: the shipped layer
// registration, test windows (small templates of our own) and the shipped
// game actions plus a few test ones. Fake clock, 1/32 s frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/io/Resources.h"
#include "engine/object/App.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "runtime/actions/GameActionManager.h"
#include "ui/framework/UI_Base.h"
#include "ui/framework/UI_Manager.h"
#include "ui/framework/UI_Window.h"
#include "ui/framework/UI_WindowBase.h"

namespace ui_test {

using ZelmoCoreEx::UI_Base;
using ZelmoCoreEx::UI_Manager;
using ZelmoCoreEx::UI_Window;
using ZelmoCoreEx::UI_WindowBase;

// A window that shows what it was handed and when it initialised.
class TestPopup : public UI_WindowBase {
public:
  std::string data;
  std::string seenInInit;
  int inits = 0;
  int closes = 0;
  // Runs inside Init (a window opening another from its first frame).
  std::function<void()> onInit;
  void Init() override {
    ++inits;
    seenInInit = data;
    if (onInit) onInit();
  }
  void OnClose() override { ++closes; }
};

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A test game action: named and described by description, its root holding steps.
inline std::string ActionJson(const std::string& description, const std::string& steps) {
  return R"({"m_Name":")" + description + R"(","m_Description":")" + description +
         R"(","m_Action":{"kind":"ZelmoCoreEx.ActionSequence","ignoreTimeScale_":true,"tweenList_":[)" + steps + "]}}";
}

inline std::filesystem::path ShippedAssets() {
  const char* env = std::getenv("POURWELL_ASSETS");
  return env ? std::filesystem::path(env) : std::filesystem::path(POURWELL_ASSET_ROOT);
}

class UiTest : public ::testing::Test {
protected:
  static constexpr double kFrame = 1.0 / 32;
  static constexpr const char* kScene = "UiTest";

  // Window names registered for every test, each with its template builder.
  struct TestWindow {
    std::string name;
    std::function<void(engine::GameObject&)> build;
  };

  // A window template: a canvas, its settings (on layer) and a TestPopup.
  static void PopupOn(engine::GameObject& root, const std::string& layer) {
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::CanvasGroup>();
    auto* settings = root.AddComponent<UI_Window>();
    settings->registerLayerName_ = layer;
    root.AddComponent<TestPopup>();
  }

  virtual std::vector<TestWindow> Windows() const {
    return {
        {"TestPopup", [](engine::GameObject& r) { PopupOn(r, "PopupUI"); }},
        {"TestTopPopup", [](engine::GameObject& r) { PopupOn(r, "TopUI"); }},
    };
  }
  // Test actions, as JSON entries of m_Actions.
  virtual std::vector<std::string> Actions() const { return {}; }
  virtual bool WriteWindowRegistration() const { return true; }
  // Runs on the fresh app just before it boots (and loads the registration).
  virtual void BeforeBoot() {}

  void SetUp() override {
    engine::testing::HeadlessOptions options;
    options.frameStep = kFrame;
    app_ = std::make_unique<engine::testing::HeadlessApp>(options);
    engine::Resources::ResetForTests();
    engine::Templates::ClearForTests();
    const std::filesystem::path shipped = ShippedAssets();
    root_ = app_->dataDir() / "assets";
    std::filesystem::create_directories(root_ / "ZelmoCoreEx");
    std::filesystem::create_directories(root_ / "ZelmoCoreExData");
    std::filesystem::copy_file(shipped / "ZelmoCoreEx" / "UI_LayerRegisterData.json",
                               root_ / "ZelmoCoreEx" / "UI_LayerRegisterData.json");
    std::string records;
    for (const TestWindow& w : Windows()) {
      engine::Templates::Register("ui_test/" + w.name, w.build, true);
      records += std::string(records.empty() ? "" : ",") + R"({"registName_":")" + w.name +
                 R"(","windowPrefab_":"ui_test/)" + w.name + R"("})";
    }
    if (WriteWindowRegistration()) {
      std::ofstream(root_ / "ZelmoCoreExData" / "UI_WindowRegisterData.json") << R"({"dataList_":[)" + records + "]}";
    }
    std::ofstream(root_ / "ZelmoCoreExData" / "UI_SceneRegisterData.json") << R"({"dataList_":[]})";
    // The shipped actions with the test ones after them.
    std::string actions = ReadFile(shipped / "ZelmoCoreExData" / "GameActions.json");
    for (const std::string& a : Actions()) actions.insert(actions.rfind(']'), "," + a);
    std::ofstream(root_ / "ZelmoCoreExData" / "GameActions.json") << actions;
    engine::Resources::SetRoot(root_.string());

    engine::SceneManager::Register(kScene, [](engine::Scene&) {});
    UI_Manager::RegisterEngineStartHook();
    ZelmoCoreEx::GameActionManager::RegisterEngineStartHook();
    BeforeBoot();
    app_->Boot(kScene);
  }

  void TearDown() override {
    app_.reset();
    engine::Templates::ClearForTests();
    engine::Resources::ResetForTests();
  }

  void Step(int frames = 1) { app_->Step(frames); }
  void RunFor(double seconds) { app_->RunFor(seconds); }
  engine::testing::HeadlessApp& app() { return *app_; }
  UI_Manager& ui() { return *UI_Manager::GetInstance(); }

  TestPopup* Open(const std::string& name = "TestPopup", const std::string& layer = "PopupUI") {
    return ui().CreateAndAddWindowByName<TestPopup>(name, layer, UI_Manager::UIAddType::eSuperposition);
  }
  static int OrderOf(const UI_WindowBase* w) { return w->GetComponent<engine::Canvas>()->sortingOrder(); }

private:
  std::unique_ptr<engine::testing::HeadlessApp> app_;
  std::filesystem::path root_;
};

}  // namespace ui_test
