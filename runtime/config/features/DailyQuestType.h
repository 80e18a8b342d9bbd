/*
 * Numbers the daily quest kinds and pairs each with its text name, so that a kind can be matched
 * by name as well as by number. The enum and the name table must change together, because a kind
 * is known by text only through its pair.
 */
#pragma once
// The daily quest kinds. The fill kinds are named "eFullWaterColor_" and the
// colour id, which is how a completed pipe finds its quest.
#include "engine/text/EnumTable.h"

namespace Zelmo {

enum class DailyQuestType {
  eNone = 0,
  eWinLevel = 1,
  eUseProp = 2,
  eUseProp_Tap = 3,
  eUseProp_AddPipe = 4,
  // Colours 1 to 10 take the values 5 to 14, so the value is the colour id plus 4: colour 3 is 7.
  // The next number, 15, is already eUseProp_RollBack.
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
// The spelling after "eFullWaterColor_" must stay the bare colour id, without padding.
ENGINE_ENUM_NAMES(
    DailyQuestType, {DailyQuestType::eNone, "eNone"}, {DailyQuestType::eWinLevel, "eWinLevel"},
    {DailyQuestType::eUseProp, "eUseProp"}, {DailyQuestType::eUseProp_Tap, "eUseProp_Tap"},
    {DailyQuestType::eUseProp_AddPipe, "eUseProp_AddPipe"}, {DailyQuestType::eFullWaterColor_1, "eFullWaterColor_1"},
    {DailyQuestType::eFullWaterColor_2, "eFullWaterColor_2"}, {DailyQuestType::eFullWaterColor_3, "eFullWaterColor_3"},
    {DailyQuestType::eFullWaterColor_4, "eFullWaterColor_4"}, {DailyQuestType::eFullWaterColor_5, "eFullWaterColor_5"},
    {DailyQuestType::eFullWaterColor_6, "eFullWaterColor_6"}, {DailyQuestType::eFullWaterColor_7, "eFullWaterColor_7"},
    {DailyQuestType::eFullWaterColor_8, "eFullWaterColor_8"}, {DailyQuestType::eFullWaterColor_9, "eFullWaterColor_9"},
    {DailyQuestType::eFullWaterColor_10, "eFullWaterColor_10"},
    {DailyQuestType::eUseProp_RollBack, "eUseProp_RollBack"}, {DailyQuestType::eWatchAD, "eWatchAD"},
    {DailyQuestType::eWinChallengeLevel, "eWinChallengeLevel"})

}  // namespace Zelmo
