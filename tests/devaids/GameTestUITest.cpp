// The test panel on a launched game: the home page's test button in debug
// mode only, the A/B hit text, and each command reaching its feature while
// malformed input reaches nothing. Screenshots of the panel and of the
// older home window land in window_shots/ beside the test binary.
#include <memory>
#include <string>

#include "collections/card/CardManager.h"
#include "collections/card/ui/CardComplete.h"
#include "collections/card/ui/CardPackOpenUI.h"
#include "collections/magicpotion/MagicPotionManager.h"
#include "core/message/MessageHandler.h"
#include "devaids/DevAids.h"
#include "devaids/GameTestUI.h"
#include "engine/io/Files.h"
#include "engine/render/Screenshot.h"
#include "engine/sdk/RecordingBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/save/MagicPotionLocalData.h"
#include "game/state/DebugManager.h"
#include "screens/GameUIHelper.h"
#include "screens/main/MainUI.h"
#include "services/sdk/DorvickSDK.h"
#include "services/sdk/ZelmoSdk.h"
#include "tests/screens/ScreenTestSupport.h"

namespace {

using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using Zelmo::GameTestUI;


// The card windows' refreshes, counted.
struct CardMessages {
  // Each message adds one, so after n finished themes both counters should stand at n.
  int redTips = 0, info = 0;
  void OnRedTips() { ++redTips; }
  void OnInfo() { ++info; }
};

// Handed to the recording SDK as its answer and looked for again on the panel.
constexpr const char* kHitText = "simulator: 2 A/B texts from remote-config.json";

// The tests follow the same path: the constructor puts a recording SDK in place, Launch starts the
// game at a saved level, OpenPanel taps the home button, and Enter types and taps as a user would.
// The effect is then read from the game, the open windows or the recorded SDK calls.
class GameTestPanelTest : public screenstest::ScreenFixture {
protected:
  static constexpr const char* kGameScene = "GameTestPanelScene";

  // The development aids installed before the engine starts, as the game binary does.
  GameTestPanelTest() : ScreenFixture(&Zelmo::devaids::Install) {
    // sdk is declared at the end of the class, but its initialiser runs before this constructor
    // body, so it can be used here.
    sdk->SetAnswer("getABHitResult", engine::sdk::Value(kHitText));
    engine::sdk::Backends::Install(sdk);
  }
  ~GameTestPanelTest() override {
    // The debug flag and the installed backend outlive the fixture, so both are put back for the
    // tests that follow.
    DebugManager::I()->IsDebug = false;
    engine::sdk::Backends::Install(nullptr);
  }

  // Home at that level, in debug mode or not.
  void Launch(int level, bool debug) {
    // Set before the launch, so that the home page is already built with the right mode.
    DebugManager::I()->IsDebug = debug;
    LaunchSavedAt(level, kGameScene);
  }
  GameTestUI* OpenPanel() {
    Tap("BtnHome_Test");
    app.Step(2);
    auto* panel = Window<GameTestUI>(GameTestUI::NAME);
    // ASSERT cannot be used in a function that returns a value, so a missing panel is only
    // recorded here and the callers assert the pointer before using it.
    EXPECT_TRUE(panel);
    return panel;
  }
  // Types into the field, as a tester does, and presses the button.
  void Enter(GameTestUI& panel, engine::InputField* field, engine::Button* button, const std::string& text) {
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(field && button);
    // Both input helpers return an error text, empty on success. They take a stepping function so
    // that the app can run frames while the input is played.
    const std::string error =
        engine::testing::TypeInto(field->gameObject(), text, [this](int n) { app.Step(n); });
    ASSERT_TRUE(error.empty()) << error;
    const std::string tap = engine::testing::TapObject(button->gameObject(), [this](int n) { app.Step(n); });
    ASSERT_TRUE(tap.empty()) << tap;
    (void)panel;
  }
  static Card::Logic::CardManager& cards() { return *game()->CardManager; }
  static int PotionCount() {
    const auto& store = ScriptsCode::StoreDataControl::Instance;
    // -1 stands for a missing store or missing potion data, which keeps it apart from a real count
    // of 0.
    return store && store->MagicPotionLocalData ? store->MagicPotionLocalData->PotionCount : -1;
  }

  std::shared_ptr<engine::sdk::RecordingBackend> sdk = std::make_shared<engine::sdk::RecordingBackend>();
};

TEST_F(GameTestPanelTest, TheTestButtonShowsOnlyInDebugMode) {
  Launch(12, false);
  EXPECT_FALSE(app.Find("BtnHome_Test"));
  EXPECT_FALSE(IsOpen(GameTestUI::NAME));
}

TEST_F(GameTestPanelTest, TheButtonOpensThePanelWithTheHitTextAndTheLevelFieldMovesTheNextStart) {
  Launch(41, true);
  EXPECT_EQ(game()->currentLevel, 41) << "a debug launch keeps the saved level";
  GameTestUI* panel = OpenPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->txt_ABId->text(), kHitText);
  // Each refusal must leave the level untouched. 2147483647 is a valid int but lies above what the
  // level field accepts.
  for (const char* refused : {"-3", "0", "abc", "2147483647", " "}) {
    Enter(*panel, panel->InputField_SkipLevel.get(), panel->Btn_SkipLevel.get(), refused);
    EXPECT_EQ(game()->currentLevel, 41) << '"' << refused << '"';
  }
  Enter(*panel, panel->InputField_SkipLevel.get(), panel->Btn_SkipLevel.get(), " 50 ");
  EXPECT_EQ(game()->currentLevel, 50);
  // Nothing is saved until the level is played.
  EXPECT_EQ(ScriptsCode::StoreDataControl::Instance->PlayData->Level, 41);
}

TEST_F(GameTestPanelTest, TheVariantGoesToTheSdkAsTyped) {
  Launch(12, true);
  GameTestUI* panel = OpenPanel();
  ASSERT_TRUE(panel);
  // Drops the calls recorded so far, so that the single call expected below can only come from
  // this button.
  sdk->ClearCalls();
  // The two inner spaces show that the text is passed on without being collapsed.
  Enter(*panel, panel->InputField_AbId.get(), panel->Btn_EnterAbId.get(), "exp  7");
  const auto calls = sdk->CallsTo("enterVariant");
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].args.size(), 1u);
  EXPECT_EQ(calls[0].args[0].AsString().value_or(""), "exp  7");
}

TEST_F(GameTestPanelTest, APackOfAGradeAndCountOpensThemAllInOneWindowAndAnythingElseNothing) {
  Launch(12, true);
  GameTestUI* panel = OpenPanel();
  ASSERT_TRUE(panel);
  const int owned = cards().CalculateOwnedCardType();
  for (const char* refused : {"2", "2 x", "9 1", "2 0", "2  3", "0 1", "2 1000000"}) {
    Enter(*panel, panel->InputField_CardPack.get(), panel->Btn_OpenPack.get(), refused);
    // Without these frames the check below could pass simply because a window had no time to open.
    app.Step(2);
    EXPECT_FALSE(IsOpen(Zelmo::CardPackOpenUI::NAME)) << '"' << refused << '"';
    EXPECT_EQ(cards().CalculateOwnedCardType(), owned) << '"' << refused << '"';
  }
  Enter(*panel, panel->InputField_CardPack.get(), panel->Btn_OpenPack.get(), "2 3");
  app.Step(2);
  auto* opening = Window<Zelmo::CardPackOpenUI>(Zelmo::CardPackOpenUI::NAME);
  ASSERT_TRUE(opening);
  // Three packs share one window: the number sits in the data, not in the count of popups.
  EXPECT_EQ(OpenCount(Zelmo::CardPackOpenUI::NAME, "PopupUI"), 1);
  ASSERT_TRUE(opening->_cardPackData);
  EXPECT_EQ(opening->_cardPackData->Type, ScriptsCode::PropType::CardPackage);
  EXPECT_EQ(opening->_cardPackData->CardPackageQuality, Card::Data::ECardPackageQuality::Blue);
  EXPECT_EQ(opening->_cardPackData->Count, 3);
  EXPECT_EQ(opening->_preFetchedResults.size(), 3u) << "the three draws wait for the window";
  // The new cards are already owned here, while the draws still wait to be shown.
  EXPECT_GT(cards().CalculateOwnedCardType(), owned);
}

TEST_F(GameTestPanelTest, FinishingThemesPaysThemAndTheLastOneTheWholeCollection) {
  Launch(12, true);
  GameTestUI* panel = OpenPanel();
  ASSERT_TRUE(panel);
  CardMessages messages;
  // The handler is given the address of a local, so the Remove calls at the end have to run before
  // that local goes out of scope.
  MessageHandler::Add(MessageType::UpdateCardUIRedTips, &messages, &CardMessages::OnRedTips);
  MessageHandler::Add(MessageType::UpdateCardUIInfo, &messages, &CardMessages::OnInfo);
  const int themes = cards().GetThemesCount();
  ASSERT_GT(themes, 1);
  EXPECT_NE(panel->Txt_CardTheme->text().find(std::to_string(themes)), std::string::npos);
  // 0 and themes + 1 are the values just outside the valid range.
  for (const std::string& refused : {std::string("0"), std::to_string(themes + 1), std::string("x")}) {
    Enter(*panel, panel->InputField_CardTheme.get(), panel->Btn_FinishTheme.get(), refused);
    app.Step(2);
    EXPECT_FALSE(IsOpen(Zelmo::CardComplete::NAME)) << refused;
  }
  EXPECT_EQ(messages.redTips, 0);
  EXPECT_EQ(messages.info, 0);
  // Checks which kind of reward the open popup shows, closes it, and steps so that a waiting popup
  // can take its place.
  auto claim = [&](bool themeReward, const std::string& what) {
    auto* popup = Window<Zelmo::CardComplete>(Zelmo::CardComplete::NAME);
    ASSERT_TRUE(popup) << what;
    ASSERT_TRUE(popup->_data) << what;
    EXPECT_EQ(popup->_data->isThemeReward, themeReward) << what;
    popup->Close(true);
    app.Step(3);
  };
  for (int theme = 1; theme <= themes; ++theme) {
    const std::string what = "theme " + std::to_string(theme);
    Enter(*panel, panel->InputField_CardTheme.get(), panel->Btn_FinishTheme.get(), std::to_string(theme));
    app.Step(3);
    EXPECT_EQ(messages.redTips, theme) << what;
    EXPECT_EQ(messages.info, theme) << what;
    // The picture has to be taken before claim closes the popup.
    if (theme == themes) Shot("card_theme_last");
    claim(true, what);
  }
  // The last theme's popup, then the all-themes one.
  claim(false, "all themes");
  EXPECT_FALSE(IsOpen(Zelmo::CardComplete::NAME));
  MessageHandler::Remove(MessageType::UpdateCardUIRedTips, &messages, &CardMessages::OnRedTips);
  MessageHandler::Remove(MessageType::UpdateCardUIInfo, &messages, &CardMessages::OnInfo);
}

TEST_F(GameTestPanelTest, ThePotionFieldAddsWhatIsTypedAndIgnoresText) {
  Launch(12, true);
  GameTestUI* panel = OpenPanel();
  ASSERT_TRUE(panel);
  const int before = PotionCount();
  Enter(*panel, panel->InputField_MagicPotion.get(), panel->Btn_PotionAdd.get(), "5");
  EXPECT_EQ(PotionCount(), before + 5);
  Enter(*panel, panel->InputField_MagicPotion.get(), panel->Btn_PotionAdd.get(), "x");
  EXPECT_EQ(PotionCount(), before + 5);
  // The amount is added with its sign: 5 and then -2 leave the count 3 above the start.
  Enter(*panel, panel->InputField_MagicPotion.get(), panel->Btn_PotionAdd.get(), "-2");
  EXPECT_EQ(PotionCount(), before + 3);
}

// Both windows built in code, at 1080 x 1920, for a person to look at.
TEST_F(GameTestPanelTest, ScreenshotsOfThePanelAndTheOlderHomeWindow) {
  const std::string folder = "window_shots";
  ASSERT_TRUE(engine::Files::CreateDirectories(folder));
  Launch(30, true);
  GameTestUI* panel = OpenPanel();
  ASSERT_TRUE(panel);
  // Fills the field for the picture only; the button is not pressed, so no pack is opened.
  panel->InputField_CardPack->SetText("2 3");
  app.RunFor(1.0);
  std::string error;
  EXPECT_TRUE(engine::Screenshot::Capture(folder + "/GameTestUI.png", &error)) << error;
  // The panel and the current home page are closed first, so that neither covers the older window
  // in the second picture.
  panel->Close(true);
  ScriptsCode::Manager::GameUIHelper::Instance()->CloseMainUI();
  ASSERT_TRUE(ui()->CreateAndAddWindowObject(Zelmo::MainUI::NAME, "CommonUI",
                                             ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition, ""));
  app.RunFor(1.5);
  EXPECT_TRUE(engine::Screenshot::Capture(folder + "/MainUI.png", &error)) << error;
  for (const char* shot : {"/GameTestUI.png", "/MainUI.png"}) EXPECT_TRUE(engine::Files::Exists(folder + shot)) << shot;
}

}  // namespace
