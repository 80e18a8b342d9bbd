// The older home window opened directly (nothing in the game opens it):
// its level texts and hard mark, the first quest list pressed once, the
// coming-soon buttons, settings from the home origin, and the level button's
// interstitial request at once with the level start after its timeline.
// Also the release form of the test panel: this binary has no development
// library, so the panel cannot be made and the home page never shows its
// button, even in debug mode.
#include <memory>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "collections/dailyquest/TaskUI.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "engine/sdk/RecordingBackend.h"
#include "engine/ui/Text.h"
#include "game/save/DailyTaskLocalData.h"
#include "game/state/DebugManager.h"
#include "screens/GameUIHelper.h"
#include "screens/gameui/GameUI.h"
#include "screens/main/MainUI.h"
#include "screens/setting/SettingUI.h"
#include "services/ads/AdPositon.h"
#include "ui/framework/EUIPanelName.h"
#include "ui/toast/ToastPanelUI.h"

namespace {

using namespace screenstest;
using Zelmo::MainUI;

class MainUITest : public ScreenFixture {
protected:
  MainUITest() {
    Zelmo::ScreenTemplates::LoadLocalization();
    engine::Localization::SetLanguage("English", "en-US");  // as the game's settings do at start
  }

  MainUI* Open(int level, bool firstListShown = true) {
    game()->currentLevel = level;
    ScriptsCode::StoreDataControl::Instance->DailyTask->IsOpened = firstListShown;
    auto* window = ui()->CreateAndAddWindowByName<MainUI>(MainUI::NAME, "CommonUI",
                                                          UI_Manager::UIAddType::eSuperposition);
    EXPECT_TRUE(window);
    app.RunFor(1.0);  // its first frame and the appear timeline
    return window;
  }
  static std::vector<std::string> ToastTexts() {
    std::vector<std::string> texts;
    if (const auto* list = ui()->GetAllWindowByLayerName("TopUI")) {
      for (const auto& w : *list) {
        auto* toast = w ? w->GetComponent<Zelmo::ToastPanelUI>() : nullptr;
        if (toast && toast->Txt_Toast) texts.push_back(toast->Txt_Toast->text());
      }
    }
    return texts;
  }
};

TEST_F(MainUITest, TheLevelTextsAndTheHardMarkFollowTheCurrentLevel) {
  struct Case {
    int level;
    bool hard;
  };
  for (const Case c : {Case{30, true}, Case{31, false}, Case{7, false}}) {
    SCOPED_TRACE(c.level);
    MainUI* window = Open(c.level);
    ASSERT_TRUE(window);
    ASSERT_FALSE(window->txtLevels.empty());
    for (const auto& text : window->txtLevels) EXPECT_EQ(text->text(), "Level " + std::to_string(c.level));
    EXPECT_EQ(window->HardRoot->activeSelf(), c.hard);
    window->Close(true);
    app.Step(2);
  }
}

TEST_F(MainUITest, TheFirstQuestListOpensOnceWhenTheAppearTimelineStops) {
  MainUI* window = Open(30, false);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->TaskRoot->activeSelf());
  EXPECT_TRUE(ScriptsCode::StoreDataControl::Instance->DailyTask->IsOpened);
  EXPECT_EQ(OpenCount(Zelmo::TaskUI::NAME, "PopupUI"), 1);
  EXPECT_EQ(TraceCount("task task_click=1"), 1);
  ui()->GetWindow<Zelmo::TaskUI>(Zelmo::TaskUI::NAME)->Close(true);
  app.RunFor(1.0);
  EXPECT_EQ(OpenCount(Zelmo::TaskUI::NAME, "PopupUI"), 0);
  window->Close(true);
  app.Step(2);
  // Once shown, a later opening leaves the list to the button.
  Open(30, true);
  EXPECT_EQ(OpenCount(Zelmo::TaskUI::NAME, "PopupUI"), 0);
  Tap("Btn_Task");
  app.Step(2);
  EXPECT_EQ(OpenCount(Zelmo::TaskUI::NAME, "PopupUI"), 1);
}

TEST_F(MainUITest, BeforeQuestsOpenTheQuestButtonIsHidden) {
  MainUI* window = Open(4, false);
  ASSERT_TRUE(window);
  EXPECT_FALSE(window->TaskRoot->activeSelf());
  EXPECT_FALSE(ScriptsCode::StoreDataControl::Instance->DailyTask->IsOpened);
  EXPECT_EQ(OpenCount(Zelmo::TaskUI::NAME, "PopupUI"), 0);
}

TEST_F(MainUITest, TheFourFeatureButtonsSayComingSoonAndSettingsOpenFromHome) {
  ASSERT_TRUE(Open(12));
  for (const char* button : {"Btn_Shop", "Btn_Rank", "Btn_Guild", "Btn_Card"}) {
    SCOPED_TRACE(button);
    const size_t before = ToastTexts().size();
    Tap(button);
    app.Step(2);
    const auto texts = ToastTexts();
    ASSERT_EQ(texts.size(), before + 1);
    EXPECT_EQ(texts.back(), "Coming soon");
  }
  app.RunFor(5);  // the toasts leave
  Tap("Btn_Home");
  app.Step(2);
  EXPECT_TRUE(ToastTexts().empty()) << "the home tab does nothing";
  Tap("Btn_Settting");
  app.Step(2);
  auto* setting = Window<Zelmo::SettingUI>(Zelmo::SettingUI::NAME);
  ASSERT_TRUE(setting);
  EXPECT_EQ(setting->from_UI, ScriptsCode::UI::EUIPanelName::MainUI);
  EXPECT_FALSE(setting->BackGameAction);
}

// An SDK whose pacing record lets an interstitial through at level starts.
struct LevelStartAdsSdk : engine::sdk::RecordingBackend {
  engine::sdk::Value CallStatic(const std::string& method, const std::vector<engine::sdk::Value>& args,
                                engine::sdk::ResultKind result) override {
    engine::sdk::Value answer = RecordingBackend::CallStatic(method, args, result);
    if (method == "getAbConfigString" && !args.empty() &&
        args[0].AsString().value_or("") == Brantle::AdManager::Key_AdABTest)
      return engine::sdk::Value(R"([{"value":{"type":7,"place":2,"unshown":{"dailyOpen":0,"eachOpen":0}}}])");
    return answer;
  }
};

// The game launched, so that a level can start; the page container makes way for the old window.
class MainUILevelTest : public ScreenFixture {
protected:
  static constexpr const char* kGameScene = "MainUILevelScene";
};

TEST_F(MainUILevelTest, TheLevelButtonAsksForTheInterstitialAtOnceAndStartsTheLevelWhenItsTimelineStops) {
  auto sdk = std::make_shared<LevelStartAdsSdk>();
  sdk->SetAnswer("hasInterstitialAd", engine::sdk::Value(true));
  engine::sdk::Backends::Install(sdk);
  LaunchSavedAt(30, kGameScene);
  ScriptsCode::Manager::GameUIHelper::Instance()->CloseMainUI();
  app.Step(2);
  ASSERT_TRUE(ui()->CreateAndAddWindowByName<MainUI>(MainUI::NAME, "CommonUI", UI_Manager::UIAddType::eSuperposition));
  app.RunFor(1.0);
  // Enough play today and this run for the shipped pacing to let an interstitial through.
  ScriptsCode::StoreDataControl::Instance->PlayData->finishLevelCount_OneDay = 50;
  game()->finishLevelCount_ThisTime = 50;
  std::vector<std::string> lines;
  const int sink = engine::Debug::AddSink([&lines](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
  Tap("Levelbutton");
  Tap("Levelbutton");  // a second tap while the window leaves
  bool asked = false;
  for (const auto& line : lines) asked = asked || line.find("TryShowInterstitialAd") != std::string::npos;
  EXPECT_TRUE(asked) << "asked in the tap's own frames";
  EXPECT_FALSE(IsOpen(Zelmo::GameUI::NAME)) << "the level waits for the timeline";
  ASSERT_TRUE(app.RunUntil([] { return IsOpen(Zelmo::GameUI::NAME); }, 5));
  EXPECT_EQ(game()->currentLevel, 30);
  app.RunFor(3);
  EXPECT_EQ(TraceCount("level_start"), 1) << "one start for two taps";
  engine::Debug::RemoveSink(sink);
  const auto shown = sdk->CallsTo("showInterstitialAd");
  std::string ads;
  for (const auto& line : lines) if (line.find("AD-") != std::string::npos) ads += line + "\n";
  ASSERT_FALSE(shown.empty()) << ads;
  EXPECT_EQ(shown.front().args[0].AsString().value_or(""), Brantle::AdPositon::LevelStart_HomeUI);
  engine::sdk::Backends::Install(nullptr);
}

// The release form: this test binary links no development library.
TEST_F(MainUILevelTest, WithoutTheDevelopmentLibraryThereIsNoPanelAndNoTestButton) {
  EXPECT_FALSE(DebugManager::DevelopmentAidsBuilt());
  EXPECT_FALSE(ui()->IsWindowRegistered("GameTestUI"));
  EXPECT_FALSE(ui()->CreateAndAddWindowObject("GameTestUI", "PopupUI", UI_Manager::UIAddType::eSuperposition, ""));
  DebugManager::I()->IsDebug = true;
  LaunchSavedAt(12, kGameScene);
  EXPECT_FALSE(app.Find("BtnHome_Test"));
  DebugManager::I()->IsDebug = false;
}

}  // namespace
