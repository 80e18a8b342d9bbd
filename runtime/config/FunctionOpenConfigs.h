/*
 * Holds the unlock levels and show-every-day switches as plain values with built-in defaults, and
 * maps them to JSON through one field table. It makes no decisions itself: readers split the level
 * texts and compare the levels.
 */
#pragma once
// The levels at which features are announced and open. An open text is two
// levels joined by "_": announced, then open ("8_10").
#include <string>

#include "engine/text/Json.h"

namespace Zelmo {

struct FunctionOpenConfigs {
  // The member's spelling is also its JSON key in Fields, so correcting the key alone would stop
  // existing files from matching.
  std::string DaliyTaskOpenData = "8_10";
  // With this default the feature is announced at level 18 and opens at level 20.
  std::string DaliyChallengeOpenData = "18_20";
  int reviewUIOpenLevel = 8;
  int OpenreviewUI_IntervalLevel = 20;
  int JourneyOpenLevel = 0;
  int RankOpenLevel = 30;
  int WinStreakNoticeOpenLevel = 0;
  int WinStreakOpenLevel = 0;
  int TimedChallengeOpenLevel = 0;
  int EndlessGiftOpenLevel = 0;
  int ShopSignInOpenLevel = 0;
  int ClimbTowerOpenLevel = 0;
  int MagicPotionOpenLevel = 0;
  bool showDailyChallengeEveryDay = false;
  bool showWinStreakEveryDay = false;
  bool showTimedChallengeEveryDay = false;

  bool ShowDailyChallengeEveryDay() const { return showDailyChallengeEveryDay; }
  bool ShowWinStreakEveryDay() const { return showWinStreakEveryDay; }
  // Changes only this record in memory; the JSON file is not written.
  void SetShowWinStreakEveryDay(bool value) { showWinStreakEveryDay = value; }
  bool ShowTimedChallengeEveryDay() const { return showTimedChallengeEveryDay; }
  void SetShowTimedChallengeEveryDay(bool value) { showTimedChallengeEveryDay = value; }

  // The table links each JSON key to its member, and a member left out of it is neither read nor
  // written through the table. Keys are separate strings, so a member can be renamed while its key
  // stays the same. The table has to stand below the members, because its initializer can only
  // name those already declared.
  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("DaliyTaskOpenData", &FunctionOpenConfigs::DaliyTaskOpenData),
      engine::json::F("DaliyChallengeOpenData", &FunctionOpenConfigs::DaliyChallengeOpenData),
      engine::json::F("reviewUIOpenLevel", &FunctionOpenConfigs::reviewUIOpenLevel),
      engine::json::F("OpenreviewUI_IntervalLevel", &FunctionOpenConfigs::OpenreviewUI_IntervalLevel),
      engine::json::F("JourneyOpenLevel", &FunctionOpenConfigs::JourneyOpenLevel),
      engine::json::F("RankOpenLevel", &FunctionOpenConfigs::RankOpenLevel),
      engine::json::F("WinStreakNoticeOpenLevel", &FunctionOpenConfigs::WinStreakNoticeOpenLevel),
      engine::json::F("WinStreakOpenLevel", &FunctionOpenConfigs::WinStreakOpenLevel),
      engine::json::F("TimedChallengeOpenLevel", &FunctionOpenConfigs::TimedChallengeOpenLevel),
      engine::json::F("EndlessGiftOpenLevel", &FunctionOpenConfigs::EndlessGiftOpenLevel),
      engine::json::F("ShopSignInOpenLevel", &FunctionOpenConfigs::ShopSignInOpenLevel),
      engine::json::F("ClimbTowerOpenLevel", &FunctionOpenConfigs::ClimbTowerOpenLevel),
      engine::json::F("MagicPotionOpenLevel", &FunctionOpenConfigs::MagicPotionOpenLevel),
      engine::json::F("showDailyChallengeEveryDay", &FunctionOpenConfigs::showDailyChallengeEveryDay),
      engine::json::F("showWinStreakEveryDay", &FunctionOpenConfigs::showWinStreakEveryDay),
      engine::json::F("showTimedChallengeEveryDay", &FunctionOpenConfigs::showTimedChallengeEveryDay));
};

}  // namespace Zelmo
