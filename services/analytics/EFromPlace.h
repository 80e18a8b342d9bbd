#pragma once
// The reward source passed with every grant. Only coin grants use it: a coin
// grant from any source but None sends "coinget" keyed by the source's name
// in lower case. The numbers 2, 7 and 13 are not used.
#include "engine/text/EnumTable.h"

namespace ScriptsCode::GameEnum {

enum class EFromPlace {
  None = -1,
  LevelCoin = 0,
  DailyCoin = 1,
  LevelIn_NotEnoughGold = 3,
  JourneyCoin = 4,
  BubbleCoin = 5,
  BackGiftCoin = 6,
  ADDouble = 8,
  GiveGift = 9,
  WinstreakCoin = 10,
  CoinLevelCoin = 11,
  CoinLevelCoin_ADDouble = 12,
  TimedChallengeCoin = 14,
  LimitedTimeLevel = 15,
  AdRewardCoin = 16,
  CardThemeCoin = 17,
  CardBigRewardCoin = 18,
  CardGiftCoin = 19,
  MagicvineCoin = 20,
  Potioncoin = 21,
};
ENGINE_ENUM_NAMES(EFromPlace, {EFromPlace::None, "None"}, {EFromPlace::LevelCoin, "LevelCoin"},
                  {EFromPlace::DailyCoin, "DailyCoin"}, {EFromPlace::LevelIn_NotEnoughGold, "LevelIn_NotEnoughGold"},
                  {EFromPlace::JourneyCoin, "JourneyCoin"}, {EFromPlace::BubbleCoin, "BubbleCoin"},
                  {EFromPlace::BackGiftCoin, "BackGiftCoin"}, {EFromPlace::ADDouble, "ADDouble"},
                  {EFromPlace::GiveGift, "GiveGift"}, {EFromPlace::WinstreakCoin, "WinstreakCoin"},
                  {EFromPlace::CoinLevelCoin, "CoinLevelCoin"},
                  {EFromPlace::CoinLevelCoin_ADDouble, "CoinLevelCoin_ADDouble"},
                  {EFromPlace::TimedChallengeCoin, "TimedChallengeCoin"},
                  {EFromPlace::LimitedTimeLevel, "LimitedTimeLevel"}, {EFromPlace::AdRewardCoin, "AdRewardCoin"},
                  {EFromPlace::CardThemeCoin, "CardThemeCoin"}, {EFromPlace::CardBigRewardCoin, "CardBigRewardCoin"},
                  {EFromPlace::CardGiftCoin, "CardGiftCoin"}, {EFromPlace::MagicvineCoin, "MagicvineCoin"},
                  {EFromPlace::Potioncoin, "Potioncoin"})

}  // namespace ScriptsCode::GameEnum
