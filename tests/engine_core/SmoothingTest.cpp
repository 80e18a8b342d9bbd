/*
 * Pins the numeric results of SmoothDamp and RubberDelta, so a change to either formula fails a
 * comparison.
 */
#include <gtest/gtest.h>

#include "engine/core/Smoothing.h"

using engine::RubberDelta;
using engine::SmoothDamp;

TEST(Smoothing, SpringBackKeepsTheScrollViewsFeel) {
  // Pinned from the scroll view's spring before it was shared: a return from
  // 200 px over six 60 Hz frames.
  const float expected[][2] = {{-191.108185f, 955.540955f}, {-171.198441f, 1369.58752f}, {-147.228394f, 1472.28394f},
                               {-123.097397f, 1406.82739f}, {-100.821075f, 1260.26343f}, {-81.2857437f, 1083.80981f}};
  float velocity = 0, position = -200;
  for (const auto& step : expected) {
    // SmoothDamp updates velocity through its reference, so both values feed the next frame and an
    // early deviation carries into later rows.
    position = SmoothDamp(position, 0, velocity, 0.1f, 1 / 60.f);
    EXPECT_FLOAT_EQ(position, step[0]);
    EXPECT_FLOAT_EQ(velocity, step[1]);
  }
}

TEST(Smoothing, NeverOvershootsAndAZeroTimeSnaps) {
  float velocity = 500;
  // At speed 500 a 0.1 s step could cover 50 units, far past the target 10, so the result must
  // stop there.
  EXPECT_FLOAT_EQ(SmoothDamp(0, 10, velocity, 0.1f, 0.1f), 10);
  EXPECT_FLOAT_EQ(velocity, 0);

  velocity = 0;
  EXPECT_NEAR(SmoothDamp(50, 0, velocity, 0, 1 / 60.f), 0, 0.01f);
}

TEST(Smoothing, RubberBandResistsMoreTheFurtherOut) {
  EXPECT_FLOAT_EQ(RubberDelta(100, 1000), 52.1326675f);
  // The sign is kept, and the share passed through falls from about 0.52 at 100 to 0.47 at 300.
  EXPECT_FLOAT_EQ(RubberDelta(-300, 1000), -141.63089f);
  EXPECT_FLOAT_EQ(RubberDelta(5, 0), 0);
}
