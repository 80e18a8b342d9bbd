#pragma once
// A headless board over the real game state: a level built from groups of
// four colour ids (top slot first), taps by board id, and the moments the
// pour's phases are first seen, frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/message/MessageHandler.h"
#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessApp.h"
#include "game/state/GameManager.h"
#include "puzzle/board/PipeControl.h"
#include "puzzle/board/PipeManager.h"
#include "puzzle/board/WaterLineControl.h"
#include "puzzle/level/LevelRecordReader.h"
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

class BoardFixture : public ::testing::Test {
protected:
  explicit BoardFixture(double frameStep = 1.0 / 60) : app(Options(frameStep)) {}

  void SetUp() override {
    app.Boot();
    game = GameManager::Instance();
    game->gameMode = GameMode::Normal;
    game->currentLevel = 7;
    board = PipeManager::I();
    MessageHandler::Add<>(MessageType::GameWin, [this] { winTimes.push_back(engine::Time::time()); });
    MessageHandler::Add<>(MessageType::OnGameFail, [this] { ++fails; });
    app.Step();
  }
  void TearDown() override {
    MessageHandler::Clear();
    engine::Time::SetTimeScale(1);
  }

  void Build(const std::vector<std::vector<int>>& pipes) {
    const std::string ids = testsupport::JoinIds(pipes);
    ASSERT_TRUE(Data::ReadLevelRecord("{\"levelId\":7,\"ids\":[" + ids + "]}", record).ok());
    record.Init();
    game->CleanMoveStack();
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
  GameManager* game = nullptr;
  PipeManager* board = nullptr;
  Data::NewLevelData record;
  std::vector<float> winTimes;
  int fails = 0;
};

}  // namespace boardtest
