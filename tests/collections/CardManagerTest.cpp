// The card collection's rules: draws with their guarantee, copies and unseen
// marks, dust, the daily swap, completion rewards, the period and the record.
#include <algorithm>

#include "collections/card/CardUtils.h"
#include "core/message/MessageHandler.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/text/Json.h"
#include "game/save/CardLocalData.h"
#include "tests/collections/CardTestSupport.h"

namespace cardtest {
namespace {

using Card::Logic::CardUtils;
using Card::Logic::PackageDrawResult;

// The ids keep the order of the draw and repeated cards, so the last entry is the one the
// guarantee may have replaced.
std::vector<int> Ids(const PackageDrawResult& result) {
  std::vector<int> ids;
  for (const auto& card : result.Cards) ids.push_back(card.CardId);
  return ids;
}

// The quality's numeric value is the number of stars.
int Stars(Card::Logic::CardManager& cards, int id) { return static_cast<int>(cards.GetCardQuality(id)); }

// ---- draws ------------------------------------------------------------------------

TEST_F(CardFixture, AGreenPackWithoutATwoStarPickEndsWithAnUnpickedTwoStarCard) {
  // Draws are random, so the rule is tried over 40 fixed seeds, and a failure can be repeated from
  // the seed it prints.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    engine::Random::InitState(seed);
    cards->DrawSinglePack(ECardPackageQuality::Green);
    // The result is taken out on each round, so the next round reads its own pack.
    auto result = cards->GetPackageDrawResult();
    ASSERT_TRUE(result) << seed;
    const auto ids = Ids(*result);
    ASSERT_EQ(ids.size(), 3u);
    // The first two picks must stay 1-star cards. Only the last place may change, to card 2 or
    // card 7, the 2-star cards.
    EXPECT_EQ(Stars(*cards, ids[0]), 1) << seed;
    EXPECT_EQ(Stars(*cards, ids[1]), 1) << seed;
    EXPECT_TRUE(ids[2] == 2 || ids[2] == 7) << "the last pick became a 2-star card, seed " << seed;
  }
}

TEST_F(CardFixture, APackHoldingItsGuaranteedStarIsLeftAsPicked) {
  // Every card weighs the same: some packs hold a 2-star card, some do not.
  const auto pack = Pack(ECardPackageQuality::Green, 3, {{1, 1}, {2, 1}, {4, 1}, {7, 1}});
  // Both counters must end above zero, or one of the two branches was never tested.
  int kept = 0, replaced = 0;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    engine::Random::InitState(seed);
    const auto picked = CardUtils::PickCardsByWeight(pack.CardPool(), 3);
    // The same seed is set again so that CalculateDrawnCards starts from the same picks as the
    // plain pick above. This holds only while it uses no random number before picking.
    engine::Random::InitState(seed);
    const auto drawn = cards->CalculateDrawnCards(pack, 2);
    const bool hadTwoStar = std::any_of(picked.begin(), picked.end(), [&](int id) { return Stars(*cards, id) == 2; });
    if (hadTwoStar) {
      EXPECT_EQ(drawn, picked) << seed;
      ++kept;
    } else {
      ASSERT_EQ(drawn.size(), 3u);
      // Only the last card is replaced. Picks of 1, 4, 1 keep 1 and 4, and the third becomes 2 or
      // 7.
      EXPECT_EQ(std::vector<int>(drawn.begin(), drawn.end() - 1), std::vector<int>(picked.begin(), picked.end() - 1));
      EXPECT_EQ(Stars(*cards, drawn.back()), 2) << seed;
      ++replaced;
    }
  }
  EXPECT_GT(kept, 0);
  EXPECT_GT(replaced, 0);
}

TEST_F(CardFixture, APoolWithoutTheGuaranteedStarGivesAPackWithoutIt) {
  cards->DrawSinglePack(ECardPackageQuality::Blue);  // guarantees 3 stars; its pool has only card 1
  auto result = cards->GetPackageDrawResult();
  ASSERT_TRUE(result);
  // When no card can meet the guarantee the picks stand as they are. The pack still holds two
  // cards, since a card can be picked more than once.
  EXPECT_EQ(Ids(*result), (std::vector<int>{1, 1}));
}

TEST_F(CardFixture, TwoCopiesOfANewCardMarkOnlyTheFirstAndAGradeWithoutPacksOnlyTraces) {
  cards->DrawSinglePack(ECardPackageQuality::Blue);
  auto result = cards->GetPackageDrawResult();
  ASSERT_TRUE(result);
  ASSERT_EQ(result->Cards.size(), 2u);
  // First unlock is decided card by card within the pack, so the second copy already counts as
  // owned.
  EXPECT_TRUE(result->Cards[0].IsFirstUnlock);
  EXPECT_FALSE(result->Cards[1].IsFirstUnlock);
  EXPECT_EQ(cards->GetCardCount(1), 2);
  // Two copies are owned, but the unseen list holds the id once.
  EXPECT_EQ(record().UnCheckCardIdList, (std::vector<int>{1}));
  EXPECT_TRUE(cards->IsFunctionOpen());

  // A card owned before the pack is no first unlock.
  cards->DrawSinglePack(ECardPackageQuality::Blue);
  result = cards->GetPackageDrawResult();
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->Cards[0].IsFirstUnlock);

  // The packs above left traces of their own, which would break the exact comparison below.
  traces.clear();
  cards->DrawSinglePack(ECardPackageQuality::Orange);
  // The opening is traced even though this grade has no pack, but no result is queued.
  EXPECT_EQ(traces, (std::vector<std::string>{"cardopen cardopen=4"}));
  EXPECT_FALSE(cards->GetPackageDrawResult());
}

TEST_F(CardFixture, AGrantedPackIsDrawnAndQueuedForThePackWindow) {
  // The packs are granted as ordinary props and not through the card manager. A count of 2 means
  // two separate draws.
  ScriptsCode::Manager::PropManager::Get().AddProps(
      {PropData(PropType::CardPackage, ECardPackageQuality::Blue, 2)}, ScriptsCode::GameEnum::EFromPlace::LevelCoin);
  std::vector<std::shared_ptr<PackageDrawResult>> taken;
  // The first argument is an upper limit: five are asked for, two are waiting and two come back.
  EXPECT_EQ(cards->TakePackageDrawResults(5, taken), 2);
  EXPECT_EQ(TracesOf("cardopen").size(), 2u);
  EXPECT_TRUE(cards->IsShowCardGuide());
  // The guide depends on a flag in the player's saved data, and setting it is enough to stop the
  // guide.
  root->UserStoreData().isShowedCardGuide = true;
  EXPECT_FALSE(cards->IsShowCardGuide());
}

// ---- dust --------------------------------------------------------------------------

struct DustCase {
  const char* name;
  std::vector<int> owned;
  int offer;
  bool paid;
  // Only the cards listed here are checked, each against its number of copies after the exchange.
  std::vector<std::pair<int, int>> copiesAfter;  // card, copies
};

// Only copies beyond the first can be spent. Change is given in copies of other cards that had a
// spare, and it must stay below the value spent.
TEST_F(CardFixture, DustPaysHighestStarsFirstAndGivesChangeBelowWhatWasSpent) {
  // In the first row a 5-star copy pays a price of 3 and leaves 2, so card 2 goes from 2 copies to
  // 3. In the second row the same 2 come back as two 1-star copies, and card 1 goes from 2 to 4.
  // In the fourth row the only spare is worth 1, which is too little.
  const DustCase cases[] = {
      // A spare 5-star and a spare 2-star pay 3: the 5-star goes, a 2-star comes back.
      {"exact change", {3, 3, 2, 2}, 1, true, {{3, 1}, {2, 3}}},
      // With a 1-star card as the only other spare card: two 1-star copies back.
      {"change in ones", {3, 3, 1, 1}, 1, true, {{3, 1}, {1, 4}}},
      {"no change", {3, 3}, 2, true, {{3, 1}}},
      {"too poor", {1, 1, 2}, 1, false, {{1, 2}, {2, 1}}},
      // A lone spare 5-star pays 3 and gets nothing back: its own copy would
      // make the exchange free.
      {"lone spare five", {3, 3}, 1, true, {{3, 1}}},
      // A spare 5-star and 3-star pay 1: one 3-star back, the next would be worth 6.
      {"change capped", {3, 3, 5, 5}, 3, true, {{3, 1}, {5, 3}}},
  };
  for (const DustCase& c : cases) {
    // Each row starts from a fresh record, so copies spent in one row do not affect the next.
    Boot(FixtureConfigs(), c.owned);
    EXPECT_EQ(cards->DustExchange(c.offer), c.paid) << c.name;
    for (auto [card, copies] : c.copiesAfter) EXPECT_EQ(cards->GetCardCount(card), copies) << c.name << " card " << card;
    if (!c.paid) {
      // A refused exchange must leave the whole list untouched, its order included.
      EXPECT_EQ(record().OwnedCardIdList, c.owned) << c.name;
    }
  }
}

TEST_F(CardFixture, ADustOfferDrawsItsPacksAndAnOfferOutsideTheListIsRefused) {
  Boot(FixtureConfigs(), {3, 3});
  // Two copies of a 5-star card count as 5 and not 10, because the last copy is never spendable.
  EXPECT_EQ(cards->GetRepeatStarCount(), 5);
  EXPECT_TRUE(cards->IsExchangePack(4));
  EXPECT_TRUE(cards->DustExchange(4));
  // An offer of packs is drawn at once, and the result waits for the pack window.
  EXPECT_TRUE(cards->GetPackageDrawResult());
  // Offers are numbered from 1, so 0 and 9 fall on either side of the list. Both are refused, and
  // a lookup gives 0 or false.
  EXPECT_FALSE(cards->DustExchange(0));
  EXPECT_FALSE(cards->DustExchange(9));
  EXPECT_EQ(cards->GetDustExchangeCount(9), 0);
  EXPECT_FALSE(cards->IsExchangePack(9));
}

TEST_F(CardFixture, TheExchangeRedDotShowsUntilAcknowledgedOnce) {
  Boot(FixtureConfigs(), {3, 3});
  EXPECT_TRUE(cards->IsShowExchangeRedDot());
  cards->UpdateExchangeRedDot();
  // The spare stars are still there, so it is the saved flag alone that hides the dot.
  EXPECT_FALSE(cards->IsShowExchangeRedDot());
  EXPECT_TRUE(record().IsClickedExchangeRedDot);
}

// ---- swap --------------------------------------------------------------------------

TEST_F(CardFixture, TheDailySwapStopsAtItsLimitAndNeverTakesTheLastCopy) {
  // Each swap takes one copy of card 6 and returns one, so seven copies remain throughout. The
  // sixth swap is therefore refused by the daily limit and not for want of spares.
  Boot(FixtureConfigs(), {6, 6, 6, 6, 6, 6, 6});
  // Card 6 is the only 4-star card: each swap gives it back.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(cards->ExchangeCard(6), 6) << i;
  EXPECT_EQ(record().ExchangeCount, 5);
  const auto before = record().OwnedCardIdList;
  // A result of -1 means refused, and the cards must be unchanged.
  EXPECT_EQ(cards->ExchangeCard(6), -1);
  EXPECT_EQ(record().OwnedCardIdList, before);

  // With a single copy the swap is refused and does not use up one of the day's swaps.
  Boot(FixtureConfigs(), {6});
  EXPECT_EQ(cards->ExchangeCard(6), -1);
  EXPECT_EQ(cards->GetCardCount(6), 1);
  EXPECT_EQ(record().ExchangeCount, 0);
  EXPECT_EQ(cards->ExchangeCard(99), -1);
}

TEST_F(CardFixture, TheSwapPicksAmongCardsOfTheSameStarsAndOffersOnlySpareHighCards) {
  Boot(FixtureConfigs(), {2, 2, 2, 6, 6, 5, 5, 3});
  Card::Logic::CardManager::SetSwapSeedForTests(7);
  // The draw may return the very card that was given, so both outcomes are accepted and the counts
  // below depend on which one came.
  const int got = cards->ExchangeCard(2);
  ASSERT_TRUE(got == 2 || got == 7);
  // Card 2 starts with 3 copies and gives one up. If it comes back there are 3 again; otherwise 2
  // remain and card 7 has its first.
  EXPECT_EQ(cards->GetCardCount(2), got == 2 ? 3 : 2);
  EXPECT_EQ(cards->GetCardCount(7), got == 7 ? 1 : 0);
  const auto offers = cards->GetAllExchangeCardData();
  // Card 6 alone qualifies. Cards 2 and 5 have spares but only 2 and 3 stars, and card 3 has 5
  // stars but a single copy.
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0].Id, 6);
  EXPECT_EQ(offers[0].ShowType, Card::Data::ECardShowType::ShowChooseForExchange);
}

// ---- completion ----------------------------------------------------------------------

TEST_F(CardFixture, TheLastThemePaysItselfThenTheAllThemesRewardOnce) {
  // All cards but 7 are owned and theme 1 is already marked as paid, so card 7 finishes theme 2
  // and the whole collection at once.
  Boot(FixtureConfigs(), {1, 2, 3, 4, 5, 6}, {1});
  const int coins = Coins();
  traces.clear();
  cards->AddCard(7);
  EXPECT_EQ(TracesOf("cardtheme"), (std::vector<std::string>{"cardtheme cardtheme_getreward=2",
                                                              "cardtheme cardtheme_getreward=10"}));
  EXPECT_EQ(TracesOf("coinget"), (std::vector<std::string>{"coinget cardthemecoin=200", "coinget cardbigrewardcoin=1000"}));
  // The theme pays 200 and the full collection 1000, and both are credited within the one AddCard
  // call.
  EXPECT_EQ(Coins(), coins + 1200);
  EXPECT_TRUE(record().HasReceivedFinalReward);
  // Each call hands over the next completion in the queue, the theme before the full collection.
  auto theme = cards->GetCardCompleteRewardInfo();
  auto all = cards->GetCardCompleteRewardInfo();
  ASSERT_TRUE(theme && all);
  EXPECT_TRUE(theme->isThemeReward);
  EXPECT_FALSE(all->isThemeReward);
  EXPECT_EQ(theme->Reward->front().Count, 200);
  // Reading the reward list also empties it, so a second read finds nothing.
  EXPECT_EQ(cards->GetCardRewardList().size(), 2u);
  EXPECT_TRUE(cards->GetCardRewardList().empty());

  traces.clear();
  // Another copy of the finishing card must not pay either reward again.
  cards->AddCard(7);
  EXPECT_TRUE(TracesOf("cardtheme").empty());
  EXPECT_FALSE(cards->IsHaveRewards());
}

TEST_F(CardFixture, AThemeRewardOfPacksQueuesItsDrawsAndCompletionsFirst) {
  // This small configuration makes one reward trigger the next: theme 1 pays a pack whose only
  // card finishes theme 2, and with it the collection.
  auto c = std::make_shared<CardConfigs>();
  c->_cardItemConfigs = {Item(1, 1), Item(4, 1)};
  c->_allThemeConfigs = {Theme(1, {1}, {PropData(PropType::CardPackage, ECardPackageQuality::Blue, 1)}),
                         Theme(2, {4}, {PropData(PropType::Gold, 5)})};
  c->_allThemeFinishedRewards = {PropData(PropType::Gold, 50)};
  c->_cardPackageConfigs = {Pack(ECardPackageQuality::Green, 1, {{1, 1}}), Pack(ECardPackageQuality::Blue, 1, {{4, 1}})};
  Boot(c);
  cards->DrawSinglePack(ECardPackageQuality::Green);  // card 1 completes theme 1, whose pack completes theme 2

  std::vector<std::shared_ptr<PackageDrawResult>> results;
  ASSERT_EQ(cards->TakePackageDrawResults(5, results), 2);
  // The reward's pack is drawn while the first pack is still being handled, so its result joins
  // the queue before the outer one.
  EXPECT_EQ(Ids(*results[0]), (std::vector<int>{4})) << "the reward's pack first";
  EXPECT_EQ(Ids(*results[1]), (std::vector<int>{1}));
  std::vector<std::string> order;
  while (auto info = cards->GetCardCompleteRewardInfo()) order.push_back(info->isThemeReward ? info->ThemeDescription : "all");
  // The same nesting puts theme 2 and the full collection ahead of theme 1, whose own entry is
  // queued only after its reward has been paid.
  EXPECT_EQ(order, (std::vector<std::string>{"Theme 2", "all", "Theme 1"}));
  EXPECT_EQ(TracesOf("cardtheme").size(), 3u) << "each reward paid once";
  // Theme 1 stands first here although its completion is queued last. It is marked as received
  // before its reward is paid, which stops the inner draw from paying it a second time.
  EXPECT_EQ(record().ReceivedThemeRewardIdList, (std::vector<int>{1, 2}));
}

TEST_F(CardFixture, OpeningAThemeClearsItsUnseenMarksAndTellsTheViews) {
  Boot(FixtureConfigs(), {});
  // One card goes to each theme, so clearing theme 1 must leave the mark of card 4 in place.
  cards->AddCards({1, 4});
  EXPECT_TRUE(cards->IsThemeHasRedDot(1));
  // IsCardChecked answers true here for a card that was just added and is still unseen.
  EXPECT_TRUE(cards->IsCardChecked(1));
  int posted = 0;
  struct Counter {
    int* n;
    void On() { ++*n; }
  } counter{&posted};
  ScriptsCode::Message::MessageHandler::Add(ScriptsCode::Message::MessageType::UpdateCardUIRedTips, &counter, &Counter::On);
  cards->ClearThemeRedDot(1);
  cards->ClearThemeRedDot(3);  // outside the list: nothing
  // The counter is a local object, so its handler has to be removed before the test ends, or the
  // registration would point to an object that is gone.
  ScriptsCode::Message::MessageHandler::Remove(ScriptsCode::Message::MessageType::UpdateCardUIRedTips, &counter, &Counter::On);
  // Only the call for theme 1 posts a message.
  EXPECT_EQ(posted, 1);
  EXPECT_FALSE(cards->IsThemeHasRedDot(1));
  EXPECT_TRUE(cards->HasAnyCardRedDot());
  EXPECT_EQ(record().UnCheckCardIdList, (std::vector<int>{4}));
  EXPECT_FALSE(cards->IsThemeHasRedDot(0));
}

// ---- display --------------------------------------------------------------------------

TEST_F(CardFixture, DisplayRecordsFollowTheShowType) {
  Boot(FixtureConfigs(), {1, 1, 1});
  using T = Card::Data::ECardShowType;
  struct Row {
    int card;
    T type;
    bool first;
    bool unlock;
    int count;
    bool isNew;
  };
  // The count depends on the show type: three copies show as 3 in the normal view but as 1 for a
  // swap target or a check. An opened card shows as unlocked, new and single even though the
  // record does not own card 2, and type None shows a locked card with a count of 0.
  const Row rows[] = {{1, T::ShowNormal, false, true, 3, false},  {2, T::ShowNormal, false, false, 0, false},
                      {2, T::ShowOpenCard, true, true, 1, true}, {1, T::ShowTargetExchange, false, true, 1, false},
                      {1, T::ShowCheck, false, true, 1, false},  {1, T::None, false, false, 0, false}};
  for (const Row& r : rows) {
    auto data = cards->GetCardItemDisplayData(r.card, r.type, r.first);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->IsUnlock, r.unlock) << r.card << " " << static_cast<int>(r.type);
    EXPECT_EQ(data->OwnedCount, r.count) << r.card << " " << static_cast<int>(r.type);
    EXPECT_EQ(data->IsNew, r.isNew) << r.card << " " << static_cast<int>(r.type);
    EXPECT_EQ(data->ThemeId, 1);
  }
  EXPECT_FALSE(cards->GetCardItemDisplayData(42, T::ShowNormal, false));
  auto page = cards->GetCardDisplayData();
  ASSERT_TRUE(page);
  // Different cards are counted and not copies, so three copies of card 1 count as one.
  EXPECT_EQ(page->OwnedCardCount, 1);
  EXPECT_EQ(page->TotalCardCount, 7);
  EXPECT_EQ(page->CardThemeIdList, (std::vector<int>{1, 2}));
  // Paging wraps round at both ends: forward from theme 2 gives 1, and backward from theme 1 gives
  // 2.
  EXPECT_EQ(cards->GetNextCardThemeUIData(2, true)->ThemeId, 1);
  EXPECT_EQ(cards->GetNextCardThemeUIData(1, false)->ThemeId, 2);
  EXPECT_FALSE(cards->GetCardThemeDisplayData(3, false));
  EXPECT_FALSE(cards->GetFontColor(0));

  Boot(FixtureConfigs(), {});
  // Without any card the page has no data at all, and the callers get null.
  EXPECT_FALSE(cards->GetCardDisplayData()) << "closed before the first card";
}

// ---- period and record ----------------------------------------------------------------

TEST_F(CardFixture, APassedPeriodRestartsAtStartUpAndKeepsTheCards) {
  // The checks below compare exact seconds, so the clock has to stand still between this reading
  // and Init.
  const int64_t now = engine::Clock::UnixSeconds();
  root->CardLocalData->ActiveResetTime = now - 60;
  root->CardLocalData->OwnedCardIdList = {1, 2};
  root->CardLocalData->ReceivedThemeRewardIdList = {1};
  root->CardLocalData->ExchangeTime = now - 3600;  // the same day: the swaps stay counted
  root->CardLocalData->ExchangeCount = 3;
  // A new manager on the same saved data plays the part of a restart. The configuration has to be
  // given before Init, which already applies the period and the daily reset.
  cards = std::make_unique<Card::Logic::CardManager>();
  cards->UseConfigs(FixtureConfigs());
  cards->Init(root);
  // The new period runs 30 days from now and not from the moment the old one ended.
  EXPECT_EQ(record().ActiveResetTime, now + 30 * 86400);
  EXPECT_EQ(record().OwnedCardIdList, (std::vector<int>{1, 2}));
  // Themes already paid stay marked, so the kept cards cannot earn their reward again in the new
  // period.
  EXPECT_EQ(record().ReceivedThemeRewardIdList, (std::vector<int>{1}));
  EXPECT_EQ(record().ExchangeCount, 3);

  // Past local midnight the swaps start again.
  root->CardLocalData->ExchangeTime = now - 11 * 3600;  // 23:00 the day before
  // The period was renewed above and is still running, so only the daily swap reset is left to
  // act.
  cards = std::make_unique<Card::Logic::CardManager>();
  cards->UseConfigs(FixtureConfigs());
  cards->Init(root);
  EXPECT_EQ(record().ExchangeCount, 0);
  // The stamp moves to now along with the count, so another start on the same day does not reset
  // the swaps again.
  EXPECT_EQ(record().ExchangeTime, now);
}

TEST_F(CardFixture, TheCardRecordRoundTripsAndResetKeepsThePeriodAndStamp) {
  Card::Data::CardLocalData saved;
  saved.ActiveResetTime = 1772445600;
  saved.OwnedCardIdList = {3, 1, 3};
  saved.ReceivedThemeRewardIdList = {2};
  saved.UnCheckCardIdList = {1};
  saved.IsClickedExchangeRedDot = true;
  saved.HasReceivedFinalReward = true;
  saved.ExchangeCount = 4;
  saved.ExchangeTime = 1772400000;
  saved.LastCloudUpdateTime = 1772000000;
  Card::Data::CardLocalData read;
  ASSERT_TRUE(engine::json::FromText(engine::json::ToText(saved), read));
  // Comparing the two texts covers each field that is written. A field missing from both would go
  // unnoticed, so two of them are also compared directly below.
  EXPECT_EQ(engine::json::ToText(read), engine::json::ToText(saved));
  EXPECT_EQ(read.OwnedCardIdList, saved.OwnedCardIdList);
  EXPECT_EQ(read.LastCloudUpdateTime, 1772000000);

  // The player's progress and swap count are cleared, while the end of the period and the cloud
  // stamp must survive.
  read.Reset();
  EXPECT_TRUE(read.OwnedCardIdList.empty() && read.ReceivedThemeRewardIdList.empty() && read.UnCheckCardIdList.empty());
  EXPECT_FALSE(read.IsClickedExchangeRedDot || read.HasReceivedFinalReward);
  EXPECT_EQ(read.ExchangeCount, 0);
  EXPECT_EQ(read.ExchangeTime, 0);
  EXPECT_EQ(read.ActiveResetTime, 1772445600);
  EXPECT_EQ(read.LastCloudUpdateTime, 1772000000);
}

TEST_F(CardFixture, ARecordReplacedInPlaceIsReadAgainBeforeTheNextUse) {
  Boot(FixtureConfigs(), {1});
  // This read comes first so that anything the manager has worked out from the old record is in
  // place before the record changes.
  EXPECT_EQ(cards->GetCardCount(1), 1);
  Card::Data::CardLocalData downloaded;
  downloaded.OwnedCardIdList = {4, 4};
  *root->CardLocalData = downloaded;  // what the cloud merge does
  // The record's address is the same and only its contents changed, so the manager cannot rely on
  // the pointer to notice it.
  EXPECT_EQ(cards->GetCardCount(1), 0);
  EXPECT_EQ(cards->GetCardCount(4), 2);
  cards->AddCard(4);
  // The new card must be added to the replaced list. Writing back an older list would bring card 1
  // back and lose the downloaded copies.
  EXPECT_EQ(root->CardLocalData->OwnedCardIdList, (std::vector<int>{4, 4, 4}));
  EXPECT_EQ(cards->GetCardCount(4), 3);
}

}  // namespace
}  // namespace cardtest
