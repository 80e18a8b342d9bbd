#pragma once
// The card collection. A pack is drawn the moment it is granted: its cards
// join the saved record and the draw waits in a queue for the pack window.
// Completing a theme pays its reward, owning every card pays the all-themes
// reward once; spare copies are dust for packs, and a few spare high-star
// cards a day can be swapped. Made by GameManager, main thread only.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "collections/card/CardRecords.h"
#include "collections/card/CardUtils.h"
#include "runtime/config/features/CardConfigs.h"

namespace ScriptsCode {
struct StoreDataControl;
}

namespace Card::Data {
struct CardLocalData;
}

namespace Card::Logic {

class CardManager {
public:
  static constexpr const char* kCardAtlas = "Atlas/Card";
  static constexpr const char* kCardThemeAtlas = "Atlas/Cardtheme";

  CardManager();
  ~CardManager();
  CardManager(const CardManager&) = delete;
  CardManager& operator=(const CardManager&) = delete;

  // The configuration to use instead of the hub's (tests, tools); before Init.
  void UseConfigs(std::shared_ptr<const Data::CardConfigs> configs) { configsOverride_ = std::move(configs); }

  // ---- life cycle --------------------------------------------------------------
  void Init(const std::shared_ptr<ScriptsCode::StoreDataControl>& storeDataControl);
  void LoadConfig();
  void LoadLocalData();
  bool IsFunctionOpen();

  // ---- packs ---------------------------------------------------------------------
  void DrawnMultiPack(Data::ECardPackageQuality quality, int packageCount);
  void DrawSinglePack(Data::ECardPackageQuality quality);
  std::vector<int> CalculateDrawnCards(const Data::CardPackageCofig& config, int guaranteeStar);
  static int GetGuaranteeStar(Data::ECardPackageQuality quality);
  int TakePackageDrawResults(int count, std::vector<std::shared_ptr<PackageDrawResult>>& outResults);
  std::shared_ptr<PackageDrawResult> GetPackageDrawResult();

  // ---- cards ---------------------------------------------------------------------
  void AddCard(int cardId);
  void AddCards(const std::vector<int>& cardIds);
  void AddCardInternal(int cardId);
  void RemoveCard(int cardId);
  Data::ECardQuality GetCardQuality(int cardId) const;
  // Copies owned of a card (0 when none).
  int GetCardCount(int cardId);

  // ---- dust and swaps ------------------------------------------------------------
  int GetRepeatStarCount();
  bool IsExchangePack(int exchangeId);
  bool DustExchange(int exchangeId);
  // The offer whose id is exchangeId (its list place is exchangeId - 1); null outside the list.
  const Data::DustExchange* GetDustPackExchangeConfig(int exchangeId) const;
  const std::vector<Data::DustExchange>& GetDustPackExchangeConfigs() const;
  int GetDustExchangeCount(int id) const;
  int ExchangeCard(int sourceCardId);
  std::vector<Data::CardItemDisplayData> GetAllExchangeCardData();
  // The swap's generator is made anew for each swap, seeded from the clock;
  // a test fixes its seed here (nullopt: the clock again).
  static void SetSwapSeedForTests(std::optional<uint32_t> seed);

  // ---- rewards and marks -----------------------------------------------------------
  void CheckAndGrantRewards();
  std::shared_ptr<CardCompleteRewardInfo> GetCardCompleteRewardInfo();
  bool IsHaveRewards() const { return !_rewardInfoQueue.empty(); }
  std::vector<ScriptsCode::PropData> GetCardRewardList();
  // True when the card IS unseen (it feeds IsNew).
  bool IsCardChecked(int cardId);
  bool HasAnyCardRedDot();
  bool IsThemeHasRedDot(int themeId);
  void ClearCardRedDot(int cardId);
  void ClearThemeRedDot(int themeId);
  bool IsShowExchangeRedDot();
  void UpdateExchangeRedDot();
  bool IsShowCardGuide();

  // ---- display -------------------------------------------------------------------
  std::optional<Data::CardDisplayData> GetCardDisplayData();
  std::optional<Data::CardThemeDisplayData> GetCardThemeDisplayData(int themeId, bool isSmallTheme);
  std::optional<Data::CardThemeDisplayData> GetNextCardThemeUIData(int curThemeId, bool isRightMove);
  int GetThemesCount() const;
  int CalculateTotalCardType() const;
  int CalculateOwnedCardType();
  int CalculateThemeOwnedCardType(const std::vector<int>& cardIds);
  std::optional<Data::CardItemDisplayData> GetCardItemDisplayData(int cardId, Data::ECardShowType showType,
                                                                 bool isFirstUnlockInCurRound);
  std::vector<Data::CardItemDisplayData> GetCardItemsDisplayData(const std::vector<int>& cardIds,
                                                                Data::ECardShowType showType);
  // The theme's text colours (FontColors[themeId - 1]); null outside the list.
  const Data::FontColor* GetFontColor(int themeId) const;
  // The configured theme (AllThemeConfigs[themeId - 1]); null outside the list.
  const Data::CardThemeConfig* GetThemeConfig(int themeId) const;
  const Data::CardItemConfig* GetCardConfig(int cardId) const;
  // The theme listing the card; 0 when none does.
  int GetThemeIdOfCard(int cardId) const;

  // ---- period ----------------------------------------------------------------------
  int64_t GetResetTime();
  void CheckAndTryReset();
  void ResetData();

  // ---- test operations -------------------------------------------------------------
  void MakingTestCards(int themeId);
  void TestCards();
  void MakingTestRewardData();

  const Data::CardConfigs& Configs() const;

private:
  Data::CardLocalData* Record();
  int& CountSlot(int cardId);
  void DropCount(int cardId);
  std::shared_ptr<CardCompleteRewardInfo> MakeThemeInfo(const Data::CardThemeConfig& theme) const;
  std::shared_ptr<CardCompleteRewardInfo> MakeAllThemesInfo() const;
  void PayTheme(const Data::CardThemeConfig& theme);
  void PayAllThemes();
  bool IsThemeComplete(const Data::CardThemeConfig& theme);

  bool _isInit = false;
  std::shared_ptr<const Data::CardConfigs> configs_;
  std::shared_ptr<const Data::CardConfigs> configsOverride_;
  CardConfigLookup _cardItemConfigDic;
  std::unordered_map<int, const Data::CardThemeConfig*> _cardThemeConfigDic;
  // Copies by card, in the order the cards were first gained (the stars
  // sorts are stable over it and the swap offers list in it).
  std::vector<std::pair<int, int>> _cardCountDic;
  std::unordered_set<int> _uncheckCardIdSet;
  std::deque<std::shared_ptr<PackageDrawResult>> _openCardsQueue;
  std::deque<std::shared_ptr<CardCompleteRewardInfo>> _rewardInfoQueue;
  std::vector<ScriptsCode::PropData> _rewarDatas;
  bool _isGetCardPack = false;

  // The record the counts were built from: the root, and which record it held.
  std::shared_ptr<ScriptsCode::StoreDataControl> root_;
  const Data::CardLocalData* loadedRecord_ = nullptr;
  uint64_t loadedSerial_ = 0;
};

}  // namespace Card::Logic
