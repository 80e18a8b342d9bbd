/*
 * Holds the card collection's designer data as plain structs, each with a table that ties JSON
 * keys to its members. CardConfigs is the root and owns the lists. The lists refer to one another
 * by value and not by pointer: themes and pack pools name cards by id, and dust offers name a pack
 * grade. No lookup happens here, so a reader of this data has to resolve those numbers itself. The
 * list and string accessors return references into the object, which must outlive their use.
 */
#pragma once
// The card collection's designer asset: the cards and their themes, the pack
// grades with their pools, the dust offers, the daily swap limit, the period
// length, the all-themes reward and the theme text colours. Keys are the
// fields' own names; the card collection (collections/card) owns the rules.
#include <string>
#include <vector>

#include "core/util/ConfigCodecs.h"
#include "engine/core/Math.h"
#include "engine/text/EnumTable.h"
#include "engine/text/Json.h"
#include "runtime/config/PropData.h"
#include "runtime/config/features/ECardPackageQuality.h"

namespace Card::Data {

// A card's stars.
enum class ECardQuality { None = 0, OneStar = 1, TwoStar = 2, ThreeStar = 3, FourStar = 4, FiveStar = 5 };
// The number of each value equals its star count, so casting ThreeStar to int gives 3. Keep that
// match when a value is added, and add its name pair here too.
ENGINE_ENUM_NAMES(ECardQuality, {ECardQuality::None, "None"}, {ECardQuality::OneStar, "OneStar"},
                  {ECardQuality::TwoStar, "TwoStar"}, {ECardQuality::ThreeStar, "ThreeStar"},
                  {ECardQuality::FourStar, "FourStar"}, {ECardQuality::FiveStar, "FiveStar"})

// How a card view shows a card.
enum class ECardShowType {
  // Zero is the unset state; the other values number the ways of showing a card from 1 without
  // gaps.
  None = 0,
  ShowNormal = 1,
  ShowOpenCard = 2,
  ShowCheck = 3,
  ShowSourceExchange = 4,
  ShowTargetExchange = 5,
  ShowChooseForExchange = 6,
};
ENGINE_ENUM_NAMES(ECardShowType, {ECardShowType::None, "None"}, {ECardShowType::ShowNormal, "ShowNormal"},
                  {ECardShowType::ShowOpenCard, "ShowOpenCard"}, {ECardShowType::ShowCheck, "ShowCheck"},
                  {ECardShowType::ShowSourceExchange, "ShowSourceExchange"},
                  {ECardShowType::ShowTargetExchange, "ShowTargetExchange"},
                  {ECardShowType::ShowChooseForExchange, "ShowChooseForExchange"})

struct CardItemConfig {
  // The number by which a theme's card list and a pack's pool refer to this card.
  int _cardId = 0;
  std::string _cardName;
  ECardQuality _cardQuality = ECardQuality::None;
  std::string _cardImgPath;  // a sprite of "Atlas/Cardtheme"

  int CardId() const { return _cardId; }
  // Returns a reference into this entry, so it dangles once the entry is destroyed or the vector
  // that holds it reallocates.
  const std::string& CardName() const { return _cardName; }
  ECardQuality CardQuality() const { return _cardQuality; }
  const std::string& CardImgPath() const { return _cardImgPath; }

  // The key strings are typed by hand next to the member pointers. Renaming a member leaves its
  // key as it was, while changing a key breaks the match with data already stored under the old
  // one.
  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("_cardId", &CardItemConfig::_cardId), engine::json::F("_cardName", &CardItemConfig::_cardName),
      engine::json::F("_cardQuality", &CardItemConfig::_cardQuality),
      engine::json::F("_cardImgPath", &CardItemConfig::_cardImgPath));
};

// A theme lists its cards by id and does not contain them, so a card's name, stars and picture are
// kept once, in CardConfigs::_cardItemConfigs.
struct CardThemeConfig {
  int _themeId = 0;
  std::string _themeDescription;
  std::string _themeImgPath;  // a sprite of "Atlas/Card"
  // A list, so one theme can pay several rewards; empty in a new entry.
  std::vector<ScriptsCode::PropData> _themeReward;
  std::vector<int> _cardIds;

  // The accessor says CardThemeId, but the member and its JSON key are both _themeId.
  int CardThemeId() const { return _themeId; }
  const std::string& ThemeDescription() const { return _themeDescription; }
  const std::string& ThemeImgPath() const { return _themeImgPath; }
  const std::vector<ScriptsCode::PropData>& ThemeReward() const { return _themeReward; }
  const std::vector<int>& CardIds() const { return _cardIds; }

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("_themeId", &CardThemeConfig::_themeId),
      engine::json::F("_themeDescription", &CardThemeConfig::_themeDescription),
      engine::json::F("_themeImgPath", &CardThemeConfig::_themeImgPath),
      engine::json::F("_themeReward", &CardThemeConfig::_themeReward),
      engine::json::F("_cardIds", &CardThemeConfig::_cardIds));
};

// Pairs a card id with a weight, so the same card can have a different weight in each pack grade's
// pool.
struct PackageItemCard {
  int _cardId = 0;
  // Being relative, the weights of a pool need not add up to 1: two cards with weights 1 and 3
  // have shares of one quarter and three quarters. Changing one weight shifts the share of every
  // card in that pool.
  float _weight = 0;  // relative weight within its pool

  int CardId() const { return _cardId; }
  float Weight() const { return _weight; }

  static constexpr auto Fields = engine::json::Fields(engine::json::F("_cardId", &PackageItemCard::_cardId),
                                                      engine::json::F("_weight", &PackageItemCard::_weight));
};

// One pack grade, with its own card count and pool. CardConfigs uses the type name with this
// spelling, so a rename has to change both places.
struct CardPackageCofig {
  ECardPackageQuality _cardPackageQuality = ECardPackageQuality::None;
  int _count = 0;  // cards per pack
  std::vector<PackageItemCard> _cardPool;

  ECardPackageQuality CardPackageQuality() const { return _cardPackageQuality; }
  int Count() const { return _count; }
  const std::vector<PackageItemCard>& CardPool() const { return _cardPool; }

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("_cardPackageQuality", &CardPackageCofig::_cardPackageQuality),
                           engine::json::F("_count", &CardPackageCofig::_count),
                           engine::json::F("_cardPool", &CardPackageCofig::_cardPool));
};

// One offer that trades dust for packs of a single grade. The grade is the same enum that
// CardPackageCofig carries, which is what links an offer to its pack's contents.
struct DustExchange {
  int _id = 0;
  int _dustCount = 0;  // the price in dust
  ECardPackageQuality _exchangePackQuality = ECardPackageQuality::None;
  int _packCount = 0;  // packs bought

  int Id() const { return _id; }
  int DustCount() const { return _dustCount; }
  ECardPackageQuality ExchangePackQuality() const { return _exchangePackQuality; }
  int PackCount() const { return _packCount; }

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("_id", &DustExchange::_id), engine::json::F("_dustCount", &DustExchange::_dustCount),
      engine::json::F("_exchangePackQuality", &DustExchange::_exchangePackQuality),
      engine::json::F("_packCount", &DustExchange::_packCount));
};

// The shadow and outline colours of one theme's texts.
struct FontColor {
  // These keys have no leading underscore, unlike those of the other structs here.
  int Id = 0;
  // The defaults are a half-transparent black shadow and an opaque black outline; the fourth
  // number is the alpha.
  engine::Color ShadowColor{0, 0, 0, 0.5f};
  engine::Color OutlineColor{0, 0, 0, 1};

  static constexpr auto Fields = engine::json::Fields(engine::json::F("Id", &FontColor::Id),
                                                      engine::json::F("ShadowColor", &FontColor::ShadowColor),
                                                      engine::json::F("OutlineColor", &FontColor::OutlineColor));
};

struct CardConfigs {
  // A double, so a period can include part of a day: 1.5 stands for 36 hours. It is 0 in a new
  // configuration.
  double _durationDay = 0;  // days in one collection period
  std::vector<CardItemConfig> _cardItemConfigs;
  std::vector<DustExchange> _dustExchangeConfigs;
  int _maxCardExchangeTimes = 0;  // swaps a day
  // Separate from each theme's own _themeReward.
  std::vector<ScriptsCode::PropData> _allThemeFinishedRewards;
  std::vector<CardThemeConfig> _allThemeConfigs;
  std::vector<CardPackageCofig> _cardPackageConfigs;
  std::vector<FontColor> _fontColors;

  double DurationDay() const { return _durationDay; }
  const std::vector<CardItemConfig>& CardItemsConfigs() const { return _cardItemConfigs; }
  const std::vector<DustExchange>& DustExchangeConfigs() const { return _dustExchangeConfigs; }
  int MaxCardExchangeTimes() const { return _maxCardExchangeTimes; }
  const std::vector<ScriptsCode::PropData>& AllThemeFinishedRewards() const { return _allThemeFinishedRewards; }
  const std::vector<CardThemeConfig>& AllThemeConfigs() const { return _allThemeConfigs; }
  const std::vector<CardPackageCofig>& CardPackageConfigs() const { return _cardPackageConfigs; }
  const std::vector<FontColor>& FontColors() const { return _fontColors; }

  // Lists all eight members. A new member needs an entry here as well, or no JSON key is tied to
  // it.
  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("_durationDay", &CardConfigs::_durationDay),
      engine::json::F("_cardItemConfigs", &CardConfigs::_cardItemConfigs),
      engine::json::F("_dustExchangeConfigs", &CardConfigs::_dustExchangeConfigs),
      engine::json::F("_maxCardExchangeTimes", &CardConfigs::_maxCardExchangeTimes),
      engine::json::F("_allThemeFinishedRewards", &CardConfigs::_allThemeFinishedRewards),
      engine::json::F("_allThemeConfigs", &CardConfigs::_allThemeConfigs),
      engine::json::F("_cardPackageConfigs", &CardConfigs::_cardPackageConfigs),
      engine::json::F("_fontColors", &CardConfigs::_fontColors));
};

}  // namespace Card::Data
