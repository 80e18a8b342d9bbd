#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Random.h"

using engine::Random;

namespace {

// One draw of each kind, so a change in any mapping shows up.
std::vector<float> MixedDraws() {
  std::vector<float> out;
  for (int i = 0; i < 8; ++i) {
    out.push_back(static_cast<float>(Random::Range(0, 1000)));
    out.push_back(Random::Range(-5.0f, 5.0f));
    out.push_back(Random::value());
    const auto [x, y] = Random::insideUnitCircle();
    out.push_back(x);
    out.push_back(y);
  }
  return out;
}

TEST(Random, ASeedReplaysTheSameSequence) {
  Random::InitState(2024);
  EXPECT_EQ(Random::Seed(), 2024u);
  const auto first = MixedDraws();
  Random::InitState(2024);
  EXPECT_EQ(MixedDraws(), first);
  Random::InitState(2025);
  EXPECT_NE(MixedDraws(), first);
}

TEST(Random, TheSequenceIsTheSameOnEveryMachine) {
  // Pinned values (checked against an independent mt19937): a replay made on
  // one machine must replay on another.
  Random::InitState(12345);
  const int ints[] = {Random::Range(0, 100), Random::Range(0, 100), Random::Range(-50, 50), Random::Range(0, 7)};
  const float unit = Random::value();
  const float ranged = Random::Range(10.0f, 20.0f);
  const int expectedInts[] = {92, 89, -19, 0};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ints[i], expectedInts[i]) << "draw " << i;
  EXPECT_EQ(unit, 0.18391879f);
  EXPECT_EQ(ranged, 10.397594f);
}

TEST(Random, IntRangeExcludesMaxAndEmptyRangesGiveMin) {
  Random::InitState(7);
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 3), 5);
  EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 3);
    seen.insert(v);
    ASSERT_EQ(Random::Range(9, 10), 9);
  }
  EXPECT_EQ(seen.size(), 6u);
  // The widest span does not overflow and stays in range.
  for (int i = 0; i < 1000; ++i) {
    const int v = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(Random, IntRangeIsUnbiased) {
  // Over a span of two thirds of 2^32, a plain modulo would put two thirds
  // of the draws in the lower half.
  Random::InitState(99);
  const int64_t span = 2'863'311'530;
  const int max = static_cast<int>(INT_MIN + span);
  int low = 0;
  const int draws = 30'000;
  for (int i = 0; i < draws; ++i) low += Random::Range(INT_MIN, max) < INT_MIN + span / 2;
  EXPECT_NEAR(low, draws / 2, draws / 50);
}

TEST(Random, FloatValuesIncludeBothEnds) {
  EXPECT_EQ(engine::detail::RandomUnitFromBits(0), 0.0f);
  EXPECT_EQ(engine::detail::RandomUnitFromBits(0xFF), 0.0f);
  EXPECT_EQ(engine::detail::RandomUnitFromBits(0xFFFFFFFFu), 1.0f);
  EXPECT_LT(engine::detail::RandomUnitFromBits(0xFFFFFEFFu), 1.0f);

  Random::InitState(3);
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    const float r = Random::Range(-2.5f, 7.0f);
    ASSERT_GE(r, -2.5f);
    ASSERT_LE(r, 7.0f);
    const float reversed = Random::Range(7.0f, -2.5f);
    ASSERT_GE(reversed, -2.5f);
    ASSERT_LE(reversed, 7.0f);
  }
  EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST(Random, PointsFillTheUnitDiscEvenly) {
  Random::InitState(11);
  const int draws = 20'000;
  int inner = 0;  // inside radius 1/2: a quarter of the area
  int quadrant[4] = {};
  double sumX = 0, sumY = 0;
  for (int i = 0; i < draws; ++i) {
    const auto [x, y] = Random::insideUnitCircle();
    ASSERT_LE(x * x + y * y, 1.0f);
    inner += x * x + y * y <= 0.25f;
    ++quadrant[(x >= 0) + 2 * (y >= 0)];
    sumX += x;
    sumY += y;
  }
  EXPECT_NEAR(inner, draws / 4, draws / 50);
  for (int q : quadrant) EXPECT_NEAR(q, draws / 4, draws / 50);
  EXPECT_NEAR(sumX / draws, 0.0, 0.02);
  EXPECT_NEAR(sumY / draws, 0.0, 0.02);
}

}  // namespace
