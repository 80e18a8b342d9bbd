// The settings' hidden-layers switch in the middle of a level: off, the
// board shows every colour at once; back on, the level starts again with its
// layers hidden, announced as any restart is.
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "core/message/MessageHandler.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Image.h"
#include "puzzle/board/PipeControl.h"
#include "puzzle/board/PipeManager.h"
#include "puzzle/board/RigTypes.h"
#include "puzzle/board/SkeletonItemControl.h"
#include "screens/ScreenData.h"
#include "screens/gameui/GameUI.h"

namespace {

using namespace screenstest;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using ScriptsCode::Pipe::PipeManager;

// The parameter is a level number, and each test runs once for each level listed at the end.
class HiddenLayersSwitchTest : public ScreenFixture, public ::testing::WithParamInterface<int> {
protected:
  static constexpr const char* kGameScene = "HiddenLayersScene";

  // A player saved at the level starts it from the home page.
  void SetUp() override {
    // The handler is added only once the level is up and settled, so messages sent while entering
    // it are not recorded as restarts.
    LaunchSavedAt(GetParam(), kGameScene);
    Tap("Levelbutton");
    WaitHudReady();
    MessageHandler::Add<bool>(MessageType::RestartGame_Begian,
                              engine::Delegate<bool>([this](bool delay) { restarts.push_back(delay); }, this));
  }
  void TearDown() override {
    // The handler is found by its key, this, so an empty body will do. It writes into the fixture
    // and has to go before the fixture does.
    MessageHandler::Remove<bool>(MessageType::RestartGame_Begian, engine::Delegate<bool>([](bool) {}, this));
  }

  // Looked up on every call, so no pointer to a board is kept across a restart. Gives null when
  // there is no board of this type.
  PipeManager* Pipes() { return dynamic_cast<PipeManager*>(GameManager::FindBoard().get()); }
  // Polled while the level is still loading, so the null check has to come first. A board without
  // pipes, or with one still busy, is not ready.
  bool Ready() {
    PipeManager* board = Pipes();
    if (!board || board->model().PipeCount() == 0 || game()->GameState != GameStatus::Playing) return false;
    for (auto& p : board->model().Pipes)
      if (board->IsPipeBusy(*p)) return false;
    return true;
  }
  void WaitHudReady() {
    ASSERT_TRUE(app.RunUntil([&] { return IsOpen(Zelmo::GameUI::NAME) && Ready(); }, 20));
    app.RunFor(0.5);
  }
  // Layers drawn grey or under a mark, over the whole board.
  int HiddenDrawn() {
    // Adds up active marks and grey slots, so a layer that has both counts twice. The result is
    // for comparing before and after, not a number of layers.
    PipeManager* board = Pipes();
    const auto* grey = board->GetColorAndMat(board->GetHideColorId());
    int n = 0;
    for (ScriptsCode::Pipe::PipeControl* c : board->Controls()) {
      for (const auto& mark : c->marks) n += mark && mark->gameObject()->activeInHierarchy() ? 1 : 0;
      for (const auto& w : c->model().Container) {
        engine::Slot* slot =
            c->mainSkeletonControl ? c->mainSkeletonControl->GetWaterSlot(ScriptsCode::UI::RigSlotName::WaterObject, w.stage)
                                   : nullptr;
        // A layer whose real colour is the hide colour is left out, since it would look grey with
        // nothing hidden.
        if (slot && grey && slot->color == grey->color && w.colorId != board->GetHideColorId()) ++n;
      }
    }
    return n;
  }
  // Flips whatever state the switch is in, so the same call serves for off and on.
  void Switch() {
    Tap("Btn_Setting");
    ASSERT_TRUE(app.RunUntil([] { return IsOpen("SettingUI"); }, 5));
    app.RunFor(0.5);
    Tap("Btn_MarkWater");
    Tap("Btn_Close");
    app.RunFor(1.0);
  }

  std::vector<bool> restarts;
};

TEST_P(HiddenLayersSwitchTest, OffShowsTheColoursAndOnStartsTheLevelAgainHidden) {
  ASSERT_EQ(game()->currentLevel, GetParam());
  const int hidden = HiddenDrawn();
  // On a level with nothing hidden, the check for zero after switching off would prove nothing.
  ASSERT_GT(hidden, 0);
  const int pours = Pipes()->model().pourTimes_CurLevel;

  Switch();
  EXPECT_EQ(HiddenDrawn(), 0);
  EXPECT_TRUE(restarts.empty());
  EXPECT_EQ(Pipes()->model().pourTimes_CurLevel, pours);

  Switch();
  EXPECT_EQ(restarts, std::vector<bool>{true});
  // The restarted board is counted only once its pipes are at rest.
  WaitHudReady();
  EXPECT_EQ(HiddenDrawn(), hidden);
}

TEST_P(HiddenLayersSwitchTest, TheSwitchsGuideOpensOncePerPlayer) {
  ab().ui_SettingUIShowMarkWaterBtn.defaultValue = 1;
  auto* hud = Window<Zelmo::GameUI>(Zelmo::GameUI::NAME);
  ASSERT_TRUE(hud);
  hud->TryShowCleanMarkBtnGuide();
  app.Step(2);
  EXPECT_EQ(OpenCount(Zelmo::GameUI::kCleanMarkGuide, "PopupUI"), 1);
  ASSERT_TRUE(Zelmo::screendata::User());
  EXPECT_TRUE(Zelmo::screendata::User()->isShowedCleanMarkBtnGuide);
  // The first guide is still open, so a second one would make the count 2. The flag in the
  // player's data has to stop it.
  hud->TryShowCleanMarkBtnGuide();
  app.Step(2);
  EXPECT_EQ(OpenCount(Zelmo::GameUI::kCleanMarkGuide, "PopupUI"), 1);
}

// Level 12 lists its hidden layers; level 229 hides every layer under the tops.
INSTANTIATE_TEST_SUITE_P(Levels, HiddenLayersSwitchTest, ::testing::Values(12, 229));

}  // namespace
