// The board side of the props: when they may be used, the tap mode's
// marking of pipes, the add-pipe limit and the per-level tallies.
#include <memory>
#include <vector>

#include "game/save/GameSettingManager.h"
#include "engine/ui/CanvasGroup.h"
#include "puzzle/board/BlockerView.h"
#include "tests/puzzle_board/BoardTestSupport.h"

namespace boardtest {
namespace {

TEST_F(BoardFixture, PropsAreRefusedWhilePipesAreBusy) {
  Build({{0, 0, 1, 1}, {0, 0, 0, 0}, {0, 0, 1, 1}});
  EXPECT_TRUE(board->CheckCanUseTool());
  Pour(0, 1);
  EXPECT_FALSE(board->CheckCanUseTool());
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_TRUE(board->CheckCanUseTool());
}

TEST_F(BoardFixture, TapModeHidesWhatItCannotActOnAndCancellingRestoresIt) {
  Build({{1, 2, 1, 2}, {0, 0, 0, 0}, {0, 0, 2, 2}, {2, 1, 2, 1}});
  Pipe(3).ClothType = 1;
  board->SetUnUseTapPipeState(false);
  EXPECT_TRUE(Control(0).gameObject()->activeSelf()) << "a choice of the tap prop";
  EXPECT_FALSE(Control(1).gameObject()->activeSelf()) << "empty";
  EXPECT_FALSE(Control(3).gameObject()->activeSelf()) << "covered";
  EXPECT_TRUE(Control(2).gameObject()->activeSelf());
  EXPECT_TRUE(Control(2).useTapState->activeSelf()) << "one colour: marked unusable";
  board->SetUnUseTapPipeState(true);
  for (int id = 0; id < 4; ++id) EXPECT_TRUE(Control(id).gameObject()->activeSelf()) << id;
  EXPECT_FALSE(Control(2).useTapState->activeSelf());
}

TEST_F(BoardFixture, AddPipeMakesAnEmptyPipeUpToTheLimit) {
  Build({{1, 2, 1, 2}, {2, 1, 2, 1}, {0, 0, 0, 0}});
  ASSERT_TRUE(board->AddNewPiecePipe(4));
  ASSERT_EQ(board->model().PipeCount(), 4);
  EXPECT_TRUE(Colors(3).empty());
  EXPECT_EQ(Pipe(3).maxVolume, 4);
  EXPECT_EQ(board->Controls().size(), 4u);
  EXPECT_EQ(Control(3).gameObject()->name(), "Pipe_3");
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(board->IsMaxAddPipeCount());
    board->UpdateUsePropData(BoardPropType::AddPipe, 1);
  }
  EXPECT_TRUE(board->IsMaxAddPipeCount());
  EXPECT_TRUE(board->IsUseProp_CurLevel());
  Build({{1, 2, 1, 2}, {2, 1, 2, 1}, {0, 0, 0, 0}});
  EXPECT_FALSE(board->IsUseProp_CurLevel()) << "a new level starts without tallies";
  EXPECT_EQ(board->GetUsePropCount_CurLevel(BoardPropType::AddPipe), 0);
}

TEST_F(BoardFixture, AddPipeIsRefusedOnBigPipeBoards) {
  Build({{1, 2, 1, 2}, {2, 1, 2, 1}, {0, 0, 0, 0}});
  game->gameMode = GameMode::DailyChallenge;
  EXPECT_FALSE(board->AddNewPiecePipe(4));
  EXPECT_EQ(board->model().PipeCount(), 3);
}

TEST_F(BoardFixture, PourThatFillsItsTargetEmptiesTheUndoStack) {
  Build({{0, 0, 0, 1}, {0, 1, 1, 1}, {0, 0, 2, 2}, {0, 0, 2, 2}});
  PourAndSettle(2, 3);
  EXPECT_EQ(game->MoveStackCount(), 0) << "the completion cleared it";
  PourAndSettle(0, 1);
  EXPECT_EQ(game->MoveStackCount(), 0);
  EXPECT_FALSE(board->model().isCanUse_BackProp);
}

// The props may be used while an undone pipe still rises back; a tap on
// that pipe resets its pose, and the pipe must not stay locked afterwards.
TEST_F(BoardFixture, TapPropOnAPipeRisingBackFromAnUndoLeavesItPlayable) {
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
TEST_F(BoardFixture, ASelectionMadeDuringAnUndosRiseSurvivesItsEnd) {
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
TEST_F(BoardFixture, AMemoryCleanUpFollowsTheEntryWavesPastLevelTen) {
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
TEST_F(BoardFixture, HiddenLayersSwitchedOffMidPourLetTheBusyPipesFinish) {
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

// Every cover and tie is drawn while its rule holds and goes with it: here the
// cloth drops when a pipe of its colour completes.
TEST_F(BoardFixture, BlockersAreDrawnWhileTheirRulesHold) {
  Build({{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 2, 2}, {0, 0, 0, 0}});
  auto* view = Control(2).GetComponentInChildren<BlockerView>();
  ASSERT_NE(view, nullptr);
  Pipe(2).SetCloth(1);
  Pipe(3).PackageType = 1;
  Pipe(3).BaseType = 1;
  Pipe(3).LinkType = 1;
  PipeCurtainKeyData key;
  key.waterLayer = 2;
  key.keyId = 7;
  ASSERT_TRUE(Pipe(2).SetCurtainKey(key));
  app.Step();
  ASSERT_EQ(view->keys.size(), 4u);
  EXPECT_TRUE(view->keys[1]->activeSelf()) << "the key lies on the second layer from the top";
  EXPECT_FALSE(view->keys[0]->activeSelf() || view->keys[2]->activeSelf() || view->keys[3]->activeSelf());
  EXPECT_TRUE(view->cloth->activeSelf());
  auto* other = Control(3).GetComponentInChildren<BlockerView>();
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(other->package->activeSelf());
  EXPECT_TRUE(other->base->activeSelf());
  EXPECT_TRUE(other->link->activeSelf());
  EXPECT_FALSE(other->cloth->activeSelf() || other->curtain->activeSelf() || other->scroll->activeSelf() ||
               other->label->activeSelf());
  PourAndSettle(0, 1);  // completes colour 1
  EXPECT_EQ(Pipe(2).ClothType, 0);
  app.RunFor(BlockerView::kVanishSeconds + 0.1);
  EXPECT_FALSE(view->cloth->activeSelf()) << "gone once it has dropped";
  // A cover the rules put back mid-drop is whole again at once.
  Pipe(3).PackageType = 0;
  app.Step(3);
  ASSERT_TRUE(other->package->activeSelf()) << "still dropping";
  Pipe(3).PackageType = 1;
  app.Step();
  EXPECT_TRUE(other->package->activeSelf());
  EXPECT_FLOAT_EQ(other->package->GetComponent<engine::CanvasGroup>()->alpha(), 1);
  app.RunFor(BlockerView::kVanishSeconds + 0.1);
  EXPECT_TRUE(other->package->activeSelf());
}

}  // namespace
}  // namespace boardtest
