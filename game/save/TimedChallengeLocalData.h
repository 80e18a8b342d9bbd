#pragma once
// The timed challenge as saved ("TimedChallengeLocalData"): the step raced,
// the period's end (Unix seconds, 0 before the first), whether every step of
// the period was won, whether the name pool was ever filled, the racers of
// the current step, the step's rewards and the opponent names not yet given
// out. Whether the player joined the step, and a finish still to be shown,
// live in memory only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/EnumTable.h"
#include "engine/text/Json.h"
#include "game/save/BaseStoreData.h"
#include "runtime/config/PropData.h"

namespace TimedChallenge {

enum class ETimeChallengeNPCTag : int { None = -1, LowLevel = 0, MiddleLevel = 1, HighLevel = 2 };
ENGINE_ENUM_NAMES(ETimeChallengeNPCTag, {ETimeChallengeNPCTag::None, "None"},
                  {ETimeChallengeNPCTag::LowLevel, "LowLevel"}, {ETimeChallengeNPCTag::MiddleLevel, "MiddleLevel"},
                  {ETimeChallengeNPCTag::HighLevel, "HighLevel"})

// One racer.
struct TimedChallengePlayerData {
  static constexpr int kUserId = 9999999;

  int Id = 0;
  int IconId = 0;
  std::string Name;
  bool IsNPC = false;
  int CurStepLevel = 0;
  int PrevStepLevel = 0;
  ETimeChallengeNPCTag NPCTag = ETimeChallengeNPCTag::None;
  bool IsNPCWaitingAtMaxLevel = false;
  std::string SkinName;

  void Reset() { *this = TimedChallengePlayerData(); }
  std::string ToString() const {
    return "Id: " + std::to_string(Id) + "\nIconId: " + std::to_string(IconId) +
           "\nCurStepLevel: " + std::to_string(CurStepLevel) + "\nPrevStepLevel: " + std::to_string(PrevStepLevel) +
           "\nName: " + Name + "\nIsNPC: " + (IsNPC ? "True" : "False") + "SkinName: " + SkinName;
  }
  bool operator==(const TimedChallengePlayerData&) const = default;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("Id", &TimedChallengePlayerData::Id), engine::json::F("IconId", &TimedChallengePlayerData::IconId),
      engine::json::F("Name", &TimedChallengePlayerData::Name), engine::json::F("IsNPC", &TimedChallengePlayerData::IsNPC),
      engine::json::F("CurStepLevel", &TimedChallengePlayerData::CurStepLevel),
      engine::json::F("PrevStepLevel", &TimedChallengePlayerData::PrevStepLevel),
      engine::json::F("NPCTag", &TimedChallengePlayerData::NPCTag),
      engine::json::F("IsNPCWaitingAtMaxLevel", &TimedChallengePlayerData::IsNPCWaitingAtMaxLevel),
      engine::json::F("SkinName", &TimedChallengePlayerData::SkinName));
};

struct TimedChallengeLocalData : ScriptsCode::BaseStoreData {
  int CurStep = 0;
  int64_t ActiveResetTime = 0;
  bool IsFinishedAllStep = false;
  bool IsInitNameData = false;
  TimedChallengePlayerData UserData;
  std::vector<TimedChallengePlayerData> NPCDataList;
  std::vector<ScriptsCode::PropData> RewardList;
  std::vector<std::string> NPCNamePool;

  // A record never raced: step 0 with its configured rewards. Whether all
  // steps were won stays as it is.
  void Reset();

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("CurStep", &TimedChallengeLocalData::CurStep),
                           engine::json::F("ActiveResetTime", &TimedChallengeLocalData::ActiveResetTime),
                           engine::json::F("IsFinishedAllStep", &TimedChallengeLocalData::IsFinishedAllStep),
                           engine::json::F("IsInitNameData", &TimedChallengeLocalData::IsInitNameData),
                           engine::json::F("UserData", &TimedChallengeLocalData::UserData),
                           engine::json::F("NPCDataList", &TimedChallengeLocalData::NPCDataList),
                           engine::json::F("RewardList", &TimedChallengeLocalData::RewardList),
                           engine::json::F("NPCNamePool", &TimedChallengeLocalData::NPCNamePool));
};

}  // namespace TimedChallenge
