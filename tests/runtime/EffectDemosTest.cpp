// The effect demos run their story to the end on the fake clock.
#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"
#include "runtime/effects/demo/PfxDemo.h"
#include "runtime/effects/demo/PoolDemo.h"

namespace {

class EffectDemosTest : public runtime_test::RuntimeTest {};

// Matches the whole log line, so a second play with a fresh copy fails the test.
TEST_F(EffectDemosTest, ThePoolDemoReusesItsBurst) {
  runtime::demo::PoolDemo::Build();
  RunFor(6);
  EXPECT_EQ(log().Count("[PoolDemo] play 2: Burst #1 (the same copy, from the pool)"), 1);
  EXPECT_TRUE(log().Errors().empty());
}

TEST_F(EffectDemosTest, ThePfxDemoSkipsTheLoopAndKeepsItsEffect) {
  runtime::demo::PfxDemo::Build();
  RunFor(6);
  // The skipped loop is logged without counting as an error, and the queue must still reach its
  // end.
  EXPECT_EQ(log().Count("[AbstractPfxManager] Pfx can not be loop, skip step"), 1);
  EXPECT_EQ(log().Count("[PfxDemo] queue done"), 1);
  EXPECT_TRUE(log().Errors().empty());
}

}  // namespace
