// Routines by group tag and number: queries and the four kinds of stop.
#include <gtest/gtest.h>

#include <memory>

#include "RuntimeTestSupport.h"
#include "engine/routine/Waits.h"
#include "runtime/actions/GameCoroutineManager.h"

namespace {

using ZelmoCoreEx::GameCoroutineManager;
using ZelmoCoreEx::GameRunningCoroutineInfo;

// Counts its frames until stopped; alive reads false once its frame is gone.
engine::Routine Ticker(std::shared_ptr<int> ticks, std::shared_ptr<bool> alive = nullptr) {
  // The guard sits in the coroutine frame, so its destructor runs when that frame is destroyed.
  // The loop below has no exit, which makes the flag a test's way to see that a stop really ended
  // the routine.
  struct Alive {
    std::shared_ptr<bool> flag;
    ~Alive() {
      if (flag) *flag = false;
    }
  } guard{alive};
  if (alive) *alive = true;
  for (;;) {
    // Counts before it waits, so starting the routine already gives 1 and each later frame adds 1:
    // after three steps a ticker that still runs reads 4.
    ++*ticks;
    co_await engine::NextFrame();
  }
}

engine::Routine Frames(int n) {
  for (int i = 0; i < n; ++i) co_await engine::NextFrame();
}

engine::Routine AtOnce(std::shared_ptr<bool> ran) {
  *ran = true;
  // This keyword makes the body a coroutine. With no await before it, the routine is over within
  // its first step.
  co_return;
}

engine::Routine Outer(std::shared_ptr<int> ticks, std::shared_ptr<bool> innerAlive) {
  co_await Ticker(ticks, innerAlive);
}

class GameCoroutineManagerTest : public runtime_test::RuntimeTest {
protected:
  GameCoroutineManager& manager() { return *GameCoroutineManager::GetInstance(); }
};

TEST_F(GameCoroutineManagerTest, NumbersAreSharedByGroupsAndAStoppedGroupLeavesTheOthers) {
  auto a = std::make_shared<int>(0), b = std::make_shared<int>(0);
  const GameRunningCoroutineInfo first = manager().StartCoroutine("a", Ticker(a));
  const GameRunningCoroutineInfo second = manager().StartCoroutine("b", Ticker(b));
  EXPECT_EQ(first.mIndex_, 1);
  EXPECT_EQ(second.mIndex_, 2);
  EXPECT_EQ(second.mGroupTag_, "b");

  manager().StopAllCoroutinesByGroupTag("a");
  EXPECT_EQ(manager().GetRunningCoroutineCount("a"), 0);
  EXPECT_FALSE(manager().IsCoroutineRunning(first));
  EXPECT_TRUE(manager().IsCoroutineRunning(second));
  Step(3);
  EXPECT_EQ(*a, 1) << "stopped after its first step";
  EXPECT_EQ(*b, 4);
  EXPECT_EQ(manager().GetRunningCoroutineCount("nowhere"), 0);
}

TEST_F(GameCoroutineManagerTest, APrefixStopsEveryGroupItStarts) {
  auto ticks = std::make_shared<int>(0);
  manager().StartCoroutine("ui_main", Ticker(ticks));
  manager().StartCoroutine("ui_pop", Ticker(ticks));
  manager().StartCoroutine("ui_pop", Ticker(ticks));
  const auto game = manager().StartCoroutine("game", Ticker(ticks));
  // Two groups match and one of them holds two routines, so the call has to empty whole groups and
  // not stop at the first match.
  manager().StopAllCoroutinesByGroupTagStartWith("ui_");
  EXPECT_EQ(manager().GetRunningCoroutineCount("ui_main"), 0);
  EXPECT_EQ(manager().GetRunningCoroutineCount("ui_pop"), 0);
  EXPECT_EQ(manager().GetRunningCoroutineCount("game"), 1);
  EXPECT_TRUE(manager().IsCoroutineRunning(game));
}

TEST_F(GameCoroutineManagerTest, ARoutineThatEndsLeavesNoRecordEvenInsideItsFirstStep) {
  const auto later = manager().StartCoroutine("a", Frames(2));
  EXPECT_TRUE(manager().IsCoroutineRunning(later));
  // The start runs up to the first wait and the second step gets past the last one, so the routine
  // is over before the third step.
  Step(3);
  EXPECT_FALSE(manager().IsCoroutineRunning(later));
  EXPECT_EQ(manager().GetRunningCoroutineCount("a"), 0);

  auto ran = std::make_shared<bool>(false);
  // The routine ends inside this call, before the caller has its info. It still uses up number 2,
  // and a record added after that first step would stay behind, as the routine cannot end a second
  // time.
  const auto atOnce = manager().StartCoroutine("a", AtOnce(ran));
  EXPECT_TRUE(*ran);
  EXPECT_EQ(atOnce.mIndex_, 2);
  EXPECT_FALSE(manager().IsCoroutineRunning(atOnce));
  EXPECT_EQ(manager().GetRunningCoroutineCount("a"), 0);
}

TEST_F(GameCoroutineManagerTest, StoppingOneOrAllStopsTheAwaitedRoutineAndNumbersKeepGrowing) {
  auto ticks = std::make_shared<int>(0);
  auto innerAlive = std::make_shared<bool>(false);
  // Starting the outer routine runs straight into the ticker it awaits, so the inner flag is
  // already true when this returns.
  const auto outer = manager().StartCoroutine("game", Outer(ticks, innerAlive));
  const auto other = manager().StartCoroutine("game", Ticker(ticks));
  EXPECT_TRUE(*innerAlive);
  manager().StopCoroutine(outer);
  EXPECT_FALSE(*innerAlive) << "the caller's routine goes with the wrapper";
  EXPECT_FALSE(manager().IsCoroutineRunning(outer));
  EXPECT_TRUE(manager().IsCoroutineRunning(other));
  manager().StopCoroutine(outer);  // twice: nothing

  manager().StopAllCoroutines();
  EXPECT_EQ(manager().GetRunningCoroutineCount("game"), 0);
  // Read after the stop, so the two steps that follow would show a ticker that still runs.
  const int before = *ticks;
  Step(2);
  EXPECT_EQ(*ticks, before);
  const auto again = manager().StartCoroutine("game", Ticker(ticks));
  EXPECT_EQ(again.mIndex_, 3);
  EXPECT_EQ(manager().GetRunningCoroutineCount("game"), 1);
}

TEST_F(GameCoroutineManagerTest, TheEngineStartHookMakesTheManagerKeptAcrossScenes) {
  GameCoroutineManager::RegisterEngineStartHook();
  // Asked before manager() is used, because GetInstance makes the manager on demand and would hide
  // whether the hook did.
  EXPECT_FALSE(GameCoroutineManager::IsInstantiated());
  app().Boot();
  ASSERT_TRUE(GameCoroutineManager::IsInstantiated());
  EXPECT_EQ(manager().GetRegisterName(), "协程管理器");
  EXPECT_EQ(manager().gameObject()->name(), "(singleton) ZelmoCoreEx.GameCoroutineManager");
}

}  // namespace
