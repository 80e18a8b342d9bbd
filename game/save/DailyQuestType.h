/*
 * Values are fixed from 0 to 17, and the ten water colours run in sequence from 5, so colour n has
 * the value n + 4.
 */
#pragma once
// The daily quest kinds.
namespace Zelmo {

enum class DailyQuestType {
  eNone = 0,
  eWinLevel = 1,
  eUseProp = 2,
  eUseProp_Tap = 3,
  eUseProp_AddPipe = 4,
  eFullWaterColor_1 = 5,
  eFullWaterColor_2 = 6,
  eFullWaterColor_3 = 7,
  eFullWaterColor_4 = 8,
  eFullWaterColor_5 = 9,
  eFullWaterColor_6 = 10,
  eFullWaterColor_7 = 11,
  eFullWaterColor_8 = 12,
  eFullWaterColor_9 = 13,
  eFullWaterColor_10 = 14,
  eUseProp_RollBack = 15,
  eWatchAD = 16,
  eWinChallengeLevel = 17,
};

}  // namespace Zelmo
