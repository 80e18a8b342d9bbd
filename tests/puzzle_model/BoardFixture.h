/*
 * Lets a rule test drive a real BoardModel and then read back what the board reported. BoardTest
 * connects its host to the board on construction, while a RecordingView takes part only after the
 * test passes it to SetView. Build turns JSON into a level record and has the board make its pipes
 * from it; the test then pours by pipe id and compares the lists that host and view have filled.
 * The host answers the board from its public fields, so a test sets those, such as mode, before
 * the build or pour that should see them. Work put off by a pour runs when the test calls
 * FlushDeferred.
 */
#pragma once
// Small boards for the rule tests: a recording host, a recording view, test
// layout tables and helpers that build a board from a record's JSON text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "puzzle/level/LevelRecordReader.h"
#include "puzzle/model/BoardModel.h"
#include "tests/support/LevelIds.h"

namespace pourwell_test {

using namespace ScriptsCode::Pipe;
using ScriptsCode::UI::PipeCurtainItemData;
using ScriptsCode::UI::PipeLinkItemData;

// Lines the engine log received while alive.
class LogLines {
public:
  // The sink captures this, so the object must stay where it was made, and the destructor has to
  // remove the sink before lines is gone. Texts are copied into strings because the sink only gets
  // a view.
  LogLines() {
    id_ = engine::Debug::AddSink([this](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
  }
  ~LogLines() { engine::Debug::RemoveSink(id_); }
  bool Has(std::string_view part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  // Counts lines, not occurrences: a line holding part twice adds 1.
  int Count(std::string_view part) const {
    int n = 0;
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }
  std::vector<std::string> lines;

private:
  int id_ = 0;
};

// The first group of fields holds the answers given to the board; the rest records its calls and
// is never reset here, so the records of two builds in one test add up.
class TestHost : public IBoardHost {
public:
  GameMode mode = GameMode::Normal;
  int level = 7;
  bool markSetting = true;
  bool debugWin = false;
  int showLeftStep = 1;

  int wins = 0, fails = 0, difficultyLosses = 0, cleanMoves = 0, restarts = 0, tapStatePosts = 0;
  std::vector<GameStatus> states;
  std::vector<std::vector<int>> moves;
  std::vector<int> leftSteps;
  std::vector<bool> backPropPosts;
  std::vector<std::string> failTraces;
  std::vector<int> completedColors;
  // Stays at -1 until a win. Comparing it with the number of finished colours shows whether the
  // last completion was reported before the win or after it.
  int completedAtWin = -1;  // how many completions were reported when the win was booked

  GameMode gameMode() const override { return mode; }
  int currentLevel() const override { return level; }
  void UpdateGameState(GameStatus s) override { states.push_back(s); }
  void PushMove(int from, int to, int count, bool) override { moves.push_back({from, to, count}); }
  void CleanMoveStack() override { ++cleanMoves; }
  void UpdateData_OnGameWin() override {
    ++wins;
    completedAtWin = static_cast<int>(completedColors.size());
  }
  void OnPipeCompletedFull(int colorId) override { completedColors.push_back(colorId); }
  void UpdateDifficultyLevelLostTimes() override { ++difficultyLosses; }
  void OnGameFail() override { ++fails; }
  // Joins the parts with slashes: level 7 lost after 3 pours gives "7/3/" followed by the progress
  // text.
  void LevelFailTrace(int lv, int pours, const std::string& progress) override {
    failTraces.push_back(std::to_string(lv) + "/" + std::to_string(pours) + "/" + progress);
  }
  void PostUpdateLeftStep(int s) override { leftSteps.push_back(s); }
  void PostUpdatePropTapState() override { ++tapStatePosts; }
  void PostBackPropStateChange(bool u) override { backPropPosts.push_back(u); }
  bool IsMarkWaterSettingOn() const override { return markSetting; }
  bool IsDebugWinPourWaterOneTime() const override { return debugWin; }
  int GetGameUIIsShowLeftStep() const override { return showLeftStep; }
  void RestartCurrentLevel() override { ++restarts; }
  // Only the latest state counts, so a board that has moved on from Dead is no longer dead.
  bool IsDead() const { return !states.empty() && states.back() == GameStatus::Dead; }
};

// Records blocker events in order; optionally keeps completions to release later.
class RecordingView : public IBoardView {
public:
  // Set it before the pour whose animation should seem to be still running; the test then calls
  // the entries of held itself.
  bool holdCompletions = false;
  std::vector<std::string> events;
  std::vector<Done> held;

  void OnClothFall(PipeModel& p) override { events.push_back("cloth:" + std::to_string(p.ID)); }
  void OnBaseUnlock(PipeModel& p) override { events.push_back("base:" + std::to_string(p.ID)); }
  void OnPackageUnlock(PipeModel& p) override { events.push_back("package:" + std::to_string(p.ID)); }
  void OnLabelUnlock(PipeModel& p) override { events.push_back("label:" + std::to_string(p.ID)); }
  void OnLinkUnlock(const PipeLinkItemData& l) override { events.push_back("link:" + std::to_string(l.row)); }
  void OnShortPipeBaseBreak(PipeModel& p) override { events.push_back("break:" + std::to_string(p.ID)); }
  void PlayCurtainKeyFlight(PipeModel& p, const PipeCurtainKeyData& k, Done d) override {
    events.push_back("key:" + std::to_string(p.ID) + ":" + std::to_string(k.keyId));
    Keep(std::move(d));
  }
  // The text holds the released pipe, the count before the step and the first mark, as in
  // "scroll:5:3:first".
  void PlayScrollStep(const PipeScrollItemData&, int before, PipeModel& released, bool isFirst, Done d) override {
    events.push_back("scroll:" + std::to_string(released.ID) + ":" + std::to_string(before) + (isFirst ? ":first" : ""));
    Keep(std::move(d));
  }
  void PlayShortPipeRefill(PipeModel& p, int color, Done d) override {
    events.push_back("refill:" + std::to_string(p.ID) + ":" + std::to_string(color));
    Keep(std::move(d));
  }

private:
  // Without holding, the completion runs inside the Play call, before the board gets control back,
  // as if the animation took no time.
  void Keep(Done d) {
    if (holdCompletions) {
      held.push_back(std::move(d));
    } else {
      d();
    }
  }
};

// Both scale tables pair a list of pipe counts with a scale, here 0.8 up to 5 pipes, 0.6 up to 12
// and 0.45 up to 21. The three-row tables start at 6. The layout tests work out their expected
// positions from these numbers, so a change here changes those too.
inline PipeCommonConfigs TestConfigs() {
  PipeCommonConfigs c;
  c.PipeScaleConfigs = {{"1,2,3,4,5", 0.8f, "1", {}, {}, {}, {}}, {"6,7,8,9,10,11,12", 0.6f, "2", {}, {}, {}, {}},
                        {"13,14,15,16,17,18,19,20,21", 0.45f, "3", {}, {}, {}, {}}};
  c.PipeLayoutConfigs.PipeLayoutInfos = {{"1,2,3,4,5", 40}, {"6,7,8,9,10,11,12", 30},
                                         {"13,14,15,16,17,18,19,20,21", 20}};
  c.PipeLayoutConfigs.boundaryValue = 20;
  c.PipeLayoutConfigs.IntervalY = 60;
  c.LayoutConfig_Pipe_3.PipeScaleConfigs = {{"6,7,8,9,10,11,12,13", 0.5f, "3", {}, {}, {}, {}},
                                            {"14,15,16,17,18,19,20,21", 0.4f, "3", {}, {}, {}, {}}};
  c.LayoutConfig_Pipe_3.PipeLayoutConfigs.PipeLayoutInfos = {{"6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21", 25}};
  c.PipeCurtainKeyConfigs = {{7, "red"}, {5, "blue"}};
  return c;
}

class BoardTest : public ::testing::Test {
protected:
  TestHost host;
  BoardModel board;

  // Silences the console for the length of the test, and the destructor turns it on again.
  // LogLines still receives the lines meanwhile.
  BoardTest() {
    engine::Debug::SetConsole(false);
    board.SetHost(&host);
    board.pipeCommonConfigs = TestConfigs();
    board.colorListCount = 12;
    board.CreateStandardPipe();
  }
  ~BoardTest() override { engine::Debug::SetConsole(true); }

  // May be called again in one test to start another level on the same board. The record is local,
  // so the pointer given to InitNormalPipe must not be used once Build returns. A failed read is
  // reported but does not stop the build.
  EBoardBuildResult Build(const std::string& json) {
    Data::NewLevelData record;
    auto read = Data::ReadLevelRecord(json, record);
    EXPECT_TRUE(read.ok()) << read.message;
    record.Init();
    board.Init();
    return board.InitNormalPipe(&record);
  }
  // ids from groups of four, top slot first.
  EBoardBuildResult BuildIds(const std::vector<std::vector<int>>& pipes, const std::string& extra = "") {
    // The extra text follows the ids directly, so it must begin with a comma, as in
    // ,"labelData":"2_3_5".
    const std::string ids = testsupport::JoinIds(pipes);
    return Build("{\"ids\":[" + ids + "]" + extra + "}");
  }

  // The id must exist on the board, as the pointer is dereferenced unchecked. Ids count from 0
  // across the rows.
  PipeModel& P(int id) { return *board.GetPipeById(id); }
  std::vector<int> Colors(int id) {
    std::vector<int> c;
    for (const auto& w : P(id).Container) c.push_back(w.colorId);
    return c;
  }
  bool Pour(int from, int to) { return board.PourInstant(P(from), P(to)); }
  // True when no pour is under way and nothing delays the lose check; tests ask this after a
  // flush.
  bool NothingHeld() const { return board.waitCheckLostStates.empty() && board.curPouringAndReceivePipes.empty(); }
};

}  // namespace pourwell_test
