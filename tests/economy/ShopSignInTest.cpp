// The sign-in ladder on the fake clock in a zone with daylight saving
// (Europe/Berlin: 2026-03-29 is 23 hours long), with advertisements that
// pay when the test says so.
#include <functional>
#include <memory>

#include "EconomyTestSupport.h"
#include "economy/shop/ShopManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/GameCommonConfigs.h"
#include "services/ads/AdManager.h"
#include "tests/support/LocalTime.h"
#include "tests/support/RecordingAds.h"

namespace {

using namespace economytest;
using ScriptsCode::Manager::ShopManager;
using ScriptsCode::Manager::ShopSignInInfo;

using testsupport::LocalUnix;

// Sets up a four-step ladder paying 50 gold, one Tap, one AddPipe and 200 gold. It opens at level
// 5, and currentLevel 6 means five finished levels, so the ladder is open unless a test lowers the
// level.
class ShopLadderTest : public EconomyFixture {
protected:
  ShopLadderTest() {
    engine::Clock::SetTimeZone("Europe/Berlin");
    ScriptsCode::StoreDataControl::Instance = root;
    auto hub = std::make_shared<GameCommonConfigs>();
    hub->functionOpenConfigs.ShopSignInOpenLevel = 5;
    const PropData rewards[] = {PropData(PropType::Gold, 50), PropData(PropType::Tap, 1),
                                PropData(PropType::AddPipe, 1), PropData(PropType::Gold, 200)};
    // Step numbers in the configuration start at 1, while the reward array and RewardDatas count
    // from 0.
    for (int i = 0; i < 4; ++i) hub->ShopSignInConfig._signInConfigs.push_back({i + 1, rewards[i]});
    GameResourceManager::I()->GameCommonConfigs = hub;
    GameManager::Instance()->currentLevel = 6;
    Brantle::AdManager::Instance()->SetRewardBackend(ads);
    ads->ready = true;
  }
  // The constructor put this test's backend, configuration and store into singletons that outlive
  // the fixture; they are taken out again so the next test does not start with them.
  ~ShopLadderTest() override {
    Brantle::AdManager::Instance()->SetRewardBackend(nullptr);
    GameResourceManager::I()->GameCommonConfigs.reset();
    ShopManager::Instance()->Dispose();
    ScriptsCode::StoreDataControl::Instance.reset();
  }

  // The time is local to the zone set in the constructor, so a call names a calendar moment in
  // Berlin and not an offset from the previous one.
  static void At(int y, int m, int d, int h, int mi = 0) { testsupport::SetLocalClock(y, m, d, h, mi); }
  // Gives the stored record itself, so the tests can check what was saved apart from what
  // GetSignInInfo reports.
  ScriptsCode::ShopSignInLocalData& record() { return *root->ShopSignInLocalData; }
  static ShopManager& shop() { return *ShopManager::Instance(); }
  // Asking for the info also brings the record up to date: after a lapsed day the stored times are
  // already cleared when this returns.
  int Progress() { return shop().GetSignInInfo().CurProgress; }
  int signedIn = 0;
  void Free() {
    shop().SignIn([this] { ++signedIn; });
  }
  // The callback counts only once the advertisement pays, so a test has to call ads->Reward()
  // before signedIn or the progress moves.
  void Ad() {
    shop().AdSignIn([this] { ++signedIn; });
  }

  std::shared_ptr<testsupport::RecordingAds> ads = std::make_shared<testsupport::RecordingAds>();
};

TEST_F(ShopLadderTest, AFreshLadderOffersTheFreeStepAndPaysStepOneAtOnce) {
  At(2026, 3, 2, 11);
  shop().Init();
  EXPECT_TRUE(shop().IsInit());
  ShopSignInInfo info = shop().GetSignInInfo();
  EXPECT_EQ(info.CurProgress, 0);
  EXPECT_TRUE(info.IsShowSignInBtn);
  EXPECT_FALSE(info.IsShowAdBtn);
  EXPECT_FALSE(info.IsCycleComplete);
  ASSERT_EQ(info.RewardDatas.size(), 4u);
  EXPECT_EQ(info.RewardDatas[1], PropData(PropType::Tap, 1));
  EXPECT_TRUE(shop().IsShowRedDot());

  Free();
  EXPECT_EQ(signedIn, 1);
  EXPECT_EQ(record().CurSignInProgress, 1);
  // The next free step opens at the coming local midnight, not 24 hours later: signing in at 11:00
  // on the 2nd gives 00:00 on the 3rd.
  EXPECT_EQ(record().EtaNextSignInTime, LocalUnix(2026, 3, 3));
  EXPECT_EQ(props.GetPropCount(PropType::Gold), 50);
  EXPECT_EQ(TraceCount("coinget"), 0) << "a step's coins are granted without a source";
  info = shop().GetSignInInfo();
  EXPECT_FALSE(info.IsShowSignInBtn);
  EXPECT_TRUE(info.IsShowAdBtn) << "today's free step is done: the advertisement may add one";
  EXPECT_EQ(info.SignInBtnRefreshTime, LocalUnix(2026, 3, 3));
  // The red dot follows the free step alone; it goes out although the advertisement button is
  // showing.
  EXPECT_FALSE(shop().IsShowRedDot());
  EXPECT_EQ(app.log().Errors(), std::vector<std::string>{});
}

TEST_F(ShopLadderTest, ALadderClosedBelowItsLevelStaysUninitialised) {
  GameManager::Instance()->currentLevel = 5;  // four finished levels
  shop().Init();
  EXPECT_FALSE(shop().IsInit());
  EXPECT_FALSE(shop().IsSignInOpen());
  EXPECT_FALSE(shop().IsShowRedDot());
  GameManager::Instance()->currentLevel = 6;
  // The level is looked at again on each call, so the ladder counts as open as soon as the level
  // rises, without another Init.
  EXPECT_TRUE(shop().IsSignInOpen());
}

TEST_F(ShopLadderTest, ADayMayBeUsedUntilItsEndButASkippedDayStartsOver) {
  At(2026, 3, 2, 23);
  Free();
  At(2026, 3, 3, 0, 30);
  // Signing in at 23:00 set the next time to midnight, so the free step is back after only an hour
  // and a half.
  EXPECT_TRUE(shop().GetSignInInfo().IsShowSignInBtn);
  EXPECT_EQ(Progress(), 1);
  At(2026, 3, 3, 23, 59);
  EXPECT_EQ(Progress(), 1);
  // The step that opened on the 3rd could be taken through the whole of that day. Once the 4th
  // begins it is lost, and the progress falls from 1 to 0.
  At(2026, 3, 4, 0, 30);
  EXPECT_EQ(Progress(), 0) << "no sign-in on the 3rd";
  EXPECT_EQ(record().EtaNextSignInTime, 0);
  Free();
  EXPECT_EQ(record().CurSignInProgress, 1);
  // 50 + 50 gold shows that step 1 was paid twice; step 2 would have given a Tap and left the gold
  // at 50.
  EXPECT_EQ(props.GetPropCount(PropType::Gold), 100) << "step 1 again";
}

TEST_F(ShopLadderTest, TheAdvertisementStepIsOncePerDayAndOnlyInTheCoolDown) {
  At(2026, 3, 2, 9);
  // The cool-down is the time between a free sign-in and the next midnight. Nothing has been
  // collected yet, so the request is refused and logged before an advertisement is shown.
  Ad();
  EXPECT_TRUE(ads->shown.empty()) << "not in a cool-down";
  EXPECT_EQ(app.log().Count("违规使用广告加速签到, inCoolDown: False, adUsedToday: False"), 1);
  Free();
  Ad();
  ASSERT_EQ(ads->shown.size(), 1u);
  EXPECT_EQ(ads->shown[0], Brantle::RewardAdPosition::ShopSignIn);
  EXPECT_EQ(record().CurSignInProgress, 1) << "nothing until the advertisement pays";
  ads->Reward();
  EXPECT_EQ(record().CurSignInProgress, 2);
  // The date is stored as the start of the day, not the moment of use: an advertisement at 9:00 on
  // the 2nd saves 00:00 on the 2nd. Comparing days is then enough to allow one per day.
  EXPECT_EQ(record().AdUsedDate, LocalUnix(2026, 3, 2));
  EXPECT_EQ(record().EtaNextSignInTime, LocalUnix(2026, 3, 3)) << "the next free step is still tomorrow";
  EXPECT_EQ(props.GetPropCount(PropType::Tap), 1);
  EXPECT_FALSE(shop().GetSignInInfo().IsShowAdBtn);
  Ad();
  EXPECT_EQ(ads->shown.size(), 1u);
  EXPECT_EQ(app.log().Count("违规使用广告加速签到, inCoolDown: True, adUsedToday: True"), 1);

  At(2026, 3, 3, 8);
  EXPECT_FALSE(shop().GetSignInInfo().IsShowAdBtn) << "outside the cool-down";
  Free();
  // The free step on the 3rd starts a new cool-down, and the saved advertisement date is still the
  // 2nd, so both conditions hold again.
  EXPECT_TRUE(shop().GetSignInInfo().IsShowAdBtn) << "a new day";
  // Free, advertisement, free makes three; the two refused requests did not run the callback.
  EXPECT_EQ(signedIn, 3);
}

// Two steps a day finish the four-step ladder in two days: steps 1 and 2 on the 2nd, steps 3 and 4
// on the 3rd. The gold comes from steps 1 and 4, 50 + 200 = 250.
TEST_F(ShopLadderTest, AFinishedLadderRefusesBothStepsUntilMidnightThenStartsOver) {
  At(2026, 3, 2, 10);
  Free();
  Ad();
  ads->Reward();
  At(2026, 3, 3, 10);
  Free();
  Ad();
  ads->Reward();
  EXPECT_EQ(record().CurSignInProgress, 4);
  EXPECT_EQ(props.GetPropCount(PropType::Gold), 250);
  ShopSignInInfo info = shop().GetSignInInfo();
  EXPECT_TRUE(info.IsCycleComplete);
  EXPECT_FALSE(info.IsShowSignInBtn);
  EXPECT_FALSE(info.IsShowAdBtn);
  At(2026, 3, 3, 23, 59);
  Free();
  Ad();
  EXPECT_EQ(record().CurSignInProgress, 4);
  // The refused request shows no third advertisement, so a player is not made to watch one that
  // cannot pay.
  EXPECT_EQ(ads->shown.size(), 2u);
  EXPECT_EQ(app.log().Count("违规使用签到, curProgress: 4, isAdSignIn: False"), 1);
  EXPECT_EQ(app.log().Count("违规使用签到, curProgress: 4, isAdSignIn: True"), 1);
  // A finished ladder restarts exactly at midnight, whereas an unfinished one keeps its progress
  // for the whole next day. Both saved times go back to 0, so the new cycle begins with neither a
  // cool-down nor a used advertisement.
  At(2026, 3, 4, 0, 0);
  info = shop().GetSignInInfo();
  EXPECT_EQ(info.CurProgress, 0);
  EXPECT_TRUE(info.IsShowSignInBtn);
  EXPECT_EQ(record().EtaNextSignInTime, 0);
  EXPECT_EQ(record().AdUsedDate, 0);
}

TEST_F(ShopLadderTest, TheShortDaylightSavingDayStillEndsAtTheCalendarsMidnight) {
  At(2026, 3, 28, 23);
  Free();
  EXPECT_EQ(record().EtaNextSignInTime, LocalUnix(2026, 3, 29));
  At(2026, 3, 29, 0, 30);
  Free();
  const int64_t eta = record().EtaNextSignInTime;
  EXPECT_EQ(eta, LocalUnix(2026, 3, 30));
  // 23 * 3600 is 82800 seconds. Adding a fixed 86400 to the midnight of the 29th would land at
  // 01:00 on the 30th, an hour after the day has changed.
  EXPECT_EQ(eta - LocalUnix(2026, 3, 29), 23 * 3600) << "the clocks went forward that night";
  At(2026, 3, 29, 23, 30);
  EXPECT_FALSE(shop().GetSignInInfo().IsShowSignInBtn);
  At(2026, 3, 30, 0, 0);
  EXPECT_TRUE(shop().GetSignInInfo().IsShowSignInBtn);
  At(2026, 3, 30, 23, 59);
  // The third step opened at 00:00 on the 30th and stays open through that day, so progress 2
  // survives until 23:59 and is lost only on the 31st.
  EXPECT_EQ(Progress(), 2);
  At(2026, 3, 31, 0, 1);
  EXPECT_EQ(Progress(), 0);
}

// The view refreshes only after its arrival animation: a second tap on the
// free button in that time must not collect a second step that day.
TEST_F(ShopLadderTest, ASecondFreeTapBeforeTheViewRefreshesCollectsNothing) {
  At(2026, 3, 2, 10);
  Free();
  Free();
  // Step 2 pays a Tap, so the gold would stay at 50 even if it were collected; the callback count
  // and the progress are what tell the two cases apart.
  EXPECT_EQ(signedIn, 1);
  EXPECT_EQ(record().CurSignInProgress, 1);
  EXPECT_EQ(props.GetPropCount(PropType::Gold), 50);
  EXPECT_EQ(app.log().Count("违规使用签到, curProgress: 1, isAdSignIn: False"), 1);
}

}  // namespace
