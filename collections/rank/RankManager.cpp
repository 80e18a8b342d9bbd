/*
 * Keeps two leaderboards, Area and World, filled with generated opponents beside the player, and
 * makes them climb as the player wins or stays away. Both boards, the player's entry and the stage
 * counters live in the stored rank data, so Initialize binds the store before anything else.
 * CreateData fills the boards once they unlock; after that, wins, cloud data and time away go
 * through UpdateNpcRankLevelData for each board and then RefreshRankOrder, which re-sorts them and
 * lets strong Area entries join World. An entry on both boards is one shared object, a link that
 * RefreshRankRef restores by playerId before the catch-up growth.
 */
#include "collections/rank/RankManager.h"

#include <algorithm>
#include <cmath>

#include "collections/profile/ProfileManager.h"
#include "core/collections/SystemExtend.h"
#include "core/detail/NumberParse.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/text/Format.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "runtime/config/GameCommonConfigs.h"
#include "runtime/config/features/RankConfigs.h"
#include "services/sdk/DeviceDefine.h"

namespace Zelmo {

using Brantle::GameUI::ERankType;
using UI::Window::Profile::ProfileManager;

namespace {

constexpr int kJoinRank = 300;  // the World board's entry threshold is its 300th entry

// Stands in while there is no config hub, so Config can return a reference in every case.
const RankConfigs& DefaultConfig() {
  static const RankConfigs config;
  return config;
}

// One shared list, emptied on each call, lets the board getters return a reference without a
// store. Whatever a caller puts into it is gone at the next call.
std::vector<RankItemPtr>& EmptyList() {
  static std::vector<RankItemPtr> list;
  list.clear();
  return list;
}

// The first count names of a pool (fewer when it is short).
std::vector<std::string> TakeFirst(const std::vector<std::string>& pool, int count) {
  // A negative count takes nothing. The pool itself is left as it is, so a caller that wants the
  // names used up has to erase them.
  const auto n = static_cast<size_t>(std::clamp(count, 0, static_cast<int>(pool.size())));
  return {pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(n)};
}

// Erases by value, so each copy of a listed name leaves the pool, not just the first.
void RemoveEach(std::vector<std::string>& pool, const std::vector<std::string>& names) {
  for (const auto& name : names) std::erase(pool, name);
}

// Without a game the level is 0, which stays below the fallback opening level of 30 and so keeps
// the boards locked.
int CurrentLevel() {
  auto* game = GameManager::Instance();
  return game ? game->currentLevel : 0;
}

}  // namespace

// ---- binding and state ------------------------------------------------------------

RankData* RankManager::rankStoreData() const {
  // The store given to Initialize wins over the global instance. The result points into the
  // store's own optional, so it is null without rank data and must not be kept past a change of
  // the store.
  const auto& root = storeDataControl_ ? storeDataControl_ : ScriptsCode::StoreDataControl::Instance;
  return root && root->rankData ? &*root->rankData : nullptr;
}

const RankConfigs& RankManager::Config() const {
  const auto* hub = GameManager::GameCommonConfigs();
  return hub ? *hub->RankConfigs : DefaultConfig();
}

// The comparison is strict: with the fallback value of 30, level 30 is still locked and level 31
// opens the boards.
bool RankManager::IsUnlock() const {
  const auto* hub = GameManager::GameCommonConfigs();
  const int open = hub ? hub->functionOpenConfigs.RankOpenLevel : 30;
  return CurrentLevel() > open;
}

// A rank of -1 means not on that board, so the lower bound of 1 matters as much as the upper one.
bool RankManager::IsEnterRank(ERankType type) const {
  const int rank = GetCurrentRank(type);
  return rank >= 1 && rank <= Config().allRankCount_ShowUI;
}

// Asking for the list creates it when the save has none. Code that must tell a missing board from
// an empty one has to test the optional first, as UpdateRankData_ReLogin does.
std::vector<RankItemPtr>& RankManager::GetAreaRankData() {
  auto* data = rankStoreData();
  if (!data) return EmptyList();
  if (!data->AreaNpcDataList) data->AreaNpcDataList.emplace();
  return *data->AreaNpcDataList;
}

std::vector<RankItemPtr>& RankManager::GetAllWorldData() {
  auto* data = rankStoreData();
  if (!data) return EmptyList();
  if (!data->WorldNpcDataList) data->WorldNpcDataList.emplace();
  return *data->WorldNpcDataList;
}

// Hands out the shared entry itself, so a change made through it shows on the boards that hold the
// same object.
RankItemPtr RankManager::GetUserData() const {
  auto* data = rankStoreData();
  return data ? data->UserData : nullptr;
}

int RankManager::GetCurrentRank(ERankType type) const {
  const RankItemPtr user = GetUserData();
  return user ? user->GetRank(type) : -1;
}

std::string RankManager::GetUserName() const { return ProfileManager::Instance()->GetOwnerName(); }
int RankManager::GetUserIconId() const { return ProfileManager::Instance()->GetOwnerHeadId(); }
engine::SpritePtr RankManager::GetRankIcon(int id) const { return ProfileManager::Instance()->GetPlayerHeadById(id); }

// Rank 50 is still written as a number; 51 and beyond become a dash.
std::string RankManager::GetRankText(int rank) { return rank <= 50 ? std::to_string(rank) : std::string("-"); }

// Answers from the loaded name lists, so it is false when the device language has no list there.
bool RankManager::IsSameLanguage(const std::string& name) const {
  const auto* own = LanguageNames(DeviceLanguage());
  return own && std::find(own->begin(), own->end(), name) != own->end();
}

std::string RankManager::CreateRandomName() {
  std::string pool = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string name;
  for (int i = 0; i < 6; ++i) {
    const int at = engine::Random::Range(0, static_cast<int>(pool.size()));
    name += pool[static_cast<size_t>(at)];
    // A drawn character leaves the pool, so the six characters of one name all differ. Nothing
    // compares the name with others already given out.
    pool.erase(static_cast<size_t>(at), 1);
  }
  return name;
}

bool RankManager::IsHaveRedTips() const {
  auto* data = rankStoreData();
  return data && data->isHaveRed;
}

void RankManager::RefreshRedInfo() {
  if (auto* data = rankStoreData()) data->isHaveRed = false;
}

// Copies head, name and level from the profile and the game into the player's entry. The ranks
// stay as they were until RefreshRankOrder runs.
void RankManager::RefreshPlayerRankInfo() {
  const RankItemPtr user = GetUserData();
  if (!user) return;
  user->IconId = GetUserIconId();
  user->Name = GetUserName();
  user->level = CurrentLevel();
}

// ---- start, wins, cloud --------------------------------------------------------------

void RankManager::Initialize(const std::shared_ptr<ScriptsCode::StoreDataControl>& storeDataControl) {
  storeDataControl_ = storeDataControl;
  // Runs before the data check, so gaps in the config are logged even when there is no save to
  // rank.
  CheckConfig();
  auto* data = rankStoreData();
  if (!data) return;
  // New boards get one growth round and a full ranking here. Boards that already exist, or are
  // still locked, go to the catch-up path below.
  if (IsUnlock() && !data->IsInit) {
    CreateData();
    UpdateNpcRankLevelData(ERankType::Area);
    UpdateNpcRankLevelData(ERankType::World);
    RefreshRankOrder();
    return;
  }
  RefreshPlayerRankInfo();
  UpdateRankData_ReLogin();
}

void RankManager::UpdateData() {
  auto* data = rankStoreData();
  if (!data || !IsUnlock()) return;
  if (!data->IsInit) {
    CreateData();  // nothing grows on the win that makes the boards
    return;
  }
  if (data->UserData) ++data->UserData->level;
  // The counters advance before the growth passes, so the win just made can be the one that
  // reaches a threshold.
  data->StageLevelData().AddAll();
  UpdateNpcRankLevelData(ERankType::Area);
  UpdateNpcRankLevelData(ERankType::World);
  RefreshRankOrder();
}

// Unlike UpdateData, this leaves the stage counters alone and takes the player's level from the
// game instead of adding one. The closing re-rank also places a player whom CreateData has just
// added.
void RankManager::TryUpdateRankData_OnGetDataServerData() {
  auto* data = rankStoreData();
  if (!data || !IsUnlock()) return;
  if (!data->IsInit) CreateData();
  RefreshPlayerRankInfo();
  UpdateNpcRankLevelData(ERankType::Area);
  UpdateNpcRankLevelData(ERankType::World);
  RefreshRankOrder();
}

// Turns minutes away into growth passes; the length of the absence picks the pace. With
// needTimeToUpOneLevel_1 at 10, 25 minutes give trunc(2.5) = 2 passes.
int RankManager::CatchUpPasses(double minutes, const RankConfigs& config) {
  // Written as a negated test so that a NaN is turned away too, along with short or negative
  // absences such as after the clock was set back.
  if (!(minutes >= 3)) return 0;
  const int perPass = minutes <= 30    ? config.needTimeToUpOneLevel_1
                      : minutes <= 120 ? config.needTimeToUpOneLevel_2
                                       : config.needTimeToUpOneLevel_3;
  if (perPass <= 0) return 0;
  const double passes = std::trunc(minutes / perPass);
  // Exactly 30 passes are granted as they are; from 31 on the result is maxUpLevelCount. The test
  // comes before the cast, so a huge quotient never reaches the int.
  return passes > 30 ? config.maxUpLevelCount : static_cast<int>(passes);
}

void RankManager::UpdateRankData_ReLogin() {
  auto* data = rankStoreData();
  if (!data || !data->AreaNpcDataList || !data->WorldNpcDataList) return;
  // Entries on both boards are one object again, whether or not the board is open now.
  RefreshRankRef();
  if (!IsUnlock()) return;
  auto* game = GameManager::Instance();
  const std::string quit = game ? game->lastQuitTime : std::string();
  // An empty stamp counts as a quit in 1900, which puts the absence in the longest band.
  int64_t quitTicks = engine::DateTime::FromParts(1900, 1, 1).Ticks();
  if (!quit.empty()) {
    try {
      quitTicks = core::detail::ParseInt64(quit);
    } catch (const std::exception&) {
      // A broken stamp gives no time away rather than the longest one.
      engine::Debug::LogError("[RankManager] the last quit time is not a number: " + quit);
      return;
    }
  }
  const double minutes =
      static_cast<double>(engine::Clock::Now().Ticks() - quitTicks) / static_cast<double>(engine::TimeSpan::TicksPerMinute);
  const int passes = CatchUpPasses(minutes, Config());
  if (passes <= 0) return;
  // Ranks are not refreshed between passes, so the player's standing from before the loop picks
  // the rule set for all of them. One re-rank at the end is enough.
  for (int i = 0; i < passes; ++i) {
    data->StageLevelData().AddAll();
    UpdateNpcRankLevelData(ERankType::Area);
    UpdateNpcRankLevelData(ERankType::World);
  }
  RefreshRankOrder();
}

// Relinks by playerId. The Area board must come first: it takes over the UserData object, and the
// World loop then copies its pointers from Area, so the player's World entry ends up as that same
// object.
void RankManager::RefreshRankRef() {
  auto* data = rankStoreData();
  if (!data || !data->UserData) return;
  auto& area = GetAreaRankData();
  auto& world = GetAllWorldData();
  for (auto& entry : area) {
    if (entry && entry->playerId == data->UserData->playerId) entry = data->UserData;
  }
  for (auto& entry : world) {
    if (!entry) continue;
    for (const auto& areaEntry : area) {
      if (areaEntry && areaEntry->playerId == entry->playerId) {
        entry = areaEntry;
        break;
      }
    }
  }
}

// ---- making the boards ---------------------------------------------------------------

void RankManager::CreateData() {
  auto* data = rankStoreData();
  if (!data) return;
  data->IsInit = true;
  data->isHaveRed = true;
  CreateUserData();
  CreateRankNPCData();
  GetAreaRankData().push_back(data->UserData);
}

// Needs a store, which CreateData has checked. The player starts at Rank_Area allRankCount_Data,
// and -1 marks a place not held on World.
void RankManager::CreateUserData() {
  auto user = std::make_shared<RankItemData>();
  user->IconId = GetUserIconId();
  user->Name = GetUserName();
  user->IsOwner = true;
  user->inRankType = ERankType::Area;
  user->level = CurrentLevel();
  user->playerId = kOwnerId;
  user->Rank_Area = Config().allRankCount_Data;
  user->Rank_World = -1;
  rankStoreData()->UserData = std::move(user);
}

void RankManager::CreateRankNPCData() {
  const RankConfigs& config = Config();
  SetAllRankNameData();
  std::vector<std::string> worldNames = GetWorldRankNameList();
  std::vector<std::string> areaNames = GetAreaRankNameList();
  const int level = CurrentLevel();
  const auto* hub = GameManager::GameCommonConfigs();
  const int open = hub ? hub->functionOpenConfigs.RankOpenLevel : 30;
  // Far past the opening level the bands move with the player. With open at 30 and the player at
  // 300, 270 is over 200, so a band of 50 to 80 becomes 250 to 280.
  const bool late = level - open > 200;
  auto bounds = [&](const RankRuleInfo& band) {
    return late ? std::pair{level + band.startLevel - 100, level + band.endLevel - 100}
                : std::pair{band.startLevel, band.endLevel};
  };
  // Every entry needs a name: a short list is made up with generated ones.
  auto takeName = [](std::vector<std::string>& names, int& missing) {
    if (names.empty()) {
      ++missing;
      return CreateRandomName();
    }
    std::string name = std::move(names.front());
    names.erase(names.begin());
    return name;
  };

  auto& world = GetAllWorldData();
  world.clear();
  int missing = 0;
  for (const auto& band : config.rankRuleInfos_World) {
    const auto [lo, hi] = bounds(band);
    for (int i = 0; i <= band.endRank - band.startRank; ++i) {
      // Both boards draw from one running counter, so opponents made in the same call get
      // different ids across the two boards. RefreshRankRef and the joining step match entries by
      // that id.
      const int id = ++playerId_;
      // The first entries walk the band level by level, and the surplus is random. Ten ranks over
      // levels 50 to 54 give 50, 51, 52, 53, 54 and then five random draws, so no level of a band
      // is left out while there are ranks enough.
      const int at = i <= hi - lo ? lo + i : engine::Random::Range(lo, hi);
      world.push_back(CreateNpcRankItemData(ERankType::World, at, id, takeName(worldNames, missing)));
    }
  }
  if (missing > 0)
    engine::Debug::LogError(engine::Format("[RankManager] World board: {0} entries without a drawn name got a made-up one", missing));
  SetRankSort(ERankType::World, world);

  auto& area = GetAreaRankData();
  area.clear();
  missing = 0;
  for (const auto& band : config.rankRuleInfos_Area) {
    const auto [lo, hi] = bounds(band);
    for (int rank = band.startRank; rank <= band.endRank; ++rank) {
      const int id = ++playerId_;
      area.push_back(CreateNpcRankItemData(ERankType::Area, engine::Random::Range(lo, hi), id, takeName(areaNames, missing)));
    }
  }
  if (missing > 0)
    engine::Debug::LogError(engine::Format("[RankManager] Area board: {0} entries without a drawn name got a made-up one", missing));
  SetRankSort(ERankType::Area, area);
}

// Both ranks start at -1 and are filled in by SetRankSort once the whole board exists.
RankItemPtr RankManager::CreateNpcRankItemData(ERankType type, int level, int id, std::string name) {
  auto item = std::make_shared<RankItemData>();
  item->Rank_Area = -1;
  item->Rank_World = -1;
  item->playerId = id;
  item->level = level;
  item->Name = std::move(name);
  item->inRankType = type;
  // A first draw of 30 or less gives head 1, which makes it far more common than the others;
  // otherwise a second draw picks among the heads.
  item->IconId = engine::Random::Range(1, 100) <= 30 ? 1
                                                      : engine::Random::Range(1, ProfileManager::Instance()->GetAllHeadsCount());
  const int temper = engine::Random::Range(1, 11);
  // Draws 1 and 2 make a Craze opponent, 3 and 4 a Lazy one, and the rest Common. The temperament
  // picks the growth rule in UpdateNpcRankLevelData.
  item->PlayerType = temper <= 2 ? ERankPlayerType::Craze : temper <= 4 ? ERankPlayerType::Lazy : ERankPlayerType::Common;
  return item;
}

// ---- names ---------------------------------------------------------------------------

const std::vector<std::string>* RankManager::LanguageNames(const std::string& code) const {
  for (const auto& [key, names] : allContryNames_) {
    if (key == code) return &names;
  }
  return nullptr;
}

std::vector<std::string>* RankManager::LanguageNames(const std::string& code) {
  for (auto& [key, names] : allContryNames_) {
    if (key == code) return &names;
  }
  return nullptr;
}

void RankManager::SetAllRankNameData() {
  if (namesLoaded_) return;  // once a run: the pools are drawn down, not refilled
  namesLoaded_ = true;
  allContryNames_ = nameSource ? nameSource() : RankNameFile::Languages{};
  for (auto& [code, names] : allContryNames_) {
    // Shuffling here is what makes the later draws random, since TakeFirst simply takes names from
    // the front.
    SystemExtend::Shuffle(names);
    auto& pool = code == englishCode ? englishNames_ : OthersNames_;
    pool.insert(pool.end(), names.begin(), names.end());
  }
}

// Draws about 80% English names and the rest from other languages. With allRankCount_Data at 100,
// n is 101, giving 80 English and 21 foreign names. The list may come out short, which takeName
// makes up for.
std::vector<std::string> RankManager::GetWorldRankNameList() {
  const int n = Config().allRankCount_Data + 1;
  const int english = static_cast<int>(static_cast<float>(n) * 0.8f);
  std::vector<std::string> result = TakeFirst(englishNames_, english);
  englishNames_.erase(englishNames_.begin(), englishNames_.begin() + static_cast<std::ptrdiff_t>(result.size()));

  // Works on a copy, because names in the player's own language are filtered out for this board
  // only and must stay in OthersNames_.
  std::vector<std::string> foreign = OthersNames_;
  if (const auto* own = LanguageNames(DeviceLanguage())) {
    std::erase_if(foreign, [own](const std::string& name) { return std::find(own->begin(), own->end(), name) != own->end(); });
  }
  const int m = n - english;
  std::vector<std::string> taken;
  if (static_cast<int>(foreign.size()) > m) {
    taken = TakeFirst(foreign, m);
  } else {
    engine::Debug::LogError("其他语言数量不够， 检测语言配置");
    taken = TakeFirst(englishNames_, m);
  }
  // The foreign names were drawn from the copy, so they are dropped from the real pool here;
  // otherwise the Area list could draw them again.
  RemoveEach(OthersNames_, taken);
  result.insert(result.end(), taken.begin(), taken.end());
  SystemExtend::Shuffle(result);
  return result;
}

// Mixes about 40% English names with names in the device language: for n = 101, 40 and 61. It runs
// after the World list, so englishNames_ has already lost the names that board took from its
// front.
std::vector<std::string> RankManager::GetAreaRankNameList() {
  const int n = Config().allRankCount_Data + 1;
  const std::string language = DeviceLanguage();
  engine::Debug::LogWarning(" GetAreaRankNameList deviceLanguage : " + language);
  const auto* own = LanguageNames(language);
  const auto* en = LanguageNames(englishCode);
  if (!own) {
    // Without a list for the device language the board is wholly English, from the unused names if
    // there are enough, else from the full list, where names already on World may turn up.
    if (static_cast<int>(englishNames_.size()) >= n) return SystemExtend::GetRandomItems(englishNames_, n, false);
    if (en) return SystemExtend::GetRandomItems(*en, n, false);
  }
  std::vector<std::string> result;
  const int k = static_cast<int>(static_cast<float>(n) * 0.4f);
  if (static_cast<int>(englishNames_.size()) >= k) {
    result = TakeFirst(englishNames_, k);
  } else if (en) {
    result = SystemExtend::GetRandomItems(*en, n, false);
  }
  // Asks only for what is still lacking, so nothing is added when the English part has filled the
  // list.
  const int r = n - static_cast<int>(result.size());
  if (own && r > 0) {
    const auto more = static_cast<int>(own->size()) > r ? TakeFirst(*own, r) : TakeFirst(OthersNames_, r);
    result.insert(result.end(), more.begin(), more.end());
  }
  SystemExtend::Shuffle(result);
  return result;
}

// ---- ranking and growth --------------------------------------------------------------

void RankManager::SetRankSort(ERankType type, std::vector<RankItemPtr>& list) {
  // Highest level first; at a tie the player, then Both before World before Area.
  // No further key: equal entries may swap between re-ranks.
  std::sort(list.begin(), list.end(), [](const RankItemPtr& a, const RankItemPtr& b) {
    if (a->level != b->level) return a->level > b->level;
    if (a->IsOwner != b->IsOwner) return a->IsOwner;
    return static_cast<int>(a->inRankType) > static_cast<int>(b->inRankType);
  });
  // Ranks are positions counted from 1, and only the rank of the given board is written, so an
  // entry on both boards keeps its other rank.
  for (size_t i = 0; i < list.size(); ++i) {
    const int rank = static_cast<int>(i) + 1;
    if (type == ERankType::Area) {
      list[i]->Rank_Area = rank;
    } else {
      list[i]->Rank_World = rank;
    }
  }
}

// One growth pass for one board. On World an opponent can gain up to three levels at once: by
// chance, by the Craze counter and by the overall counter. The player's entry never grows here.
void RankManager::UpdateNpcRankLevelData(ERankType type) {
  auto* data = rankStoreData();
  if (!data) return;
  const RankConfigs& config = Config();
  const bool world = type == ERankType::World;
  // The rule set depends on whether the player ranks within allRankCount_ShowUI on this board,
  // judged by the ranks of the last sort.
  const RankDetailData& rules = world ? (IsEnterRank(ERankType::World) ? config.worldData_OnRank : config.worldData_OutRank)
                                      : (IsEnterRank(ERankType::Area) ? config.areaData_OnRank : config.areaData_OutRank);
  RankStageLevelData& stage = data->StageLevelData();
  const int craze = world ? stage.world_LevelCount_Crazy : stage.area_LevelCount_Crazy;
  auto& board = world ? GetAllWorldData() : GetAreaRankData();
  for (const auto& entry : board) {
    const int r = engine::Random::Range(0, 101);
    if (!entry || entry->IsOwner) continue;
    if (!world && entry->Rank_World > 0) continue;  // it grows on the World board
    const RankGrowthProbability* rule = rules.Find(entry->PlayerType);
    if (rule && rule->growtProbability >= static_cast<float>(r)) ++entry->level;
    if (rule && entry->PlayerType == ERankPlayerType::Craze && craze >= rule->completedlevels) ++entry->level;
    if (world && stage.world_LevelCount_All >= rules.completedLevels) ++entry->level;
  }
  // On Area the overall threshold lifts a draw of ten entries instead of the whole board; if the
  // player is among them, that pick is spent without effect.
  if (!world && stage.area_LevelCount_All >= rules.completedLevels) {
    for (const auto& entry : SystemExtend::GetRandomItems(board, 10, false)) {
      if (entry && !entry->IsOwner) ++entry->level;
    }
  }
  // The counters that reached their thresholds start again.
  int& all = world ? stage.world_LevelCount_All : stage.area_LevelCount_All;
  int& crazy = world ? stage.world_LevelCount_Crazy : stage.area_LevelCount_Crazy;
  // The resets come after the growth, since the loops above compare the same counters. Only this
  // board's pair is touched, so the other board's pass still sees its own.
  if (all >= rules.completedLevels) all = 0;
  if (const auto* rule = rules.Find(ERankPlayerType::Craze); rule && crazy >= rule->completedlevels) crazy = 0;
}

void RankManager::RefreshRankOrder() {
  auto& world = GetAllWorldData();
  auto& area = GetAreaRankData();
  // The sort and the id loops read each entry without a null test, so empty pointers have to go
  // first.
  std::erase(world, nullptr);
  std::erase(area, nullptr);
  std::vector<int> ids;
  ids.reserve(world.size());
  for (const auto& entry : world) {
    // A repeated id is only reported; both entries stay on the board.
    if (std::find(ids.begin(), ids.end(), entry->playerId) != ids.end()) {
      engine::Debug::LogError(engine::Format("有id 相同的数据 {0}, 检测数据", entry->playerId));
    }
    ids.push_back(entry->playerId);
  }
  // World has to be in order before the threshold is read, or index 299 would not be the 300th
  // best.
  SetRankSort(ERankType::World, world);
  // A board of exactly 300 entries lets nobody in; it takes 301. If the 300th stands at level 120,
  // an Area entry at 120 joins and one at 119 does not.
  if (static_cast<int>(world.size()) > kJoinRank) {
    const int threshold = world[kJoinRank - 1]->level;
    for (const auto& entry : area) {
      if (entry->level >= threshold && std::find(ids.begin(), ids.end(), entry->playerId) == ids.end()) {
        entry->inRankType = ERankType::Both;
        // The same object goes onto World while staying on Area, so later growth shows on both.
        // Joined entries are not taken off again here.
        world.push_back(entry);
        ids.push_back(entry->playerId);
      }
    }
  }
  // Both boards are sorted after the joining, because new entries shift the World ranks and the
  // change to Both alters the order at equal levels.
  SetRankSort(ERankType::Area, area);
  SetRankSort(ERankType::World, world);
}

// A languageSource, when set, takes the place of the device's own setting.
std::string RankManager::DeviceLanguage() const {
  return languageSource ? languageSource() : Device::DeviceDefine::GetDeviceLanguage();
}

// Only logs and changes nothing. The growth pass copes with a missing rule by skipping the chance
// and Craze gains, while the gains from the overall counter still apply.
void RankManager::CheckConfig() const {
  const RankConfigs& config = Config();
  const std::pair<const char*, const RankDetailData*> sets[] = {{"worldData_OutRank", &config.worldData_OutRank},
                                                                {"worldData_OnRank", &config.worldData_OnRank},
                                                                {"areaData_OutRank", &config.areaData_OutRank},
                                                                {"areaData_OnRank", &config.areaData_OnRank}};
  for (const auto& [name, rules] : sets) {
    for (auto type : {ERankPlayerType::Lazy, ERankPlayerType::Common, ERankPlayerType::Craze}) {
      if (!rules->Find(type)) {
        engine::Debug::LogError(engine::Format("[RankManager] RankConfigs.{0} has no rule for temperament {1}; "
                                               "such opponents do not grow by chance",
                                               name, static_cast<int>(type)));
      }
    }
  }
}

}  // namespace Zelmo
