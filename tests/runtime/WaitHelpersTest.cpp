// The wait helpers: frames, seconds (scaled and real), end of frame and
// conditions, on the persistent node and on the scene's node.
#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"
#include "engine/core/Time.h"
#include "engine/object/Scene.h"
#include "runtime/assets/PersistCoroutinHelper.h"
#include "runtime/assets/SceneCoroutinHelper.h"

namespace {

using Brantle::Util::PersistCoroutinHelper;
using Brantle::Util::SceneCoroutinHelper;

class WaitHelpersTest : public runtime_test::RuntimeTest {
protected:
  PersistCoroutinHelper& persist() { return *PersistCoroutinHelper::Instance(); }
  int calls_ = 0;
  // The callable holds the fixture and raises its counter when the wait ends, so calls_ shows both
  // whether and how often a wait has called back.
  std::function<void()> Count() {
    return [this] { ++calls_; };
  }
};

TEST_F(WaitHelpersTest, FrameWaitsOfZeroOrLessRunInsideTheCall) {
  persist().WaitForFrame(0, Count());
  EXPECT_EQ(calls_, 1);
  // A negative count behaves like zero: the callback has already run when the call returns, with
  // no frame stepped. Callers must be ready for that.
  persist().WaitForFrame(-3, Count());
  EXPECT_EQ(calls_, 2);
  SceneCoroutinHelper::Instance()->WaitFrame(-1, Count());
  EXPECT_EQ(calls_, 3);
}

TEST_F(WaitHelpersTest, FrameWaitsCallOnTheNthFrame) {
  persist().WaitForFrame(1, Count());
  EXPECT_EQ(calls_, 0);
  Step();
  EXPECT_EQ(calls_, 1);
  // Counted from the call: after two frames nothing has run, and the third brings the callback.
  SceneCoroutinHelper::Instance()->WaitFrame(3, Count());
  Step(2);
  EXPECT_EQ(calls_, 1);
  Step();
  EXPECT_EQ(calls_, 2);
}

TEST_F(WaitHelpersTest, GameSecondsHoldAtTimeScaleZeroRealSecondsDoNot) {
  int game = 0, real = 0;
  engine::Time::SetTimeScale(0);
  persist().WaitSec(0.1f, [&] { ++game; });
  persist().WaitSecReal(0.1f, [&] { ++real; });
  // Half a second is well past both 0.1 s waits, but game time stands still at scale 0. The game
  // wait is held, not lost, and ends once the scale is back at 1.
  RunFor(0.5);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  engine::Time::SetTimeScale(1);
  RunFor(0.25);
  EXPECT_EQ(game, 1);
}

TEST_F(WaitHelpersTest, ConditionsAlreadyTrueRunAtOnceOthersWhenTheyHold) {
  persist().WaitUntil([] { return true; }, Count());
  EXPECT_EQ(calls_, 1);
  bool ready = false;
  persist().WaitUntil([&] { return ready; }, Count());
  Step(3);
  EXPECT_EQ(calls_, 1);
  ready = true;
  Step();
  EXPECT_EQ(calls_, 2);
  // The condition still holds during these frames, so an unchanged count shows that a wait calls
  // back once and then ends.
  Step(3);
  EXPECT_EQ(calls_, 2);
}

TEST_F(WaitHelpersTest, FrameEndRunsAfterTheFrame) {
  persist().WaitFrameEnd(Count());
  SceneCoroutinHelper::Instance()->WaitFrameEnd(Count());
  EXPECT_EQ(calls_, 0);
  Step();
  EXPECT_EQ(calls_, 2);
}

TEST_F(WaitHelpersTest, SceneWaitsEndWithTheirSceneAndPersistentOnesDoNot) {
  // The target scene is registered under a name with an empty builder, as LoadScene finds it by
  // that name.
  engine::SceneManager::Register("WaitHelpersNext", [](engine::Scene&) {});
  int scene = 0, kept = 0;
  SceneCoroutinHelper::Instance()->WaitSecReal(0.5f, [&] { ++scene; });
  persist().WaitSecReal(0.5f, [&] { ++kept; });
  engine::SceneManager::LoadScene("WaitHelpersNext");
  // One second outlasts both 0.5 s waits, so the scene's callback stays away because its node went
  // with the old scene, not for lack of time.
  RunFor(1);
  EXPECT_EQ(scene, 0);
  EXPECT_EQ(kept, 1);
  // The next access makes a helper on the new scene's node.
  SceneCoroutinHelper::Instance()->WaitSecReal(0.1f, [&] { ++scene; });
  RunFor(0.25);
  EXPECT_EQ(scene, 1);
}

TEST_F(WaitHelpersTest, RoutinesCanBeTakenUnstarted) {
  // Making the routine runs none of it, even for zero frames. StartCoroutine takes it over by move
  // and, with nothing to wait for, runs it to its end inside the call.
  engine::Routine routine = PersistCoroutinHelper::_WaitForFrame(0, Count());
  EXPECT_EQ(calls_, 0);
  persist().StartCoroutine(std::move(routine));
  EXPECT_EQ(calls_, 1);
}

}  // namespace
