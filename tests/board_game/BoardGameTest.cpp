// The board over the real game state: the undo (the game's move stack), the
// memory clean-up rule and the hidden-layer setting are the game's side.
#include <memory>
#include <vector>

#include "game/save/GameSettingManager.h"
#include "game/save/SettingsData.h"
#include "game/state/GameManager.h"
#include "tests/puzzle_board/BoardTestSupport.h"

namespace boardtest {

class GameBoardFixture : public BoardFixtureBase {
protected:
  GameBoardFixture() : BoardFixtureBase(1.0 / 60) {}

  void SetUpGame() override {
    game = GameManager::Instance();
    game->gameMode = GameMode::Normal;
    game->currentLevel = 7;
  }
  void CleanMoves() override { game->CleanMoveStack(); }

  GameManager* game = nullptr;
};

// The undo puts the layers back (later pour first) with the source rising again.
TEST_F(GameBoardFixture, UndoRestoresTheBoard) {
  Build({{0, 1, 2, 2}, {0, 0, 1, 1}, {0, 0, 0, 0}, {0, 0, 1, 2}});
  const auto before0 = Colors(0), before1 = Colors(1), before2 = Colors(2);
  PourAndSettle(0, 2);
  PourAndSettle(1, 2);
  ASSERT_EQ(Colors(2), (std::vector<int>{1, 1, 1}));
  ASSERT_EQ(game->MoveStackCount(), 2);
  game->PopMove();
  EXPECT_EQ(Pipe(1).status, PipeStatusEnum::BackWaterUping);
  ASSERT_TRUE(app.RunUntil([&] { return Pipe(1).status == PipeStatusEnum::Normal; }, 3));
  EXPECT_EQ(Colors(1), before1);
  game->PopMove();
  app.RunFor(1.5);
  EXPECT_EQ(Colors(0), before0);
  EXPECT_EQ(Colors(1), before1);
  EXPECT_EQ(Colors(2), before2);
  for (int id = 0; id < 3; ++id) EXPECT_EQ(Pipe(id).status, PipeStatusEnum::Normal) << id;
}

// The props may be used while an undone pipe still rises back; a tap on
// that pipe resets its pose, and the pipe must not stay locked afterwards.
TEST_F(GameBoardFixture, TapPropOnAPipeRisingBackFromAnUndoLeavesItPlayable) {
  Build({{2, 2, 1, 1}, {0, 0, 0, 0}, {0, 1, 1, 2}});
  PourAndSettle(0, 1);
  ASSERT_EQ(Colors(0), (std::vector<int>{1, 1}));
  game->PopMove();  // what the roll-back prop runs
  ASSERT_EQ(Pipe(0).status, PipeStatusEnum::BackWaterUping);
  ASSERT_TRUE(board->CheckCanUseTool());
  board->UseTapProp();
  ASSERT_TRUE(board->TapPipe(0));
  ASSERT_TRUE(app.RunUntil([&] { return !board->model().IsUseingTapProp; }, 3));
  ASSERT_TRUE(app.RunUntil([&] { return Pipe(0).status == PipeStatusEnum::Normal; }, 3)) << ToString(Pipe(0).status);
  EXPECT_EQ(Colors(0), (std::vector<int>{1, 1, 2, 2}));
  PourAndSettle(0, 1);
  EXPECT_EQ(Colors(1), (std::vector<int>{1, 1}));
  EXPECT_EQ(Colors(0), (std::vector<int>{2, 2}));
}

// A pipe picked up while another rises back from an undo stays picked up
// when the rise ends, and pours.
TEST_F(GameBoardFixture, ASelectionMadeDuringAnUndosRiseSurvivesItsEnd) {
  Build({{2, 2, 1, 1}, {0, 0, 0, 0}, {0, 1, 1, 2}, {0, 0, 0, 0}});
  PourAndSettle(0, 1);
  game->PopMove();
  ASSERT_EQ(Pipe(0).status, PipeStatusEnum::BackWaterUping);
  ASSERT_TRUE(board->TapPipe(2));
  ASSERT_EQ(board->model().SelectedPipe, &Pipe(2));
  ASSERT_TRUE(app.RunUntil([&] { return Pipe(0).status == PipeStatusEnum::Normal; }, 3)) << ToString(Pipe(0).status);
  EXPECT_EQ(board->model().SelectedPipe, &Pipe(2));
  EXPECT_EQ(Pipe(2).status, PipeStatusEnum::Selected);
  ASSERT_TRUE(board->TapPipe(3));
  ASSERT_TRUE(app.RunUntil([&] { return Colors(3) == std::vector<int>{1, 1}; }, 5));
  EXPECT_EQ(Colors(2), (std::vector<int>{2}));
}

// The memory clean-up runs once a level, past level 10 and after two results,
// when the pipes' entry waves end.
TEST_F(GameBoardFixture, AMemoryCleanUpFollowsTheEntryWavesPastLevelTen) {
  struct Case {
    int level, results;
    bool cleans;
  };
  for (Case c : {Case{11, 2, true}, Case{10, 2, false}, Case{11, 1, false}}) {
    SCOPED_TRACE(c.level);
    game->currentLevel = c.level;
    game->GCCount = c.results;
    const int before = app.log().Count("关卡GC完成");
    Build({{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 0, 0}});
    app.RunFor(2);
    EXPECT_EQ(app.log().Count("关卡GC完成") - before, c.cleans ? 1 : 0);
    EXPECT_EQ(game->GCCount, c.cleans ? 0 : c.results);
  }
}

// Switching the hidden layers off mid-pour redraws the board without
// freezing the pipes still moving: the pour ends and the board settles.
TEST_F(GameBoardFixture, HiddenLayersSwitchedOffMidPourLetTheBusyPipesFinish) {
  ScriptsCode::SettingsData settingsData;
  auto settings = std::make_unique<ScriptsCode::Manager::GameSettingManager>();
  settings->Initialize(settingsData);
  settings->SetMarkWaterStatus(static_cast<int>(ScriptsCode::SettingStatus::Closed));
  game->GameSettingManager = std::move(settings);
  Build({{2, 2, 1, 1}, {0, 0, 0, 0}, {0, 1, 1, 2}});
  Pour(0, 1);
  app.Step(10);
  ASSERT_TRUE(board->IsPipeBusy(Pipe(0)));
  board->RefreshPipesMask();
  EXPECT_TRUE(RunUntilIdle(10)) << ToString(Pipe(0).status) << " / " << ToString(Pipe(1).status);
  EXPECT_EQ(Colors(1), (std::vector<int>{2, 2}));
  // The same while the source rises back from an undo.
  game->PopMove();
  ASSERT_EQ(Pipe(0).status, PipeStatusEnum::BackWaterUping);
  board->RefreshPipesMask();
  EXPECT_TRUE(app.RunUntil([&] { return Pipe(0).status == PipeStatusEnum::Normal; }, 5)) << ToString(Pipe(0).status);
  game->GameSettingManager.reset();
}

}  // namespace boardtest
