#pragma once
// The play record: level progress, special-level rotation, difficult-level
// variants and the account of the last sign-in. Keys are the member names.
#include <string>

#include "engine/text/Json.h"
#include "game/save/BaseStoreData.h"
#include "game/state/GameMode.h"
#include "services/sdk/EPlatform.h"

namespace ScriptsCode {

struct PlayData : BaseStoreData {
  // The last level the game counts to. The level records loop past the end
  // of the file, so any level plays; this only keeps the count far below
  // the int limit (a player of a level a minute takes 19 years to get here).
  static constexpr int kMaxLevel = 10'000'000;

  Zelmo::EPlatform LoginType = Zelmo::EPlatform::None;  // account kind of the last sign-in
  std::string pUID;                                     // that account's user id; the cloud document id
  int Level = 1;                                        // the next normal level to play
  int LevelIndex_Special = 0;                           // next coin-level record
  int LevelIndex_UnlimitedTime = 0;                     // next limited-time record
  GameMode specialType_lastUse = GameMode::None;        // kind of the last special level offered
  int passedSpecialLevelId = 0;                         // normal level at which it was played or skipped
  int LevelId_CurDifficultLevel = 0;
  int Levelindex_CurDifficultLevelUse = -1;
  int Levelindex_LastDifficultLevelUse = 3;
  int LostTimes_LastDifficultLevel = -1;
  int step_LevelReward = 0;         // progress of the result screen's level-reward ladder
  int finishLevelCount_OneDay = 0;  // levels won today

  void Reset() { Level = 1; }
  void CleanData_NewDay() { finishLevelCount_OneDay = 0; }

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("LoginType", &PlayData::LoginType), engine::json::F("pUID", &PlayData::pUID),
      engine::json::F("Level", &PlayData::Level), engine::json::F("LevelIndex_Special", &PlayData::LevelIndex_Special),
      engine::json::F("LevelIndex_UnlimitedTime", &PlayData::LevelIndex_UnlimitedTime),
      engine::json::F("specialType_lastUse", &PlayData::specialType_lastUse),
      engine::json::F("passedSpecialLevelId", &PlayData::passedSpecialLevelId),
      engine::json::F("LevelId_CurDifficultLevel", &PlayData::LevelId_CurDifficultLevel),
      engine::json::F("Levelindex_CurDifficultLevelUse", &PlayData::Levelindex_CurDifficultLevelUse),
      engine::json::F("Levelindex_LastDifficultLevelUse", &PlayData::Levelindex_LastDifficultLevelUse),
      engine::json::F("LostTimes_LastDifficultLevel", &PlayData::LostTimes_LastDifficultLevel),
      engine::json::F("step_LevelReward", &PlayData::step_LevelReward),
      engine::json::F("finishLevelCount_OneDay", &PlayData::finishLevelCount_OneDay));
};

}  // namespace ScriptsCode
