#include "game/save/StoreDataManager.h"

#include <cstdint>
#include <limits>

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

// "Level" must be a JSON integer above 0 that fits an int: 2.0, "2" and
// 3000000000 are all refused.
bool HasPlayableLevel(const nlohmann::json& playData) {
  auto level = playData.find("Level");
  if (level == playData.end()) return false;
  if (level->is_number_unsigned()) {
    const auto v = level->get<std::uint64_t>();
    return v > 0 && v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  }
  if (level->is_number_integer()) {
    const auto v = level->get<std::int64_t>();
    return v > 0 && v <= std::numeric_limits<int>::max();
  }
  return false;
}

}  // namespace

const std::string& StoreDataManager::BuildObfuscationKey() {
  static const std::string key = POURWELL_SAVE_OBFUSCATION_KEY;
  return key;
}

StoreDataManager::StoreDataManager() : StoreDataManager(BuildObfuscationKey()) {}

StoreDataManager::StoreDataManager(std::string obfuscationKey) : key_(std::move(obfuscationKey)) {}

StoreDataManager::~StoreDataManager() = default;

std::shared_ptr<StoreDataControl> StoreDataManager::Init() {
  file_ = std::make_unique<StoreFile>(kFileName, key_);

  std::shared_ptr<StoreDataControl> record;
  if (auto text = file_->LoadMain()) record = Deserialize(*text);

  if (!record) {
    if (auto text = file_->LoadBackup()) record = Deserialize(*text);
    if (record) {
      Debug::LogWarning("[StoreDataManager] Main save is invalid; backup save was loaded.");
      // The rejected main may be newer than the backup: keep it before the
      // backup is copied over it.
      file_->KeepMainAside();
      file_->RestoreBackup();
    }
  }

  if (!record) {
    file_->TraceLoadFailureIfSaveExists();
    // The next saves would push these out; keep them for a later repair.
    file_->KeepMainAside();
    file_->KeepBackupAside();
    record = CreateDefaultStoreData();
  }

  StoreDataControl::Instance = record;
  // The daily summary reports the user record's day counters.
  LogServer::SetDailySummarySource([] {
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

std::shared_ptr<StoreDataControl> StoreDataManager::Deserialize(std::string_view json) {
  if (IsBlank(json)) return nullptr;
  try {
    const nlohmann::json root = nlohmann::json::parse(json.begin(), json.end());
    if (!root.is_object()) throw std::runtime_error("the save is not a JSON object");
    const auto user = root.find("UserStoreData");
    const auto play = root.find("PlayData");
    if (user == root.end() || !user->is_object() || play == root.end() || !play->is_object() ||
        !HasPlayableLevel(*play)) {
      Debug::LogError("[StoreDataManager] 保存的数据是有效的 JSON，但缺少核心玩家数据。");
      return nullptr;
    }
    auto record = std::make_shared<StoreDataControl>();
    std::string error;
    if (!engine::json::FromJson(root, *record, &error)) throw std::runtime_error(error);
    if (!record->userStoreData || !record->PlayData) {
      Debug::LogError("[StoreDataManager] 核心玩家数据无法反序列化。");
      return nullptr;
    }
    record->OnInit();
    return record;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("[StoreDataManager] 本地数据反序列化失败：: ") + e.what());
    return nullptr;
  }
}

std::shared_ptr<StoreDataControl> StoreDataManager::CreateDefaultStoreData() {
  auto record = std::make_shared<StoreDataControl>();
  record->OnInit();
  return record;
}

void StoreDataManager::FixData() {
  auto& record = StoreDataControl::Instance;
  if (!record || !record->PlayData) return;
  if (!Brantle::GameABTestManager::Instance()->IsUseSpecialLevel_Level1() && record->PlayData->Level <= 3) {
    GameManager::Instance()->currentLevel = 1;
    record->PlayData->Level = 1;
  }
}

bool StoreDataManager::Save() {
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
  if (!file_->TrySave(text)) {
    Debug::LogError("[StoreDataManager] Local data was not saved.");
    return false;
  }
  return true;
}

}  // namespace ScriptsCode
