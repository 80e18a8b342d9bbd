#pragma once
// The game's A/B switches: 34 A/B values, each under its field name as its
// A/B and remote-configuration key. The defaults here are the asset's
// ("ABTestConfigs/ABTestConfigs", member "gameABTestConfig"), chosen so the
// game plays well when no remote value arrives.
#include "engine/text/Json.h"
#include "services/ab/ABProperty.h"

namespace Brantle {

struct GameABTestConfig {
  ABPropertyString game_ABLevelData{"game_ABLevelData", ""};  // level-to-variant list "level_variant,..."; empty: no variants
  ABPropertyInt game_ABDifficultyLevel{"game_ABDifficultyLevel", 0};  // hard-level variants only above 0
  ABPropertyInt game_ABLifeSystem{"game_ABLifeSystem", 2};  // life mode: 0 never below one life, 1 only with coins for a refill, 2 lives spent normally
  ABPropertyInt game_ABLevelData_100{"game_ABLevelData_100", 0};  // above 0 (and key game_ABLevelData_New neither 1 nor 2): NormalLevelData_3 overlay
  ABPropertyInt game_ABLevelData_New{"game_ABLevelData_New", 0};  // 1 or 2: the NormalLevelData_New / _New2 overlay
  ABPropertyInt game_ABAddPropPrice{"game_ABAddPropPrice", 1};  // 1: the add-pipe price climbs with each purchase in a level
  ABPropertyInt game_ABPipeRig{"game_ABPipeRig", 0};  // 1: pipes take the configured skeletons
  ABPropertyInt game_ABIsOpenSpecialLevel{"game_ABIsOpenSpecialLevel", 1};  // special levels are played above 0
  ABPropertyInt game_ABSpecialOpenLevel{"game_ABSpecialOpenLevel", 0};  // above 0 replaces the first special level of the schedule
  ABPropertyInt game_ABDailyChallengeOpenLevel{"game_ABDailyChallengeOpenLevel", 0};  // above 0 opens the daily challenge at level 21
  ABPropertyInt ui_DailyChallenge_IsOpen_EnterGame{"ui_DailyChallenge_IsOpen_EnterGame", 0};  // above 0: the challenge window opens by itself once a day
  ABPropertyInt ui_GoToShopType{"ui_GoToShopType", 0};  // above 0: the simple shop instead of a rewarded ad when coins fall short
  ABPropertyInt ui_GiveGiftShowType{"ui_GiveGiftShowType", 1};  // the give-gift offer shows above 0
  ABPropertyBoolean ui_IsOpenDailyChallenge_Unlock{"ui_IsOpenDailyChallenge_Unlock", true};  // the result screen offers the daily challenge when it unlocks
  ABPropertyInt ui_PlayDailyChallengeTimes_PassDay{"ui_PlayDailyChallengeTimes_PassDay", 3};  // past calendar days that may be played
  ABPropertyString ui_GameEnd_Box_Reward{"ui_GameEnd_Box_Reward", ""};  // "mult,type_count,type_count"; empty: the designer rewards
  ABPropertyString ui_GameEnd_PointerBox_Reward{"ui_GameEnd_PointerBox_Reward", ""};  // "type_count,type_count"; empty: the designer rewards
  ABPropertyInt ui_GameEnd_Box_Type{"ui_GameEnd_Box_Type", 1};  // 0 the plain reward box, above 0 the pointer box (its layout variant)
  ABPropertyInt ui_GameEnd_Box_Close_BottleLimit{"ui_GameEnd_Box_Close_BottleLimit", 1};  // no pointer box while holding more add-pipe props than the limit
  ABPropertyInt ui_InterstitialAdBehavior{"ui_InterstitialAdBehavior", 2};  // 1 countdown and reward window, 2 reward window after, 3 countdown before, else neither
  ABPropertyInt ui_GameContentPreview{"ui_GameContentPreview", 0};  // 1: only the content-preview button until clicked once
  ABPropertyInt ui_GameResultShowADBtnAt10{"ui_GameResultShowADBtnAt10", 1};  // 1: the result box offers its ad above level 10, else above 20
  ABPropertyInt ui_GameUIShowLeftStep{"ui_GameUIShowLeftStep", 1};  // above 0 shows the moves-left counter
  ABPropertyInt ui_SettingUIShowMarkWaterBtn{"ui_SettingUIShowMarkWaterBtn", 1};  // 1 shows the hidden-layer switch in the settings
  ABPropertyInt ui_IsShowGameFailCatAnim{"ui_IsShowGameFailCatAnim", 1};  // 1 plays the losing animation
  ABPropertyInt ui_IsShowRestartBtnAndroid{"ui_IsShowRestartBtnAndroid", 1};  // 1: the level's top bar shows the restart button, else the coins
  ABPropertyInt ui_IsGameResultUIShowGoHomeBtn{"ui_IsGameResultUIShowGoHomeBtn", 1};  // 1: the result screen may show its go-home button
  ABPropertyInt ui_IsNormalLevelShowCrokEffect{"ui_IsNormalLevelShowCrokEffect", 1};  // above 0: the cork effect when a normal pipe fills
  ABPropertyInt ui_IsShowFullEffectColor{"ui_IsShowFullEffectColor", 1};  // above 0: full-pipe particles take the colour's line colour
  ABPropertyInt ui_IsShowCheerEffect{"ui_IsShowCheerEffect", 1};  // above 0: cheer effects on the board
  ABPropertyInt pf_DefaultVibration{"pf_DefaultVibration", 1};  // vibration default (non-zero: on); 2 also makes it heavy
  ABPropertyInt pf_DefaultBgm{"pf_DefaultBgm", 1};  // music default (1: on)
  ABPropertyInt pf_Sound_Pingzi_full{"pf_Sound_Pingzi_full", 1};  // full-pipe sound number; 0 or less: the plain sound
  ABPropertyInt pf_Vibration_GetReward{"pf_Vibration_GetReward", 1};  // 1: a vibration when a reward flies in

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("game_ABLevelData", &GameABTestConfig::game_ABLevelData),
      engine::json::F("game_ABDifficultyLevel", &GameABTestConfig::game_ABDifficultyLevel),
      engine::json::F("game_ABLifeSystem", &GameABTestConfig::game_ABLifeSystem),
      engine::json::F("game_ABLevelData_100", &GameABTestConfig::game_ABLevelData_100),
      engine::json::F("game_ABLevelData_New", &GameABTestConfig::game_ABLevelData_New),
      engine::json::F("game_ABAddPropPrice", &GameABTestConfig::game_ABAddPropPrice),
      engine::json::F("game_ABPipeRig", &GameABTestConfig::game_ABPipeRig),
      engine::json::F("game_ABIsOpenSpecialLevel", &GameABTestConfig::game_ABIsOpenSpecialLevel),
      engine::json::F("game_ABSpecialOpenLevel", &GameABTestConfig::game_ABSpecialOpenLevel),
      engine::json::F("game_ABDailyChallengeOpenLevel", &GameABTestConfig::game_ABDailyChallengeOpenLevel),
      engine::json::F("ui_DailyChallenge_IsOpen_EnterGame", &GameABTestConfig::ui_DailyChallenge_IsOpen_EnterGame),
      engine::json::F("ui_GoToShopType", &GameABTestConfig::ui_GoToShopType),
      engine::json::F("ui_GiveGiftShowType", &GameABTestConfig::ui_GiveGiftShowType),
      engine::json::F("ui_IsOpenDailyChallenge_Unlock", &GameABTestConfig::ui_IsOpenDailyChallenge_Unlock),
      engine::json::F("ui_PlayDailyChallengeTimes_PassDay", &GameABTestConfig::ui_PlayDailyChallengeTimes_PassDay),
      engine::json::F("ui_GameEnd_Box_Reward", &GameABTestConfig::ui_GameEnd_Box_Reward),
      engine::json::F("ui_GameEnd_PointerBox_Reward", &GameABTestConfig::ui_GameEnd_PointerBox_Reward),
      engine::json::F("ui_GameEnd_Box_Type", &GameABTestConfig::ui_GameEnd_Box_Type),
      engine::json::F("ui_GameEnd_Box_Close_BottleLimit", &GameABTestConfig::ui_GameEnd_Box_Close_BottleLimit),
      engine::json::F("ui_InterstitialAdBehavior", &GameABTestConfig::ui_InterstitialAdBehavior),
      engine::json::F("ui_GameContentPreview", &GameABTestConfig::ui_GameContentPreview),
      engine::json::F("ui_GameResultShowADBtnAt10", &GameABTestConfig::ui_GameResultShowADBtnAt10),
      engine::json::F("ui_GameUIShowLeftStep", &GameABTestConfig::ui_GameUIShowLeftStep),
      engine::json::F("ui_SettingUIShowMarkWaterBtn", &GameABTestConfig::ui_SettingUIShowMarkWaterBtn),
      engine::json::F("ui_IsShowGameFailCatAnim", &GameABTestConfig::ui_IsShowGameFailCatAnim),
      engine::json::F("ui_IsShowRestartBtnAndroid", &GameABTestConfig::ui_IsShowRestartBtnAndroid),
      engine::json::F("ui_IsGameResultUIShowGoHomeBtn", &GameABTestConfig::ui_IsGameResultUIShowGoHomeBtn),
      engine::json::F("ui_IsNormalLevelShowCrokEffect", &GameABTestConfig::ui_IsNormalLevelShowCrokEffect),
      engine::json::F("ui_IsShowFullEffectColor", &GameABTestConfig::ui_IsShowFullEffectColor),
      engine::json::F("ui_IsShowCheerEffect", &GameABTestConfig::ui_IsShowCheerEffect),
      engine::json::F("pf_DefaultVibration", &GameABTestConfig::pf_DefaultVibration),
      engine::json::F("pf_DefaultBgm", &GameABTestConfig::pf_DefaultBgm),
      engine::json::F("pf_Sound_Pingzi_full", &GameABTestConfig::pf_Sound_Pingzi_full),
      engine::json::F("pf_Vibration_GetReward", &GameABTestConfig::pf_Vibration_GetReward));
};

}  // namespace Brantle
