/*
 * Builds the configuration, save record and card manager that the card tests run on. The small
 * builder functions fill the config structs, FixtureConfigs assembles them into one set, and
 * CardFixture::Boot puts a new manager over that set and links it to the prop manager, so that
 * drawn packs reach it. Boot can be called again to start over with other configs or owned cards.
 * The prop links, the log observer and the swap seed are static, so the fixture's destructor
 * resets them. A derived fixture may move cards into GameManager, after which the member is null.
 */
#pragma once
// A card manager over a small fixture configuration, on a headless engine
// with the fake clock and a seeded random sequence, a fresh save record and
// every analytics event recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "collections/card/CardManager.h"
#include "economy/PropManager.h"
#include "engine/testing/HeadlessApp.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "services/analytics/LogServer.h"

namespace cardtest {

using Card::Data::CardConfigs;
using Card::Data::ECardPackageQuality;
using Card::Data::ECardQuality;
using ScriptsCode::PropData;
using ScriptsCode::PropType;

// One row of the card table in FixtureConfigs: a card's id and its star count.
struct CardSpec {
  int id;
  int stars;
};

inline Card::Data::CardItemConfig Item(int id, int stars) {
  Card::Data::CardItemConfig c;
  c._cardId = id;
  c._cardName = "Card " + std::to_string(id);
  // The star count is cast straight to the quality, so the enum's values have to equal the stars,
  // 1 to 5 in this fixture.
  c._cardQuality = static_cast<ECardQuality>(stars);
  c._cardImgPath = "card_" + std::to_string(id);
  return c;
}

inline Card::Data::CardThemeConfig Theme(int id, std::vector<int> cards, std::vector<PropData> reward) {
  Card::Data::CardThemeConfig t;
  t._themeId = id;
  t._themeDescription = "Theme " + std::to_string(id);
  t._themeImgPath = "card_theme" + std::to_string(id) + "_icon";
  t._cardIds = std::move(cards);
  t._themeReward = std::move(reward);
  return t;
}

// The pool is a list of card id and weight pairs. Its order is kept, which matters because
// FixtureConfigs relies on zero-weight cards sitting last.
inline Card::Data::CardPackageCofig Pack(ECardPackageQuality grade, int count,
                                        std::vector<std::pair<int, float>> pool) {
  Card::Data::CardPackageCofig p;
  p._cardPackageQuality = grade;
  p._count = count;
  for (auto [id, weight] : pool) {
    Card::Data::PackageItemCard item;
    item._cardId = id;
    item._weight = weight;
    p._cardPool.push_back(item);
  }
  return p;
}

inline Card::Data::DustExchange Offer(int id, int dust, ECardPackageQuality grade, int packs) {
  Card::Data::DustExchange o;
  o._id = id;
  o._dustCount = dust;
  o._exchangePackQuality = grade;
  o._packCount = packs;
  return o;
}

// Theme 1: cards 1 (1 star), 2 (2 stars), 3 (5 stars); theme 2: cards 4 (1
// star), 5 (3 stars), 6 (4 stars), 7 (2 stars).
inline std::shared_ptr<CardConfigs> FixtureConfigs() {
  auto c = std::make_shared<CardConfigs>();
  c->_durationDay = 30;
  c->_maxCardExchangeTimes = 5;
  // The first entry spells out CardSpec because the list's element type is deduced from it; the
  // bare braces after it then convert.
  for (CardSpec s : {CardSpec{1, 1}, {2, 2}, {3, 5}, {4, 1}, {5, 3}, {6, 4}, {7, 2}}) {
    c->_cardItemConfigs.push_back(Item(s.id, s.stars));
  }
  c->_allThemeConfigs.push_back(Theme(1, {1, 2, 3}, {PropData(PropType::Gold, 100)}));
  c->_allThemeConfigs.push_back(Theme(2, {4, 5, 6, 7}, {PropData(PropType::Gold, 200)}));
  c->_allThemeFinishedRewards = {PropData(PropType::Gold, 1000)};
  c->_dustExchangeConfigs = {Offer(1, 3, ECardPackageQuality::Green, 0), Offer(2, 5, ECardPackageQuality::Green, 0),
                             Offer(3, 1, ECardPackageQuality::Green, 0), Offer(4, 3, ECardPackageQuality::Green, 1)};
  // Green: weighted picks only ever land on the 1-star cards (the 2-star
  // cards weigh nothing and sit last), so the guarantee must step in.
  c->_cardPackageConfigs.push_back(Pack(ECardPackageQuality::Green, 3, {{1, 1}, {4, 1}, {2, 0}, {7, 0}}));
  // Blue: one card, no 3-star card to guarantee.
  c->_cardPackageConfigs.push_back(Pack(ECardPackageQuality::Blue, 2, {{1, 1}}));
  // One font colour for each theme, with Id equal to the theme id, 1 and 2.
  for (int t = 1; t <= 2; ++t) {
    Card::Data::FontColor f;
    f.Id = t;
    c->_fontColors.push_back(f);
  }
  return c;
}

class CardFixture : public ::testing::Test {
protected:
  CardFixture() { Boot(FixtureConfigs()); }
  // The observer captures this and the link captures the manager, so both are dropped before the
  // members they point to are destroyed.
  ~CardFixture() override {
    ScriptsCode::LogServer::SetObserverForTests({});
    ScriptsCode::Manager::PropManager::SetLinks({});
    Card::Logic::CardManager::SetSwapSeedForTests(std::nullopt);
  }

  // A fresh root record and manager over these configs (owned cards and paid themes first, if any).
  void Boot(std::shared_ptr<CardConfigs> configs, const std::vector<int>& owned = {},
            const std::vector<int>& paidThemes = {}) {
    root = std::make_shared<ScriptsCode::StoreDataControl>();
    root->OnInit();
    // Written into the record before Init at the end of Boot, so the manager starts with these
    // cards and paid themes already in place.
    root->CardLocalData->OwnedCardIdList = owned;
    root->CardLocalData->ReceivedThemeRewardIdList = paidThemes;
    // Both access points get the same root, so code that reads the save through either one sees
    // the same record.
    GameManager::Instance()->StoreDataControl = root;
    ScriptsCode::StoreDataControl::Instance = root;
    traces.clear();
    ScriptsCode::LogServer::SetObserverForTests(
        [this](const std::string& name, const ScriptsCode::LogServer::Params& params) {
          std::string text = name;
          // Flattens an event into one line: name e with parameter k set to v becomes "e k=v",
          // with the parameters in the order the container yields them.
          for (const auto& [key, value] : params) text += " " + key + "=" + value;
          traces.push_back(text);
        });
    cards = std::make_unique<Card::Logic::CardManager>();
    cards->UseConfigs(std::move(configs));
    // A raw pointer, so the link below still reaches the manager after a derived fixture moves
    // cards elsewhere.
    Card::Logic::CardManager* manager = cards.get();
    ScriptsCode::Manager::PropManager::GetLinks().DrawnMultiPack = [manager](ECardPackageQuality q, int n) {
      manager->DrawnMultiPack(q, n);
    };
    // Last on purpose: the configs, the link and the observer are in place, so whatever Init
    // reports is already recorded.
    cards->Init(root);
  }

  Card::Data::CardLocalData& record() { return *root->CardLocalData; }
  int Coins() { return ScriptsCode::Manager::PropManager::Get().GetPropCount(PropType::Gold); }
  std::vector<std::string> TracesOf(const std::string& prefix) const {
    std::vector<std::string> out;
    // With a start position of 0, rfind can match only at the front, so this is a starts-with
    // test; an empty prefix returns the full list.
    for (const auto& t : traces)
      if (t.rfind(prefix, 0) == 0) out.push_back(t);
    return out;
  }

  // Declared first and so destroyed last: the record and the manager go away while the app still
  // exists.
  engine::testing::HeadlessApp app;
  std::shared_ptr<ScriptsCode::StoreDataControl> root;
  std::unique_ptr<Card::Logic::CardManager> cards;
  std::vector<std::string> traces;
};

}  // namespace cardtest
