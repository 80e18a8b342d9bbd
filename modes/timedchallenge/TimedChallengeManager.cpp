/*
 * Runs a race in steps between the player and computer opponents. The race lives in the saved
 * record, reached through Local, while joining and the pending animation are kept in memory. Init
 * subscribes and prepares the record, JoinTheActivity fills the race, and each level result goes
 * through UpdateTimedChallengePlayerData, which moves the player and then the opponents. When
 * someone reaches the top, a snapshot is taken before the race is reset; the UI reads that
 * snapshot until the animation-finished message clears it.
 */
#include "modes/timedchallenge/TimedChallengeManager.h"

#include <algorithm>
#include <cctype>

#include "core/collections/SystemExtend.h"
#include "core/log/LogUtils.h"
#include "core/message/MessageHandler.h"
#include "core/time/DateTimeExtension.h"
#include "economy/PropManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/save/StoreDataControl.h"
#include "game/save/UserStoreData.h"
#include "game/state/GameManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/FunctionOpenConfigs.h"
#include "runtime/config/GameCommonConfigs.h"
#include "services/sdk/DeviceDefine.h"

namespace TimedChallenge {

using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

namespace {

// Points into the loaded configuration, or is null while that is not there; callers treat null as
// the challenge being closed.
const Zelmo::FunctionOpenConfigs* FunctionOpen() {
  auto* resources = GameResourceManager::I();
  return resources && resources->GameCommonConfigs ? &resources->GameCommonConfigs->functionOpenConfigs : nullptr;
}

}  // namespace

TimedChallengeManager::TimedChallengeManager()
    : chanceDraw([] { return engine::Random::value(); }),
      languageSource([] { return Zelmo::Device::DeviceDefine::GetDeviceLanguage(); }) {}

// Without this the message handler would keep calling into a destroyed object. The flag is false
// when Init never ran.
TimedChallengeManager::~TimedChallengeManager() {
  if (!subscribed_) return;
  MessageHandler::Remove(MessageType::ProfileNameChange, this, &TimedChallengeManager::OnProfileChange);
  MessageHandler::Remove(MessageType::ProfileHeadChange, this, &TimedChallengeManager::OnProfileChange);
  MessageHandler::Remove(MessageType::OnTimedChallengeAniFinished, this, &TimedChallengeManager::OnAniFinished);
}

TimedChallengeLocalData* TimedChallengeManager::Local() const {
  // Looked up anew: the store may hand the run a new root record.
  const auto& root = ScriptsCode::StoreDataControl::Instance ? ScriptsCode::StoreDataControl::Instance : store_;
  // Null when there is no store or it has no challenge record, so callers test the result. Do not
  // keep the pointer beyond a change of store.
  return root && root->TimedChallengeLocalData ? &*root->TimedChallengeLocalData : nullptr;
}

const TimedChallengeConfig* TimedChallengeManager::Config() {
  auto* resources = GameResourceManager::I();
  return resources && resources->GameCommonConfigs ? &resources->GameCommonConfigs->TimedChallengeConfig : nullptr;
}

bool TimedChallengeManager::IsConfigUsable() const {
  const TimedChallengeConfig* config = Config();
  return config && config->IsUsable();
}

int TimedChallengeManager::_curStep() const {
  const auto* local = Local();
  return local ? local->CurStep : 0;
}

// Configuration problems are logged but do not stop here; IsFunctionOpen decides whether the
// configuration can be used.
void TimedChallengeManager::Init(const std::shared_ptr<ScriptsCode::StoreDataControl>& storeDataControl) {
  if (!subscribed_) {
    subscribed_ = true;
    MessageHandler::Add(MessageType::ProfileNameChange, this, &TimedChallengeManager::OnProfileChange);
    MessageHandler::Add(MessageType::ProfileHeadChange, this, &TimedChallengeManager::OnProfileChange);
    MessageHandler::Add(MessageType::OnTimedChallengeAniFinished, this, &TimedChallengeManager::OnAniFinished);
  }
  store_ = storeDataControl;
  if (const TimedChallengeConfig* config = Config()) {
    for (const auto& line : config->Problems()) engine::Debug::LogError(line);
  }
  if (!IsFunctionOpen()) return;
  auto* local = Local();
  if (!local) return;
  if (!local->IsInitNameData) {
    InitNamePool();
    CreateUserData();
    CreateNPCData();
  } else {
    // A race does not survive a new start: someone who was at level 3 of step 1 is still on step
    // 1, but at its beginning, with no opponents until they join again.
    ResetCurStepDate();
  }
}

// More than a query: it also starts a new period when the old one has run out, which can empty the
// race and undo joining. Read the record's values after this call, not before.
bool TimedChallengeManager::IsFunctionOpen() {
  const auto* open = FunctionOpen();
  if (!open || !Local() || !IsConfigUsable()) return false;
  // The level before the current one must have reached the opening level: with 20 configured,
  // level 20 is still closed and level 21 is open.
  if (GameManager::Instance()->currentLevel - 1 < open->TimedChallengeOpenLevel) return false;
  CheckIsTimeToReset();
  return true;
}

bool TimedChallengeManager::CheckIsTimeToReset() {
  auto* local = Local();
  const TimedChallengeConfig* config = Config();
  if (!local || !config) return false;
  const int64_t now = engine::Clock::UnixSeconds();
  // The period ends once less than one whole second is left: with now at 1000, an end of 1001
  // still runs and an end of 1000 resets. An end of 0 resets at once.
  if (local->ActiveResetTime - now >= 1) return false;
  // Unix seconds carry no zone: the UTC clock and the local one agree.
  local->ActiveResetTime = ScriptsCode::Extension::DateTimeExtension::GetFutureUnixTimestamp(config->DurationDay(), true);
  ResetAllStepData();
  local->IsFinishedAllStep = false;
  return true;
}

// Goes back to step 0 but leaves IsFinishedAllStep to the callers: Increase has just set it, the
// period reset clears it afterwards. The snapshot is kept too, so a pending animation still has
// its data.
void TimedChallengeManager::ResetAllStepData() {
  _isJoined = false;
  auto* local = Local();
  if (!local) return;
  local->CurStep = 0;
  local->UserData.Reset();
  local->NPCDataList.clear();
  const TimedChallengeConfig* config = Config();
  local->RewardList = config ? config->StepRewards(0) : std::vector<ScriptsCode::PropData>{};
}

// Restarts the race within the same step: CurStep and RewardList stay.
void TimedChallengeManager::ResetCurStepDate() {
  _isJoined = false;
  auto* local = Local();
  if (!local) return;
  local->UserData.Reset();
  local->NPCDataList.clear();
}

// Builds a fresh player entry and a fresh set of opponents, so earlier progress in the step is
// gone. The joined flag is not part of the saved record.
void TimedChallengeManager::JoinTheActivity() {
  CreateUserData();
  CreateNPCData();
  _isJoined = true;
}

void TimedChallengeManager::CreateUserData() {
  auto* local = Local();
  if (!local) return;
  TimedChallengePlayerData user;
  user.Id = TimedChallengePlayerData::kUserId;
  user.IconId = profile.ownerHeadId ? profile.ownerHeadId() : 0;
  user.Name = profile.ownerName ? profile.ownerName() : std::string();
  user.IsNPC = false;
  user.NPCTag = ETimeChallengeNPCTag::None;
  // The first skin is the player's; CreateNPCData draws from the rest, so no opponent looks the
  // same.
  user.SkinName = RigSiknNames.front();
  local->UserData = user;
}

void TimedChallengeManager::InitNamePool() {
  auto* local = Local();
  if (!local) return;
  // The name lists are loaded once and kept; later refills reuse them.
  if (!_allCountryNames) {
    _allCountryNames = nameSource ? nameSource() : NameLists{};
    for (auto& [code, names] : *_allCountryNames) SystemExtend::Shuffle(names);
  }
  std::string language = languageSource ? languageSource() : std::string();
  // The language is lowered before the comparison, so EN finds en; the codes in the lists are
  // compared as they stand. The cast to unsigned char is needed because tolower is undefined for
  // negative values.
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (language.empty()) language = "en";
  const std::vector<std::string>* chosen = nullptr;
  const std::vector<std::string>* english = nullptr;
  for (const auto& [code, names] : *_allCountryNames) {
    if (code == language && !chosen) chosen = &names;
    if (code == "en" && !english) english = &names;
  }
  // An unknown language falls back to English. If that is absent too, the pool stays empty and
  // CreateNPCData makes names up.
  if (!chosen) chosen = english;
  std::vector<std::string> pool = chosen ? *chosen : std::vector<std::string>{};
  // Shuffled again on a copy, so that cutting it to kPoolSize keeps a different selection on each
  // refill.
  SystemExtend::Shuffle(pool);
  if (pool.size() > static_cast<size_t>(kPoolSize)) pool.resize(static_cast<size_t>(kPoolSize));
  local->NPCNamePool = std::move(pool);
  // Set even for an empty pool: it marks the preparation as done, and level results are ignored
  // until then.
  local->IsInitNameData = true;
}

// The line-up gets stronger by step: step 0 has one high and two low opponents, step 2 two high
// and one low. Each list has four entries, so the configured number of opponents must not exceed
// four.
std::vector<ETimeChallengeNPCTag> TimedChallengeManager::GetNPCTagsForStep(int curStep) {
  using T = ETimeChallengeNPCTag;
  switch (curStep) {
    case 0:
      return {T::HighLevel, T::MiddleLevel, T::LowLevel, T::LowLevel};
    case 1:
      return {T::HighLevel, T::MiddleLevel, T::MiddleLevel, T::LowLevel};
    case 2:
      return {T::HighLevel, T::HighLevel, T::MiddleLevel, T::LowLevel};
    default:
      return {T::LowLevel, T::LowLevel, T::LowLevel, T::LowLevel};
  }
}

namespace {

// A chance of 0 never succeeds, not even on a draw of exactly 0.
bool Succeeds(float draw, float chance) { return chance > 0 && draw <= chance; }

// A tag outside the three levels yields 0, which Succeeds turns into no chance at all.
float ByTag(ETimeChallengeNPCTag tag, float low, float middle, float high) {
  switch (tag) {
    case ETimeChallengeNPCTag::LowLevel:
      return low;
    case ETimeChallengeNPCTag::MiddleLevel:
      return middle;
    case ETimeChallengeNPCTag::HighLevel:
      return high;
    default:
      return 0;
  }
}

}  // namespace

// Tried on each further win of the player while the opponent waits one level below the top. A draw
// of 0.15 wins for a high opponent (0.2) but not for a middle one (0.1).
float TimedChallengeManager::GetNPCWinChance(ETimeChallengeNPCTag tag) { return ByTag(tag, 0.05f, 0.1f, 0.2f); }
float TimedChallengeManager::GetNPCFollowChance(ETimeChallengeNPCTag tag) { return ByTag(tag, 0.3f, 0.5f, 1.0f); }
// The reverse of following: high opponents keep their level whenever the player loses, low ones
// fall back on about seven losses in ten.
float TimedChallengeManager::GetNPCDropChance(ETimeChallengeNPCTag tag) { return ByTag(tag, 0.7f, 0.5f, 0); }

int TimedChallengeManager::GetNpcIconId() const {
  // Head 1 is favoured: it takes 30 draws in 100 outright, and with 5 heads a quarter of the other
  // 70 as well, 47.5 in 100 in total.
  if (engine::Random::Range(1, 101) <= 30) return 1;
  const int heads = profile.headsCount ? profile.headsCount() : 0;
  // The last configured head is never drawn; with one head or none, head 1.
  if (heads <= 2) return 1;
  return engine::Random::Range(1, heads);
}

void TimedChallengeManager::CreateNPCData() {
  auto* local = Local();
  if (!local) {
    LogUtils::LogError("TimedChallengeLocalData is null!!");
    return;
  }
  local->NPCDataList.clear();
  const TimedChallengeConfig* config = Config();
  const int count = config ? config->NpcCount() : 0;
  // Refilled before the loop, so one set of opponents draws from a single pool: with 3 names left
  // and 4 opponents, the remaining 3 are replaced.
  if (static_cast<int>(local->NPCNamePool.size()) < count) InitNamePool();
  std::vector<ETimeChallengeNPCTag> tags = GetNPCTagsForStep(local->CurStep);
  // Shuffled so that an opponent's place in the list says nothing about its strength.
  SystemExtend::Shuffle(tags);
  std::vector<std::string> skins(RigSiknNames.begin() + 1, RigSiknNames.end());
  SystemExtend::Shuffle(skins);
  bool madeUpLogged = false;
  for (int k = 0; k < count; ++k) {
    TimedChallengePlayerData npc;
    npc.Id = k;
    npc.IconId = GetNpcIconId();
    if (!local->NPCNamePool.empty()) {
      npc.Name = local->NPCNamePool.front();
      // Used names leave the saved pool, so following races get other names until the pool is
      // refilled.
      local->NPCNamePool.erase(local->NPCNamePool.begin());
    } else {
      if (!madeUpLogged) {
        engine::Debug::LogWarning("[TimedChallenge] the name file has no names left; opponents get made-up names");
        madeUpLogged = true;
      }
      npc.Name = profile.randomName ? profile.randomName() : std::string();
    }
    npc.IsNPC = true;
    npc.NPCTag = tags[static_cast<size_t>(k)];
    npc.SkinName = skins[static_cast<size_t>(k)];
    local->NPCDataList.push_back(npc);
  }
}

// Overwrites a value only when its source is set; otherwise the stored icon or name stays.
void TimedChallengeManager::RefreshUserProfile() {
  auto* local = Local();
  if (!local) return;
  if (profile.ownerHeadId) local->UserData.IconId = profile.ownerHeadId();
  if (profile.ownerName) local->UserData.Name = profile.ownerName();
}

// Copies the race as it stands, so it must be called before CurStep moves on or the lists are
// emptied. The copy remains until ResetAniData.
void TimedChallengeManager::TakeSnapshot() {
  const auto* local = Local();
  if (!local) return;
  TimedChallengeStepData data;
  data.UserData = local->UserData;
  data.NPCDataList = local->NPCDataList;
  data.RewardList = local->RewardList;
  data.Step = local->CurStep;
  _timedChallengeDataCache = std::move(data);
  _isInAni = true;
}

void TimedChallengeManager::UpdateTimedChallengePlayerData(ETimeChallengeLevelOperation operation) {
  // A mere profile refresh, which also works while the challenge is closed.
  if (operation == ETimeChallengeLevelOperation::None) {
    RefreshUserProfile();
    return;
  }
  auto* local = Local();
  // The order matters: the check may start a new period, and the level result then counts in the
  // new race. It also ensures the configuration that Increase uses without a test.
  if (!local || !IsFunctionOpen() || !local->IsInitNameData) return;
  if (operation == ETimeChallengeLevelOperation::Increase) {
    Increase();
  } else {
    Decrease();
  }
}

void TimedChallengeManager::Increase() {
  auto* local = Local();
  const TimedChallengeConfig* config = Config();
  const int top = config->StepLevelCount();
  auto& user = local->UserData;
  user.PrevStepLevel = user.CurStepLevel;
  user.CurStepLevel += 1;
  if (user.CurStepLevel >= top) {
    // Paid with the step just won, before CurStep moves on.
    ScriptsCode::Manager::PropManager::Get().AddProps(config->StepRewards(local->CurStep),
                                                      ScriptsCode::GameEnum::EFromPlace::TimedChallengeCoin);
    TakeSnapshot();
    local->CurStep += 1;
    // With three steps, winning step 2 makes CurStep 3, which is above the last index 2:
    // everything is finished and the record returns to step 0.
    if (local->CurStep > static_cast<int>(config->Steps().size()) - 1) {
      local->IsFinishedAllStep = true;
      ResetAllStepData();
    } else {
      ResetCurStepDate();
      local->RewardList = config->StepRewards(local->CurStep);
    }
  }
  // The player's entry may just have been reset, so the icon and name are put in again.
  RefreshUserProfile();
  // Emptied when the player has just won: no opponent moves on that win.
  for (size_t i = 0; i < local->NPCDataList.size(); ++i) {
    auto& npc = local->NPCDataList[i];
    npc.PrevStepLevel = npc.CurStepLevel;
    // With a top of 5, an opponent at 4 first spends one turn being marked as waiting and draws
    // for the win from the next turn on, so it cannot win right after arriving.
    if (npc.IsNPCWaitingAtMaxLevel) {
      if (Succeeds(chanceDraw(), GetNPCWinChance(npc.NPCTag))) {
        npc.CurStepLevel = top;
        // Taken with the opponent at the top and before the reset, so the UI can show who won. The
        // player stays on the same step.
        TakeSnapshot();
        ResetCurStepDate();
        // Required: the reset has emptied the list that npc refers to.
        return;
      }
    } else if (npc.CurStepLevel == top - 1) {
      npc.IsNPCWaitingAtMaxLevel = true;
    } else if (Succeeds(chanceDraw(), GetNPCFollowChance(npc.NPCTag))) {
      npc.CurStepLevel += 1;
    }
  }
}

// A lost level costs the player all progress in the step, while each opponent draws for itself.
void TimedChallengeManager::Decrease() {
  auto* local = Local();
  auto& user = local->UserData;
  user.PrevStepLevel = user.CurStepLevel;
  user.CurStepLevel = 0;
  RefreshUserProfile();
  for (auto& npc : local->NPCDataList) {
    npc.PrevStepLevel = npc.CurStepLevel;
    if (Succeeds(chanceDraw(), GetNPCDropChance(npc.NPCTag))) {
      npc.CurStepLevel = 0;
      // Cleared together with the level; otherwise an opponent back at 0 could still draw for the
      // win.
      npc.IsNPCWaitingAtMaxLevel = false;
    }
  }
}

// Stays true after a race has ended while its animation is pending, although the reset has already
// undone joining.
bool TimedChallengeManager::IsTimedChallengeAvailable() { return IsFunctionOpen() && (_isJoined || _isInAni); }

bool TimedChallengeManager::IsShowTimedChallengeLevelLoseUI() {
  const auto* local = Local();
  // Ask before the loss is applied: Decrease sets the level to 0, and then there is nothing left
  // to lose.
  return IsTimedChallengeAvailable() && local && local->UserData.CurStepLevel > 0;
}

bool TimedChallengeManager::IsTimedChallengeBtnShow() {
  if (!IsFunctionOpen()) return false;
  const auto* local = Local();
  // Hidden once all steps are won, until a new period clears the flag; IsFunctionOpen above has
  // already made that check.
  return local && !local->IsFinishedAllStep;
}

bool TimedChallengeManager::IsOpenTimedChallengePopUIWhenLogin() {
  const auto* open = FunctionOpen();
  const auto& root = ScriptsCode::StoreDataControl::Instance ? ScriptsCode::StoreDataControl::Instance : store_;
  if (!open || !open->ShowTimedChallengeEveryDay() || !root || !root->userStoreData) return false;
  if (!IsFunctionOpen() || _isJoined || _isInAni) return false;
  const auto* local = Local();
  if (!local || local->IsFinishedAllStep) return false;
  const int64_t today = ScriptsCode::Extension::DateTimeExtension::TotalDaysFromStart(engine::Clock::Now());
  // Compares whole days and stores nothing; the last show date must be updated elsewhere when the
  // popup is shown.
  return today != root->userStoreData->GetTimedChallengeLastShowDate();
}

TimedChallengeStepData TimedChallengeManager::GetTimedChallengeUIDate() const {
  // The snapshot takes precedence: after winning step 0 the UI still gets step 0 with the player
  // at the top, though the record is already at step 1.
  if (_timedChallengeDataCache) return *_timedChallengeDataCache;
  TimedChallengeStepData data;
  const auto* local = Local();
  if (!local) return data;
  data.UserData = local->UserData;
  data.NPCDataList = local->NPCDataList;
  const TimedChallengeConfig* config = Config();
  data.RewardList = config ? config->StepRewards(local->CurStep) : std::vector<ScriptsCode::PropData>{};
  data.Step = local->CurStep;
  return data;
}

int TimedChallengeManager::GetUserRankNumber() const {
  const auto* local = Local();
  if (!local) return 1;
  const int mine = local->UserData.CurStepLevel;
  // Counts opponents strictly ahead, so ties share the better rank: at level 2 against 3, 2, 1 and
  // 0 the player is second.
  return 1 + static_cast<int>(std::count_if(local->NPCDataList.begin(), local->NPCDataList.end(),
                                            [mine](const TimedChallengePlayerData& npc) { return npc.CurStepLevel > mine; }));
}

int TimedChallengeManager::GetCurStep() const { return _curStep(); }

int64_t TimedChallengeManager::GetStepResetTime() const {
  const auto* local = Local();
  return local ? local->ActiveResetTime : 0;
}

int TimedChallengeManager::GetStepLevelCount() const {
  const TimedChallengeConfig* config = Config();
  return config ? config->StepLevelCount() : 0;
}

// Ends the display of the last change: once the previous levels equal the current ones, the next
// showing has no old movement to replay.
void TimedChallengeManager::ResetAniData() {
  _timedChallengeDataCache.reset();
  _isInAni = false;
  auto* local = Local();
  if (!local) return;
  local->UserData.PrevStepLevel = local->UserData.CurStepLevel;
  for (auto& npc : local->NPCDataList) npc.PrevStepLevel = npc.CurStepLevel;
}

void TimedChallengeManager::OnProfileChange() { UpdateTimedChallengePlayerData(ETimeChallengeLevelOperation::None); }

void TimedChallengeManager::OnAniFinished() { ResetAniData(); }

}  // namespace TimedChallenge
