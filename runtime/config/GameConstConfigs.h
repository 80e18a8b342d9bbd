/*
 * Gathers the economy's tunable numbers in one plain record with working defaults, a JSON table
 * over its members and two lookups keyed by prop kind. The defaults are in place as soon as the
 * record is built, and a reader that walks Fields can then overwrite them by name. DefaultCountOf
 * and CloudMaxCountOf turn a PropType into the matching member, so callers need not know which
 * field belongs to which kind. Both read the current members, so loaded values show in them at
 * once, and neither changes anything.
 */
#pragma once
// The general constants asset: prices, rewards, life timing and difficulty
// steps. The defaults are those of a freshly made asset; the shipped values
// live in assets/Configs/GameConstConfigs.json.
#include <string>

#include "engine/text/Json.h"
#include "runtime/config/PropData.h"

struct GameConstConfigs {
  int maxPipeCount = 18;
  // A fraction of an hour, not a number of minutes: at 0.5 one unit is 30 minutes and three units
  // are an hour and a half.
  float UnlimiteTime = 0.5f;  // hours of unlimited lives per unit
  int GoldRewardCount_Common = 100;
  int GoldRewardCount_Hard = 100;
  int GoldRewardCount_Challenge = 100;
  int GetGoldCount_WatchAD = 500;
  float JourneyBgItemProgressStartValue = 0.7f;
  float JourneyPropItemProgressStartValue = 0.73f;
  std::string PipeName_Common = "Pipe";
  std::string PipeName_Small = "Pipe_Small";
  bool IsUseSpecialLevel_Level1 = false;
  float DelayTimeOpenResultUI_UseSpecialLevel_Level1 = 1;  // seconds
  int DifficultStartLevel = 15;
  int DifficultInterval = 5;
  int MaxPipeForGameResultType = 3;
  int rollBackProp_DefaultCount = 3;
  int rollBackProp_Price = 300;
  int tapProp_DefaultCount = 3;
  int tapProp_Price = 300;
  int appPipeProp_DefaultCount = 3;
  // Three independent prices, each 900 above the one before by default. Changing the first does
  // not move the other two.
  int appPipeProp_Price1 = 900;
  int appPipeProp_Price2 = 1800;
  int appPipeProp_Price3 = 2700;
  int goldProp_DefaultCount = 0;
  int MaxValue_UseAddPipePropCount = 3;
  int powerProp_DefaultCount = 5;
  // Equal to powerProp_DefaultCount by default, so a new player starts at the maximum. The two are
  // separate fields: raising only this one leaves the start at 5.
  int powerProp_MaxCount = 5;
  // With the default maximum of 5, going from no lives to full takes 5 x 30 = 150 minutes.
  int powerProp_RecoveryInterval = 30;  // minutes per life
  int powerBuy_CoinPrice = 900;
  int powerAd = 1;
  float ServerDataTimeOut = 20;  // seconds
  // What a cloud document may bring: a "Level" from 1 to CloudMaxLevel (else
  // the local side wins), and prop counts cut to 0 up to the kind's maximum.
  int CloudMaxLevel = 100000;
  int CloudMaxCount_RollBack = 9999;
  int CloudMaxCount_Tap = 9999;
  int CloudMaxCount_AddPipe = 9999;
  int CloudMaxCount_Gold = 99999999;
  int CloudMaxCount_Power = 9999;
  // This kind has a cloud limit although DefaultCountOf has no case for it: a new player starts at
  // 0, yet a cloud document may bring up to this many.
  int CloudMaxCount_UnlimitPower = 100000;
  int Level_Cheer = 6;

  // The starting count of a prop kind, for a player who never held it: only
  // roll-back, tap, add-pipe, coins and lives have one; other kinds start at 0.
  int DefaultCountOf(ScriptsCode::PropType type) const {
    // None, UnlimitPower, NoAd and CardPackage land in the default branch, as does a number
    // outside the enum. Because of that branch, a kind added to PropType compiles without a case
    // here and starts at 0.
    switch (type) {
      case ScriptsCode::PropType::RollBack: return rollBackProp_DefaultCount;
      case ScriptsCode::PropType::Tap: return tapProp_DefaultCount;
      case ScriptsCode::PropType::AddPipe: return appPipeProp_DefaultCount;
      case ScriptsCode::PropType::Gold: return goldProp_DefaultCount;
      case ScriptsCode::PropType::Power: return powerProp_DefaultCount;
      default: return 0;
    }
  }

  // The most of a kind a cloud document may set; kinds the merge never reads: 0.
  int CloudMaxCountOf(ScriptsCode::PropType type) const {
    // Here the fallback 0 is a limit, not a starting count: a count cut to it ends as 0. A kind
    // the merge begins to read needs its case first, or its cloud count is lost. With the
    // defaults, a cloud count of 12000 roll-backs becomes 9999 and one of 12 stays 12.
    switch (type) {
      case ScriptsCode::PropType::RollBack: return CloudMaxCount_RollBack;
      case ScriptsCode::PropType::Tap: return CloudMaxCount_Tap;
      case ScriptsCode::PropType::AddPipe: return CloudMaxCount_AddPipe;
      case ScriptsCode::PropType::Gold: return CloudMaxCount_Gold;
      case ScriptsCode::PropType::Power: return CloudMaxCount_Power;
      case ScriptsCode::PropType::UnlimitPower: return CloudMaxCount_UnlimitPower;
      default: return 0;
    }
  }

  // Each entry ties a JSON key to a member pointer. The initialiser of a static member sees only
  // what is declared above it, so the table has to stay below the fields. A new field needs an
  // entry too, or it keeps its default whatever the JSON says. The compiler does not check the key
  // string against the member's name.
  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("maxPipeCount", &GameConstConfigs::maxPipeCount),
      engine::json::F("UnlimiteTime", &GameConstConfigs::UnlimiteTime),
      engine::json::F("GoldRewardCount_Common", &GameConstConfigs::GoldRewardCount_Common),
      engine::json::F("GoldRewardCount_Hard", &GameConstConfigs::GoldRewardCount_Hard),
      engine::json::F("GoldRewardCount_Challenge", &GameConstConfigs::GoldRewardCount_Challenge),
      engine::json::F("GetGoldCount_WatchAD", &GameConstConfigs::GetGoldCount_WatchAD),
      engine::json::F("JourneyBgItemProgressStartValue", &GameConstConfigs::JourneyBgItemProgressStartValue),
      engine::json::F("JourneyPropItemProgressStartValue", &GameConstConfigs::JourneyPropItemProgressStartValue),
      engine::json::F("PipeName_Common", &GameConstConfigs::PipeName_Common),
      engine::json::F("PipeName_Small", &GameConstConfigs::PipeName_Small),
      engine::json::F("IsUseSpecialLevel_Level1", &GameConstConfigs::IsUseSpecialLevel_Level1),
      engine::json::F("DelayTimeOpenResultUI_UseSpecialLevel_Level1",
                      &GameConstConfigs::DelayTimeOpenResultUI_UseSpecialLevel_Level1),
      engine::json::F("DifficultStartLevel", &GameConstConfigs::DifficultStartLevel),
      engine::json::F("DifficultInterval", &GameConstConfigs::DifficultInterval),
      engine::json::F("MaxPipeForGameResultType", &GameConstConfigs::MaxPipeForGameResultType),
      engine::json::F("rollBackProp_DefaultCount", &GameConstConfigs::rollBackProp_DefaultCount),
      engine::json::F("rollBackProp_Price", &GameConstConfigs::rollBackProp_Price),
      engine::json::F("tapProp_DefaultCount", &GameConstConfigs::tapProp_DefaultCount),
      engine::json::F("tapProp_Price", &GameConstConfigs::tapProp_Price),
      engine::json::F("appPipeProp_DefaultCount", &GameConstConfigs::appPipeProp_DefaultCount),
      engine::json::F("appPipeProp_Price1", &GameConstConfigs::appPipeProp_Price1),
      engine::json::F("appPipeProp_Price2", &GameConstConfigs::appPipeProp_Price2),
      engine::json::F("appPipeProp_Price3", &GameConstConfigs::appPipeProp_Price3),
      engine::json::F("goldProp_DefaultCount", &GameConstConfigs::goldProp_DefaultCount),
      engine::json::F("MaxValue_UseAddPipePropCount", &GameConstConfigs::MaxValue_UseAddPipePropCount),
      engine::json::F("powerProp_DefaultCount", &GameConstConfigs::powerProp_DefaultCount),
      engine::json::F("powerProp_MaxCount", &GameConstConfigs::powerProp_MaxCount),
      engine::json::F("powerProp_RecoveryInterval", &GameConstConfigs::powerProp_RecoveryInterval),
      engine::json::F("powerBuy_CoinPrice", &GameConstConfigs::powerBuy_CoinPrice),
      engine::json::F("powerAd", &GameConstConfigs::powerAd),
      engine::json::F("ServerDataTimeOut", &GameConstConfigs::ServerDataTimeOut),
      engine::json::F("CloudMaxLevel", &GameConstConfigs::CloudMaxLevel),
      engine::json::F("CloudMaxCount_RollBack", &GameConstConfigs::CloudMaxCount_RollBack),
      engine::json::F("CloudMaxCount_Tap", &GameConstConfigs::CloudMaxCount_Tap),
      engine::json::F("CloudMaxCount_AddPipe", &GameConstConfigs::CloudMaxCount_AddPipe),
      engine::json::F("CloudMaxCount_Gold", &GameConstConfigs::CloudMaxCount_Gold),
      engine::json::F("CloudMaxCount_Power", &GameConstConfigs::CloudMaxCount_Power),
      engine::json::F("CloudMaxCount_UnlimitPower", &GameConstConfigs::CloudMaxCount_UnlimitPower),
      engine::json::F("Level_Cheer", &GameConstConfigs::Level_Cheer));
};
