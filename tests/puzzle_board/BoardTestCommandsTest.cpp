// The board's test commands: the auto-pour runner's waits, refusals and
// bad input, the forced win booking once, and the board as a level record.
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "puzzle/model/IBoardHost.h"
#include "tests/puzzle_board/BoardTestSupport.h"

namespace boardtest {
namespace {

// Counts the calls the board makes at a win. Only the bookkeeping hook goes on to the base, which
// sets the state to Won; the other two have no effect beyond their counter. The counters belong to
// the host, so they run on across several builds in one test.
struct CountingHost : TestHost {
  int wins = 0, results = 0, finishes = 0;
  void UpdateData_OnGameWin() override {
    TestHost::UpdateData_OnGameWin();
    ++wins;
  }
  void ShowLevelResultUI_OnGameWin() override { ++results; }
  void SetLimitedTimeLevelFinish() override { ++finishes; }
};

class TestCommands : public HostBoardFixture<CountingHost> {
protected:
  // The runner has ended (its last log line is written).
  bool RunnerDone() { return !board->IsAutoPourRunning(); }
};

// The script also tries the parser: the blank before the second step is accepted, and the empty
// entry between the two commas is skipped without being counted, so three steps are reported.
TEST_F(TestCommands, AScriptOfLegalStepsEndsWithItsCountAfterTheLastPourSettled) {
  Build({{0, 1, 1, 2}, {0, 0, 0, 0}, {0, 0, 2, 2}, {0, 0, 0, 0}});
  engine::testing::LogCapture log;
  board->Test_AutoPour("0->1, 0->2,,2->3");
  ASSERT_TRUE(app.RunUntil([&] { return RunnerDone(); }, 20));
  EXPECT_TRUE(log.Contains("测试倒水完成：共执行 3 步"));
  EXPECT_FALSE(board->model().IsHavePourBehavior()) << "counted only once everything settled";
  // Step 2 puts the 2 of pipe 0 on the two in pipe 2, and step 3 moves all three on to pipe 3.
  EXPECT_EQ(Colors(3), (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(Colors(1), (std::vector<int>{1, 1}));
}

TEST_F(TestCommands, ARefusedStepStopsTheScriptWithItsNumber) {
  Build({{0, 1, 1, 2}, {0, 0, 0, 3}, {0, 0, 0, 0}});
  engine::testing::LogCapture log;
  // Step 1 moves both 1s to pipe 2, so step 2 would put a 3 on a 1 and is refused. The step number
  // in the message counts from 1.
  board->Test_AutoPour("0->2,1->2,0->1");
  ASSERT_TRUE(app.RunUntil([&] { return RunnerDone(); }, 20));
  EXPECT_TRUE(log.Contains("测试倒水失败：第 2 步，瓶子 1 无法向瓶子 2 倒水"));
  EXPECT_FALSE(log.Contains("测试倒水完成"));
  EXPECT_EQ(Colors(1), (std::vector<int>{3})) << "nothing more poured";
  EXPECT_EQ(Colors(2), (std::vector<int>{1, 1}));
}

TEST_F(TestCommands, BadInputStopsTheScriptNamingTheStep) {
  Build({{0, 1, 1, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  // Each error is matched as a part of a log line, so a case may give only its beginning. The last
  // case has a minus sign directly before the arrow: -1 is read as a number and then refused as a
  // pipe.
  const struct {
    const char* script;
    const char* error;
  } cases[] = {{"0->1,1-2", "auto-pour step 2: \"1-2\" is not from->to; nothing poured"},
               {"0->x", "auto-pour step 1: \"0->x\" is not from->to"},
               {"0->1.5", "auto-pour step 1"},
               {"9->1", "auto-pour step 1: pipe 9 is not on the board (3 pipes)"},
               {"0->1,-1->2", "auto-pour step 2: pipe -1 is not on the board"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    engine::testing::LogCapture log;
    const auto before = Colors(0);
    board->Test_AutoPour(c.script);
    ASSERT_TRUE(app.RunUntil([&] { return RunnerDone(); }, 20));
    // The runner may be done while a pour is still moving; the colours are compared, and the board
    // rebuilt, only after it has settled.
    RunUntilIdle();
    EXPECT_TRUE(log.Contains(c.error)) << (log.Errors().empty() ? "" : log.Errors().back());
    // A prefix test: rfind from position 0 can match only at the start. Scripts that open with the
    // legal step 0->1 skip the comparison, as pipe 0 may have poured before the bad step.
    if (std::string(c.script).rfind("0->1,", 0) != 0) {
      EXPECT_EQ(Colors(0), before) << "no pour";
    }
    Build({{0, 1, 1, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  }
}

TEST_F(TestCommands, TheRunnerWaitsOnABusyTargetAnOpeningScrollAndAnUnlockingCloth) {
  Build({{0, 1, 1, 2}, {0, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}}, ",\"clothIds\":[0,0,0,3]");
  // A busy target: pipe 2 still receives.
  Pour(0, 2);
  app.Step();
  ASSERT_TRUE(board->IsPipeBusy(Pipe(2)));
  board->Test_AutoPour("1->2");
  // Three frames are far too few for the first pour to end, so the runner has had its chance to
  // start the step and must have held it back.
  app.Step(3);
  EXPECT_EQ(Pipe(1).status, PipeStatusEnum::Normal) << "not lifted while its target is busy";
  ASSERT_TRUE(app.RunUntil([&] { return RunnerDone(); }, 20));
  // Two 1s came from pipe 0 and the third from pipe 1, so the held step was run later and not
  // dropped.
  EXPECT_EQ(Colors(2), (std::vector<int>{1, 1, 1}));
  // An opening scroll holds every step.
  board->model().SetWaitCheckLostStates(EWaitCheckLostState::ScrollUnlockAnimation);
  // Pipe 1 is empty by now and the pour itself would be legal; only the scroll's wait state stands
  // in its way.
  EXPECT_FALSE(board->Test_CanRunStep(2, 1));
  board->Test_AutoPour("2->1");
  app.RunFor(1);
  EXPECT_EQ(Colors(1), std::vector<int>{}) << "waiting for the scroll";
  board->model().RemoveSetWaitCheckLostStates(EWaitCheckLostState::ScrollUnlockAnimation);
  ASSERT_TRUE(app.RunUntil([&] { return RunnerDone(); }, 20));
  EXPECT_EQ(Colors(1), (std::vector<int>{1, 1, 1}));
  // A cloth still falling from pipe 3 holds a pour into it.
  Pipe(3).ClothType = 0;  // freed, its view still shown
  // The rules already see pipe 3 as free, but its cloth object is still active, and that alone
  // counts as unlocking. Hiding the object below releases the step.
  ASSERT_TRUE(board->Test_IsPipeUnlocking(Pipe(3)));
  board->Test_AutoPour("1->3");
  app.RunFor(1);
  EXPECT_TRUE(Colors(3).empty());
  Control(3).clothRoot->SetActive(false);
  ASSERT_TRUE(app.RunUntil([&] { return RunnerDone(); }, 20));
  EXPECT_EQ(Colors(3), (std::vector<int>{1, 1, 1}));
}

TEST_F(TestCommands, TheForcedWinBooksTheLevelOnce) {
  Build({{0, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}});
  board->Test_ForceCompleteLevel();
  board->Test_ForceCompleteLevel();  // a second press in the same frame
  EXPECT_EQ(host->wins, 1);
  EXPECT_EQ(host->results, 1);
  // After a real win it books nothing either.
  Build({{0, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}});
  // The single 1 completes pipe 0, a win by play. It raises the wins to 2 but leaves the results
  // at 1, so the forced win that follows would show in either counter.
  PourAndSettle(1, 0);
  ASSERT_TRUE(board->model().IsWon());
  ASSERT_EQ(host->wins, 2);
  board->Test_ForceCompleteLevel();
  EXPECT_EQ(host->wins, 2);
  EXPECT_EQ(host->results, 1);
  // A limited-time level is marked finished too.
  host->mode = GameMode::SpecialLevel_LimitedTime;
  Build({{0, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}});
  board->Test_ForceCompleteLevel();
  // Exactly one also means that the forced win in the normal level above did not mark a finish.
  EXPECT_EQ(host->finishes, 1);
}

TEST_F(TestCommands, TheBoardIsLoggedAsABigPipeRecord) {
  Build({{0, 1, 1, 2}, {0, 0, 0, 0}});
  engine::testing::LogCapture log;
  const std::string json = board->TestGetLevelData();
  // The two position keys differ in case: the normal positions are written with a capital X, the
  // special one with a small x. The first is looked for in the log, the others in the returned
  // text.
  EXPECT_TRUE(log.Contains("\"normalPositions\":[{\"X\":"));
  EXPECT_NE(json.find("\"specialPosition\":{\"x\":0"), std::string::npos);
  EXPECT_NE(json.find("\"specialColorId\""), std::string::npos);
}

}  // namespace
}  // namespace boardtest
