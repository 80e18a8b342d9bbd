#pragma once
// The four cloud documents, one per collection. Keys are the member names;
// members that are null are written as null (the save leaves them out).
// Feature records ride as JSON with their own keys (see CloudLinks.h).
#include <optional>
#include <string>
#include <vector>

#include "engine/text/Json.h"
#include "game/save/PropStoreData.h"

struct ServerDataBase {};

// "LevelData"
struct ServerDataLevel : ServerDataBase {
  int Level = 0;
  std::optional<ScriptsCode::PropStoreData> propStoreData;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("Level", &ServerDataLevel::Level),
                                                      engine::json::F("propStoreData", &ServerDataLevel::propStoreData));
};

// "PlayerData"
struct ServerDataPlayer : ServerDataBase {
  int vip = 0;              // 1: no advertisements
  std::string installTime;  // ticks of the local install time, decimal
  std::optional<engine::json::Json> profileLocalData;

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("vip", &ServerDataPlayer::vip),
                           engine::json::F("installTime", &ServerDataPlayer::installTime),
                           engine::json::F("profileLocalData", &ServerDataPlayer::profileLocalData));
};

// "DailyChallengeData"
struct ServerDataDailyLevel : ServerDataBase {
  std::optional<engine::json::Json> data;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("data", &ServerDataDailyLevel::data));
};

// "CardData"
struct ServerDataCard : ServerDataBase {
  std::optional<engine::json::Json> cardLocalData;

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("cardLocalData", &ServerDataCard::cardLocalData));
};

// A document class no collection uses.
struct ServerDataJourneyRewardData : ServerDataBase {
  std::vector<engine::json::Json> rewardDatas;

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("rewardDatas", &ServerDataJourneyRewardData::rewardDatas));
};

// The last known cloud state. A copy cached after an acknowledged upload
// stands for the live records it was built from (live = true).
struct GameServerData {
  std::vector<std::string> collectionNames;
  std::optional<ServerDataLevel> LevelData;
  std::optional<ServerDataPlayer> PlayerData;
  std::optional<ServerDataDailyLevel> dailyLevelData;
  std::optional<ServerDataCard> CardData;
  bool levelLive = false;
  bool playerLive = false;

  void UpdateCollectionNames(const std::string& name) {
    if (!IsGetServerData(name)) collectionNames.push_back(name);
  }
  bool IsGetServerData(const std::string& name) const {
    for (const auto& n : collectionNames) {
      if (n == name) return true;
    }
    return false;
  }
};
