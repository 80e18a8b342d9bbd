// Whether an interstitial attempt shows: the place, level and count gates and
// the cool-down rules, all read from the A/B pacing record.
#include "AdTestSupport.h"
#include "engine/text/Json.h"
#include "services/ads/AdPositon.h"

namespace {

using namespace adstest;
using Brantle::AdABTestConfig;
using Place = Brantle::EInterstitialAdPlace;

// Sets pacing records and player progress and checks which interstitial attempts reach the SDK.
// Record builds a base record that a test can adjust, Use hands it over as JSON through the A/B
// answers, and Attempt clears the cool-down, tries once and compares the number of show calls
// before and after. Record and progress must be in place before the attempt. The tests of the
// cool-down call the ad manager directly, since Attempt would wipe the wait they measure.
AdABTestConfig Record(int type, int place, int dailyOpen = 0, int eachOpen = 0) {
  AdABTestConfig r;
  r.type = type;
  r.place = place;
  r.stages0.Items = {{1, 20, 5, 60}, {2, -1, 21, 30}};
  r.stages1.minlevel = 5;
  r.stages1.items = {{1, 60, -1, 0}};
  r.stages2.Items = {{1, 60, 0, 100}};
  r.unshown = {dailyOpen, eachOpen};
  return r;
}

class GateTest : public AdFixture {
protected:
  void Use(const AdABTestConfig& record) { SetRecord(engine::json::ToText(record)); }
  // One attempt from a clean cool-down; true when the SDK was asked to show.
  bool Attempt(Place place) {
    // MinValue and -1 leave no earlier show to wait for, so only the place, level and count gates
    // decide.
    ads()->preShowInterstitialTime = engine::DateTime::MinValue();
    ads()->interInterval = -1;
    const int before = InterstitialShows();
    ads()->TryShowInterstitialAd(place, Brantle::AdPositon::DailyChallengeLevelComplete);
    return InterstitialShows() > before;
  }
};

TEST_F(GateTest, PlaceGateAdmitsOnlyThePlacesOfTheRecordsPlaceValue) {
  SetProgress(30, 50, 50);  // every level and count gate open
  const Place places[] = {Place::LevelFinish,
                          Place::LevelEnd_Button,
                          Place::LevelStart,
                          Place::LevelFinish_DailyChallenge,
                          Place::LevelFinish_GoldlLevel,
                          Place::LevelFinish_LimitedTimeLevel};
  for (int c = 0; c <= 2; ++c) {
    Use(Record(7, c));
    for (Place place : places) {
      const int p = static_cast<int>(place);
      // Record place 1 admits place 1 alone and 2 admits both 1 and 2, but neither admits place 0.
      const bool expected = (p == 0 && c == 0) || (p == 1 && c >= 1) || (p == 2 && c == 2);
      EXPECT_EQ(Attempt(place), expected) << "place " << p << " with record place " << c;
    }
  }
}

TEST_F(GateTest, LevelGateAndFinishedLevelMinimums) {
  struct Case {
    const char* what;
    int type, place, level, today, run, dailyOpen, eachOpen;
    bool shows;
  };
  // With place 0 the level just finished counts: current level 6 means 5, the first stage's lower
  // bound, and passes at once, while 7 needs 3 + 1 wins today and 1 + 1 this run. With place 2 the
  // current level itself counts, and 3 and 1 wins are enough.
  const Case cases[] = {
      {"type 0: the first stage's level passes at once", 0, 0, 6, 0, 0, 3, 1, true},
      {"type 0: above it the minimums apply", 0, 0, 7, 0, 0, 3, 1, false},
      {"place 0 needs dailyOpen + 1 and eachOpen + 1", 0, 0, 7, 4, 2, 3, 1, true},
      {"one win short today", 0, 0, 7, 3, 2, 3, 1, false},
      {"one win short this run", 0, 0, 7, 4, 1, 3, 1, false},
      {"place 2 counts the current level", 0, 2, 5, 0, 0, 3, 1, true},
      {"place 2 below the first stage", 0, 2, 4, 9, 9, 0, 0, false},
      {"place 2 needs no extra win", 0, 2, 7, 3, 1, 3, 1, true},
      {"type 1: its own minimum level passes at once", 1, 0, 6, 0, 0, 3, 1, true},
      {"type 1 above it with the minimums", 1, 0, 8, 4, 2, 3, 1, true},
      {"type 1 above it without", 1, 0, 8, 0, 0, 3, 1, false},
      {"type 1 below it", 1, 0, 4, 9, 9, 0, 0, false},
      {"other types: the minimums alone", 7, 0, 2, 4, 2, 3, 1, true},
      {"other types without them", 7, 0, 2, 3, 2, 3, 1, false},
  };
  for (const Case& c : cases) {
    Use(Record(c.type, c.place, c.dailyOpen, c.eachOpen));
    SetProgress(c.level, c.today, c.run);
    EXPECT_EQ(Attempt(c.place == 2 ? Place::LevelStart : Place::LevelFinish), c.shows) << c.what;
  }
}

TEST_F(GateTest, TypeZeroWithoutStagesNeverShowsAndNoAdsStopsEveryInterstitial) {
  AdABTestConfig empty = Record(0, 0);
  empty.stages0.Items.clear();
  Use(empty);
  SetProgress(30, 50, 50);
  EXPECT_FALSE(Attempt(Place::LevelFinish));

  Use(Record(7, 0));
  ads()->SetNoAd(true);
  EXPECT_FALSE(Attempt(Place::LevelFinish));
  ads()->SetNoAd(false);
  EXPECT_TRUE(Attempt(Place::LevelFinish));
}

TEST_F(GateTest, CoolDownSecondsByRule) {
  struct Case {
    const char* what;
    int type, level, liveDays, lastDayRewards, seconds;
  };
  AdABTestConfig r = Record(0, 0);
  // The seconds stand last here and second in the two lists below. Levels 1 to 4 give 30, 5 and up
  // give 90 because -1 leaves the top open, and level 0 fits no stage and gets 180.
  r.stages0.Items = {{1, 4, 1, 30}, {2, -1, 5, 90}};
  r.stages1.items = {{1, 20, 2, 0}, {2, 50, -1, 3}};
  // Counts 1 to 2 give 40 and 3 to 5 give 70; here the lower bound comes before the upper, and
  // stages1 has it the other way round.
  r.stages2.Items = {{1, 40, 1, 2}, {2, 70, 3, 5}};
  const Case cases[] = {
      {"type 0 by the current level", 0, 3, 0, 0, 30},
      {"type 0 open upper bound", 0, 500, 0, 0, 90},
      {"type 0 no stage", 0, 0, 0, 0, 180},
      {"type 1 by live days", 1, 1, 1, 0, 20},
      {"type 1 open upper bound", 1, 1, 999, 0, 50},
      {"type 2: no rewarded ad yesterday counts as one", 2, 1, 0, 0, 40},
      {"type 2 by yesterday's count", 2, 1, 0, 4, 70},
      {"type 2 has no open bound", 2, 1, 0, 6, 180},
      {"type 7 has no rule", 7, 1, 0, 0, 180},
  };
  for (const Case& c : cases) {
    r.type = c.type;
    Use(r);
    // No attempt runs here, so the manager is made to read the new record before the interval is
    // asked for.
    ads()->GetADABConfig();
    game()->currentLevel = c.level;
    user().liveDays = c.liveDays;
    user().SetLastDayRewardAdShowCount(c.lastDayRewards);
    EXPECT_EQ(ads()->GetInterInterval(), c.seconds) << c.what;
  }
}

TEST_F(GateTest, CoolDownRunsFromTheReturnAndTheFirstAttemptOfARunPasses) {
  Use(Record(0, 0));  // level 5..20: 60 seconds
  SetProgress(10, 50, 50);
  ads()->TryShowInterstitialAd(Place::LevelFinish, "tag");
  ASSERT_EQ(InterstitialShows(), 1);
  EXPECT_EQ(ads()->interInterval, -1);
  ads()->OnApplicationFocus(true);
  Advance(30);
  ads()->OnApplicationFocus(false);

  // 59 seconds after the return is 89 after the show, so a cool-down of 60 counted from the show
  // would already be over. One more second makes exactly 60, which is enough.
  Advance(59);
  ads()->TryShowInterstitialAd(Place::LevelFinish, "tag");
  EXPECT_EQ(InterstitialShows(), 1);
  EXPECT_EQ(ads()->interInterval, 60);
  Advance(1);
  ads()->TryShowInterstitialAd(Place::LevelFinish, "tag");
  EXPECT_EQ(InterstitialShows(), 2);
}

TEST_F(GateTest, AnInterstitialThatIsNotReadyChangesNothing) {
  Use(Record(0, 0));
  SetProgress(10, 50, 50);
  fake->SetAnswer("hasInterstitialAd", Value(false));
  ads()->TryShowInterstitialAd(Place::LevelFinish, "tag");
  EXPECT_EQ(InterstitialShows(), 0);
  // The interval is worked out even though no ad is ready, but the flags and the show count stay
  // untouched.
  EXPECT_EQ(ads()->interInterval, 60);
  EXPECT_FALSE(ads()->loseFocusByAdShown);
  EXPECT_FALSE(ads()->isShowInterstitialAd);
  EXPECT_EQ(user().interAdShowCount, 0);

  fake->SetAnswer("hasInterstitialAd", Value(true));
  ads()->TryShowInterstitialAd(Place::LevelFinish, "tag");
  EXPECT_EQ(InterstitialShows(), 1);
  EXPECT_EQ(user().interAdShowCount, 1);
}

TEST_F(GateTest, ARewardSetsTheDesignersCoolDownNotTheABOne) {
  const int designer = AdManager::configs_adABTestConfig().intercd_after_video;
  ASSERT_GT(designer, 5);
  AdABTestConfig r = Record(0, 0);
  r.intercd_after_video = 5;
  // From level 5 up the stage asks for 1 second and the record's own value for 5, both shorter
  // than the designer's.
  r.stages0.Items = {{1, -1, 5, 1}};
  Use(r);
  SetProgress(10, 50, 50);
  fake->AutoPlayAds();
  ForwardPauses();
  ads()->ShowRewardVideo(Brantle::RewardAdPosition::GetGold, nullptr, nullptr);
  app.Step(10);
  EXPECT_EQ(ads()->interInterval, designer);

  // This is at least 5 seconds, so a wait of the record's 5 would be over here.
  Advance(designer - 1);
  ads()->TryShowInterstitialAd(Place::LevelFinish, "tag");
  EXPECT_EQ(InterstitialShows(), 0);
  Advance(1);
  ads()->TryShowInterstitialAd(Place::LevelFinish, "tag");
  EXPECT_EQ(InterstitialShows(), 1);
}

}  // namespace
