/*
 * Checks the helpers that pick, draw, shuffle and choose by weight. Two generators are involved,
 * the engine's and a separate one for shuffles, and the fixture seeds both so that a run can be
 * repeated. The tests do not depend on which values a seed yields: they check sizes, distinct
 * values, sorted contents, or counts over many draws. Expected error logs are read back through
 * the fixture's capture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

#include "core/collections/ShuffleRandom.h"
#include "core/collections/SystemExten.h"
#include "core/collections/SystemExtend.h"
#include "engine/core/Random.h"
#include "engine/testing/HeadlessApp.h"

using Brantle::SystemExten;

namespace {

class RandomDrawTest : public ::testing::Test {
protected:
  // Some tests provoke error logs on purpose, so console output is off while they run. The switch
  // and both seeds are static state, which is why TearDown turns the console on again for later
  // tests.
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::Random::InitState(7);
    core::ShuffleRandom::InitState(11);
  }
  void TearDown() override { engine::Debug::SetConsole(true); }
  engine::testing::LogCapture log;
};

// Takes a copy, so the caller's list keeps its order. Sorting lets a random draw be compared with
// a fixed list.
std::vector<int> Sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST_F(RandomDrawTest, SinglePicks) {
  std::vector<int> empty;
  EXPECT_THROW(SystemExtend::GetRandomOne(empty), std::out_of_range);
  EXPECT_THROW(SystemExtend::RemoveRandomOne(empty), std::out_of_range);
  EXPECT_THROW(SystemExten::GetRandomOne(empty, false), std::out_of_range);
  // The studio's array form only logs.
  EXPECT_EQ(SystemExten::GetRandomOne(static_cast<const std::vector<int>&>(empty)), 0);
  // Exactly one error is expected, so the three throwing calls above must not log. The capture
  // receives it although the console is off.
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"这个随机的数组不应该空的呀!!!"}));

  std::vector<int> list{1, 2, 3};
  const int removed = SystemExtend::RemoveRandomOne(list);
  EXPECT_EQ(list.size(), 2u);
  // The values are distinct, so finding none left shows that the returned element itself was taken
  // out.
  EXPECT_EQ(std::count(list.begin(), list.end(), removed), 0);
  // The flag asks for removal as well: two elements remained, and one is left afterwards.
  const int taken = SystemExten::GetRandomOne(list, true);
  EXPECT_EQ(list.size(), 1u);
  EXPECT_NE(list[0], taken);
}

// The flag decides what happens when distinct values run out. Asking for 3 from {7} gives three
// sevens with it and a single 7 without it, and an empty list or a count of 0 gives an empty
// result either way.
TEST_F(RandomDrawTest, GetRandomItemsEndsWhateverTheList) {
  EXPECT_EQ(SystemExtend::GetRandomItems(std::vector<int>{7}, 3, true), (std::vector<int>{7, 7, 7}));
  EXPECT_EQ(SystemExtend::GetRandomItems(std::vector<int>{7}, 3, false), (std::vector<int>{7}));
  EXPECT_TRUE(SystemExtend::GetRandomItems(std::vector<int>{}, 3, true).empty());
  EXPECT_TRUE(SystemExtend::GetRandomItems(std::vector<int>{1, 2}, 0, true).empty());
  // With enough distinct values the result has no duplicates even when repeats are allowed.
  // Independent draws from three values would collide in a third of the rounds, so 50 rounds would
  // almost surely show it.
  for (bool repeat : {false, true}) {
    for (int round = 0; round < 50; ++round) {
      auto two = SystemExtend::GetRandomItems(std::vector<int>{2, 3, 4}, 2, repeat);
      ASSERT_EQ(two.size(), 2u);
      EXPECT_NE(two[0], two[1]);
    }
  }
  // Long enough, but only two distinct values for three places.
  const std::vector<int> dull{5, 5, 5, 6};
  // Values count as equal by content, not by position. Without repeats the result stops at 5 and
  // 6, and with them both still appear and the third place holds either.
  EXPECT_EQ(Sorted(SystemExtend::GetRandomItems(dull, 3, false)), (std::vector<int>{5, 6}));
  auto topped = SystemExtend::GetRandomItems(dull, 3, true);
  ASSERT_EQ(topped.size(), 3u);
  EXPECT_EQ(std::set<int>(topped.begin(), topped.end()), (std::set<int>{5, 6}));
}

TEST_F(RandomDrawTest, ShufflesUseTheirOwnGenerator) {
  engine::Random::InitState(3);
  // Notes the first engine number for seed 3, then seeds again. If a shuffle drew from the engine,
  // the number read after it would almost surely differ.
  const int expected = engine::Random::Range(0, 1000000);
  engine::Random::InitState(3);
  std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
  SystemExtend::Shuffle(list);
  SystemExtend::ShuffleList(list);
  EXPECT_EQ(engine::Random::Range(0, 1000000), expected);  // the engine sequence is untouched
  EXPECT_EQ(Sorted(list), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

  // The same seed must give the same order, so both lists start out equal and are shuffled right
  // after seeding.
  core::ShuffleRandom::InitState(5);
  std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8};
  SystemExtend::Shuffle(a);
  core::ShuffleRandom::InitState(5);
  std::vector<int> b{1, 2, 3, 4, 5, 6, 7, 8};
  SystemExtend::Shuffle(b);
  EXPECT_EQ(a, b);

  std::vector<int> empty, one{9};
  SystemExtend::Shuffle(empty);
  SystemExtend::ShuffleList(one);
  // A null list is accepted and ignored. The cast gives the null pointer a list type for the call.
  SystemExtend::ShuffleList(static_cast<std::vector<int>*>(nullptr));
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(one, (std::vector<int>{9}));
}

// Without filling, the count is capped at the array length, so 5 of 3 gives each index once and
// logs nothing. With filling, the first three places still hold each index once, the other two
// hold any valid index, and the shortage is logged.
TEST_F(RandomDrawTest, RandomIndexSets) {
  const std::vector<char> three{'a', 'b', 'c'};
  EXPECT_EQ(Sorted(SystemExtend::GetRandomIDInArray(three, 5, false)), (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(log.Contains("随机数量超过数组长度"));

  auto filled = SystemExtend::GetRandomIDInArray(three, 5, true);
  ASSERT_EQ(filled.size(), 5u);
  EXPECT_EQ(Sorted({filled.begin(), filled.begin() + 3}), (std::vector<int>{0, 1, 2}));
  for (int i = 3; i < 5; ++i) EXPECT_TRUE(filled[i] >= 0 && filled[i] < 3);
  EXPECT_TRUE(log.Contains("随机数量超过数组长度 , 5  3"));

  auto letters = SystemExtend::GetRandomArrayInArray(three, 2, false);
  ASSERT_EQ(letters.size(), 2u);
  EXPECT_NE(letters[0], letters[1]);
  // An empty array filled up leaves the empty value in its slots.
  EXPECT_EQ(SystemExtend::GetRandomArrayInArray(std::vector<int>{}, 2, true), (std::vector<int>{0, 0}));

  // An empty range gives no value here instead of throwing. The upper bound is included, so 1 to 3
  // can yield 3, whereas GetRandomIDs leaves its upper bound out and 10 to 13 yields 10, 11 and
  // 12.
  EXPECT_FALSE(SystemExtend::GetRandomIntArray(5, 5, 1).has_value());
  EXPECT_EQ(Sorted(*SystemExtend::GetRandomIntArray(1, 3, 3)), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Sorted(SystemExtend::GetRandomIDs(10, 13, 3, false)), (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(Sorted(SystemExtend::GetRandomIDs(10, 13, 5, false)), (std::vector<int>{10, 11, 12}));
  for (int id : SystemExtend::GetRandomIDs(10, 13, 5, true)) EXPECT_TRUE(id >= 10 && id < 13);

  // A negative count and a reversed range are refused with an exception, unlike a count that is
  // merely too large.
  EXPECT_THROW(SystemExtend::GetRandomIDInArray(three, -1, false), std::length_error);
  EXPECT_THROW(SystemExtend::GetRandomIDs(5, 4, 1, false), std::length_error);
}

TEST_F(RandomDrawTest, StudioGetRandomFiltersAndNeverRepeats) {
  for (int round = 0; round < 30; ++round) {
    // The last argument lists values to leave out, so the two picks come from 1, 3 and 4.
    auto two = SystemExten::GetRandom(std::vector<int>{1, 2, 3, 4}, 2, {2});
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);
    for (int v : two) EXPECT_NE(v, 2);
  }
  EXPECT_TRUE(SystemExten::GetRandom(std::vector<int>{1}, 0).empty());
  // Leaving out 1 makes only two candidates for three places. This helper throws then and does not
  // return a shorter list.
  EXPECT_THROW(SystemExten::GetRandom(std::vector<int>{1, 2, 3}, 3, {1}), std::out_of_range);
}

TEST_F(RandomDrawTest, WeightedPicks) {
  // Runs a pick many times and counts each index. The checked access throws on an index outside
  // the list, -1 included, so a bad pick fails the test.
  auto tally = [](auto pick, int draws, size_t n) {
    std::vector<int> counts(n, 0);
    for (int i = 0; i < draws; ++i) ++counts.at(pick());
    return counts;
  };
  auto never0 = tally([] { return SystemExtend::GetRandomIndexForWeightArray({0, 5}); }, 10000, 2);
  EXPECT_EQ(never0[0], 0);
  // The weights add up to 60, so 12000 draws should give about 2000, 6000 and 4000. The tolerances
  // are roughly six standard deviations wide, which leaves hardly any room for a chance failure.
  auto ratio = tally([] { return SystemExten::GetRandmIndexForWeightArray({10, 30, 20}); }, 12000, 3);
  EXPECT_NEAR(ratio[0], 2000, 250);
  EXPECT_NEAR(ratio[1], 6000, 350);
  EXPECT_NEAR(ratio[2], 4000, 300);
  auto halves = tally([] { return SystemExtend::GetRandomIndexAsWeightArray({0.5f, 0.5f}); }, 10000, 2);
  EXPECT_NEAR(halves[0], 5000, 300);

  // No weights at all answer -1, so callers must check before indexing. Weights that are all zero
  // answer 0, which is a valid index.
  EXPECT_EQ(SystemExtend::GetRandomIndexForWeightArray({}), -1);
  EXPECT_EQ(SystemExtend::GetRandomIndexForWeightArray({0, 0}), 0);
  EXPECT_EQ(SystemExtend::GetRandomIndexAsWeightArray({}), -1);
  EXPECT_EQ(SystemExten::GetRandmIndexAsWeightArray({0.0f, 0.0f}), 0);
  // Sums that pass the 32-bit range wrap instead of being undefined.
  EXPECT_GE(SystemExtend::GetRandomIndexForWeightArray({2000000000, 2000000000}), 0);
}

}  // namespace
