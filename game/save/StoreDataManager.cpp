/*
 * Decides at start-up which copy of the save the game runs on, and later turns the live record
 * back into text. Text from StoreFile goes through Deserialize, which refuses a save without its
 * core sections and repairs smaller damage before the record is published in
 * StoreDataControl::Instance. Init has to run before Save, because it creates the StoreFile that
 * Save writes through. Both work on the shared Instance, so what other code changes there is what
 * the next Save writes.
 */
#include "game/save/StoreDataManager.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/text/Json.h"
#include "game/state/GameManager.h"
#include "services/ab/GameABTestManager.h"
#include "services/analytics/LogServer.h"

namespace ScriptsCode {
namespace {

using engine::Debug;

bool IsBlank(std::string_view text) {
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
  }
  return true;
}

// "Level" must be a JSON integer above 0: 2.0 and "2" are refused. One past
// the last level is repaired, not refused.
bool HasPlayableLevel(const nlohmann::json& playData) {
  auto level = playData.find("Level");
  if (level == playData.end()) return false;
  // The parser stores 5 as unsigned and -5 as signed, and is_number_integer is true for both. The
  // unsigned test comes first so that a value above the int64 range is not read as a negative one.
  if (level->is_number_unsigned()) return level->get<std::uint64_t>() > 0;
  if (level->is_number_integer()) return level->get<std::int64_t>() > 0;
  return false;
}

std::string Shown(std::int64_t value) { return std::to_string(value); }

// A level past the last one the game counts to becomes the last.
void RepairLevel(nlohmann::json& playData, std::vector<std::string>& repairs) {
  // HasPlayableLevel must have accepted this object first: operator[] would insert a null for a
  // missing key, and get would then throw.
  auto& level = playData["Level"];
  const bool past = level.is_number_unsigned()
                        ? level.get<std::uint64_t>() > static_cast<std::uint64_t>(PlayData::kMaxLevel)
                        : level.get<std::int64_t>() > PlayData::kMaxLevel;
  if (!past) return;
  // The message is built before the assignment below because level refers into the JSON and still
  // shows the old value here.
  repairs.push_back("PlayData.Level: " + engine::json::Dump(level) + " is past the last level; set to " +
                    Shown(PlayData::kMaxLevel));
  level = PlayData::kMaxLevel;
}

// Counts never go below zero.
void RepairCount(int& count, const std::string& where, std::vector<std::string>& repairs) {
  if (count >= 0) return;
  repairs.push_back(where + ": " + Shown(count) + " is negative; set to 0");
  count = 0;
}

// What the file's types cannot say: counts are not negative, and an entry of
// the prop table is of the kind it is filed under.
void RepairRecord(StoreDataControl& record, std::vector<std::string>& repairs) {
  if (auto& user = record.userStoreData) {
    // The pointers let RepairCount write straight into the record, while the names beside them
    // only label the log lines.
    const std::pair<int*, const char*> counts[] = {
        {&user->installDays, "installDays"},
        {&user->liveDays, "liveDays"},
        {&user->interAdShowCount, "interAdShowCount"},
        {&user->rewardAdShowCount_Today, "rewardAdShowCount_Today"},
        {&user->useTotalPropCount_Today, "useTotalPropCount_Today"},
        {&user->totalLevelsComplete_Today, "totalLevelsComplete_Today"},
        {&user->totalLevelsStart_Today, "totalLevelsStart_Today"},
    };
    for (const auto& [count, key] : counts) RepairCount(*count, std::string("UserStoreData.") + key, repairs);
    if (user->LastDayData) {
      RepairCount(user->LastDayData->rewardAdShowCount_LastDay, "UserStoreData.LastDayData.rewardAdShowCount_LastDay",
                  repairs);
    }
  }
  if (auto& play = record.PlayData) {
    RepairCount(play->finishLevelCount_OneDay, "PlayData.finishLevelCount_OneDay", repairs);
    RepairCount(play->step_LevelReward, "PlayData.step_LevelReward", repairs);
  }
  if (auto& store = record.PropStore) {
    // The key of the table is taken as the truth and the entry is bent to fit it. An entry filed
    // under kind 2 that says Type 5 and Count -1 ends as Type 2 and Count 0, with two repair
    // lines.
    for (auto& [type, prop] : store->PropDataDict) {
      const std::string where = "PropStore.PropDataDict." + engine::EnumToString(type);
      if (prop.Type != type) {
        repairs.push_back(where + ".Type: " + Shown(static_cast<int>(prop.Type)) +
                          " is not the kind it is filed under; set to " + Shown(static_cast<int>(type)));
        prop.Type = type;
      }
      RepairCount(prop.Count, where + ".Count", repairs);
    }
  }
}

}  // namespace

const std::string& StoreDataManager::BuildObfuscationKey() {
  // Built once, on the first call, and kept until exit, so callers may hold on to the returned
  // reference.
  static const std::string key = POURWELL_SAVE_OBFUSCATION_KEY;
  return key;
}

StoreDataManager::StoreDataManager() : StoreDataManager(BuildObfuscationKey()) {}

// Only stores the key. A key that StoreFile cannot use therefore throws from Init, not from here.
StoreDataManager::StoreDataManager(std::string obfuscationKey) : key_(std::move(obfuscationKey)) {}

StoreDataManager::~StoreDataManager() = default;

std::shared_ptr<StoreDataControl> StoreDataManager::Init() {
  file_ = std::make_unique<StoreFile>(kFileName, key_);

  std::shared_ptr<StoreDataControl> record;
  // Text that LoadMain accepts can still be refused by Deserialize: "{}" is valid JSON but has no
  // player data. The backup is tried in that case too, since only a null record moves the search
  // on.
  if (auto text = file_->LoadMain()) record = Deserialize(*text);

  if (!record) {
    if (auto text = file_->LoadBackup()) record = Deserialize(*text);
    if (record) {
      Debug::LogWarning("[StoreDataManager] Main save is invalid; backup save was loaded.");
      // The rejected main may be newer than the backup: keep it before the
      // backup is copied over it.
      file_->KeepMainAside();
      // The record was already read from the backup's text, so a failed copy here does not change
      // what the game runs on.
      file_->RestoreBackup();
    }
  }

  if (!record) {
    // Has to come before the two calls below: it reports only while a main or backup still exists
    // under its usual name.
    file_->TraceLoadFailureIfSaveExists();
    // The next saves would push these out; keep them for a later repair.
    file_->KeepMainAside();
    file_->KeepBackupAside();
    record = CreateDefaultStoreData();
  }

  // Published before FixData runs, because FixData edits Instance and takes no argument.
  StoreDataControl::Instance = record;
  // The daily summary reports the user record's day counters.
  LogServer::SetDailySummarySource([] {
    // Looks Instance up on each call instead of capturing the record, so the summary sees the
    // counts of that moment. Without a user record it returns the default counts.
    LogServer::DailySummaryCounts counts;
    if (auto root = StoreDataControl::Instance; root && root->userStoreData) {
      const auto& user = *root->userStoreData;
      counts.rewardAdShowCount_Today = user.rewardAdShowCount_Today;
      counts.useTotalPropCount_Today = user.useTotalPropCount_Today;
      counts.totalLevelsComplete_Today = user.totalLevelsComplete_Today;
      counts.totalLevelsStart_Today = user.totalLevelsStart_Today;
    }
    return counts;
  });
  FixData();
  return StoreDataControl::Instance;
}

// The order matters: shape checks and the level repair work on the raw JSON, the other repairs on
// the typed record, and OnInit comes last so that it sees repaired values.
std::shared_ptr<StoreDataControl> StoreDataManager::Deserialize(std::string_view json) {
  if (IsBlank(json)) return nullptr;
  try {
    std::string why;
    auto parsed = engine::json::Parse(json, &why);
    // Thrown so that parse, shape and conversion failures share the catch below, which logs them
    // and returns null.
    if (!parsed) throw std::runtime_error("the save is " + why);
    nlohmann::json& root = *parsed;
    if (!root.is_object()) throw std::runtime_error("the save is not a JSON object");
    const auto user = root.find("UserStoreData");
    const auto play = root.find("PlayData");
    // Both sections must be objects. PlayData with Level 0 is refused here, while Level 1 passes
    // even if UserStoreData is empty.
    if (user == root.end() || !user->is_object() || play == root.end() || !play->is_object() ||
        !HasPlayableLevel(*play)) {
      Debug::LogError("[StoreDataManager] 保存的数据是有效的 JSON，但缺少核心玩家数据。");
      return nullptr;
    }
    // One bad entry costs that entry, not the save: it is repaired and logged.
    std::vector<std::string> repairs;
    RepairLevel(root["PlayData"], repairs);
    auto record = std::make_shared<StoreDataControl>();
    std::string error;
    if (!engine::json::FromJsonRepairing(root, *record, repairs, &error)) throw std::runtime_error(error);
    if (!record->userStoreData || !record->PlayData) {
      Debug::LogError("[StoreDataManager] 核心玩家数据无法反序列化。");
      return nullptr;
    }
    RepairRecord(*record, repairs);
    for (const auto& repair : repairs) Debug::LogError("[StoreDataManager] The save was repaired: " + repair);
    record->OnInit();
    return record;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("[StoreDataManager] 本地数据反序列化失败：: ") + e.what());
    return nullptr;
  }
}

std::shared_ptr<StoreDataControl> StoreDataManager::CreateDefaultStoreData() {
  // Goes through OnInit just as a loaded record does, so Init's later steps need not know where
  // the record came from.
  auto record = std::make_shared<StoreDataControl>();
  record->OnInit();
  return record;
}

void StoreDataManager::FixData() {
  auto& record = StoreDataControl::Instance;
  if (!record || !record->PlayData) return;
  // With the special first level off, a saved Level of 3 goes back to 1 and a Level of 4 is kept.
  // GameManager's current level is set along with it so that the two agree. The change reaches the
  // disk with the next Save.
  if (!Brantle::GameABTestManager::Instance()->IsUseSpecialLevel_Level1() && record->PlayData->Level <= 3) {
    GameManager::Instance()->currentLevel = 1;
    record->PlayData->Level = 1;
  }
}

bool StoreDataManager::Save() {
  // The local shared_ptr keeps the record alive until the end of the save, even if Instance is
  // reassigned meanwhile.
  auto record = StoreDataControl::Instance;
  if (!file_ || !record) {
    Debug::LogError("[StoreDataManager] Save called before data initialization.");
    return false;
  }
  record->Version = Version;
  std::string text;
  try {
    text = engine::json::ToText(*record);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("[StoreDataManager] Failed to serialize local data: ") + e.what());
    LogServer::TraceGameLaunchFail("SaveMainDataFailed");
    return false;
  }
  // TrySave sends its own launch-failure trace when the write fails, so this branch only logs.
  if (!file_->TrySave(text)) {
    Debug::LogError("[StoreDataManager] Local data was not saved.");
    return false;
  }
  return true;
}

}  // namespace ScriptsCode
