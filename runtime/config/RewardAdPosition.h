#pragma once
// The placement passed with every rewarded advertisement: sent to the SDK as
// its number in text and reported to analytics ("reward_shown") as its name.
// The numbers 7 to 10 are not used by any caller.
#include "engine/text/EnumTable.h"

namespace Brantle {

enum class RewardAdPosition {
  GetRollBackProp = 0,
  GetTapProp = 1,
  GetAddPipeProp = 2,
  GetGold = 3,
  LevelFinishBoxReward = 4,
  LevelFinishPointerReward = 5,
  DailyChallenge = 6,
  DoubleDailyTaskBox3 = 7,
  JourneyBox = 8,
  DieShuffle = 9,
  DoubleDiePropBox = 10,
  GetPower = 11,
  CoinLevelCoin_ADDouble = 12,
  EndlessGift = 13,
  ShopSignIn = 14,
};
ENGINE_ENUM_NAMES(RewardAdPosition, {RewardAdPosition::GetRollBackProp, "GetRollBackProp"},
                  {RewardAdPosition::GetTapProp, "GetTapProp"}, {RewardAdPosition::GetAddPipeProp, "GetAddPipeProp"},
                  {RewardAdPosition::GetGold, "GetGold"},
                  {RewardAdPosition::LevelFinishBoxReward, "LevelFinishBoxReward"},
                  {RewardAdPosition::LevelFinishPointerReward, "LevelFinishPointerReward"},
                  {RewardAdPosition::DailyChallenge, "DailyChallenge"},
                  {RewardAdPosition::DoubleDailyTaskBox3, "DoubleDailyTaskBox3"},
                  {RewardAdPosition::JourneyBox, "JourneyBox"}, {RewardAdPosition::DieShuffle, "DieShuffle"},
                  {RewardAdPosition::DoubleDiePropBox, "DoubleDiePropBox"}, {RewardAdPosition::GetPower, "GetPower"},
                  {RewardAdPosition::CoinLevelCoin_ADDouble, "CoinLevelCoin_ADDouble"},
                  {RewardAdPosition::EndlessGift, "EndlessGift"}, {RewardAdPosition::ShopSignIn, "ShopSignIn"})

}  // namespace Brantle
