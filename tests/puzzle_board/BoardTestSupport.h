#pragma once
// A headless board: a level built from groups of four colour ids (top slot
// first), taps by board id, and the moments the pour's phases are first
// seen, frame by frame. BoardFixture plays it over a small fake of the
// game (the board's own tests link no game); tests/board_game plays it over
// the real game state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/message/MessageHandler.h"
#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessApp.h"
#include "puzzle/model/IBoardHost.h"
#include "puzzle/board/BoardHud.h"
#include "puzzle/board/PipeControl.h"
#include "puzzle/board/PipeManager.h"
#include "puzzle/board/WaterLineControl.h"
#include "puzzle/level/LevelRecordReader.h"
#include "runtime/audio/GameSoundManager.h"
#include "tests/support/LevelIds.h"

namespace boardtest {

using namespace ScriptsCode::Pipe;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

inline engine::testing::HeadlessOptions Options(double frameStep) {
  engine::testing::HeadlessOptions o;
  o.frameStep = frameStep;
  return o;
}

// The game around the board, as far as these tests need it: the mode and
// level, the state, the undo stack's size, the messages the game posts for
// the board, and GameWin when a won level's completion has played.
struct TestHost : IBoardHost {
  GameMode mode = GameMode::Normal;
  int level = 7;
  GameStatus state = GameStatus::OffLevel;
  int moves = 0;
  bool cheer = false;  // the A/B switch of the cheers
  int potionKeys = 0;  // potion keys unlocked in this level

  GameMode gameMode() const override { return mode; }
  bool IsShowCheerEffect() const override { return cheer; }
  int CurLevelUnlockedPotionCount() const override { return potionKeys; }
  void OnPotionKeyUnlocked() override { ++potionKeys; }
  int currentLevel() const override { return level; }
  void UpdateGameState(GameStatus status) override { state = status; }
  void UpdateData_OnGameWin() override { state = GameStatus::Won; }  // as the game's win bookkeeping
  void PushMove(int, int, int, bool) override { ++moves; }
  void CleanMoveStack() override { moves = 0; }
  void OnGameFail() override { MessageHandler::Dispatch(MessageType::OnGameFail); }
  void PostUpdateLeftStep(int steps) override { MessageHandler::Dispatch(MessageType::UpdateLeftStep, steps); }
  void PostUpdatePropTapState() override { MessageHandler::Dispatch(MessageType::UpdatePropTapState); }
  void PostBackPropStateChange(bool usable) override { MessageHandler::Dispatch(MessageType::BackPropStateChange, usable); }
  engine::Routine OnWinFeedbackDone(WonLevelView) override {
    MessageHandler::Dispatch(MessageType::GameWin);
    co_return;
  }
  // The board's sounds reach this sound manager when a test sets one.
  void PlaySound(const std::string& path) override {
    if (sound) sound->PlaySound(path);
  }
  ScriptsCode::Manager::GameSoundManager* sound = nullptr;
};

// What a fixture needs of the game: set it up before the board wakes, and
// empty its undo stack before a build.
class BoardFixtureBase : public ::testing::Test {
protected:
  explicit BoardFixtureBase(double frameStep) : app(Options(frameStep)) {}

  virtual void SetUpGame() = 0;
  virtual void CleanMoves() = 0;

  void SetUp() override {
    app.Boot();
    SetUpGame();
    board = PipeManager::I();
    MessageHandler::Add<>(MessageType::GameWin, [this] { winTimes.push_back(engine::Time::time()); });
    MessageHandler::Add<>(MessageType::OnGameFail, [this] { ++fails; });
    app.Step();
  }
  void TearDown() override {
    MessageHandler::Clear();
    engine::Time::SetTimeScale(1);
  }

  // extra: more keys of the record, each with its leading comma (",\"clothIds\":[0,1]").
  void Build(const std::vector<std::vector<int>>& pipes, const std::string& extra = "") {
    const std::string ids = testsupport::JoinIds(pipes);
    ASSERT_TRUE(Data::ReadLevelRecord("{\"levelId\":7,\"ids\":[" + ids + "]" + extra + "}", record).ok());
    BuildRecord();
  }
  // The board of `record` as it stands.
  void BuildRecord() {
    record.Init();
    CleanMoves();
    board->Init();
    board->InitNormalPipe(record);
    app.Step();
  }

  PipeModel& Pipe(int id) { return *board->model().GetPipeById(id); }
  PipeControl& Control(int id) { return *board->GetControlById(id); }
  std::vector<int> Colors(int id) {
    std::vector<int> c;
    for (const auto& w : Pipe(id).Container) c.push_back(w.colorId);
    return c;
  }
  int Units() {
    int n = 0;
    for (const auto& p : board->model().Pipes) n += p->WaterCount();
    return n;
  }
  bool Idle() { return !board->model().IsHavePourBehavior() && board->model().SelectedPipe == nullptr; }
  bool RunUntilIdle(double seconds = 60) {
    return app.RunUntil([this] {
      for (const auto& p : board->model().Pipes)
        if (board->IsPipeBusy(*p) || p->status == PipeStatusEnum::Selected) return false;
      return true;
    }, seconds);
  }
  // Taps from, then to a short real while later, as a player would.
  void Pour(int from, int to) {
    ASSERT_TRUE(board->TapPipe(from));
    app.Step(6);
    ASSERT_TRUE(board->TapPipe(to));
  }
  void PourAndSettle(int from, int to) {
    Pour(from, to);
    ASSERT_TRUE(RunUntilIdle()) << "pour " << from << " -> " << to << " never settled";
  }

  engine::testing::HeadlessApp app;
  PipeManager* board = nullptr;
  Data::NewLevelData record;
  std::vector<float> winTimes;
  int fails = 0;
};

// A board over a fake host of the test's choosing (TestHost or one derived from it).
template <class Host>
class HostBoardFixture : public BoardFixtureBase {
protected:
  explicit HostBoardFixture(double frameStep = 1.0 / 60) : BoardFixtureBase(frameStep) {}

  void SetUpGame() override {
    PipeManager::SetLinks({[this] {
                             auto made = std::make_unique<Host>();
                             host = made.get();
                             return std::unique_ptr<IBoardHost>(std::move(made));
                           },
                           nullptr, [this]() -> IBoardHud* { return hud; }});
  }
  void CleanMoves() override {
    if (host) host->CleanMoveStack();
  }
  void TearDown() override {
    BoardFixtureBase::TearDown();
    PipeManager::SetLinks({});
  }

  Host* host = nullptr;     // the board's, made as it wakes
  IBoardHud* hud = nullptr;  // the level HUD a test puts up
};

class BoardFixture : public HostBoardFixture<TestHost> {
protected:
  explicit BoardFixture(double frameStep = 1.0 / 60) : HostBoardFixture<TestHost>(frameStep) {}
};

}  // namespace boardtest
