// The potion game's rules on the fake clock: the seeded shuffle, periods and
// rounds, banking keys, the wall check and placement rule, the window's view
// data, the ladder, the red dot and the guide, over configurations the tests
// write; and the shipped configuration's shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "collections/magicpotion/MagicPotionManager.h"
#include "economy/PropManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/text/Json.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "services/analytics/LogServer.h"
#include "tests/support/FreshGame.h"

namespace {

using ScriptsCode::PropData;
using ScriptsCode::PropType;
using UI::Window::MagicPotion::EMagicPotionUIBehavior;
using UI::Window::MagicPotion::EPotionType;
using UI::Window::MagicPotion::MagicPotionConfig;
using UI::Window::MagicPotion::MagicPotionLocalData;
using UI::Window::MagicPotion::MagicPotionManager;
using UI::Window::MagicPotion::PotionData;
using UI::Window::MagicPotion::PotionRecipeConfig;
using UI::Window::MagicPotion::PotionRound;
using UI::Window::MagicPotion::RecipesData;
using UI::Window::MagicPotion::SubtractiveRandom;
using UI::Window::MagicPotionUI::MagicPotionAddData;
using ::MagicPotion::EMPRewardNodePos;
using ::MagicPotion::EMPRewardState;

// Levels must be above this number: the tests find the game closed at level 25 and open at 26, the
// level the fixture starts on.
constexpr int kOpenLevel = 25;
constexpr int64_t kDay = 86400;
constexpr int64_t kT = 1772445600;  // 2026-03-02 10:00:00 UTC

constexpr EPotionType Pink = EPotionType::PinkPotion, Yellow = EPotionType::YellowPotion,
                      Purple = EPotionType::PurplePotion, Blue = EPotionType::BluePotion,
                      Green = EPotionType::GreenPotion, Red = EPotionType::RedPotion, None = EPotionType::None;

// Gold is always first in the reward, so tests can read a recipe's coins with front(); the single
// Tap behind it shows that the whole list is paid, not just its head.
PotionRecipeConfig Recipe(std::vector<EPotionType> colours, int coins) {
  PotionRecipeConfig recipe;
  recipe._potionList = std::move(colours);
  recipe._recipeReward = {PropData(PropType::Gold, coins), PropData(PropType::Tap, 1)};
  return recipe;
}

// Drops the two flags of each bottle, so batches can be compared by colour and order alone.
std::vector<EPotionType> Types(const std::vector<PotionData>& bottles) {
  std::vector<EPotionType> types;
  for (const auto& b : bottles) types.push_back(b.PotionType);
  return types;
}

// Each test gets a fresh store, but the configuration hub is shared through GameResourceManager,
// so whatever a test writes there has to be put back when the fixture goes.
class MagicPotionTest : public ::testing::Test {
protected:
  MagicPotionTest() {
    root = testsupport::BootFreshGame(app, "MagicPotionTest");
    hub = GameResourceManager::I()->GameCommonConfigs;
    // A copy by value, taken before Rounds below overwrites the shared object; copying the pointer
    // would save nothing.
    saved = *hub->MagicPotionConfig;
    savedOpen = hub->functionOpenConfigs;
    hub->functionOpenConfigs.MagicPotionOpenLevel = kOpenLevel;
    engine::Clock::SetFakeUnixMilliseconds(kT * 1000);
    GameManager::Instance()->currentLevel = kOpenLevel + 1;
    Rounds({{Recipe({Pink, Yellow, Blue}, 10), Recipe({Green, Red, Pink, Purple}, 20), Recipe({Blue, Yellow}, 30)}});
    manager.Init(root);
    // Hooked up last, so traces holds only events sent by the test body and can be compared as an
    // exact list.
    ScriptsCode::LogServer::SetObserverForTests(
        [this](const std::string& name, const ScriptsCode::LogServer::Params&) { traces.push_back(name); });
  }
  ~MagicPotionTest() override {
    // The observer captured this, so it has to go before the traces member is destroyed.
    ScriptsCode::LogServer::SetObserverForTests({});
    *hub->MagicPotionConfig = saved;
    hub->functionOpenConfigs = savedOpen;
    // The static instance would otherwise outlive the test and keep its store alive.
    ScriptsCode::StoreDataControl::Instance.reset();
  }

  // Replaces every round in the shared configuration. Tests also call it after Init and expect the
  // manager to follow, so the manager must not hold on to rounds it saw earlier.
  void Rounds(const std::vector<std::vector<PotionRecipeConfig>>& rounds, int days = 7) {
    auto& config = *hub->MagicPotionConfig;
    config._days = days;
    config._roundList.clear();
    // Round ids count from 1, while the saved PotionRoundIndex counts from 0: index 0 is the round
    // with id 1.
    for (size_t i = 0; i < rounds.size(); ++i) config._roundList.push_back({static_cast<int>(i) + 1, rounds[i]});
  }
  // Starts the first period now.
  void Start() {
    // A fresh store has an open time of 0, which TryReset takes as never started, so it opens a
    // period at the current second.
    manager.TryReset();
    ASSERT_EQ(local().ActivityOpenTime, engine::Clock::UnixSeconds());
  }
  // Takes absolute Unix seconds; the fake clock wants milliseconds.
  void At(int64_t seconds) { engine::Clock::SetFakeUnixMilliseconds(seconds * 1000); }
  // The row lists one colour per slot in wall order, and cost is the number of keys to spend.
  // Details of the outcome land in the shared member add, so read them before the next Check.
  EMagicPotionUIBehavior Check(std::vector<EPotionType> row, int cost) { return manager.ProcessPotionRecipe(row, cost, add); }
  // Goes through root on each call, so it must not be used once a test has reset
  // MagicPotionLocalData.
  MagicPotionLocalData& local() { return *root->MagicPotionLocalData; }
  // Tests compare differences of this count, so the stock a fresh game begins with does not
  // matter.
  static int Props(PropType type) { return ScriptsCode::Manager::PropManager::Get().GetPropCount(type); }

  // Declared first and so destroyed last: the store, the hub and the manager below are released
  // while the app still exists.
  engine::testing::HeadlessApp app;
  std::shared_ptr<ScriptsCode::StoreDataControl> root;
  std::shared_ptr<::GameCommonConfigs> hub;
  MagicPotionConfig saved;
  Zelmo::FunctionOpenConfigs savedOpen;
  MagicPotionManager manager;
  MagicPotionAddData add;
  std::vector<std::string> traces;
};

TEST(MagicPotionShuffle, MatchesTheOrderOfAnIndependentRun) {
  // Recorded once from a separate short Python run of the classic subtractive
  // generator (seed 888): its first raw values and the orders it shuffles to.
  SubtractiveRandom random(888);
  // The raw values are pinned apart from the shuffles, so a failure tells whether the generator or
  // the way the shuffle uses it has changed.
  EXPECT_EQ(random.Next(), 1374222610);
  EXPECT_EQ(random.Next(), 801135481);
  EXPECT_EQ(random.Next(), 1007939131);

  std::vector<int> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Ten distinct numbers show every move of the shuffle, which a short list of colours could hide.
  MagicPotionManager::SeedShuffle(ten, MagicPotionManager::SEED);
  EXPECT_EQ(ten, (std::vector<int>{5, 1, 4, 7, 2, 9, 0, 8, 3, 6}));
  std::vector<EPotionType> three{Pink, Yellow, Blue};
  MagicPotionManager::SeedShuffle(three, MagicPotionManager::SEED);
  // The same order comes back in the view data test, where an untouched recipe of these three
  // colours must offer Blue, Pink, Yellow.
  EXPECT_EQ(three, (std::vector<EPotionType>{Blue, Pink, Yellow}));
  // Every shuffle starts a new generator: the same list, the same order.
  std::vector<EPotionType> again{Pink, Yellow, Blue};
  MagicPotionManager::SeedShuffle(again, MagicPotionManager::SEED);
  EXPECT_EQ(again, three);

  std::vector<EPotionType> oneColour{Green, Green, Green, Green};
  MagicPotionManager::SeedShuffle(oneColour, MagicPotionManager::SEED);
  // Shuffling equal items must neither lose nor add one.
  EXPECT_EQ(oneColour, (std::vector<EPotionType>(4, Green)));
  // Lists of one and of no items have nothing to swap and must come back unchanged.
  std::vector<EPotionType> single{Red}, empty;
  MagicPotionManager::SeedShuffle(single, MagicPotionManager::SEED);
  MagicPotionManager::SeedShuffle(empty, MagicPotionManager::SEED);
  EXPECT_EQ(single, std::vector<EPotionType>{Red});
  EXPECT_TRUE(empty.empty());
}

TEST_F(MagicPotionTest, PeriodsAndRoundsOnTheClock) {
  // Closed below the open level: nothing starts.
  GameManager::Instance()->currentLevel = kOpenLevel;
  // At level 25 the reset must leave the open time at 0, or the period would be running out before
  // the player can enter.
  manager.TryReset();
  EXPECT_FALSE(manager.IsAvailable());
  EXPECT_EQ(local().ActivityOpenTime, 0);
  // Never started counts as available once open; the first reset starts it.
  GameManager::Instance()->currentLevel = kOpenLevel + 1;
  EXPECT_TRUE(manager.IsAvailable());
  // Stale values, planted so that the zeros after the first reset prove that it clears them.
  local().PotionRoundIndex = 2;
  local().PotionCount = 4;
  Start();
  EXPECT_EQ(local().PotionRoundIndex, 0);
  EXPECT_EQ(local().PotionCount, 0);
  // The end is the open time plus the configured days: 1772445600 + 7 * 86400 = 1773050400.
  EXPECT_EQ(manager.GetActivityEndTime(), kT + 7 * kDay);
  // Open in the same second is not yet available (open time must be earlier).
  EXPECT_FALSE(manager.IsAvailable());
  At(kT + 1);
  EXPECT_TRUE(manager.IsAvailable());

  // Running, up to and including the period's last second.
  local().PotionCount = 5;
  // Now equals the end time exactly, and the period only expires once the clock is greater, so the
  // open time and the five keys stay.
  At(kT + 7 * kDay);
  manager.TryReset();
  EXPECT_EQ(local().ActivityOpenTime, kT);
  EXPECT_EQ(local().PotionCount, 5);
  // Expired: the next round starts now and the keys go.
  At(kT + 7 * kDay + 1);
  manager.TryReset();
  // After an expiry the new period opens at the current second, not at the old end.
  EXPECT_EQ(local().ActivityOpenTime, kT + 7 * kDay + 1);
  // The next index is taken modulo the round count: (0 + 1) % 1 = 0.
  EXPECT_EQ(local().PotionRoundIndex, 0) << "one round wraps to itself";
  EXPECT_EQ(local().PotionCount, 0);
}

TEST_F(MagicPotionTest, ASolvedRoundWaitsForTheOldEndThenFiveRoundsWrap) {
  // Each of the five rounds has a single recipe, so one right row finishes a whole round.
  Rounds(std::vector<std::vector<PotionRecipeConfig>>(5, {Recipe({Pink, Yellow}, 10)}));
  Start();
  At(kT + 2 * kDay);
  // The last of five rounds, so moving on has to wrap: (4 + 1) % 5 = 0.
  local().PotionRoundIndex = 4;
  local().PotionCount = 9;
  local().IsShowedGuide = true;
  local().HasCompletedFirstPotionKeyLevel = true;
  // Two of the nine keys are spent here; the seven left over are dropped by the reset below.
  ASSERT_EQ(Check({Pink, Yellow}, 2), EMagicPotionUIBehavior::Finished);
  EXPECT_TRUE(local().CanGetRoundFinalReward);
  manager.TryReset();
  // Solved on day 2, yet the next round opens on day 7: finishing early does not shorten the wait.
  EXPECT_EQ(local().ActivityOpenTime, kT + 7 * kDay) << "exactly the old end";
  EXPECT_FALSE(local().CanGetRoundFinalReward);
  EXPECT_EQ(local().PotionRoundIndex, 0);
  EXPECT_EQ(local().PotionCount, 0);
  // The guide and first-win flags belong to the player, not to the round, so a reset must keep
  // them.
  EXPECT_TRUE(local().IsShowedGuide);
  EXPECT_TRUE(local().HasCompletedFirstPotionKeyLevel);
  // Waiting: unavailable until the clock passes the new open time.
  EXPECT_FALSE(manager.IsAvailable());
  // The final-reward flag is already cleared, so a second reset while waiting must not skip
  // another round.
  manager.TryReset();
  EXPECT_EQ(local().PotionRoundIndex, 0);
  At(kT + 7 * kDay + 1);
  EXPECT_TRUE(manager.IsAvailable());
  // A waiting round whose own period also ran out while away expires like any other.
  At(kT + 15 * kDay);
  manager.TryReset();
  // The waiting round ran from day 7 to day 14. On day 15 it has expired, so the index moves from
  // 0 to 1 and the new period opens now.
  EXPECT_EQ(local().PotionRoundIndex, 1);
  EXPECT_EQ(local().ActivityOpenTime, kT + 15 * kDay);
}

TEST_F(MagicPotionTest, WithoutRoundsAResetLogsAndKeepsWhatThePlayerHolds) {
  Start();
  // Emptied only after Start, so there is a running period that can expire on day 8 with no round
  // to follow it.
  Rounds({});
  local().PotionRoundIndex = 1;
  local().PotionCount = 6;
  At(kT + 8 * kDay);
  engine::testing::LogCapture log;
  manager.TryReset();
  EXPECT_TRUE(log.Contains("魔药1轮次的配置为null!"));
  // Index and keys stay as they were: the missing round must be noticed before anything is
  // cleared.
  EXPECT_EQ(local().PotionRoundIndex, 1);
  EXPECT_EQ(local().PotionCount, 6);
  // The readers must cope with the same gap by returning nothing instead of indexing into the
  // empty round list.
  EXPECT_FALSE(manager.GetMagicPotionViewData());
  EXPECT_TRUE(manager.GetAllRewardNodeData().empty());
  EXPECT_FALSE(manager.HaveRedDotToShow());
}

TEST_F(MagicPotionTest, KeysAreBankedOnlyOnAWinAndAWinAfterThePeriodDropsThem) {
  Start();
  At(kT + 10);
  // A level with no key freed banks nothing and sets no flag.
  manager.GetCurLevelCollectionPotionKeyOnWin();
  EXPECT_FALSE(local().HasCompletedFirstPotionKeyLevel);
  manager.OnPotionKeyUnlocked();
  manager.OnPotionKeyUnlocked();
  manager.GetCurLevelCollectionPotionKeyOnWin();
  // Both freed keys are banked by the one call, and the level's own count drops to zero, so
  // calling it again for the same win cannot bank them twice.
  EXPECT_EQ(local().PotionCount, 2);
  EXPECT_EQ(manager.CurLevelUnlockedPotionCount(), 0);
  EXPECT_TRUE(local().HasCompletedFirstPotionKeyLevel);
  // A restart zeroes the freed count, so nothing reaches the store.
  manager.OnPotionKeyUnlocked();
  manager.ResetPotionKeyWhenLevelStart(true);
  manager.GetCurLevelCollectionPotionKeyOnWin();
  EXPECT_EQ(local().PotionCount, 2);

  // The win that lands after the end banks first, then the reset drops all.
  At(kT + 7 * kDay + 5);
  manager.OnPotionKeyUnlocked();
  manager.GetCurLevelCollectionPotionKeyOnWin();
  // 2 + 1 = 3: banking does not look at the period's end. Dropping the keys is left to TryReset,
  // which is why the order of the two calls matters.
  EXPECT_EQ(local().PotionCount, 3);
  manager.TryReset();
  EXPECT_EQ(local().PotionCount, 0);
}

TEST_F(MagicPotionTest, TheKeyCountSaturates) {
  Start();
  // One below the maximum, so adding 5 would overflow a plain int; the sum has to be clamped to
  // the limit.
  local().PotionCount = std::numeric_limits<int>::max() - 1;
  manager.AddMagicPotion(5);
  EXPECT_EQ(local().PotionCount, std::numeric_limits<int>::max());
  manager.TestMagicPotion(std::numeric_limits<int>::max());
  EXPECT_EQ(local().PotionCount, std::numeric_limits<int>::max());
  // The lower limit is clamped as well: -2 plus the smallest int stays at the smallest int.
  // Negative counts are not raised to zero.
  local().PotionCount = -2;
  manager.AddMagicPotion(std::numeric_limits<int>::min());
  EXPECT_EQ(local().PotionCount, std::numeric_limits<int>::min());

  // With the potion data gone the manager has to log or answer no, so from here on the test calls
  // only the manager and never local().
  root->MagicPotionLocalData.reset();
  engine::testing::LogCapture log;
  manager.AddMagicPotion(1);
  EXPECT_TRUE(log.Contains("AddMagicPotion failed because localData is null!"));
  EXPECT_FALSE(manager.IsAvailable());
  EXPECT_FALSE(manager.GetMagicPotionViewData());
}

TEST_F(MagicPotionTest, AWrongRowKeepsTheRightBottlesAndTheNextCheckCostsOnlyTheRest) {
  Rounds({{Recipe({Green, Red, Pink, Purple}, 20), Recipe({Blue, Yellow}, 30)}});
  Start();
  local().PotionCount = 6;
  // The recipe is Green, Red, Pink, Purple, so slots 0 and 3 are right and slots 1 and 2 are
  // swapped. The check spends 4 of 6 keys even though the row is wrong.
  ASSERT_EQ(Check({Green, Pink, Red, Purple}, 4), EMagicPotionUIBehavior::NewBatchOfPotions);
  EXPECT_EQ(local().PotionCount, 2);
  EXPECT_FALSE(add.CurRewardData);
  EXPECT_EQ(add.IncreasedProgress, 0);
  // In each bottle the first flag marks a wrong one and the second a right one. The result keeps
  // the colour of wrong bottles, which the placement rule needs later.
  const std::vector<PotionData> result{
      {false, true, Green}, {true, false, Pink}, {true, false, Red}, {false, true, Purple}};
  EXPECT_EQ(add.BottlesResult, result);
  // On the wall the wrong bottles lose their colour but keep their flag, while the right ones stay
  // in place for the next attempt.
  const std::vector<PotionData> row{{false, true, Green}, {true, false, None}, {true, false, None}, {false, true, Purple}};
  EXPECT_EQ(add.LastOnTheWallBottles, row);
  EXPECT_EQ(local().LastOnTheWallPotionDataList, row);
  ASSERT_TRUE(add.PrepareBottles);
  std::vector<EPotionType> batch = Types(*add.PrepareBottles);
  // Sorted because the batch arrives shuffled; only its contents matter here.
  std::sort(batch.begin(), batch.end());
  EXPECT_EQ(batch, (std::vector<EPotionType>{Pink, Red})) << "exactly the two missing colours";
  ASSERT_EQ(local().WallHistoryDataList.size(), 1u);
  EXPECT_EQ(local().WallHistoryDataList[0].PotionsDatas, result);

  // Reopening shows the same row and batch.
  const auto view = manager.GetMagicPotionViewData();
  ASSERT_TRUE(view);
  // The view is built from the store, so equality with add shows that the check saved what it
  // handed to the window.
  EXPECT_EQ(view->LastOnTheWallBottles, row);
  EXPECT_EQ(view->PrepareBottles, *add.PrepareBottles);
  EXPECT_EQ(view->RecipesHistoryDataList, local().WallHistoryDataList);

  // Pink broke in slot 1: refused there for the rest of the recipe, allowed in slot 2.
  EXPECT_FALSE(manager.CheckMagicPotionCanPlace(1, Pink));
  EXPECT_TRUE(manager.CheckMagicPotionCanPlace(2, Pink));
  // Slot 0 already holds Green, yet Pink is allowed: the rule looks only at colours that broke in
  // that slot, not at what stands there now.
  EXPECT_TRUE(manager.CheckMagicPotionCanPlace(0, Pink));
  EXPECT_FALSE(manager.CheckMagicPotionCanPlace(2, Red));

  // The kept bottles cost nothing again: 2 keys are enough.
  const int coins = Props(PropType::Gold);
  // The row still names all four slots, but the cost is 4 - 2 kept = 2, which uses up the last
  // keys.
  ASSERT_EQ(Check({Green, Red, Pink, Purple}, 2), EMagicPotionUIBehavior::NewRecipe);
  EXPECT_EQ(local().PotionCount, 0);
  EXPECT_EQ(Props(PropType::Gold) - coins, 20);
  EXPECT_EQ(local().PotionRecipeIndex, 1);
  // The history belongs to one recipe. Clearing it is what lifts the ban on Pink in slot 1, as the
  // next line checks.
  EXPECT_TRUE(local().WallHistoryDataList.empty());
  EXPECT_TRUE(manager.CheckMagicPotionCanPlace(1, Pink));
  // Two default bottles, one for each slot of the next recipe, so no bottle of the solved row
  // carries over.
  EXPECT_EQ(local().LastOnTheWallPotionDataList, std::vector<PotionData>(2));
  EXPECT_TRUE(add.IsNextRewardWasLast);
  EXPECT_EQ(add.NextRewardData.front(), PropData(PropType::Gold, 30));
  ASSERT_TRUE(add.PrepareBottles);
  EXPECT_EQ(Types(*add.PrepareBottles), (std::vector<EPotionType>{Blue, Yellow}));
  // Two checks sent one event in total: the wrong row reports nothing, the solved recipe reports
  // once.
  EXPECT_EQ(std::count(traces.begin(), traces.end(), "magicpotion"), 1);
}

TEST_F(MagicPotionTest, TheLastRecipePaysOnceAndTheIndexStays) {
  Start();
  // Jumps straight to the third and last recipe, index 2, without solving the first two.
  local().PotionRecipeIndex = 2;
  local().PotionCount = 2;
  const int coins = Props(PropType::Gold), taps = Props(PropType::Tap);
  ASSERT_EQ(Check({Blue, Yellow}, 2), EMagicPotionUIBehavior::Finished);
  EXPECT_EQ(Props(PropType::Gold) - coins, 30);
  EXPECT_EQ(Props(PropType::Tap) - taps, 1);
  EXPECT_TRUE(local().CanGetRoundFinalReward);
  // Moving on to 3 would point past the recipe list, so the index stays and CanGetRoundFinalReward
  // alone tells that the round is done.
  EXPECT_EQ(local().PotionRecipeIndex, 2);
  EXPECT_FALSE(add.PrepareBottles);
  EXPECT_TRUE(add.LastOnTheWallBottles.empty());
  ASSERT_TRUE(add.CurRewardData);
  // There is no next recipe, so the next reward repeats the one just paid.
  EXPECT_EQ(add.NextRewardData, *add.CurRewardData);
  EXPECT_EQ(add.IncreasedProgress, 1);
  // The grant comes first, then the recipe's event.
  EXPECT_EQ(traces, (std::vector<std::string>{"coinget", "magicpotion"}));
  // No keys left: a second check is refused and pays nothing.
  EXPECT_EQ(Check({Blue, Yellow}, 2), EMagicPotionUIBehavior::None);
  EXPECT_EQ(Props(PropType::Gold) - coins, 30);
}

TEST_F(MagicPotionTest, RefusedChecksSpendNothing) {
  Start();
  // Exactly the cost of the first three cases, so only their row length can refuse them. The
  // fourth has a fitting row but asks for 4 keys.
  local().PotionCount = 3;
  struct Case {
    const char* what;
    std::vector<EPotionType> row;
    int cost;
    const char* log;
  };
  const std::vector<Case> cases{
      {"too short", {Pink, Yellow}, 3, "ProcessPotionRecipe: 瓶子数量不匹配"},
      {"empty", {}, 3, "ProcessPotionRecipe: 瓶子数量不匹配"},
      {"too long", {Pink, Yellow, Blue, Blue}, 3, "ProcessPotionRecipe: 瓶子数量不匹配"},
      {"too few keys", {Pink, Yellow, Blue}, 4, "leftPotionKey 异常"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::testing::LogCapture log;
    EXPECT_EQ(Check(c.row, c.cost), EMagicPotionUIBehavior::None);
    // Every refusal returns the same None, so the log line is what tells which check stopped it.
    EXPECT_TRUE(log.Contains(c.log));
    EXPECT_EQ(local().PotionCount, 3);
    EXPECT_TRUE(local().WallHistoryDataList.empty());
  }
  // A recipe index the round no longer has.
  local().PotionRecipeIndex = 3;
  engine::testing::LogCapture log;
  EXPECT_EQ(Check({Pink, Yellow, Blue}, 3), EMagicPotionUIBehavior::None);
  EXPECT_TRUE(log.Contains("ProcessPotionRecipe: 配置异常, curRound=0, curRecipeIndex=3"));
  EXPECT_EQ(local().PotionCount, 3);
  // Holds for all the refused checks above together: none of them sent an event.
  EXPECT_TRUE(traces.empty());
}

TEST_F(MagicPotionTest, ViewDataForAFirstAttemptAndForSavesThatNoLongerFit) {
  Start();
  local().PotionCount = 7;
  auto view = manager.GetMagicPotionViewData();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->TotalRecipeCount, 3);
  EXPECT_EQ(view->CurRecipeProgress, 0);
  EXPECT_EQ(view->PotionKey, 7);
  EXPECT_FALSE(view->IsLastReward);
  EXPECT_EQ(view->CurRewardData.front(), PropData(PropType::Gold, 10));
  // Nothing is saved yet, so the view makes up an empty row of three bottles, the length of the
  // recipe, and offers all its colours shuffled.
  EXPECT_EQ(view->LastOnTheWallBottles, std::vector<PotionData>(3));
  EXPECT_EQ(Types(view->PrepareBottles), (std::vector<EPotionType>{Blue, Pink, Yellow}));
  EXPECT_TRUE(local().LastOnTheWallPotionDataList.empty()) << "the saved row stays empty";

  // A row saved for a recipe of another length reads as a first attempt.
  local().LastOnTheWallPotionDataList = {{false, true, Pink}, {true, false, None}};
  {
    engine::testing::LogCapture log;
    view = manager.GetMagicPotionViewData();
    ASSERT_TRUE(view);
    EXPECT_FALSE(log.lines().empty());
    EXPECT_EQ(view->LastOnTheWallBottles, std::vector<PotionData>(3));
    EXPECT_EQ(view->PrepareBottles.size(), 3u);
    // Reading the view must not repair the save: the row of two is ignored for display but stays
    // in the store.
    EXPECT_EQ(local().LastOnTheWallPotionDataList.size(), 2u) << "never written back";
  }
  // A history row shorter than the slot allows the placement, with a log.
  local().WallHistoryDataList = {{{{true, false, Blue}}}};
  {
    engine::testing::LogCapture log;
    // The short history row still counts for the slot it does have: Blue broke in slot 0 and is
    // refused there.
    EXPECT_FALSE(manager.CheckMagicPotionCanPlace(0, Blue));
    EXPECT_TRUE(manager.CheckMagicPotionCanPlace(2, Blue));
    EXPECT_TRUE(log.Contains("比较的Bottle的槽位索引越界, bottleIndex: 2"));
  }
  // Round and recipe indexes past the configuration: nothing to show.
  for (auto [round, recipe] : {std::pair{0, 3}, std::pair{1, 0}, std::pair{0, -1}}) {
    SCOPED_TRACE(std::to_string(round) + "/" + std::to_string(recipe));
    // The three pairs are a recipe past the end, a round past the end and a negative recipe. Seven
    // keys are held throughout, so the missing red dot comes from the index alone.
    local().PotionRoundIndex = round;
    local().PotionRecipeIndex = recipe;
    EXPECT_FALSE(manager.GetMagicPotionViewData());
    EXPECT_FALSE(manager.HaveRedDotToShow());
  }
}

TEST_F(MagicPotionTest, TheLadderHasANodePerRecipe) {
  Rounds({{Recipe({Pink, Yellow}, 1), Recipe({Pink, Yellow}, 2), Recipe({Pink, Yellow}, 3), Recipe({Pink, Yellow}, 4),
           Recipe({Pink, Yellow}, 5)},
          {Recipe({Blue, Green, Red}, 9)}});
  Start();
  // Nodes below the current recipe are UNLOCK, the one at it is PRE_UNLOCK and those above are
  // LOCK.
  local().PotionRecipeIndex = 2;
  auto nodes = manager.GetAllRewardNodeData();
  ASSERT_EQ(nodes.size(), 5u);
  const std::vector<EMPRewardState> states{EMPRewardState::UNLOCK, EMPRewardState::UNLOCK, EMPRewardState::PRE_UNLOCK,
                                           EMPRewardState::LOCK, EMPRewardState::LOCK};
  const std::vector<EMPRewardNodePos> places{EMPRewardNodePos::Bottom, EMPRewardNodePos::Middle, EMPRewardNodePos::Middle,
                                             EMPRewardNodePos::Middle, EMPRewardNodePos::Top};
  for (size_t i = 0; i < nodes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(nodes[i].Level, static_cast<int>(i) + 1);
    EXPECT_EQ(nodes[i].State, states[i]);
    EXPECT_EQ(nodes[i].Pos, places[i]);
    // A node shows only the first prop of its reward, so the Tap does not appear. Coins of 1 to 5
    // tell the recipes apart.
    EXPECT_EQ(nodes[i].PropData, PropData(PropType::Gold, static_cast<int>(i) + 1));
    EXPECT_EQ(nodes[i].IsFinnalReward, i == 4);
  }
  // This is the PRE_UNLOCK node, the recipe being worked on; the first node in state LOCK would be
  // index 3.
  EXPECT_EQ(manager.GetFirstLockNodeIndex(), 2);
  EXPECT_EQ(manager.GetCurRoundLastReward(), PropData(PropType::Gold, 5));

  local().PotionRoundIndex = 1;
  local().PotionRecipeIndex = 0;
  nodes = manager.GetAllRewardNodeData();
  ASSERT_EQ(nodes.size(), 1u);
  // A single node is both first and last: its place is Bottom rather than Top, but it still counts
  // as the final reward.
  EXPECT_EQ(nodes[0].Pos, EMPRewardNodePos::Bottom);
  EXPECT_TRUE(nodes[0].IsFinnalReward);
  EXPECT_EQ(nodes[0].State, EMPRewardState::PRE_UNLOCK);

  // A round without recipes: an empty ladder and no chest.
  Rounds({{}});
  local().PotionRoundIndex = 0;
  engine::testing::LogCapture log;
  EXPECT_TRUE(manager.GetAllRewardNodeData().empty());
  EXPECT_TRUE(log.Contains("GetAllRewardNodeData: 配置异常, curRound=0"));
  EXPECT_FALSE(manager.GetCurRoundLastReward());
}

TEST_F(MagicPotionTest, TheRedDotWantsAFullRowOfKeysAndTheGuideShowsOnce) {
  Start();
  // One second past the opening, because a period that opened in the current second is not yet
  // available.
  At(kT + 1);
  local().PotionCount = 2;
  // The first recipe has three slots, so two keys are one short; the guide waits for the same
  // number here.
  EXPECT_FALSE(manager.HaveRedDotToShow());
  EXPECT_FALSE(manager.HaveGuide());
  local().PotionCount = 3;
  EXPECT_TRUE(manager.HaveRedDotToShow());
  EXPECT_TRUE(manager.HaveGuide());
  local().PotionRecipeIndex = 1;  // four slots
  // Three keys filled the row before, but this recipe wants four: the dot follows the current
  // recipe's length.
  EXPECT_FALSE(manager.HaveRedDotToShow());
  manager.ShowGuided();
  EXPECT_FALSE(manager.HaveGuide());
  // Cleared again so that the closed level is the only reason left for the guide to stay away.
  local().IsShowedGuide = false;
  GameManager::Instance()->currentLevel = kOpenLevel;
  EXPECT_FALSE(manager.HaveGuide()) << "closed";
}

// Does not use the fixture, which would replace the shipped rounds with its own before the check.
TEST(MagicPotionShippedConfig, EveryRoundHasRecipesOfTwoToFiveSlotsWithARewardEach) {
  engine::testing::HeadlessApp app;
  testsupport::BootFreshGame(app, "MagicPotionShippedConfig");
  const auto& hub = GameResourceManager::I()->GameCommonConfigs;
  const MagicPotionConfig& config = *hub->MagicPotionConfig;
  EXPECT_GT(config.Days(), 0);
  // Single weights may be zero; only a positive sum is asked for.
  EXPECT_GT(config.TargetValue1Probability() + config.TargetValue2Probability() + config.TargetValue3Probability(), 0);
  // Past the tutorial levels.
  EXPECT_GE(hub->functionOpenConfigs.MagicPotionOpenLevel, 10);
  // Stops the test here, since the loop below would pass without checking anything if the list
  // were empty.
  ASSERT_FALSE(config.RoundList().empty());
  for (const PotionRound& round : config.RoundList()) {
    SCOPED_TRACE(round.roundId);
    ASSERT_FALSE(round.recipeList.empty());
    for (const PotionRecipeConfig& recipe : round.recipeList) {
      SCOPED_TRACE(recipe.id);
      EXPECT_GE(recipe.PotionList().size(), 2u);
      EXPECT_LE(recipe.PotionList().size(), 5u);
      EXPECT_FALSE(recipe.RecipeReward().empty());
      // None stands for an empty slot on the wall, so a recipe that asked for it could not be
      // filled with a bottle.
      for (EPotionType colour : recipe.PotionList()) EXPECT_NE(colour, None);
    }
  }
  ScriptsCode::StoreDataControl::Instance.reset();
}

}  // namespace
