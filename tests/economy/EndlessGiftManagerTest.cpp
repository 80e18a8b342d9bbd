// The endless gift chain's rules on the fake UTC clock.
#include <memory>
#include <string>
#include <vector>

#include "EconomyTestSupport.h"
#include "economy/gift/EndlessGiftManager.h"
#include "game/save/EndlessGiftLocalData.h"
#include "runtime/assets/GameResourceManager.h"

namespace {

using namespace economytest;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using Zelmo::EEndlessGiftItemState;
using Zelmo::EEndlessGiftItemType;
using Zelmo::EEndlessRewardType;
using Zelmo::EndlessGiftConfig;
using Zelmo::EndlessGiftManager;

// Builds the time from UTC parts, so the result does not shift when a test changes the time zone.
int64_t UtcSeconds(int month, int day, int hour) {
  return engine::Clock::ToUnixSeconds(engine::DateTime::FromParts(2026, month, day, hour, 0, 0, 0,
                                                                  engine::DateTimeKind::Utc));
}

// Gifts A.. (ids 0..), free unless listed in video, each worth its id + 1 coins.
std::shared_ptr<EndlessGiftConfig> Gifts(int count, std::vector<int> video = {}) {
  auto config = std::make_shared<EndlessGiftConfig>();
  config->DurationDay = 7;
  config->BoxImgName = {"box_1", "box_2", "box_3"};
  for (int i = 0; i < count; ++i) {
    Zelmo::EndlessGiftItemConfig gift;
    gift.Id = i;
    gift.GType = EEndlessGiftItemType::Free;
    // The list holds ids, so Gifts(10, {2}) makes the third gift, C, a video gift.
    for (int v : video) {
      if (v == i) gift.GType = EEndlessGiftItemType::Video;
    }
    gift.RewardType = EEndlessRewardType::Prop;
    // Different amounts let the coin difference tell which gift was paid out.
    gift.RewardData = {PropData(PropType::Gold, i + 1)};
    config->GiftList.push_back(gift);
  }
  return config;
}

class EndlessGiftTest : public EconomyFixture {
protected:
  EndlessGiftTest() {
    // Must come before the next line, which writes into the configs.
    GameResourceManager::I()->Initialize();
    GameResourceManager::I()->GameCommonConfigs->functionOpenConfigs.EndlessGiftOpenLevel = 10;
    // Far above the open level of 10, so the feature is open unless a test lowers the level.
    GameManager::Instance()->currentLevel = 41;
    Brantle::AdManager::Instance()->SetRewardBackend(ads);
    MessageHandler::Add(MessageType::EndlessGiftSuccGet, &heard, &ClaimRecorder::OnClaim);
  }
  ~EndlessGiftTest() override {
    MessageHandler::Remove(MessageType::EndlessGiftSuccGet, &heard, &ClaimRecorder::OnClaim);
    Brantle::AdManager::Instance()->SetRewardBackend(nullptr);
  }

  // Every manager made here shares the fixture's save root. A second one therefore stands for a
  // relaunch: it reads the same saved chain but has none of the first one's run-time state.
  std::unique_ptr<EndlessGiftManager> Make(std::shared_ptr<const EndlessGiftConfig> config) {
    auto manager = std::make_unique<EndlessGiftManager>();
    manager->Init(root, std::move(config));
    return manager;
  }
  // The slots as letters, the unlocked one in lower case.
  static std::string Slots(EndlessGiftManager& m) {
    std::string out;
    for (const auto& item : m.GetAllEndlessGiftItemData()) {
      const char letter = static_cast<char>('A' + item->Id);
      // An unlocked id 2 turns from C into c. Since the case is taken from each slot's state, the
      // expected strings also check that just the first slot is open.
      out += item->State == EEndlessGiftItemState::Unlock ? static_cast<char>(letter - 'A' + 'a') : letter;
    }
    return out;
  }
  Zelmo::EndlessGiftLocalData& Local() { return *root->EndlessGiftLocalData; }

  std::shared_ptr<RecordingAds> ads = std::make_shared<RecordingAds>();
  ClaimRecorder heard;
};

TEST_F(EndlessGiftTest, TenGiftsMoveUpOneAClaimAndWrapAround) {
  auto m = Make(Gifts(10));
  EXPECT_EQ(Slots(*m), "aBCDEFG");
  EXPECT_EQ(Local().NextGiftIndex, 7);
  const int coins = props.GetPropCount(PropType::Gold);
  // Claiming drops the first index and appends the one in NextGiftIndex. Here 0 leaves, 7 joins,
  // and the next index becomes 8.
  m->TryGetGift();
  EXPECT_EQ(Slots(*m), "bCDEFGH");
  EXPECT_EQ(Local().NextGiftIndex, 8);
  EXPECT_EQ(props.GetPropCount(PropType::Gold) - coins, 1);
  // Three more claims append 8, 9 and then 0, since the index wraps at ten, which leaves 1 as the
  // next.
  for (int i = 0; i < 3; ++i) m->TryGetGift();
  EXPECT_EQ(Slots(*m), "eFGHIJA");
  EXPECT_EQ(Local().NextGiftIndex, 1);
  EXPECT_EQ(Local().GiftList, (std::vector<int>{4, 5, 6, 7, 8, 9, 0}));
  EXPECT_EQ(heard.claims, 4);
  EXPECT_EQ(TraceCount("coinget"), 4);
  // The fourth claim paid D, whose id 3 is worth 3 + 1 = 4 coins.
  EXPECT_EQ(traces.back(), "coinget cardgiftcoin=4");
  // The runtime list is what a relaunch makes from the saved one.
  EXPECT_EQ(Slots(*Make(Gifts(10))), "eFGHIJA");
  EXPECT_EQ(app.log().Errors(), std::vector<std::string>{});
}

TEST_F(EndlessGiftTest, FiveGiftsRepeatWithinTheFirstSeason) {
  auto m = Make(Gifts(5));
  // Seven slots from five gifts hold 0, 1, 2, 3, 4, 0, 1, so the next index is 2.
  EXPECT_EQ(Slots(*m), "aBCDEAB");
  EXPECT_EQ(Local().NextGiftIndex, 2);
}

TEST_F(EndlessGiftTest, IndicesPastAShortenedListAreSkipped) {
  // Saved under ten gifts; five remain.
  Local().GiftList = {3, 4, 5, 6, 7, 8, 9};
  Local().NextGiftIndex = 0;
  // Lies ahead of the fake clock's 2 March, so the saved season still runs and its list is read
  // instead of being replaced.
  Local().ActiveResetTime = UtcSeconds(3, 9, 0);
  auto m = Make(Gifts(5));
  // Of the saved indices just 3 and 4 exist among five gifts. The other five are left out of the
  // slots but stay in the save.
  EXPECT_EQ(Slots(*m), "dE");
  EXPECT_TRUE(app.log().Contains("EndlessGiftItemData 索引越界, 越界的索引值为9"));
  // Removes 3 and appends 0. The saved list still carries 5 to 9, so the slots show only gifts 4
  // and 0.
  m->TryGetGift();
  EXPECT_EQ(Local().GiftList, (std::vector<int>{4, 5, 6, 7, 8, 9, 0}));
  EXPECT_EQ(Local().NextGiftIndex, 1);
  EXPECT_EQ(Slots(*m), "eA");
}

TEST_F(EndlessGiftTest, NoGiftsKeepTheFeatureClosedWithOneError) {
  // A missing config and one with an empty gift list must behave the same.
  for (auto config : {std::shared_ptr<EndlessGiftConfig>(), Gifts(0)}) {
    // Clears the log so that each pass counts its own error.
    app.log().Clear();
    auto m = Make(config);
    EXPECT_EQ(app.log().Errors().size(), 1u);
    EXPECT_FALSE(m->IsFunctionOpen());
    // Even an explicit reset must not start a season without gifts, so list and time stay empty.
    m->ResetGiftLocalData();
    EXPECT_TRUE(Local().GiftList.empty());
    EXPECT_EQ(Local().ActiveResetTime, 0);
    EXPECT_TRUE(m->GetAllEndlessGiftItemData().empty());
    EXPECT_FALSE(m->IsShowRedDot());
    m->TryGetGift();  // nothing to claim: logged, no crash
    EXPECT_EQ(heard.claims, 0);
  }
}

TEST_F(EndlessGiftTest, ASeasonEndsDurationDaysLaterInUtcAndWaitsForTheWindowToClose) {
  // New York moves its clocks forward on 8 March 2026, inside this season. Seven days counted in
  // local time would miss the UTC end by an hour.
  engine::Clock::SetTimeZone("America/New_York");
  engine::Clock::SetFakeUnixMilliseconds(UtcSeconds(3, 1, 12) * 1000);
  auto m = Make(Gifts(10));
  EXPECT_TRUE(m->IsActivityOutOfTime()) << "no season yet counts as past";
  m->ResetGiftLocalData();
  EXPECT_EQ(m->GetActiveEndTime(), UtcSeconds(3, 8, 12));
  m->TryGetGift();
  engine::Clock::SetFakeUnixMilliseconds(UtcSeconds(3, 8, 12) * 1000 - 1000);
  EXPECT_FALSE(m->IsActivityOutOfTime());
  // One second past the end. The refresh below happens at this moment, which is where the extra
  // second in the new end time comes from.
  engine::Clock::SetFakeUnixMilliseconds(UtcSeconds(3, 8, 12) * 1000 + 1000);
  EXPECT_TRUE(m->IsActivityOutOfTime());
  // An open window blocks the reset, so the gifts on show do not change under the player.
  m->IsVisitingUI = true;
  m->ResetGiftLocalData();
  EXPECT_EQ(Slots(*m), "bCDEFGH") << "no new season under the open window";
  m->IsVisitingUI = false;
  m->ResetGiftLocalData();
  EXPECT_EQ(Slots(*m), "aBCDEFG");
  EXPECT_EQ(m->GetActiveEndTime(), UtcSeconds(3, 15, 12) + 1) << "seven days from the refresh, not from the old end";
  // The zone would otherwise carry over into later tests.
  engine::Clock::ResetTimeZone();
}

TEST_F(EndlessGiftTest, NothingOpensBeforeTheOpenLevel) {
  GameManager::Instance()->currentLevel = 10;  // 9 finished
  auto m = Make(Gifts(10));
  EXPECT_FALSE(m->IsFunctionOpen());
  m->ResetGiftLocalData();
  EXPECT_TRUE(Local().GiftList.empty());
  // Level 11 means ten finished, which meets the open level. The same manager now reports open, so
  // the level is checked at the time of the call.
  GameManager::Instance()->currentLevel = 11;
  EXPECT_TRUE(m->IsFunctionOpen());
}

TEST_F(EndlessGiftTest, TheFreeRedDotIsSpentForTheRunAndBackAfterARelaunch) {
  auto m = Make(Gifts(10, {2}));
  m->ResetGiftLocalData();
  EXPECT_TRUE(m->IsShowRedDot());
  EXPECT_TRUE(m->GetAllEndlessGiftItemData().front()->IsShowRedDot);
  m->TryGetGift();  // A, free
  EXPECT_FALSE(m->IsShowRedDot()) << "B is free too, but a free gift was taken in this run";
  EXPECT_FALSE(m->GetAllEndlessGiftItemData().front()->IsShowRedDot);
  // The claim was saved, so this manager starts at B. The mark that a free gift was taken was not
  // saved, so the dot is back.
  auto relaunched = Make(Gifts(10, {2}));
  EXPECT_TRUE(relaunched->IsShowRedDot());
  EXPECT_TRUE(relaunched->GetAllEndlessGiftItemData().front()->IsShowRedDot);
  relaunched->TryGetGift();  // B
  EXPECT_FALSE(relaunched->IsShowRedDot()) << "C wants a video";
}

TEST_F(EndlessGiftTest, AVideoGiftMovesOnlyWhenTheAdvertisementPays) {
  auto m = Make(Gifts(10, {0}));
  m->ResetGiftLocalData();
  EXPECT_FALSE(m->IsShowRedDot());
  // A is a video gift, so the call asks for an advertisement and leaves the chain alone until a
  // result arrives.
  m->TryGetGift();
  ASSERT_EQ(ads->shown.size(), 1u);
  EXPECT_EQ(ads->shown[0], Brantle::RewardAdPosition::EndlessGift);
  ads->Fail();
  EXPECT_EQ(Slots(*m), "aBCDEFG");
  EXPECT_EQ(heard.claims, 0);
  // The failure must leave the gift claimable, so a second attempt asks again and this time gets
  // paid.
  m->TryGetGift();
  ads->Reward();
  EXPECT_EQ(Slots(*m), "bCDEFGH");
  EXPECT_EQ(heard.claims, 1);
  EXPECT_TRUE(m->IsShowRedDot()) << "a video claim spends no free dot";
  // A result after the manager is gone changes nothing.
  m->ResetGiftLocalData();
  // The reset has put the video gift A back in front, so this claim is still waiting for its
  // advertisement when the manager is destroyed.
  m->TryGetGift();
  m.reset();
  // The late result must not reach the destroyed manager, and the claim count stays at 1.
  ads->Reward();
  EXPECT_EQ(heard.claims, 1);
}

TEST_F(EndlessGiftTest, ABoxGiftSendsItsBoxNumber) {
  auto config = Gifts(10);
  // Makes every gift a box of the same kind, so whichever is claimed has to report box 2.
  for (auto& gift : config->GiftList) gift.RewardType = EEndlessRewardType::Box2;
  auto m = Make(config);
  Local().GiftList = {9, 0, 1, 2, 3, 4, 5};
  Local().NextGiftIndex = 6;
  Local().ActiveResetTime = UtcSeconds(3, 9, 0);
  m->TryGetGift();
  EXPECT_EQ(TraceCount("cardgift cardgift_box=2"), 1);
  // Counts by event name alone, so a second box event with another number would be noticed.
  EXPECT_EQ(TraceCount("cardgift"), 1);
}

}  // namespace
