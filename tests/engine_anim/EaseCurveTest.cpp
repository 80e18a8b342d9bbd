/*
 * Checks the easing functions and keyframe curves as plain calculations, without a frame loop.
 * Eases are reached through their numbers as well as their names, and the expected values are
 * worked out by hand from the formulas. The curve tests cover what happens between keys, outside
 * them and in a copy.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"

using engine::AnimationCurve;
using engine::Ease;
using engine::EaseValue;
using engine::Keyframe;

TEST(Ease, EveryNumberMapsZeroToZeroAndOneToOne) {
  for (int n = 0; n <= 35; ++n) {
    SCOPED_TRACE(engine::EaseName(engine::EaseFromNumber(n)));
    Ease e = engine::EaseFromNumber(n);
    EXPECT_NEAR(EaseValue(e, 0), 0, 1e-5);
    EXPECT_NEAR(EaseValue(e, 1), 1, 1e-5);
  }
  // Numbers outside 0 to 35 give Unset instead of failing, and Unset evaluates like OutQuad, as
  // the first case of the next test shows.
  EXPECT_EQ(engine::EaseFromNumber(36), Ease::Unset);
  EXPECT_EQ(engine::EaseFromNumber(-1), Ease::Unset);
}

TEST(Ease, NumberingAndKnownValues) {
  struct Case {
    int number;
    float t;
    float expected;
  };
  // Two of them worked out: in-out cubic at 0.25 is 4 * 0.015625 = 0.0625, and out quad at 0.5 is
  // 1 - 0.5 * 0.5 = 0.75.
  const Case cases[] = {
      {0, 0.5f, 0.75f},                  // unset: the default, OutQuad
      {1, 0.3f, 0.3f},                   // linear
      {5, 0.5f, 0.25f},                  // in quad
      {10, 0.25f, 4 * 0.25f * 0.25f * 0.25f},  // in-out cubic
      {17, 0.5f, std::pow(2.f, -5.f)},   // in expo
      {27, 1.0f, 1.0f},                  // out back ends exactly
      {30, 0.5f, 0.765625f},             // out bounce
      {32, 0.5f, 0.5f},                  // flash, one swing by default
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_NEAR(EaseValue(engine::EaseFromNumber(c.number), c.t), c.expected, 1e-5);
  }
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0);     // back overshoots below the start
  EXPECT_GT(EaseValue(Ease::OutElastic, 0.2f), 1);  // elastic rings past the end
}

TEST(Ease, FlashSwingsBackAndForthAndEndsAtTheEnd) {
  // Three swings: up, down, up.
  EXPECT_NEAR(EaseValue(Ease::Flash, 1.f / 3, 3), 1, 1e-5);
  EXPECT_NEAR(EaseValue(Ease::Flash, 2.f / 3, 3), 0, 1e-5);
  // Each swing takes a third of the time, so 0.5 is the middle of the second one, on its way down
  // from 1 to 0.
  EXPECT_NEAR(EaseValue(Ease::Flash, 0.5f, 3), 0.5f, 1e-5);
  EXPECT_NEAR(EaseValue(Ease::InFlash, 1.0f, 4), 1, 1e-5);  // even counts round up to odd
}

TEST(AnimationCurve, HermiteBetweenKeysClampedOutside) {
  AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(linear.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(linear.Evaluate(5), 4);

  AnimationCurve flat = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
  // 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6);  // smoothstep with zero tangents

  // The held tangent keeps the first key's value up to the next key, where the curve jumps from 1
  // to 3 without blending.
  AnimationCurve step({Keyframe(0, 1, 0, AnimationCurve::Hold()), Keyframe(1, 3)});
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
  EXPECT_FLOAT_EQ(step.Evaluate(1), 3);

  // A curve without keys evaluates to 0 at any time.
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
}

TEST(AnimationCurve, KeysStaySortedAndCloneIsDeep) {
  AnimationCurve c;
  c.AddKey(1, 10);
  c.AddKey(0, 0);
  c.AddKey(1, 20);  // same time replaces
  ASSERT_EQ(c.length(), 2);
  EXPECT_FLOAT_EQ(c.keys()[1].value, 20);
  AnimationCurve copy = c.Clone();
  c.AddKey(2, 5);
  // The original now has three keys and lasts 2 s; the copy keeps its two keys and 1 s.
  EXPECT_EQ(copy.length(), 2);
  EXPECT_FLOAT_EQ(copy.duration(), 1);
}
