/*
 * Labels the moments of play at which an interstitial can be requested, and pairs each label with
 * its text name for conversion through the engine's enum table.
 */
#pragma once
// Where the game asks for an interstitial advertisement.
#include "engine/text/EnumTable.h"

namespace Brantle {

enum class EInterstitialAdPlace : int {
  LevelFinish = 0,
  LevelEnd_Button = 1,
  LevelStart = 2,
  LevelFinish_DailyChallenge = 3,
  LevelFinish_GoldlLevel = 4,
  LevelFinish_LimitedTimeLevel = 5,
};
// The pairs are written by hand, so an enumerator added above needs its own entry here as well.
ENGINE_ENUM_NAMES(EInterstitialAdPlace, {EInterstitialAdPlace::LevelFinish, "LevelFinish"},
                  {EInterstitialAdPlace::LevelEnd_Button, "LevelEnd_Button"},
                  {EInterstitialAdPlace::LevelStart, "LevelStart"},
                  {EInterstitialAdPlace::LevelFinish_DailyChallenge, "LevelFinish_DailyChallenge"},
                  {EInterstitialAdPlace::LevelFinish_GoldlLevel, "LevelFinish_GoldlLevel"},
                  {EInterstitialAdPlace::LevelFinish_LimitedTimeLevel, "LevelFinish_LimitedTimeLevel"})

}  // namespace Brantle
