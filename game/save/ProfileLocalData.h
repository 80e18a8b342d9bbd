#pragma once
// The owner's profile: head, name and the counters the achievements show.
// The same record carries the generated profiles of leaderboard opponents,
// which are never saved. Keys are the field names (the cloud document
// "PlayerData" reads "id" and "oneLifePassLevel" by them).
#include <string>

#include "engine/text/Json.h"
#include "game/save/BaseStoreData.h"

namespace Zelmo {

struct ProfileLocalData : ScriptsCode::BaseStoreData {
  int id = 1;  // head id
  std::string name;
  int curLevel = 0;
  std::string registerDate;
  int oneLifePassLevel = 0;
  int completedTaskCount = 0;
  int completedChallengeCount = 0;
  int collectionCardCount = 0;
  int cupCount = 0;
  int journeyFinishedLevel = 0;
  bool isClickedHead = false;

  // "player_" and seven lower-case letters or digits, from a generator
  // started from the clock (so a fake clock repeats it).
  static std::string GenerateRandomOwnerName();

  // A new owner: head 1, a generated name, the counters at their start.
  void Reset() {
    id = 1;
    name = GenerateRandomOwnerName();
    collectionCardCount = 0;
    cupCount = 0;
    completedTaskCount = 0;
    completedChallengeCount = 0;
    journeyFinishedLevel = 1;
  }

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("id", &ProfileLocalData::id), engine::json::F("name", &ProfileLocalData::name),
      engine::json::F("curLevel", &ProfileLocalData::curLevel),
      engine::json::F("registerDate", &ProfileLocalData::registerDate),
      engine::json::F("oneLifePassLevel", &ProfileLocalData::oneLifePassLevel),
      engine::json::F("completedTaskCount", &ProfileLocalData::completedTaskCount),
      engine::json::F("completedChallengeCount", &ProfileLocalData::completedChallengeCount),
      engine::json::F("collectionCardCount", &ProfileLocalData::collectionCardCount),
      engine::json::F("cupCount", &ProfileLocalData::cupCount),
      engine::json::F("journeyFinishedLevel", &ProfileLocalData::journeyFinishedLevel),
      engine::json::F("isClickedHead", &ProfileLocalData::isClickedHead));
};

}  // namespace Zelmo
