/*
 * Keeps the player's card collection: draws packs, counts copies, pays for completed themes,
 * trades spare copies and prepares data for display. Init loads the configuration and then the
 * saved record, from which an in-memory count per card and a set of new-card marks are built.
 * Methods that need the record reach it through Record(), which rebuilds both when the record was
 * replaced. Adding cards ends in CheckAndGrantRewards, whose rewards may draw more packs and
 * re-enter this class. Pack results and completion notices wait in queues until a caller takes
 * them.
 */
#include "collections/card/CardManager.h"

#include <algorithm>
#include <cstdint>
#include <random>

#include "core/log/LogUtils.h"
#include "core/message/MessageHandler.h"
#include "core/time/DateTimeExtension.h"
#include "economy/PropManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/text/Format.h"
#include "game/save/CardLocalData.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "services/analytics/EFromPlace.h"
#include "services/analytics/LogServer.h"

namespace Card::Logic {

using Data::CardItemConfig;
using Data::CardLocalData;
using Data::CardThemeConfig;
using Data::ECardPackageQuality;
using Data::ECardQuality;
using Data::ECardShowType;
using ScriptsCode::PropData;
using ScriptsCode::Extension::DateTimeExtension;

namespace {

// A function-local static, so one seed is shared by every manager in the process.
std::optional<uint32_t>& SwapSeed() {
  static std::optional<uint32_t> seed;
  return seed;
}

// An empty name or a missing resource manager gives null, so callers must accept a null sprite.
engine::SpritePtr AtlasSprite(const char* atlas, const std::string& name) {
  if (name.empty()) return nullptr;
  auto* resources = GameResourceManager::I();
  return resources ? resources->GetSpriteFromLocalSpriteAtlas(atlas, name) : nullptr;
}

engine::SpritePtr ThemeSprite(const char* pattern, int themeId) {
  return AtlasSprite(CardManager::kCardAtlas, engine::Format(pattern, themeId));
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The enum's number doubles as the dust value of one spare copy, so renumbering the enum would
// change prices.
int Stars(ECardQuality quality) { return static_cast<int>(quality); }

// The entry of an id that the configuration keeps at place id - 1 (themes,
// text colours, dust offers); null, logged, outside the list.
template <class T>
const T* ByPlace(const std::vector<T>& list, int id, const char* what) {
  // With 9 entries, ids 1 to 9 map to indices 0 to 8, while 0 and 10 give null.
  if (id < 1 || id > static_cast<int>(list.size())) {
    engine::Debug::LogError(engine::Format("[CardManager] no {0} {1}", what, id));
    return nullptr;
  }
  return &list[static_cast<size_t>(id - 1)];
}

// A uniform index in [0, n) from a generator of our own, unbiased.
int UniformIndex(std::mt19937& rng, int n) {
  // n must be above zero, because the remainder by a zero span is undefined.
  const uint32_t span = static_cast<uint32_t>(n);
  // The largest multiple of n that fits. For n = 10 it is 4294967290; the six raw values from
  // there up are drawn again, since they would make the remainders 0 to 5 slightly likelier than 6
  // to 9.
  const uint32_t limit = UINT32_MAX - UINT32_MAX % span;
  uint32_t raw = rng();
  while (raw >= limit) raw = rng();
  return static_cast<int>(raw % span);
}

}  // namespace

CardManager::CardManager() = default;
CardManager::~CardManager() = default;

// Each swap builds a new generator from this seed, so the same seed and card list pick the same
// card. An empty value goes back to seeding from the clock.
void CardManager::SetSwapSeedForTests(std::optional<uint32_t> seed) { SwapSeed() = seed; }

// Without a loaded configuration callers get an empty one, so their loops and lookups find nothing
// instead of meeting a null pointer.
const Data::CardConfigs& CardManager::Configs() const {
  static const Data::CardConfigs empty;
  return configs_ ? *configs_ : empty;
}

// ---- life cycle --------------------------------------------------------------------

void CardManager::Init(const std::shared_ptr<ScriptsCode::StoreDataControl>& storeDataControl) {
  // Later calls change nothing, not even the store passed in.
  if (_isInit) return;
  root_ = storeDataControl;
  // The order matters: LoadConfig ends by clearing the card counts, and LoadLocalData fills them
  // again from the record.
  LoadConfig();
  LoadLocalData();
  if (IsFunctionOpen()) CheckAndTryReset();
  _isInit = true;
}

// An override wins over the shared configuration. Both dictionaries hold pointers into the lists
// of configs_, so they must be rebuilt whenever configs_ is replaced.
void CardManager::LoadConfig() {
  if (configsOverride_) {
    configs_ = configsOverride_;
  } else if (auto* resources = GameResourceManager::I(); resources && resources->GameCommonConfigs) {
    configs_ = resources->GameCommonConfigs->CardConfigs.shared();
  }
  _cardItemConfigDic.clear();
  _cardThemeConfigDic.clear();
  const Data::CardConfigs& configs = Configs();
  for (const CardItemConfig& item : configs.CardItemsConfigs()) {
    // emplace leaves an existing entry alone, which is what makes the first card with an id win.
    if (!_cardItemConfigDic.emplace(item.CardId(), &item).second) {
      engine::Debug::LogError(engine::Format("[CardManager] card {0} is configured twice; the first one counts",
                                             item.CardId()));
    }
  }
  const auto& themes = configs.AllThemeConfigs();
  for (size_t i = 0; i < themes.size(); ++i) {
    const CardThemeConfig& theme = themes[i];
    // Themes are looked up by their place; a theme out of place shows under another id.
    if (theme.CardThemeId() != static_cast<int>(i) + 1) {
      engine::Debug::LogError(engine::Format("[CardManager] theme {0} is listed at place {1}", theme.CardThemeId(), i + 1));
    }
    for (int id : theme.CardIds()) {
      if (!_cardThemeConfigDic.emplace(id, &theme).second) {
        engine::Debug::LogError(engine::Format("[CardManager] card {0} is listed in two themes; the first one counts", id));
      }
    }
  }
  _cardCountDic.clear();
}

// Rebuilds the counts and new marks from the record. It finds the record by itself instead of
// calling Record(), which calls back into this method.
void CardManager::LoadLocalData() {
  _cardCountDic.clear();
  _uncheckCardIdSet.clear();
  ScriptsCode::StoreDataControl* root = GameManager::Instance()->StoreDataControl
                                            ? GameManager::Instance()->StoreDataControl.get()
                                            : root_.get();
  const CardLocalData* record = root && root->CardLocalData ? &*root->CardLocalData : nullptr;
  // Remembered even when null, so that Record() does not load again on every call while there is
  // no record.
  loadedRecord_ = record;
  loadedSerial_ = record ? record->Serial() : 0;
  if (!record) return;
  // The record lists an id once per copy: 5, 5, 8 becomes a count of 2 for card 5 and 1 for card
  // 8.
  for (int id : record->OwnedCardIdList) ++CountSlot(id);
  _uncheckCardIdSet.insert(record->UnCheckCardIdList.begin(), record->UnCheckCardIdList.end());
}

// The game manager's store comes first; the one given to Init serves until that exists. Fetch the
// pointer again after calls that may replace the record instead of keeping it.
CardLocalData* CardManager::Record() {
  auto& own = GameManager::Instance()->StoreDataControl;
  ScriptsCode::StoreDataControl* root = own ? own.get() : root_.get();
  CardLocalData* record = root && root->CardLocalData ? &*root->CardLocalData : nullptr;
  // The address alone is not enough: a record replaced in place keeps its address, and then the
  // serial shows the change.
  if (record != loadedRecord_ || (record && record->Serial() != loadedSerial_)) {
    // Another record took the place of the one the counts came from (the cloud merge).
    engine::Debug::Log("[CardManager] the card record was replaced; its counts are read again");
    LoadLocalData();
  }
  return record;
}

// The feature counts as open once the record holds at least one card.
bool CardManager::IsFunctionOpen() {
  CardLocalData* record = Record();
  return record && !record->OwnedCardIdList.empty();
}

// ---- counts ------------------------------------------------------------------------

int& CardManager::CountSlot(int cardId) {
  for (auto& [id, count] : _cardCountDic) {
    if (id == cardId) return count;
  }
  // The new entry starts at zero and the caller must raise it at once, because the number of
  // entries is taken as the number of different cards owned.
  _cardCountDic.emplace_back(cardId, 0);
  // The reference holds only until the next entry is added or dropped.
  return _cardCountDic.back().second;
}

// Takes the whole entry out instead of leaving a zero, which would still count as an owned card in
// CalculateOwnedCardType.
void CardManager::DropCount(int cardId) {
  _cardCountDic.erase(std::remove_if(_cardCountDic.begin(), _cardCountDic.end(),
                                     [cardId](const auto& entry) { return entry.first == cardId; }),
                      _cardCountDic.end());
}

int CardManager::GetCardCount(int cardId) {
  // Called for its side effect: it rereads the counts first if the record was replaced.
  Record();
  for (const auto& [id, count] : _cardCountDic) {
    if (id == cardId) return count;
  }
  return 0;
}

// ---- packs ---------------------------------------------------------------------------

void CardManager::DrawnMultiPack(ECardPackageQuality quality, int packageCount) {
  // Each pack is added before the next is drawn, so a card from the first pack is no longer new in
  // the second.
  for (int i = 0; i < packageCount; ++i) DrawSinglePack(quality);
}

// Grades 1 to 4 guarantee 2 to 5 stars, so grade 3 promises a 4-star card. Other grades give 0,
// which means no guarantee.
int CardManager::GetGuaranteeStar(ECardPackageQuality quality) {
  const int grade = static_cast<int>(quality);
  return grade >= 1 && grade <= 4 ? grade + 1 : 0;
}

// Draws by weight first and then repairs the result. If the promised star is missing, the last
// card gives way to a random candidate of that star, so the pack keeps its size. Without a
// candidate the draw stands as it is.
std::vector<int> CardManager::CalculateDrawnCards(const Data::CardPackageCofig& config, int guaranteeStar) {
  std::vector<int> picked = CardUtils::PickCardsByWeight(config.CardPool(), config.Count());
  if (picked.empty() || guaranteeStar == 0) return picked;
  const auto star = static_cast<ECardQuality>(guaranteeStar);
  if (CardUtils::HasCardOfStar(picked, _cardItemConfigDic, star)) return picked;
  const std::vector<int> candidates = CardUtils::FindCardsOfStar(config.CardPool(), _cardItemConfigDic, star, picked);
  if (!candidates.empty()) {
    picked.back() = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
  }
  return picked;
}

void CardManager::DrawSinglePack(ECardPackageQuality quality) {
  // Sent before the checks, so an opening is traced even when no pack is configured for the grade.
  ScriptsCode::LogServer::CardOpenTrace(static_cast<int>(quality));
  const auto& packs = Configs().CardPackageConfigs();
  auto config = std::find_if(packs.begin(), packs.end(),
                             [quality](const Data::CardPackageCofig& c) { return c.CardPackageQuality() == quality; });
  if (config == packs.end() || config->CardPool().empty() || config->Count() <= 0) {
    engine::Debug::LogWarning(engine::Format("[CardManager] no pack of grade {0} to draw", static_cast<int>(quality)));
    return;
  }
  const std::vector<int> picked = CalculateDrawnCards(*config, GetGuaranteeStar(quality));
  if (picked.empty()) return;
  auto result = std::make_shared<PackageDrawResult>();
  std::vector<int> seen;
  for (int id : picked) {
    // Must be read before AddCards raises the counts. The seen list covers repeats inside the
    // pack: if an unowned card is drawn twice, the first is marked new and the second is not.
    const bool first = GetCardCount(id) == 0 && !Contains(seen, id);
    seen.push_back(id);
    result->Cards.push_back({id, first});
  }
  AddCards(picked);
  // Lets IsShowCardGuide ask for the guide.
  _isGetCardPack = true;
  // After the add: packs a theme reward drew inside it are queued first.
  _openCardsQueue.push_back(std::move(result));
}

// Hands over up to count results, oldest first, and appends them to outResults. The return value
// is lower than count when the queue runs out.
int CardManager::TakePackageDrawResults(int count, std::vector<std::shared_ptr<PackageDrawResult>>& outResults) {
  int moved = 0;
  while (moved < count && !_openCardsQueue.empty()) {
    outResults.push_back(std::move(_openCardsQueue.front()));
    _openCardsQueue.pop_front();
    ++moved;
  }
  return moved;
}

// Takes the oldest result out of the queue; null when none waits.
std::shared_ptr<PackageDrawResult> CardManager::GetPackageDrawResult() {
  if (_openCardsQueue.empty()) return nullptr;
  auto result = std::move(_openCardsQueue.front());
  _openCardsQueue.pop_front();
  return result;
}

// ---- cards -----------------------------------------------------------------------------

void CardManager::AddCard(int cardId) {
  if (cardId <= 0) {
    LogUtils::LogError(engine::Format("添加失败! cardId: {0}非法", cardId));
    return;
  }
  AddCardInternal(cardId);
  CheckAndGrantRewards();
}

// An invalid id is logged and skipped while the rest are still added.
void CardManager::AddCards(const std::vector<int>& cardIds) {
  if (cardIds.empty()) {
    engine::Debug::LogError("添加卡牌数为空!");
    return;
  }
  for (int id : cardIds) {
    if (id <= 0) {
      LogUtils::LogError(engine::Format("添加失败! cardId: {0}非法", id));
      continue;
    }
    AddCardInternal(id);
  }
  // Checked once after the whole batch, so completing a theme midway does not pay before the
  // remaining cards are in.
  CheckAndGrantRewards();
}

void CardManager::AddCardInternal(int cardId) {
  CardLocalData* record = Record();
  if (!record) {
    engine::Debug::LogError("Card存档文件为null, 添加卡牌失败");
    return;
  }
  // The slot is a reference, so ownership has to be read before the count goes up.
  int& copies = CountSlot(cardId);
  const bool owned = copies > 0;
  record->AddCard(cardId);
  ++copies;
  if (!owned) {
    // The mark goes into both the set and the record, so it is still there when the set is rebuilt
    // from the record.
    _uncheckCardIdSet.insert(cardId);
    record->AddNewCard(cardId);
  }
}

void CardManager::RemoveCard(int cardId) {
  CardLocalData* record = Record();
  if (!record) {
    engine::Debug::LogError("Card存档文件为null, 移除卡牌失败");
    return;
  }
  // The record is changed before the count is looked up, so a card without a count is still passed
  // to the record and then logged.
  record->RemoveCard(cardId);
  auto it = std::find_if(_cardCountDic.begin(), _cardCountDic.end(),
                         [cardId](const auto& entry) { return entry.first == cardId; });
  if (it == _cardCountDic.end()) {
    engine::Debug::LogError(engine::Format("移除了一个存档中没有的Card CardId为: {0}", cardId));
    return;
  }
  if (it->second >= 2) {
    --it->second;
    return;
  }
  // The last copy is gone, so its count entry and its new mark go with it.
  DropCount(cardId);
  ClearCardRedDot(cardId);
}

ECardQuality CardManager::GetCardQuality(int cardId) const {
  const CardItemConfig* config = GetCardConfig(cardId);
  return config ? config->CardQuality() : ECardQuality::None;
}

const CardItemConfig* CardManager::GetCardConfig(int cardId) const {
  auto it = _cardItemConfigDic.find(cardId);
  return it == _cardItemConfigDic.end() ? nullptr : it->second;
}

// 0 stands for a card that no theme lists; theme ids start at 1.
int CardManager::GetThemeIdOfCard(int cardId) const {
  auto it = _cardThemeConfigDic.find(cardId);
  return it == _cardThemeConfigDic.end() ? 0 : it->second->CardThemeId();
}

const CardThemeConfig* CardManager::GetThemeConfig(int themeId) const {
  return ByPlace(Configs().AllThemeConfigs(), themeId, "theme");
}

const Data::FontColor* CardManager::GetFontColor(int themeId) const {
  return ByPlace(Configs().FontColors(), themeId, "text colours for theme");
}

// ---- dust and swaps ------------------------------------------------------------------

int CardManager::GetRepeatStarCount() {
  Record();
  // Dust is not stored but worked out from spare copies: three copies of a 4-star card give (3 -
  // 1) * 4 = 8. Cards missing from the configuration add nothing.
  int dust = 0;
  for (const auto& [id, copies] : _cardCountDic) {
    if (const CardItemConfig* config = GetCardConfig(id)) dust += (copies - 1) * Stars(config->CardQuality());
  }
  return dust;
}

const Data::DustExchange* CardManager::GetDustPackExchangeConfig(int exchangeId) const {
  return ByPlace(Configs().DustExchangeConfigs(), exchangeId, "dust offer");
}

const std::vector<Data::DustExchange>& CardManager::GetDustPackExchangeConfigs() const {
  return Configs().DustExchangeConfigs();
}

int CardManager::GetDustExchangeCount(int id) const {
  const Data::DustExchange* offer = GetDustPackExchangeConfig(id);
  return offer ? offer->DustCount() : 0;
}

// True when the dust covers the offer. The offer is found by place, so its own id must also match,
// or a misplaced entry would be sold at another offer's price.
bool CardManager::IsExchangePack(int exchangeId) {
  const Data::DustExchange* offer = GetDustPackExchangeConfig(exchangeId);
  if (!offer) return false;
  if (offer->Id() != exchangeId) {
    engine::Debug::LogError("查询到的尘埃兑换配置错误");
    return false;
  }
  return GetRepeatStarCount() >= offer->DustCount();
}

// Pays for an offer with spare copies, gives change for overpayment and draws the offer's packs.
// Returns false, with nothing spent, when the offer is unknown, out of place or too dear.
bool CardManager::DustExchange(int exchangeId) {
  const Data::DustExchange* offer = GetDustPackExchangeConfig(exchangeId);
  if (!offer) return false;
  if (offer->Id() != exchangeId) {
    engine::Debug::LogError("查询到的尘埃兑换配置错误");
    return false;
  }
  if (GetRepeatStarCount() < offer->DustCount()) return false;

  // One card with copies beyond the first: stars is the dust value of a copy, spare the number of
  // copies that may be spent.
  struct Spare {
    int id;
    int stars;
    int spare;
  };
  std::vector<Spare> spares;
  for (const auto& [id, copies] : _cardCountDic) {
    const CardItemConfig* config = GetCardConfig(id);
    if (config && copies >= 2) spares.push_back({id, Stars(config->CardQuality()), copies - 1});
  }
  // The most valuable cards go first, which keeps the number of spent copies low. Equal stars keep
  // the order of the count list.
  std::stable_sort(spares.begin(), spares.end(), [](const Spare& a, const Spare& b) { return a.stars > b.stars; });

  int need = offer->DustCount();
  int taken = 0;
  std::vector<int> removals;
  for (Spare& s : spares) {
    // Spends at most copies - 1 of a card, so the last copy stays. The dust check above used the
    // same sum, so need reaches zero or below: for an offer of 8, two spare 5-star copies leave
    // need at -2 and taken at 10.
    while (s.spare > 0 && need > 0) {
      removals.push_back(s.id);
      --s.spare;
      need -= s.stars;
      taken += s.stars;
    }
    if (need <= 0) break;
  }

  // Cheapest first now, so that front() is the smallest change available. Fully spent entries stay
  // in the list and may be given back.
  std::stable_sort(spares.begin(), spares.end(), [](const Spare& a, const Spare& b) { return a.stars < b.stars; });
  std::vector<int> change;
  if (need < 0 && !spares.empty()) {
    int owed = -need;
    int given = 0;
    // Change never comes back worth as much as was spent, or the exchange
    // would pay for itself (a lone spare 5-star for an offer of 3 would get
    // the same 5-star back).
    auto give = [&](const Spare& s) {
      if (given + s.stars >= taken) return false;
      change.push_back(s.id);
      given += s.stars;
      owed -= s.stars;
      return true;
    };
    // One card that matches the debt exactly is preferred: with 2 owed, a 2-star card settles it
    // in one go.
    for (const Spare& s : spares) {
      if (s.stars == owed) {
        give(s);
        break;
      }
    }
    // Without an exact match the cheapest card is repeated until the debt is covered, even
    // slightly over: 2 owed and a cheapest card of 3 stars gives one copy. If give refuses, the
    // rest stays owed and is logged.
    for (int copies = 0; owed > 0 && copies < 1000; ++copies) {
      if (!give(spares.front())) break;
    }
    if (owed > 0) {
      engine::Debug::LogError(engine::Format("尘埃兑换找零不足, exchangeId={0}, 仍差 {1} 点尘埃未补偿", exchangeId, owed));
    }
  }
  if (!change.empty()) AddCards(change);
  // These are spares, so no card is lost completely and no completed theme breaks up.
  for (int id : removals) RemoveCard(id);
  DrawnMultiPack(offer->ExchangePackQuality(), offer->PackCount());
  return true;
}

// Swaps one spare copy for a random card of the same stars and returns its id, or -1 when refused.
// Every check comes before the first change, so a refusal leaves the collection as it was.
int CardManager::ExchangeCard(int sourceCardId) {
  CardLocalData* record = Record();
  if (!record) {
    engine::Debug::LogError("Card存档文件为null, 移除卡牌失败");
    return -1;
  }
  if (record->ExchangeCount >= Configs().MaxCardExchangeTimes()) {
    engine::Debug::LogError("已经达到了当天兑换的最大次数, 无法再次进行兑换");
    return -1;
  }
  const CardItemConfig* source = GetCardConfig(sourceCardId);
  if (!source) {
    engine::Debug::LogError("sourceCard为null");
    return -1;
  }
  // Only a spare copy is swapped: the last one would leave nothing to remove
  // while the new card still arrives.
  if (GetCardCount(sourceCardId) < 2) {
    engine::Debug::LogError(engine::Format("[CardManager] card {0} has no spare copy to swap", sourceCardId));
    return -1;
  }
  // The source card is in this list too, so it cannot be empty, as UniformIndex requires, and the
  // swap may return the same card.
  std::vector<int> sameStars;
  for (const CardItemConfig& item : Configs().CardItemsConfigs()) {
    if (item.CardQuality() == source->CardQuality()) sameStars.push_back(item.CardId());
  }
  std::mt19937 rng(SwapSeed() ? *SwapSeed() : static_cast<uint32_t>(engine::Clock::UnixMilliseconds()));
  const int picked = sameStars[static_cast<size_t>(UniformIndex(rng, static_cast<int>(sameStars.size())))];
  RemoveCard(sourceCardId);
  AddCard(picked);
  // Fetched again because AddCard may pay rewards in between. Counting last means that refused
  // swaps do not use up the day's limit.
  if (CardLocalData* now = Record()) ++now->ExchangeCount;
  return picked;
}

std::vector<Data::CardItemDisplayData> CardManager::GetAllExchangeCardData() {
  Record();
  std::vector<Data::CardItemDisplayData> offers;
  // A copy, because building the display data calls Record(), which can rebuild the list while
  // this loop walks it.
  const auto counts = _cardCountDic;
  for (const auto& [id, copies] : counts) {
    // Offers only cards of 4 stars or more that have a spare copy.
    if (copies < 2 || Stars(GetCardQuality(id)) < 4) continue;
    auto data = GetCardItemDisplayData(id, ECardShowType::ShowChooseForExchange, false);
    if (!data) {
      engine::Debug::LogError(engine::Format("添加Id：{0} CardData为空", id));
      return {};
    }
    offers.push_back(std::move(*data));
  }
  return offers;
}

// ---- rewards and marks -----------------------------------------------------------------

bool CardManager::IsThemeComplete(const CardThemeConfig& theme) {
  for (int id : theme.CardIds()) {
    if (GetCardCount(id) <= 0) return false;
  }
  return true;
}

std::shared_ptr<CardCompleteRewardInfo> CardManager::MakeThemeInfo(const CardThemeConfig& theme) const {
  auto info = std::make_shared<CardCompleteRewardInfo>();
  info->isThemeReward = true;
  info->ThemeDescription = theme.ThemeDescription();
  info->ThemeIcon = AtlasSprite(kCardAtlas, theme.ThemeImgPath());
  info->ThemeBg = ThemeSprite("card_theme{0}_2", theme.CardThemeId());
  info->TextBg = ThemeSprite("card_theme{0}bg", theme.CardThemeId());
  // This pointer shares ownership of the whole configuration while pointing at one list in it, so
  // the notice stays valid if the manager loads another configuration. The theme must therefore
  // come from configs_.
  info->Reward = std::shared_ptr<const std::vector<PropData>>(configs_, &theme.ThemeReward());
  return info;
}

std::shared_ptr<CardCompleteRewardInfo> CardManager::MakeAllThemesInfo() const {
  auto info = std::make_shared<CardCompleteRewardInfo>();
  info->isThemeReward = false;
  info->Reward = std::shared_ptr<const std::vector<PropData>>(configs_, &Configs().AllThemeFinishedRewards());
  return info;
}

void CardManager::PayTheme(const CardThemeConfig& theme) {
  CardLocalData* record = Record();
  if (!record) return;
  // Marked as paid before the reward is given: its packs re-enter CheckAndGrantRewards, which
  // would otherwise pay this theme again.
  record->AddReceivedThemeReward(theme.CardThemeId());
  auto info = MakeThemeInfo(theme);
  ScriptsCode::LogServer::CardTheme_GetrewardTrace(theme.CardThemeId());
  // Packs in the reward are drawn in here; their results and completions queue first.
  ScriptsCode::Manager::PropManager::Get().AddProps(theme.ThemeReward(), ScriptsCode::GameEnum::EFromPlace::CardThemeCoin);
  // Collects what was paid until GetCardRewardList takes it.
  _rewarDatas.insert(_rewarDatas.end(), theme.ThemeReward().begin(), theme.ThemeReward().end());
  _rewardInfoQueue.push_back(std::move(info));
}

void CardManager::PayAllThemes() {
  CardLocalData* record = Record();
  if (!record) return;
  // Set first for the same reason as a theme's mark, and also when no final reward is configured,
  // so the check does not repeat.
  record->HasReceivedFinalReward = true;
  const auto& rewards = Configs().AllThemeFinishedRewards();
  if (rewards.empty()) return;
  // Queued before the props are added, unlike in PayTheme, so this notice comes ahead of any that
  // the reward's own packs cause.
  _rewardInfoQueue.push_back(MakeAllThemesInfo());
  ScriptsCode::LogServer::CardTheme_GetrewardTrace(10);
  ScriptsCode::Manager::PropManager::Get().AddProps(rewards, ScriptsCode::GameEnum::EFromPlace::CardBigRewardCoin);
  _rewarDatas.insert(_rewarDatas.end(), rewards.begin(), rewards.end());
}

void CardManager::CheckAndGrantRewards() {
  // By index, each paid mark tested when reached: a reward's packs come back
  // in here and may pay themes this walk has not reached yet.
  const auto& themes = Configs().AllThemeConfigs();
  for (size_t i = 0; i < themes.size(); ++i) {
    // Fetched anew for each theme, since paying the previous one may have changed or replaced the
    // record.
    CardLocalData* record = Record();
    if (!record) return;
    const CardThemeConfig& theme = themes[i];
    if (Contains(record->ReceivedThemeRewardIdList, theme.CardThemeId())) continue;
    if (IsThemeComplete(theme)) PayTheme(theme);
  }
  // Read again after the walk: a nested call may already have paid the final reward.
  CardLocalData* record = Record();
  if (!record || record->HasReceivedFinalReward) return;
  const int total = CalculateTotalCardType();
  // The total must be above zero, or an empty configuration would count as a finished collection.
  if (total > 0 && CalculateOwnedCardType() >= total) PayAllThemes();
}

// Takes the oldest completion notice out of the queue; null when none waits.
std::shared_ptr<CardCompleteRewardInfo> CardManager::GetCardCompleteRewardInfo() {
  if (_rewardInfoQueue.empty()) return nullptr;
  auto info = std::move(_rewardInfoQueue.front());
  _rewardInfoQueue.pop_front();
  return info;
}

// Hands over the rewards collected since the last call. The clear is needed because a moved-from
// vector has no guaranteed content.
std::vector<PropData> CardManager::GetCardRewardList() {
  std::vector<PropData> list = std::move(_rewarDatas);
  _rewarDatas.clear();
  return list;
}

// True while the card still carries its new mark, until ClearCardRedDot removes it.
bool CardManager::IsCardChecked(int cardId) {
  Record();
  return _uncheckCardIdSet.count(cardId) > 0;
}

bool CardManager::HasAnyCardRedDot() {
  Record();
  return !_uncheckCardIdSet.empty();
}

bool CardManager::IsThemeHasRedDot(int themeId) {
  if (themeId < 1 || themeId > GetThemesCount()) return false;
  Record();
  const CardThemeConfig& theme = Configs().AllThemeConfigs()[static_cast<size_t>(themeId - 1)];
  return std::any_of(theme.CardIds().begin(), theme.CardIds().end(),
                     [this](int id) { return _uncheckCardIdSet.count(id) > 0; });
}

void CardManager::ClearCardRedDot(int cardId) {
  // Must come before the erase: if the record was replaced, Record() refills the set, and an
  // earlier erase would be undone.
  CardLocalData* record = Record();
  _uncheckCardIdSet.erase(cardId);
  if (record) record->RemoveNewCard(cardId);
}

void CardManager::ClearThemeRedDot(int themeId) {
  if (themeId < 1 || themeId > GetThemesCount()) {
    LogUtils::LogError("themeId非法");
    return;
  }
  for (int id : Configs().AllThemeConfigs()[static_cast<size_t>(themeId - 1)].CardIds()) ClearCardRedDot(id);
  // Sent once after the whole theme, so listeners refresh a single time and find every mark
  // already cleared.
  ScriptsCode::Message::MessageHandler::Dispatch(ScriptsCode::Message::MessageType::UpdateCardUIRedTips);
}

// Shows while the mark has not been clicked away and the dust covers at least one offer. With 8
// dust, offers of 10 and 8 are enough to show it.
bool CardManager::IsShowExchangeRedDot() {
  CardLocalData* record = Record();
  if (!record || record->IsClickedExchangeRedDot) return false;
  const int dust = GetRepeatStarCount();
  const auto& offers = Configs().DustExchangeConfigs();
  return std::any_of(offers.begin(), offers.end(), [dust](const Data::DustExchange& o) { return o.DustCount() <= dust; });
}

void CardManager::UpdateExchangeRedDot() {
  // A click counts only while the mark shows; otherwise it would use up the mark before an offer
  // is within reach.
  if (!IsShowExchangeRedDot()) return;
  if (CardLocalData* record = Record()) record->IsClickedExchangeRedDot = true;
}

// Needs a pack drawn through this manager and a user record that does not yet say the guide was
// shown.
bool CardManager::IsShowCardGuide() {
  if (!_isGetCardPack) return false;
  auto& own = GameManager::Instance()->StoreDataControl;
  ScriptsCode::StoreDataControl* root = own ? own.get() : root_.get();
  return root && root->userStoreData && !root->userStoreData->isShowedCardGuide;
}

// ---- display -------------------------------------------------------------------------

int CardManager::GetThemesCount() const { return static_cast<int>(Configs().AllThemeConfigs().size()); }

int CardManager::CalculateTotalCardType() const {
  int total = 0;
  for (const CardThemeConfig& theme : Configs().AllThemeConfigs()) total += static_cast<int>(theme.CardIds().size());
  return total;
}

// Entries are dropped with their last copy, so the size of the list is the number of different
// cards owned.
int CardManager::CalculateOwnedCardType() {
  Record();
  return static_cast<int>(_cardCountDic.size());
}

int CardManager::CalculateThemeOwnedCardType(const std::vector<int>& cardIds) {
  int owned = 0;
  for (int id : cardIds) owned += GetCardCount(id) > 0 ? 1 : 0;
  return owned;
}

std::optional<Data::CardDisplayData> CardManager::GetCardDisplayData() {
  if (!IsFunctionOpen()) {
    engine::Debug::LogError("Card尚未开启, 非法获得CardDisplayData");
    return std::nullopt;
  }
  Data::CardDisplayData data;
  for (const CardThemeConfig& theme : Configs().AllThemeConfigs()) data.CardThemeIdList.push_back(theme.CardThemeId());
  data.FinnalRewards = Configs().AllThemeFinishedRewards();
  data.TotalCardCount = CalculateTotalCardType();
  data.OwnedCardCount = CalculateOwnedCardType();
  // Not a plain read: GetResetTime starts the period when none is set.
  data.ResetTime = GetResetTime();
  data.IsFinishAllTheme = data.OwnedCardCount == data.TotalCardCount;
  return data;
}

// Builds the data of one theme with its progress; empty for an id outside the list. The small form
// differs only in the background sprite.
std::optional<Data::CardThemeDisplayData> CardManager::GetCardThemeDisplayData(int themeId, bool isSmallTheme) {
  const CardThemeConfig* theme = GetThemeConfig(themeId);
  if (!theme) return std::nullopt;
  Data::CardThemeDisplayData data;
  data.ThemeId = theme->CardThemeId();
  data.ThemeDescription = theme->ThemeDescription();
  data.BigBG = ThemeSprite("card_theme{0}bg1", themeId);
  data.SmallBG = ThemeSprite("card_theme{0}bg2", themeId);
  data.ThemeBg = ThemeSprite(isSmallTheme ? "card_theme{0}" : "card_theme{0}_2", themeId);
  data.ThemeIcon = AtlasSprite(kCardAtlas, theme->ThemeImgPath());
  data.TextBg = ThemeSprite("card_theme{0}bg", themeId);
  data.ThemeReward = theme->ThemeReward();
  data.CardItemIdList = theme->CardIds();
  data.TotalCardCount = static_cast<int>(theme->CardIds().size());
  data.OwnedCardCount = CalculateThemeOwnedCardType(theme->CardIds());
  data.IsFinishThisTheme = data.OwnedCardCount == data.TotalCardCount;
  return data;
}

std::optional<Data::CardThemeDisplayData> CardManager::GetNextCardThemeUIData(int curThemeId, bool isRightMove) {
  const int count = GetThemesCount();
  if (count <= 0) return std::nullopt;
  int next = isRightMove ? curThemeId + 1 : curThemeId - 1;
  // Wraps at both ends: with 9 themes, right from 9 goes to 1 and left from 1 goes to 9.
  if (next < 1) next = count;
  if (next > count) next = 1;
  return GetCardThemeDisplayData(next, false);
}

std::optional<Data::CardItemDisplayData> CardManager::GetCardItemDisplayData(int cardId, ECardShowType showType,
                                                                           bool isFirstUnlockInCurRound) {
  const CardItemConfig* config = GetCardConfig(cardId);
  if (!config) {
    engine::Debug::LogError(engine::Format("[CardManager] 未找到卡牌配置, ID: {0}", cardId));
    return std::nullopt;
  }
  Data::CardItemDisplayData data;
  data.Id = cardId;
  data.ThemeId = GetThemeIdOfCard(cardId);
  data.CardName = config->CardName();
  data.CardQuality = config->CardQuality();
  data.ShowType = showType;
  // Cards of 4 stars and up get the second name plate of their theme, the others the first.
  data.CardNameBg = ThemeSprite(Stars(data.CardQuality) >= 4 ? "card_theme{0}_weizidi2" : "card_theme{0}_weizidi1",
                                data.ThemeId);
  data.CardIcon = AtlasSprite(kCardThemeAtlas, config->CardImgPath());
  const int copies = GetCardCount(cardId);
  // Only ShowNormal shows the real count and the stored mark; the other cases describe a single
  // card in a given situation.
  switch (showType) {
    case ECardShowType::ShowNormal:
      data.IsUnlock = copies > 0;
      data.OwnedCount = copies;
      data.IsNew = IsCardChecked(cardId);
      break;
    case ECardShowType::ShowOpenCard:
      data.IsUnlock = true;
      data.OwnedCount = 1;
      // The caller has to supply this, because the pack's cards were already added when its result
      // was queued and the count no longer tells.
      data.IsNew = isFirstUnlockInCurRound;
      break;
    case ECardShowType::ShowTargetExchange:
      data.IsUnlock = true;
      data.OwnedCount = 1;
      // Meant to be read after the card has arrived: exactly one copy means it was not owned
      // before.
      data.IsNew = copies == 1;
      break;
    case ECardShowType::ShowCheck:
    case ECardShowType::ShowSourceExchange:
    case ECardShowType::ShowChooseForExchange:
      data.IsUnlock = true;
      data.OwnedCount = 1;
      data.IsNew = false;
      break;
    default:
      data.IsUnlock = false;
      data.OwnedCount = 0;
      data.IsNew = false;
      break;
  }
  return data;
}

std::vector<Data::CardItemDisplayData> CardManager::GetCardItemsDisplayData(const std::vector<int>& cardIds,
                                                                           ECardShowType showType) {
  std::vector<Data::CardItemDisplayData> list;
  for (int id : cardIds) {
    // Unknown ids are left out, so the list may be shorter than cardIds.
    if (auto data = GetCardItemDisplayData(id, showType, false)) list.push_back(std::move(*data));
  }
  return list;
}

// ---- period --------------------------------------------------------------------------

int64_t CardManager::GetResetTime() {
  CardLocalData* record = Record();
  if (!record) return 0;
  // Zero means that no period has begun; the first request sets its end and stores it, so later
  // calls return the same time.
  if (record->ActiveResetTime == 0) {
    record->ActiveResetTime = DateTimeExtension::GetFutureUnixTimestamp(Configs().DurationDay(), true);
  }
  return record->ActiveResetTime;
}

void CardManager::CheckAndTryReset() {
  CardLocalData* record = Record();
  if (!record) return;
  const int64_t now = engine::Clock::UnixSeconds();
  // An end that equals now counts as passed, and so does an unset one, since 0 - now is negative.
  if (record->ActiveResetTime - now <= 0) ResetData();
  // Compares local calendar days, not 24 hours: a swap count from 23:59 is cleared at 00:01.
  // Storing the time keeps the count from being cleared again that day.
  if (engine::Clock::LocalDayNumberOf(now) != engine::Clock::LocalDayNumberOf(record->ExchangeTime)) {
    record->ExchangeTime = now;
    record->ExchangeCount = 0;
  }
}

void CardManager::ResetData() {
  if (CardLocalData* record = Record()) {
    // Sets the end of a new period counted from now; the owned cards are not touched here.
    record->ActiveResetTime = DateTimeExtension::GetFutureUnixTimestamp(Configs().DurationDay(), true);
  }
}

// ---- test operations -------------------------------------------------------------------

void CardManager::MakingTestCards(int themeId) {
  // Goes through AddCards, so the theme is completed and its reward really paid if it was still
  // open.
  if (const CardThemeConfig* theme = GetThemeConfig(themeId)) AddCards(theme->CardIds());
}

void CardManager::TestCards() {
  std::vector<int> ids;
  for (int id = 73; id <= 80; ++id) ids.push_back(id);
  AddCards(ids);
}

void CardManager::MakingTestRewardData() {
  // Queues notices for display without adding props or setting paid marks, so the collection stays
  // as it is.
  if (const CardThemeConfig* theme = GetThemeConfig(2)) _rewardInfoQueue.push_back(MakeThemeInfo(*theme));
  _rewardInfoQueue.push_back(MakeAllThemesInfo());
}

}  // namespace Card::Logic
