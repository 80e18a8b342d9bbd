// The whole game headless from a fresh profile, by taps: levels 1 to 5 (the
// first two go straight on, the first result screen follows level 3), props
// used and bought on level 4, the special level offered before level 5
// skipped, leaving a level through the settings and the quit dialog at the
// cost of a life, lives refilled from the lives window, and a relaunch that
// continues at the saved level.
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "engine/object/Scene.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Text.h"
#include "game/save/PlayData.h"
#include "game/save/StoreDataControl.h"
#include "flow/Main.h"
#include "puzzle/board/PipeControl.h"
#include "puzzle/board/PipeManager.h"
#include "screens/gameui/GameUI.h"
#include "screens/main/Bg_Home.h"
#include "screens/main/CanvasPanel_Main.h"
#include "screens/gameui/TeachHooks.h"
#include "ui/tutorial/TeachTemplates.h"

namespace {

using namespace screenstest;
using ScriptsCode::Pipe::PipeManager;

// A board as plain stacks (top first), for the search.
struct Tube {
  std::vector<int> colours;
  int capacity = 4;
  bool selectable = true;
};
using Board = std::vector<Tube>;

std::string Key(const Board& b) {
  std::string k;
  for (const auto& t : b) {
    for (int c : t.colours) k += std::to_string(c) + ",";
    k += "|";
  }
  return k;
}

int TopRun(const Tube& t) {
  int n = 0;
  while (n < static_cast<int>(t.colours.size()) && t.colours[n] == t.colours[0]) ++n;
  return n;
}

bool Solved(const Board& b) {
  for (const auto& t : b) {
    if (t.colours.empty()) continue;
    if (TopRun(t) != static_cast<int>(t.colours.size()) || static_cast<int>(t.colours.size()) != t.capacity) return false;
  }
  return true;
}

bool Search(Board& b, std::set<std::string>& seen, std::vector<std::pair<int, int>>& moves, int depth) {
  if (Solved(b)) return true;
  if (depth > 60 || !seen.insert(Key(b)).second) return false;
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const Tube& from = b[i];
    if (from.colours.empty() || !from.selectable) continue;
    const int run = TopRun(from);
    for (int j = 0; j < static_cast<int>(b.size()); ++j) {
      const Tube& to = b[j];
      const int space = to.capacity - static_cast<int>(to.colours.size());
      if (i == j || space <= 0 || (!to.colours.empty() && to.colours[0] != from.colours[0])) continue;
      if (to.colours.empty() && run == static_cast<int>(from.colours.size())) continue;
      const int n = std::min(run, space);
      Board next = b;
      next[j].colours.insert(next[j].colours.begin(), next[i].colours.begin(), next[i].colours.begin() + n);
      next[i].colours.erase(next[i].colours.begin(), next[i].colours.begin() + n);
      moves.emplace_back(i, j);
      if (Search(next, seen, moves, depth + 1)) return true;
      moves.pop_back();
    }
  }
  return false;
}

class PlaythroughTest : public ScreenFixture {
protected:
  static constexpr const char* kGameScene = "PlaythroughScene";

  void Launch() {
    Brantle::Game::Main::InstallGame(kGameScene);
    Zelmo::TeachTemplates::Register();
    Zelmo::TeachHooks::Install();
    engine::SceneManager::LoadScene(kGameScene);
  }
  PipeManager* Pipes() { return dynamic_cast<PipeManager*>(GameManager::FindBoard().get()); }
  bool WaitFor(const std::function<bool()>& what, double seconds) { return app.RunUntil(what, seconds); }
  bool WaitWindow(const std::string& name, double seconds = 10) {
    return WaitFor([&] { return IsOpen(name); }, seconds);
  }
  bool Ready(PipeManager* board) {
    for (auto& p : board->model().Pipes) {
      if (board->IsPipeBusy(*p)) return false;
    }
    return true;
  }
  Board Snapshot(PipeManager* board) {
    Board b;
    for (auto& p : board->model().Pipes) {
      Tube t;
      for (const auto& w : p->Container) t.colours.push_back(w.colorId);
      t.capacity = p->maxVolume;
      t.selectable = p->IsCanBeSelected();
      b.push_back(t);
    }
    return b;
  }
  // One pour by two presses on the pipes, as the replay's "pour" does.
  void Pour(int from, int to) {
    PipeManager* board = Pipes();
    ASSERT_TRUE(board);
    ASSERT_TRUE(WaitFor([&] { return board->Test_CanRunStep(from, to); }, 30)) << from << "->" << to;
    ASSERT_TRUE(board->TapPipe(from));
    app.Step(6);
    ASSERT_TRUE(board->TapPipe(to));
    app.Step(2);
  }
  std::vector<std::pair<int, int>> Solve() {
    PipeManager* board = Pipes();
    EXPECT_TRUE(WaitFor([&] { return Ready(board); }, 30));
    Board b = Snapshot(board);
    std::set<std::string> seen;
    std::vector<std::pair<int, int>> moves;
    EXPECT_TRUE(Search(b, seen, moves, 0)) << "no solution for level " << game()->currentLevel;
    return moves;
  }
  void PlayOut() {
    for (auto [from, to] : Solve()) {
      Pour(from, to);
      if (HasFatalFailure()) return;
    }
  }
  std::string LogTail() const {
    std::string out;
    const auto& lines = const_cast<PlaythroughTest*>(this)->app.log().lines();
    for (std::size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i) out += lines[i].text + "\n";
    return out;
  }
  void StartFromHome() {
    ASSERT_TRUE(WaitFor([&] { return app.Find("Levelbutton") != nullptr; }, 10));
    app.RunFor(1.0);
    Tap("Levelbutton");
    ASSERT_TRUE(WaitWindow(Zelmo::GameUI::NAME));
  }
  void WaitHudReady() {
    ASSERT_TRUE(WaitWindow(Zelmo::GameUI::NAME));
    ASSERT_TRUE(WaitFor([&] { return Pipes() && Pipes()->model().PipeCount() > 0 && Ready(Pipes()); }, 10));
    app.RunFor(0.5);
  }
};

TEST_F(PlaythroughTest, FreshProfileThroughFiveLevelsHomeAndBack) {
  ab().game_ABLifeSystem.defaultValue = 2;
  Launch();
  // Levels 1 to 3. Levels 1 and 2 go straight on once the tutorial counts
  // the lessons (the board's lesson calls); otherwise their result screens
  // lead on with Next like any other.
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    WaitHudReady();
    ASSERT_EQ(game()->currentLevel, level);
    PlayOut();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitFor([&] { return game()->currentLevel == level + 1; }, 10)) << LogTail();
    const bool straightOn = WaitFor([&] { return IsOpen(Zelmo::GameUI::NAME) && !IsOpen("GameresultUI") &&
                                                 game()->GameState == GameStatus::Playing; }, 1.5);
    if (level == 3) {
      EXPECT_FALSE(straightOn);
    }
    if (!straightOn) {
      ASSERT_TRUE(WaitWindow("GameresultUI"));
      ASSERT_TRUE(WaitFor([&] { return app.Find("NextLevelButton") != nullptr; }, 5));
      app.RunFor(2.0);
      Tap("NextLevelButton");
    }
  }

  // Level 4: props unlocked; use the taps held, then buy one with coins.
  WaitHudReady();
  Shot("hud");
  ASSERT_EQ(game()->currentLevel, 4);
  const int coins = Count(PropType::Gold);
  ASSERT_GE(coins, 300);
  const int held = Count(PropType::Tap);
  ASSERT_GT(held, 0);
  auto toolReady = [&] { return Ready(Pipes()) && Pipes()->CheckCanUseTool(); };
  for (int i = 0; i <= held; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(WaitFor(toolReady, 10));
    Tap("Btn_PropTap");
    ASSERT_TRUE(Pipes()->model().IsUseingTapProp);
    EXPECT_TRUE(app.Find("TapRoot"));
    int mixed = -1;
    for (auto& p : Pipes()->model().Pipes) {
      if (p->WaterColorCount() >= 2) mixed = p->ID;
    }
    ASSERT_GE(mixed, 0);
    ASSERT_TRUE(Pipes()->TapPipe(mixed));
    ASSERT_TRUE(WaitFor([&] { return !Pipes()->model().IsUseingTapProp && toolReady(); }, 10));
    app.RunFor(0.3);
  }
  EXPECT_EQ(Count(PropType::Tap), 0);
  EXPECT_EQ(Count(PropType::Gold), coins - 300);
  EXPECT_EQ(TraceCount("button_click button_name=tap1"), held);
  EXPECT_EQ(TraceCount("button_click button_name=tap2"), 1);
  PlayOut();
  ASSERT_TRUE(WaitWindow("GameresultUI"));
  app.RunFor(3.0);
  // Level 4's screen carries the first level-step box: it is granted already.
  Shot("result_box");
  if (auto* box = ui()->GetWindow<ZelmoCoreEx::UI_WindowBase>("PropBoxUI")) box->Close(true);
  // Level 5 is the first special level: the queue ends with its offer.
  // Skipped, the plain Next leads on to the normal level 5.
  ASSERT_TRUE(WaitWindow("SpecialSkipPopUI"));
  app.RunFor(0.5);
  TapIn("SpecialSkipPopUI", "Card/Btn_Skip");
  EXPECT_EQ(game()->StoreDataControl->PlayData->passedSpecialLevelId, 5);
  app.RunFor(0.5);
  Shot("result");
  app.RunFor(1.0);
  Tap("NextLevelButton");

  // Level 5: leave through the settings and the quit dialog, at the cost of a life.
  WaitHudReady();
  ASSERT_EQ(game()->currentLevel, 5);
  const int lives = Count(PropType::Power);
  Tap("Btn_Setting");
  ASSERT_TRUE(WaitWindow("SettingUI"));
  app.RunFor(0.3);
  Shot("settings");
  Tap("Btn_Back");
  ASSERT_TRUE(WaitWindow("LevelQuitUI"));
  app.RunFor(0.3);
  Tap("Btn_homeQuit");
  ASSERT_TRUE(WaitWindow("LevelQuitSureUI"));
  EXPECT_EQ(Count(PropType::Power), lives - 1);
  app.RunFor(0.3);
  Shot("quit_sure");
  TapIn("LevelQuitSureUI", "Card/Btn_Close");
  ASSERT_TRUE(WaitWindow("CanvasPanel_Navigation"));
  EXPECT_FALSE(IsOpen(Zelmo::GameUI::NAME));

  // Refill from the lives window (by an advertisement: the coins are short).
  ASSERT_TRUE(WaitFor([&] { return app.Find("Btn_life") != nullptr; }, 5));
  EXPECT_EQ(OpenCount("CanvasPanel_Main", "CommonUI"), 1);
  app.RunFor(1.0);
  Shot("home");

  // Level 4's box held the first card pack: the home queue lights the Card tab.
  ASSERT_TRUE(WaitWindow("GuideUI"));
  EXPECT_TRUE(game()->StoreDataControl->UserStoreData().isShowedCardGuide);
  ui()->GetWindow<ZelmoCoreEx::UI_WindowBase>("GuideUI")->Close(true);
  app.RunFor(1.0);
  Tap("Btn_life");
  ASSERT_TRUE(WaitWindow("MoreLives"));
  app.RunFor(0.3);
  Shot("lives");
  Tap("Btn_Refillad");
  EXPECT_EQ(Count(PropType::Power), lives);
  TapIn("MoreLives", "Card/Btn_Close");
  app.RunFor(0.5);

  // Play level 5 from the home page's start button: one container, closed with the bar.
  StartFromHome();
  EXPECT_FALSE(IsOpen("CanvasPanel_Navigation"));
  EXPECT_FALSE(IsOpen("CanvasPanel_Main"));
  WaitHudReady();
  PlayOut();
  ASSERT_TRUE(WaitWindow("GameresultUI"));
  app.RunFor(3.0);
  ASSERT_EQ(game()->currentLevel, 6);

  // Relaunch: the saved level is kept and the game lands on the home page.
  GameManager::ResetForTests();
  Launch();
  ASSERT_TRUE(WaitWindow("CanvasPanel_Navigation", 20));
  ASSERT_TRUE(WaitFor([&] { return app.Find("Levelbutton") != nullptr; }, 5));
  app.RunFor(1.0);
  EXPECT_EQ(game()->currentLevel, 6);
  auto* home = ui()->GetWindow<Zelmo::CanvasPanel_Main>("CanvasPanel_Main");
  ASSERT_TRUE(home && home->Bg_Home);
  EXPECT_EQ(home->Bg_Home->txtLevels[0]->text(), "Level 6") << LogTail();
  for (const auto& error : app.log().Errors()) {
    // The stand-in SDK has no native side in tests.
    if (error.find("[ZelmoSdk]") == std::string::npos) ADD_FAILURE() << error;
  }
}

}  // namespace
