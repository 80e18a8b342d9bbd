/*
 * Drives the coin counter and its fly animator through simulated time and checks what the player
 * would see at given moments. The counter tests compare the shown number with the prop store. The
 * flight tests count callbacks, sounds and spawned icons. Time moves when app.RunFor is called, so
 * an expectation placed right after a call checks what happens inside that call, and the order of
 * RunFor and expectation matters.
 */
#include "RewardScreenSupport.h"
#include <algorithm>

#include "economy/FlyItemBase.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"

namespace {

using namespace economytest;

using CoinCounterTest = RewardScreenFixture;

TEST_F(CoinCounterTest, ASecondCountUpMidwayContinuesFromTheShownNumberToTheSum) {
  counter->SetCoinCount(100);
  int done = 0;
  counter->PlayCountAnimation(50, [&] { ++done; });
  app.RunFor(0.5);
  EXPECT_EQ(Shown(), 125);
  // Starts from the shown 125 but aims at 100 + 50 + 30 = 180, not 125 + 30 = 155, so replacing a
  // running count-up loses none of its coins.
  counter->PlayCountAnimation(30, [&] { ++done; });
  app.RunFor(0.5);
  EXPECT_GT(Shown(), 125);
  EXPECT_LT(Shown(), 180);
  app.RunFor(0.6);
  EXPECT_EQ(Shown(), 180);
  EXPECT_EQ(counter->currentCoinCount, 180);
  EXPECT_EQ(done, 1) << "the replaced count-up's completion never runs";
  EXPECT_FALSE(counter->isPlayingAnimation);
}

TEST_F(CoinCounterTest, FollowingChangesJumpsAtOnce) {
  counter->immediateUpdate_Change = true;
  // The text follows the store with no animation in between, hence no RunFor before the check.
  props.AddProp(PropType::Gold, 70, EFromPlace::None);
  EXPECT_EQ(Shown(), 70);
  // A change of another prop type must leave the gold text alone.
  props.AddProp(PropType::Tap, 1, EFromPlace::None);
  EXPECT_EQ(Shown(), 70);

  bool done = false;
  // In following mode the completion runs inside the call, so done is already true on the next
  // line.
  counter->PlayCountAnimation(30, [&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_EQ(Shown(), 100);
  EXPECT_TRUE(counter->isPlayingAnimation) << "the jump leaves the running mark set";
}

TEST_F(CoinCounterTest, WithoutFollowingTheCounterWaitsForItsScreen) {
  // Makes the text differ from the store. The later refresh shows 500, not 510, because it reads
  // the balance instead of adding the change.
  counter->SetCoinCount(10);
  props.AddProp(PropType::Gold, 500, EFromPlace::None);
  EXPECT_EQ(Shown(), 10);
  counter->RefreshCoinDisplay();
  EXPECT_EQ(Shown(), 500);
}

TEST_F(CoinCounterTest, WithoutATextTheCountUpStillCompletes) {
  counter->coinNumberText = nullptr;
  bool done = false;
  counter->PlayCountAnimation(30, [&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_TRUE(app.log().Contains("CoinNumberText is not assigned!"));
}

TEST_F(CoinCounterTest, ACoinShowHoldsTheOldBalanceUntilTheFirstCoinLands) {
  fly->itemCount = 5;
  props.AddProp(PropType::Gold, 100, EFromPlace::None);
  // Matches the text to the balance of 100. The next grant raises the store to 200 while the text
  // stays at 100, which is the gap the show has to close.
  counter->SetCoinCount(100);
  props.AddProp(PropType::Gold, 100, EFromPlace::LevelCoin);  // grant first, show after
  int ended = 0;
  counter->PlayCoinAnimation(fly, 100, screen->transform(), [&] { ++ended; });
  EXPECT_EQ(sounds.front(), "Sound/coin");

  // Stops just short of the first landing at 1.3 s, so neither the text nor the end callback may
  // have moved.
  app.RunFor(1.25);
  EXPECT_EQ(Shown(), 100);
  EXPECT_EQ(ended, 0);
  app.RunFor(0.1);  // first coin landed at 1.3 s
  EXPECT_GT(Shown(), 100);
  // Now 1.55 s in, past the last landing at about 1.42 s. The end callback belongs to that landing
  // and not to the end of the count-up.
  app.RunFor(0.2);  // the fifth lands about 0.12 s after the first
  EXPECT_EQ(ended, 1);
  app.RunFor(1.0);
  EXPECT_EQ(Shown(), 200);
  EXPECT_EQ(Shown(), props.GetPropCount(PropType::Gold));
  EXPECT_EQ(ended, 1);
}

TEST_F(CoinCounterTest, ShowsThatCannotRunStillCallTheirEnds) {
  int ended = 0;
  // A zero amount has nothing to fly, yet the end callback must run, or a caller waiting for it
  // would hang.
  counter->PlayCoinAnimation(fly, 0, screen->transform(), [&] { ++ended; });
  fly->PlayPropAnimation(0, PropType::Tap, nullptr, [&] { ++ended; });
  EXPECT_EQ(ended, 2);

  // With an empty curve no flight is possible, so both callbacks run once inside the call,
  // although three icons were asked for.
  fly->positionAnimationCurve = engine::AnimationCurve();
  int first = 0, last = 0;
  fly->PlayAnimation_Curve(Zelmo::FlyItemData(PropType::Gold), 3, [&] { ++first; }, [&] { ++last; }, {});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 1);
}

TEST_F(CoinCounterTest, IconsThatCannotSpawnDoNotLeaveTheCallerWaiting) {
  // Without a template each of the three spawns fails and logs one error. The failures still count
  // towards the first and last callbacks, which run once each.
  fly->itemTemplate = nullptr;
  int first = 0, last = 0;
  fly->PlayAnimation_Curve(Zelmo::FlyItemData(PropType::Gold), 3, [&] { ++first; }, [&] { ++last; }, {});
  app.RunFor(0.2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 1);
  EXPECT_EQ(app.log().Count("[FlyAnimator] could not spawn a fly icon"), 3);
}

TEST_F(CoinCounterTest, ArrivalsRunEachThenFirstThenLast) {
  fly->itemCount = 2;
  std::vector<std::string> calls;
  // A count of 0 falls back to itemCount, here two icons. Each landing reports itself before the
  // first or last callback that it triggers.
  fly->PlayAnimation_Curve(
      Zelmo::FlyItemData(PropType::Tap), 0, [&] { calls.push_back("first"); }, [&] { calls.push_back("last"); },
      [&] { calls.push_back("each"); });
  app.RunFor(1.5);
  EXPECT_EQ(calls, (std::vector<std::string>{"each", "first", "each", "last"}));
}

TEST_F(CoinCounterTest, DestroyingTheAnimatorEndsItsFlightsWithoutCallbacks) {
  // One counter serves all three callbacks, so a stray call of any kind shows up.
  int calls = 0;
  fly->itemCount = 3;
  fly->PlayAnimation_Curve(Zelmo::FlyItemData(PropType::Gold), 0, [&] { ++calls; }, [&] { ++calls; },
                           [&] { ++calls; });
  app.RunFor(0.5);
  engine::GameObject::Destroy(fly->gameObject());
  app.RunFor(2);
  EXPECT_EQ(calls, 0);
}

TEST_F(CoinCounterTest, IconsDriftFromTheStartUnlessASpawnPointIsSet) {
  fly->PlayAnimation_Curve(Zelmo::FlyItemData(PropType::Tap), 1, {}, {}, {});
  ASSERT_EQ(fly->itemObjects.size(), 1u);
  // Kept across both flights. It stays valid because the second flight reuses the same pooled
  // icon.
  engine::Transform* t = fly->itemObjects[0]->transform();
  app.RunFor(0.31);
  EXPECT_NEAR(t->localPosition().x, -30, 0.01);
  EXPECT_NEAR(t->localPosition().y, -60, 0.01);

  app.RunFor(1.5);  // landed and pooled
  fly->SetSpawnPosition({5, 7, 0});
  fly->PlayAnimation_Curve(Zelmo::FlyItemData(PropType::Tap), 1, {}, {}, {});
  ASSERT_EQ(fly->itemObjects.size(), 1u) << "the pooled icon is reused";
  app.RunFor(0.31);
  EXPECT_NEAR(t->localPosition().x, 5, 0.01);
  EXPECT_NEAR(t->localPosition().y, 7, 0.01);
}

TEST_F(CoinCounterTest, NewIconsShowTheLatestFlightsItem) {
  fly->itemCount = 3;
  fly->PlayAnimation_Curve(Zelmo::FlyItemData(PropType::Gold), 0, {}, {}, {});
  fly->PlayAnimation_Curve(Zelmo::FlyItemData(PropType::UnlimitPower, 2), 0, {}, {}, {});
  // Spawns are staggered. Icon 0 was set up before the second call and keeps Gold, while index 2
  // is set up after it and takes the newer item.
  app.RunFor(0.1);
  ASSERT_EQ(fly->itemObjects.size(), 6u);
  auto* later = fly->itemObjects[2]->GetComponent<Zelmo::FlyItemBase>();  // first flight's third icon
  EXPECT_EQ(later->propType, PropType::UnlimitPower);
  EXPECT_EQ(later->txt_UnlimitedPower->text(), "1h");
  EXPECT_EQ(fly->itemObjects[0]->GetComponent<Zelmo::FlyItemBase>()->propType, PropType::Gold);
}

TEST_F(CoinCounterTest, APropFlightFliesTheAnimatorsIconCountWithItsSound) {
  fly->itemCount = 2;
  auto* psGo = engine::GameObject::CreateUI("Burst", screen);
  auto* ps = psGo->AddComponent<engine::ParticleSystem>();
  // Keeps the system from starting by itself, so that isPlaying at the end proves the flight
  // started it.
  ps->main.playOnAwake = false;
  int ended = 0;
  // The amount is 3 but itemCount is 2. Two sounds show that the number of icons comes from the
  // animator, not from the amount.
  fly->PlayPropAnimation(3, PropType::RollBack, ps, [&] { ++ended; });
  app.RunFor(1.5);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Sound/prop_get"), 2);
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(CoinCounterTest, BurstLoopSpawnsOneBurstPerInterval) {
  auto* imageGo = engine::GameObject::CreateUI("CoinIcon", counter->gameObject());
  counter->goldCoinImage = imageGo->AddComponent<engine::Image>();
  // One second at 0.25 s intervals gives four bursts. The run goes on to 1.2 s so that a fifth
  // would be counted.
  counter->PlayCoinStartParticle_LoopTime(1, 0.25f);
  app.RunFor(1.2);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Sound/coin"), 4);
}

}  // namespace
