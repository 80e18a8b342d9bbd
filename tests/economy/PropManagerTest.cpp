/*
 * Checks how item counts are read, granted, spent and refilled, and what each change reports.
 * Reading is not passive: the first read of an item settles its default, and a read of lives also
 * runs the refill against the fake clock, so the order of reads and grants in a test matters. Hold
 * overwrites a count silently, while grants and spends go to the recorder and, for some items, to
 * the analytics traces. Board actions and pack draws leave through the callbacks in
 * PropManager::Links, which tests set only where they need them.
 */
#include <climits>

#include "EconomyTestSupport.h"
#include "engine/core/DateTime.h"
#include "runtime/assets/GameResourceManager.h"
#include "screens/GameUIHelper.h"

namespace {

using namespace economytest;
using Card::Data::ECardPackageQuality;

using PropStoreTest = EconomyFixture;

TEST_F(PropStoreTest, FreshSaveReadsDefaultsButAFirstGrantStartsFromZero) {
  EXPECT_EQ(props.GetPropCount(PropType::RollBack), 3);
  EXPECT_EQ(props.GetPropCount(PropType::Tap), 3);
  EXPECT_EQ(props.GetPropCount(PropType::Gold), 0);
  EXPECT_EQ(props.GetPropCount(PropType::Power), 5);
  EXPECT_EQ(props.GetPropCount(PropType::NoAd), 0);

  // Never read before: the default is never given.
  props.AddProp(PropType::AddPipe, 2, EFromPlace::None);
  // 0 + 2 = 2. Had AddPipe been read first, its default 3 would already be in the store and the
  // result would be 5.
  EXPECT_EQ(props.GetPropCount(PropType::AddPipe), 2);
}

// One life comes back per 30 minutes, up to 5. For 2 lives and a stamp 70 minutes old, 70 / 30
// serves two intervals, giving 4 lives, and the stamp moves on by 60 minutes, so it is 10 minutes
// old. Restarting it at now would lose those ten minutes.
TEST_F(PropStoreTest, LivesRefillOnePerIntervalKeepingThePartServed) {
  struct Case {
    int lives;
    int stampMinutesAgo;
    int expectedLives;
    int64_t expectedStampMinutesAgo;  // -1: the stamp is now
  };
  const Case cases[] = {
      {2, 70, 4, 10},  // two intervals served, ten minutes of the next kept
      {3, 70, 5, -1},  // reaches the cap: the stamp restarts
      {5, 70, 5, 70},  // full: the stamp is left alone
      {0, 29, 0, 29},  // not one interval yet
      {4, 30, 5, -1},
      {1, 600, 5, -1},  // many intervals, never beyond the cap
  };
  for (const auto& c : cases) {
    Hold(PropType::Power, c.lives);
    user().LastPowerRecoveryTime = Now() - c.stampMinutesAgo * kMinute;
    // This read performs the refill, so the stamp can be checked only after it. The fake clock
    // stands still in between, which allows an exact comparison.
    EXPECT_EQ(props.GetPropCount(PropType::Power), c.expectedLives) << c.lives << " " << c.stampMinutesAgo;
    const int64_t expectedStamp = c.expectedStampMinutesAgo < 0 ? Now() : Now() - c.expectedStampMinutesAgo * kMinute;
    EXPECT_EQ(user().LastPowerRecoveryTime, expectedStamp) << c.lives << " " << c.stampMinutesAgo;
  }
  EXPECT_TRUE(recorder.changes.empty()) << "refills and overwrites post nothing";
}

// A stamp of 0 means that none was taken yet. Counting from it would give a huge span and fill the
// lives at once, so the first read returns 2 and starts the clock.
TEST_F(PropStoreTest, FirstReadBelowTheCapOnlyStampsTheClock) {
  Hold(PropType::Power, 2);
  user().LastPowerRecoveryTime = 0;
  EXPECT_EQ(props.GetPropCount(PropType::Power), 2);
  EXPECT_EQ(user().LastPowerRecoveryTime, Now());
  AdvanceMinutes(30);
  EXPECT_EQ(props.GetPropCount(PropType::Power), 3);
}

// Lives were full before the spend, when the stamp is left alone and may be old. Without the
// restart an old stamp could give the life back at the next read.
TEST_F(PropStoreTest, ASpendRestartsTheRefillClock) {
  SetLifeMode(2);
  props.UseProp(PropType::Power, 1);
  EXPECT_EQ(user().LastPowerRecoveryTime, Now());
  AdvanceMinutes(29);
  EXPECT_EQ(props.GetPropCount(PropType::Power), 4);
  AdvanceMinutes(1);
  EXPECT_EQ(props.GetPropCount(PropType::Power), 5);
}

TEST_F(PropStoreTest, AClockSetBackGivesNoLifeUntilItPassesTheStampAndAnInterval) {
  Hold(PropType::Power, 2);
  const int64_t stamp = Now();
  user().LastPowerRecoveryTime = stamp;
  engine::Clock::SetFakeUnixMilliseconds(engine::Clock::UnixMilliseconds() - 2 * 3600 * 1000);
  EXPECT_EQ(props.GetPropCount(PropType::Power), 2);
  // The clock went back 120 minutes, so 149 minutes on it is only 29 past the stamp; at 150 the
  // first interval is complete. The read after the change must leave the stamp alone, or a life
  // would come 30 minutes later.
  AdvanceMinutes(149);
  EXPECT_EQ(props.GetPropCount(PropType::Power), 2);
  AdvanceMinutes(1);
  EXPECT_EQ(props.GetPropCount(PropType::Power), 3);
  EXPECT_EQ(user().LastPowerRecoveryTime, stamp + 30 * kMinute);
}

// The zone must be set before Now() is used, since the stamp holds local ticks. From 01:50 to
// 03:10 local is 80 minutes, which serves two intervals: 1 + 2 = 3.
TEST_F(PropStoreTest, RefillCountsLocalTimeSoASpringForwardCountsAnExtraHour) {
  engine::Clock::SetTimeZone("Europe/Berlin");
  // 2026-03-29 00:50 UTC is 01:50 local; clocks jump from 02:00 to 03:00.
  engine::Clock::SetFakeUnixMilliseconds(1774745400000);
  Hold(PropType::Power, 1);
  user().LastPowerRecoveryTime = Now();
  AdvanceMinutes(20);  // 20 real minutes, 80 on the local clock
  EXPECT_EQ(props.GetPropCount(PropType::Power), 3);
  engine::Clock::ResetTimeZone();
}

// No number of intervals can be worked out for a length of 0, so no life is given even after 600
// minutes. The shared config is put back to 30 at the end, because other tests count on it.
TEST_F(PropStoreTest, GuardsAnIntervalOfZero) {
  GameResourceManager::I()->GameCommonConfigs->GameConstConfigs->powerProp_RecoveryInterval = 0;
  Hold(PropType::Power, 2);
  user().LastPowerRecoveryTime = Now() - 600 * kMinute;
  EXPECT_EQ(props.GetPropCount(PropType::Power), 2);
  GameResourceManager::I()->GameCommonConfigs->GameConstConfigs->powerProp_RecoveryInterval = 30;
}

// One unit is 30 minutes, so 2 units give 60. With ten minutes left the second grant adds to the
// old end, 10 + 60 = 70, and does not start again from now.
TEST_F(PropStoreTest, UnlimitedLivesStartFromNowOrExtendTheRunningPeriod) {
  props.AddProp(PropType::UnlimitPower, 2, EFromPlace::None);
  EXPECT_EQ(user().UnlimitPowerEndTime, Now() + 60 * kMinute);

  AdvanceMinutes(50);  // ten minutes left
  props.AddProp(PropType::UnlimitPower, 2, EFromPlace::None);
  EXPECT_EQ(user().UnlimitPowerEndTime, Now() + 70 * kMinute);
  EXPECT_TRUE(recorder.changes.empty());
}

TEST_F(PropStoreTest, DuringUnlimitedLivesASpendCostsNothingButStillCountsAsASpend) {
  SetLifeMode(2);
  props.AddProp(PropType::UnlimitPower, 1, EFromPlace::None);
  AdvanceMinutes(10);
  props.UseProp(PropType::Power, 1);
  EXPECT_EQ(props.GetPropCount(PropType::Power), 5);
  // The spend costs nothing but still restarts the refill clock, and the change below is posted
  // with the unchanged count 5.
  EXPECT_EQ(user().LastPowerRecoveryTime, Now());
  ASSERT_EQ(recorder.changes.size(), 1u);
  EXPECT_EQ(recorder.changes[0], std::make_pair(PropType::Power, 5));
  EXPECT_TRUE(app.log().Contains("当前在无限体力时间内，不消耗体力，结束时间2026-03-02 10:30:00"));

  // 10 + 20 minutes lands exactly on the end of the 30 minute period, and that moment already
  // counts as over.
  AdvanceMinutes(20);  // the period has run out
  props.UseProp(PropType::Power, 1);
  EXPECT_EQ(props.GetPropCount(PropType::Power), 4);
}

// Mode 0 keeps at least one life, mode 1 does so unless 900 coins are held, and mode 2 allows
// zero. In these modes the result is also cut to the cap: 7 - 1 = 6 becomes 5. Any other mode
// stores the plain difference, even -1.
TEST_F(PropStoreTest, TheLifeModeDecidesHowLowASpendMayLeaveLives) {
  struct Case {
    int mode;
    int coins;
    int cur;
    int expected;
  };
  const Case cases[] = {
      {0, 0, 1, 1},      // never below one
      {1, 899, 1, 1},    // not enough coins for a refill
      {1, 900, 1, 0},
      {2, 0, 1, 0},
      {2, 0, 7, 5},      // cut to the cap
      {0, 0, 7, 5},
      {7, 0, 7, 6},      // unknown modes do not clamp
      {7, 0, 0, -1},
  };
  for (const auto& c : cases) {
    SetLifeMode(c.mode);
    Hold(PropType::Gold, c.coins);
    // The current count is passed in, so the cases can start from 7 or 0 without holding that many
    // lives first.
    props.ConsumeProp(PropType::Power, c.cur, 1);
    EXPECT_EQ(props.GetPropData(PropType::Power)->Count, c.expected) << "mode " << c.mode << " coins " << c.coins;
  }
}

// The same limits reached through UseProp, which takes the count from the store. In mode 0 the
// last life is spent and raised back to 1, so the restart costs nothing.
TEST_F(PropStoreTest, ARestartAtTheLastLifeFollowsTheLifeMode) {
  struct Case {
    int mode;
    int coins;
    int expected;
  };
  for (const Case& c : {Case{0, 0, 1}, Case{1, 899, 1}, Case{1, 900, 0}, Case{2, 0, 0}}) {
    SetLifeMode(c.mode);
    Hold(PropType::Gold, c.coins);
    Hold(PropType::Power, 1);
    props.UseProp(PropType::Power, 1);
    EXPECT_EQ(props.GetPropData(PropType::Power)->Count, c.expected) << "mode " << c.mode << " coins " << c.coins;
  }
}

// Each posted number is the count after the change, not the amount. Lives show the cap at work: 4
// + 3 = 7 is posted as 5, and the spend then posts 4.
TEST_F(PropStoreTest, EveryGrantAndSpendPostsOneChangeWithTheNewCount) {
  SetLifeMode(2);
  props.AddProp(PropType::Gold, 300, EFromPlace::None);
  props.UseProp(PropType::Gold, 120);
  props.GetPropCount(PropType::Tap);  // read first: the default 3 is there
  props.AddProp(PropType::Tap, 1, EFromPlace::None);
  props.UseProp(PropType::Tap, 2);
  Hold(PropType::Power, 4);
  props.AddProp(PropType::Power, 3, EFromPlace::None);  // capped
  props.UseProp(PropType::Power, 1);
  const std::vector<std::pair<PropType, int>> expected = {
      {PropType::Gold, 300}, {PropType::Gold, 180}, {PropType::Tap, 4},
      {PropType::Tap, 2},    {PropType::Power, 5},  {PropType::Power, 4},
  };
  EXPECT_EQ(recorder.changes, expected);
}

TEST_F(PropStoreTest, SilentPathsPostNothing) {
  props.AddProp(PropType::UnlimitPower, 1, EFromPlace::None);
  Hold(PropType::Gold, 50);
  Hold(PropType::Power, 2);
  user().LastPowerRecoveryTime = Now() - 60 * kMinute;
  // The result is dropped on purpose: the read is here because it is what runs the refill.
  props.GetPropCount(PropType::Power);
  props.SetData(ScriptsCode::PropStoreData{});
  EXPECT_TRUE(recorder.changes.empty());
}

// A spend is all or nothing: with 299 held, asking for 300 takes no part of it, and neither the
// recorder nor the traces hear of it.
TEST_F(PropStoreTest, SpendingMoreThanHeldChangesAndReportsNothing) {
  Hold(PropType::Gold, 299);
  props.UseProp(PropType::Gold, 300);
  EXPECT_EQ(props.GetPropCount(PropType::Gold), 299);
  EXPECT_TRUE(recorder.changes.empty());
  EXPECT_TRUE(traces.empty());
}

// The source decides about the trace: None grants without one, while another source supplies the
// key in the text.
TEST_F(PropStoreTest, CoinGrantsFromASourceSendOneCoinget) {
  props.AddProp(PropType::Gold, 100, EFromPlace::None);
  EXPECT_EQ(TraceCount("coinget"), 0);
  props.AddProp(PropType::Gold, 100, EFromPlace::LevelCoin);
  EXPECT_EQ(traces, std::vector<std::string>{"coinget levelcoin=100"});
}

// Packs are not kept as a count. The list hands them to DrawnMultiPack in one call with quality
// and number, while gold and taps go to the store.
TEST_F(PropStoreTest, AMixedRewardListSendsOneCoingetAndDrawsThePacks) {
  std::vector<std::pair<ECardPackageQuality, int>> drawn;
  PropManager::Links links;
  links.DrawnMultiPack = [&](ECardPackageQuality q, int n) { drawn.emplace_back(q, n); };
  PropManager::SetLinks(links);
  props.AddProps({PropData(PropType::Gold, 100), PropData(PropType::Tap, 1),
                  PropData(PropType::CardPackage, ECardPackageQuality::Blue, 2)},
                 EFromPlace::JourneyCoin);
  EXPECT_EQ(traces, std::vector<std::string>{"coinget journeycoin=100"});
  EXPECT_EQ(props.GetPropCount(PropType::Tap), 1);  // granted before any read: from 0
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0], std::make_pair(ECardPackageQuality::Blue, 2));
}

TEST_F(PropStoreTest, RefusesCountsThatWouldCorruptTheStore) {
  Hold(PropType::Gold, 500);
  props.AddProp(PropType::Tap, 0, EFromPlace::None);
  props.AddProp(PropType::Gold, -5, EFromPlace::LevelCoin);
  props.AddProp(PropType::CardPackage, 1, EFromPlace::None);
  // Taken literally, 500 - (-200) would turn the spend into a grant and leave 700.
  props.UseProp(PropType::Gold, -200);  // would add
  props.UpdatePropCount(PropType::Gold, -1);
  EXPECT_EQ(props.GetPropCount(PropType::Gold), 500);
  // Still the default: had the grant of 0 gone through, Tap would have started from 0 and would
  // read 0.
  EXPECT_EQ(props.GetPropCount(PropType::Tap), 3);
  EXPECT_TRUE(recorder.changes.empty());
  EXPECT_TRUE(app.log().Contains("Tap, 增加的道具数量为空"));
  EXPECT_TRUE(app.log().Contains("添加道具CardPackage失败！！"));
  EXPECT_EQ(app.log().Count("[PropManager] refused"), 2);
}

// Sums stop at the largest value: INT_MAX - 10 + 100 would wrap negative. INT_MAX half hours are
// about 122,000 years, so the end time stops at the last date, and the second grant has to extend
// from there without passing it.
TEST_F(PropStoreTest, CountsSaturateInsteadOfOverflowing) {
  Hold(PropType::Gold, INT_MAX - 10);
  props.AddProp(PropType::Gold, 100, EFromPlace::None);
  EXPECT_EQ(props.GetPropCount(PropType::Gold), INT_MAX);

  props.AddProp(PropType::UnlimitPower, INT_MAX, EFromPlace::None);
  props.AddProp(PropType::UnlimitPower, INT_MAX, EFromPlace::None);
  EXPECT_EQ(user().UnlimitPowerEndTime, engine::DateTime::MaxValue().Ticks());

  Hold(PropType::Power, 99);
  EXPECT_EQ(props.GetPropData(PropType::Power)->Count, 5) << "overwrites keep lives in range";
}

// A board prop feeds three places with one spend. Gold is spent through the same UseProp but must
// reach none of them, so each expectation holds the single Tap.
TEST_F(PropStoreTest, BoardPropSpendsFeedTheTallyTheDayCountAndAnalytics) {
  std::vector<std::pair<PropType, int>> tally;
  PropManager::Links links;
  links.UpdateUsePropData = [&](PropType t, int n) { tally.emplace_back(t, n); };
  PropManager::SetLinks(links);
  GameManager::Instance()->currentLevel = 12;
  props.UseProp(PropType::Tap, 1);
  Hold(PropType::Gold, 500);
  props.UseProp(PropType::Gold, 300);  // not a board prop
  EXPECT_EQ(user().useTotalPropCount_Today, 1);
  EXPECT_EQ(tally, (std::vector<std::pair<PropType, int>>{{PropType::Tap, 1}}));
  EXPECT_EQ(traces, std::vector<std::string>{"use_power_up level=12 power_up_name=Tap"});
}

struct FakeBoard {
  bool canUseTool = true;
  bool maxAddPipe = false;
  int moves = 1;
  bool canPop = true;
  std::vector<std::string> calls;

  // The callbacks capture this, so the board must outlive their use. In return, a field changed
  // after SetLinks takes effect at the next call.
  PropManager::Links Links() {
    PropManager::Links l;
    l.CheckCanUseTool = [this] { return canUseTool; };
    l.TryCancelSelectedPipe = [this] { calls.push_back("cancel"); };
    l.IsMaxAddPipeCount = [this] { return maxAddPipe; };
    l.AddNewPiecePipe = [this](int v) { calls.push_back("addPipe" + std::to_string(v)); };
    l.MoveStackCount = [this] { return moves; };
    l.CanPopMove = [this] { return canPop; };
    l.PopMove = [this] { calls.push_back("pop"); };
    return l;
  }
};

// With no callbacks set, the checks have to refuse before anything is spent, which leaves both
// defaults at 3.
TEST_F(PropStoreTest, WithoutABoardTheToolChecksRefuseAndSpendNothing) {
  EXPECT_FALSE(props.TryUseProp_RollBack());
  EXPECT_FALSE(props.TryAddPipe());
  EXPECT_FALSE(props.TryUseTapProp());
  EXPECT_EQ(props.GetPropCount(PropType::RollBack), 3);
  EXPECT_EQ(props.GetPropCount(PropType::AddPipe), 3);
}

TEST_F(PropStoreTest, ToolChecksSpendOnlyWhenTheToolCanAct) {
  FakeBoard board;
  PropManager::SetLinks(board.Links());

  board.maxAddPipe = true;
  EXPECT_FALSE(props.TryAddPipe());
  board.maxAddPipe = false;
  EXPECT_TRUE(props.TryAddPipe());
  EXPECT_EQ(props.GetPropCount(PropType::AddPipe), 2);

  // The move history is not empty here (moves is 1), so the refusal comes from CanPopMove alone.
  board.canPop = false;  // an undo that would change nothing
  EXPECT_FALSE(props.TryUseProp_RollBack());
  board.canPop = true;
  board.canUseTool = false;
  EXPECT_FALSE(props.TryUseProp_RollBack());
  EXPECT_FALSE(props.TryUseTapProp());
  board.canUseTool = true;
  EXPECT_TRUE(props.TryUseProp_RollBack());
  EXPECT_EQ(props.GetPropCount(PropType::RollBack), 2);
  EXPECT_TRUE(props.TryUseTapProp());
  EXPECT_EQ(props.GetPropCount(PropType::Tap), 3) << "the tap is spent when the tap action ends";

  // Only the two successful uses appear, each cancelling the selected pipe before it acts. The
  // refused tries left no trace on the board, and the tap check called no action either.
  EXPECT_EQ(board.calls, (std::vector<std::string>{"cancel", "addPipe4", "cancel", "pop"}));
}

// An empty or blank prefix becomes x for packs, while unlimited lives take no prefix unless one is
// given. Their count is in half hours: 1 reads 30m, 2 reads 1h and 3 reads 1.5h. A count of 0
// still reads 30m, the shortest text.
TEST_F(PropStoreTest, CountTexts) {
  struct Case {
    PropData data;
    std::string prefix;
    std::string expected;
  };
  const Case cases[] = {
      {PropData(PropType::CardPackage, ECardPackageQuality::Green, 3), "", "x3"},
      {PropData(PropType::CardPackage, ECardPackageQuality::Green, 3), "+", "+3"},
      {PropData(PropType::CardPackage, ECardPackageQuality::Green, 3), "  ", "x3"},
      {PropData(PropType::Gold, 250), "x", "x250"},
      {PropData(PropType::UnlimitPower, 1), "", "30m"},
      {PropData(PropType::UnlimitPower, 2), "", "1h"},
      {PropData(PropType::UnlimitPower, 3), "+", "+1.5h"},
  };
  for (const auto& c : cases) EXPECT_EQ(props.GetPropCountText(c.data, c.prefix), c.expected) << c.expected;
  EXPECT_EQ(ScriptsCode::Manager::GameUIHelper::Instance()->GetUnlimiteTimeText(0), "30m");
}

TEST_F(PropStoreTest, IconsComeFromTheCommonAtlas) {
  // The resources have to be initialized before sprites are looked up. A type without an icon,
  // such as None, gives null.
  GameResourceManager::I()->Initialize();
  for (PropType t : {PropType::RollBack, PropType::Tap, PropType::AddPipe, PropType::Gold, PropType::Power,
                     PropType::UnlimitPower, PropType::NoAd}) {
    EXPECT_NE(props.GetPropSprite(PropData(t, 1)), nullptr) << engine::EnumToString(t);
  }
  EXPECT_NE(props.GetPropSprite(PropData(PropType::CardPackage, ECardPackageQuality::Orange, 1)), nullptr);
  EXPECT_EQ(props.GetPropSprite(PropData(PropType::None, 1)), nullptr);
}

}  // namespace
