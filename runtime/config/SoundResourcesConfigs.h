/*
 * Gives each sound role a string field of its own, so that code names the role and the data picks
 * the clip behind it. A new record starts with paths for the basic bottle, unlock, win, coin and
 * interface sounds, while most roles of the later features start empty. The Fields table then lets
 * a JSON document replace the strings by key. Several roles begin with the same path yet stay
 * separate fields, so one can be given its own clip without changing the others. The paths are
 * plain text: nothing here checks that a clip exists.
 */
#pragma once
// The resource path of every sound of the game, by role, held in the
// configuration hub. Sound_Short, Sound_mid, Sound_long and Sound_BG are
// prefixes (a number is appended); the shipped hub may turn the pingzi
// paths into formats ({0}, {1}). An empty path plays nothing.
#include <string>

#include "engine/text/Json.h"

namespace ScriptsCode {

struct SoundResourcesConfigs {
  // The separator is part of the prefix, not something the caller can count on: this one ends in
  // an underscore, while Sound_mid and Sound_long do not. Appending 3 gives "Sound/p_short_3" here
  // but "Sound/p_mid3" and "Sound/p_long3" below. A replacement path must keep the ending that its
  // clip names need.
  std::string Sound_Short = "Sound/p_short_";
  std::string Sound_mid = "Sound/p_mid";
  std::string Sound_long = "Sound/p_long";
  // The three pingzi defaults hold no placeholder, so they name one fixed clip each. Once a hub
  // turns one into a format, its text is no longer a path by itself: a string such as
  // "Sound/x_{0}" must have its arguments filled in before it can be looked up.
  std::string Sound_pingzi_down = "Sound/pingzi_down";
  // Sound_CoinDisplay, Sound_CoinGet and Sound_PropGet start with this same path. Replacing the
  // clip itself changes all four roles, while replacing this string changes only this one.
  std::string Sound_pingzi_up = "Sound/pingzi_up";
  // Also the starting path of the four _LimitedTime roles further down. They hold copies of the
  // text, not a link to this field, so turning this one into a format leaves them as plain paths.
  std::string Sound_pingzi_full = "Sound/pingzi_full";
  std::string PipeClothUnlock = "Sound/cloth_unlock";
  std::string PipeBaseUnlock = "Sound/base_unlock";
  std::string PipePackageUnlock = "Sound/package_unlock";
  std::string waterBack = "Sound/waterBack";
  std::string Sound_Duck_Pour = "Sound/duck_pour";
  std::string PipeLinkUnlock = "Sound/link_unlock";
  std::string CurtainKeyToPipeNeck = "Sound/curtain_key_neck";
  std::string CurtainUlock = "Sound/curtain_unlock";
  std::string CurtainBreak = "Sound/curtain_break";
  // This role and the next three start on one shared clip, so moving out, moving in and both ends
  // of the score sound alike until the JSON gives them paths of their own.
  std::string pipeMoveOut_LimitedTime = "Sound/pingzi_full";
  std::string pipeMoveIn_LimitedTime = "Sound/pingzi_full";
  std::string ScoreStart_LimitedTime = "Sound/pingzi_full";
  std::string ScoreEnd_LimitedTime = "Sound/pingzi_full";
  // Separate from PipeBaseUnlock, with a clip of its own: "short_base_break" here against
  // "base_unlock" there. Changing one path leaves the other role as it was.
  std::string ShortPipeBaseUnlock = "Sound/short_base_break";
  std::string ScrollUnlock = "Sound/scroll_unlock";
  std::string PipeLabelUnlock = "Sound/label_unlock";
  std::string PipeCheer = "Sound/pipe_cheer";
  // The stand-by clip of this table: ten roles start on "Sound/game_win", among them the challenge
  // and special wins, the opened box, the three common rewards and the two window-opening sounds.
  // Swapping the clip behind the path is therefore heard in all ten, so to change one role, give
  // its own field another path instead.
  std::string Sound_game_win = "Sound/game_win";
  std::string Sound_Challenge_win = "Sound/game_win";
  std::string Sound_Special_win = "Sound/game_win";
  std::string Sound_game_entry = "Sound/game_entry";
  std::string Sound_game_Fail = "Sound/game_win";
  std::string Sound_OpenBox = "Sound/game_win";
  // Three numbered fields rather than one prefix: no number is appended here, and each must hold a
  // complete path. They start out equal, so the three rewards differ only once the data sets them
  // apart.
  std::string Sound_CommonReward1 = "Sound/game_win";
  std::string Sound_CommonReward2 = "Sound/game_win";
  std::string Sound_CommonReward3 = "Sound/game_win";
  std::string Sound_Challenge_FinishDay = "Sound/DC_finishday";
  // The coin and prop roles borrow the path of Sound_pingzi_up as it stands by default. If the hub
  // turns that field into a format, these three keep the plain path unless they are changed too.
  std::string Sound_CoinDisplay = "Sound/pingzi_up";
  std::string Sound_CoinGet = "Sound/pingzi_up";
  std::string Sound_PropGet = "Sound/pingzi_up";
  std::string Sound_Challenge_NewDayPopUp = "Sound/DC_newlevel";
  std::string Sound_OpenUIPanel = "Sound/game_win";
  // No initialiser means an empty std::string, so this role and the ten after it, down to
  // Sound_WinStreakTextRateInCrease, stay silent until the JSON names a clip. Silence from a new
  // record is thus the normal state for them, not a sign of a failed load. To give one a sound,
  // set its key in the data; no code has to change.
  std::string Sound_JourneyBgItemRewardUIPop;
  std::string Sound_JourneyProgressRaise;
  std::string Sound_JourneyBgItemAin;
  std::string Sound_JourneyPropItemAni;
  std::string Sound_WinStreakBottleSpawn;
  std::string Sound_WinStreakBottleDisappear;
  std::string Sound_RateBack;
  std::string Sound_WinStreakListScroll;
  std::string Sound_WinStreakRateExpend;
  std::string Sound_WinStreakRateRetract;
  std::string Sound_WinStreakTextRateInCrease;
  // The one role with a default among the feature sounds around it: the fields before it from
  // Sound_JourneyBgItemRewardUIPop on, and those after it down to Sound_TowerClimbCatFall, start
  // empty.
  std::string Sound_OpenSpecialLevelUI = "Sound/game_win";
  std::string Sound_TimedChallengeUserRaise;
  std::string Sound_TimedChallengeUserChampion;
  std::string Sound_TimedChallengeUserLoseLevel;
  // Three fields for three moments of one feature. They are filled independently, so giving the
  // purchase a clip leaves the unlocking and the move silent.
  std::string Sound_EndlessGiftSuccBuyAni;
  std::string Sound_EndlessGiftSmallLockUnlockAni;
  std::string Sound_EndlessGiftMoveAni;
  std::string Sound_LimitedTimeLevelBoxOpen;
  std::string Sound_LimitedTimeLevelTimesUp;
  // The card roles run from here to Sound_CardFinnalReward, nine in all. Each is looked up on its
  // own and none falls back to another, so a partly filled set plays only the steps that have a
  // path.
  std::string Sound_CardPackUIOpen;
  std::string Sound_CardPackShow;
  std::string Sound_CardPackOpen;
  std::string Sound_SendCard;
  std::string Sound_CardPackFly;
  std::string Sound_CardFilpOpen;
  std::string Sound_CardArriveCollection;
  std::string Sound_CardThemeReward;
  std::string Sound_CardFinnalReward;
  std::string Sound_SignInProgressIncrease;
  std::string Sound_SignInCardPackAni;
  std::string Sound_CleanMarkGuideCatShow;
  std::string Sound_CleanMarkGuideCatDisappear;
  // Rise and fall are separate roles for both the progress and the cat, so a clip set for
  // Sound_TowerClimbProgressRaise is not reused for Sound_TowerClimbProgressFall, nor the cat's
  // rise for its fall.
  std::string Sound_TowerClimbProgressRaise;
  std::string Sound_TowerClimbCatRaise;
  // Unlocking a node has two roles, told apart by whether it expends. Setting only one leaves the
  // other kind of unlock silent.
  std::string Sound_TowerClimbNodeUnlockAndNoExpend;
  std::string Sound_TowerClimbNodeUnlockAndExpend;
  std::string Sound_TowerClimbNodeAppleWave;
  std::string Sound_TowerClimbProgressFall;
  std::string Sound_TowerClimbCatFall;
  // This role and the next are the only two of the MagicPotion group with a default path. The
  // twelve that follow start empty, so with the defaults alone just these two moments of the
  // feature name a clip.
  std::string Sound_MagicPotionSuccessCollectionZoomBig = "Sound/potion_key_zoom";
  std::string Sound_MagicPotionHitEndPostion = "Sound/potion_key_hit";
  std::string Sound_MagicPotionShow;
  std::string Sound_MagicPotionClickBottle;
  std::string Sound_MagicPotionClickBottleJump;
  std::string Sound_MagicPotionBgScroll;
  std::string Sound_MagicPotionBottleBreak;
  std::string Sound_MagicPotionBottleShake;
  std::string Sound_MagicPotionBottlePull;
  std::string Sound_MagicPotionRewardFlyMid;
  std::string Sound_MagicPotionRewardHit;
  std::string Sound_MagicPotionUIShowBottles;
  std::string Sound_MagicPotionUIProgressIncrease;
  std::string Sound_MagicPotionNotEnought;
  // The last of the number prefixes, and like Sound_mid it has no separator: appending 1 gives
  // "Sound/mainbg1". Used without a number it would name "Sound/mainbg" itself, so the number
  // belongs to every lookup through this field.
  std::string Sound_BG = "Sound/mainbg";

  // Lists all the fields above in the order of their declaration, which makes a missing entry easy
  // to spot by reading the two side by side. A field left out would compile and keep its default,
  // so for an empty one the only symptom would be silence. The key strings are the data format:
  // spellings such as "CurtainUlock" or "Sound_CardFilpOpen" must match the JSON letter for
  // letter, so changing one here means changing it in the data as well. The table must stay below
  // the fields, since its initialiser can only name members already declared.
  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("Sound_Short", &SoundResourcesConfigs::Sound_Short),
      engine::json::F("Sound_mid", &SoundResourcesConfigs::Sound_mid),
      engine::json::F("Sound_long", &SoundResourcesConfigs::Sound_long),
      engine::json::F("Sound_pingzi_down", &SoundResourcesConfigs::Sound_pingzi_down),
      engine::json::F("Sound_pingzi_up", &SoundResourcesConfigs::Sound_pingzi_up),
      engine::json::F("Sound_pingzi_full", &SoundResourcesConfigs::Sound_pingzi_full),
      engine::json::F("PipeClothUnlock", &SoundResourcesConfigs::PipeClothUnlock),
      engine::json::F("PipeBaseUnlock", &SoundResourcesConfigs::PipeBaseUnlock),
      engine::json::F("PipePackageUnlock", &SoundResourcesConfigs::PipePackageUnlock),
      engine::json::F("waterBack", &SoundResourcesConfigs::waterBack),
      engine::json::F("Sound_Duck_Pour", &SoundResourcesConfigs::Sound_Duck_Pour),
      engine::json::F("PipeLinkUnlock", &SoundResourcesConfigs::PipeLinkUnlock),
      engine::json::F("CurtainKeyToPipeNeck", &SoundResourcesConfigs::CurtainKeyToPipeNeck),
      engine::json::F("CurtainUlock", &SoundResourcesConfigs::CurtainUlock),
      engine::json::F("CurtainBreak", &SoundResourcesConfigs::CurtainBreak),
      engine::json::F("pipeMoveOut_LimitedTime", &SoundResourcesConfigs::pipeMoveOut_LimitedTime),
      engine::json::F("pipeMoveIn_LimitedTime", &SoundResourcesConfigs::pipeMoveIn_LimitedTime),
      engine::json::F("ScoreStart_LimitedTime", &SoundResourcesConfigs::ScoreStart_LimitedTime),
      engine::json::F("ScoreEnd_LimitedTime", &SoundResourcesConfigs::ScoreEnd_LimitedTime),
      engine::json::F("ShortPipeBaseUnlock", &SoundResourcesConfigs::ShortPipeBaseUnlock),
      engine::json::F("ScrollUnlock", &SoundResourcesConfigs::ScrollUnlock),
      engine::json::F("PipeLabelUnlock", &SoundResourcesConfigs::PipeLabelUnlock),
      engine::json::F("PipeCheer", &SoundResourcesConfigs::PipeCheer),
      engine::json::F("Sound_game_win", &SoundResourcesConfigs::Sound_game_win),
      engine::json::F("Sound_Challenge_win", &SoundResourcesConfigs::Sound_Challenge_win),
      engine::json::F("Sound_Special_win", &SoundResourcesConfigs::Sound_Special_win),
      engine::json::F("Sound_game_entry", &SoundResourcesConfigs::Sound_game_entry),
      engine::json::F("Sound_game_Fail", &SoundResourcesConfigs::Sound_game_Fail),
      engine::json::F("Sound_OpenBox", &SoundResourcesConfigs::Sound_OpenBox),
      engine::json::F("Sound_CommonReward1", &SoundResourcesConfigs::Sound_CommonReward1),
      engine::json::F("Sound_CommonReward2", &SoundResourcesConfigs::Sound_CommonReward2),
      engine::json::F("Sound_CommonReward3", &SoundResourcesConfigs::Sound_CommonReward3),
      engine::json::F("Sound_Challenge_FinishDay", &SoundResourcesConfigs::Sound_Challenge_FinishDay),
      engine::json::F("Sound_CoinDisplay", &SoundResourcesConfigs::Sound_CoinDisplay),
      engine::json::F("Sound_CoinGet", &SoundResourcesConfigs::Sound_CoinGet),
      engine::json::F("Sound_PropGet", &SoundResourcesConfigs::Sound_PropGet),
      engine::json::F("Sound_Challenge_NewDayPopUp", &SoundResourcesConfigs::Sound_Challenge_NewDayPopUp),
      engine::json::F("Sound_OpenUIPanel", &SoundResourcesConfigs::Sound_OpenUIPanel),
      engine::json::F("Sound_JourneyBgItemRewardUIPop", &SoundResourcesConfigs::Sound_JourneyBgItemRewardUIPop),
      engine::json::F("Sound_JourneyProgressRaise", &SoundResourcesConfigs::Sound_JourneyProgressRaise),
      engine::json::F("Sound_JourneyBgItemAin", &SoundResourcesConfigs::Sound_JourneyBgItemAin),
      engine::json::F("Sound_JourneyPropItemAni", &SoundResourcesConfigs::Sound_JourneyPropItemAni),
      engine::json::F("Sound_WinStreakBottleSpawn", &SoundResourcesConfigs::Sound_WinStreakBottleSpawn),
      engine::json::F("Sound_WinStreakBottleDisappear", &SoundResourcesConfigs::Sound_WinStreakBottleDisappear),
      engine::json::F("Sound_RateBack", &SoundResourcesConfigs::Sound_RateBack),
      engine::json::F("Sound_WinStreakListScroll", &SoundResourcesConfigs::Sound_WinStreakListScroll),
      engine::json::F("Sound_WinStreakRateExpend", &SoundResourcesConfigs::Sound_WinStreakRateExpend),
      engine::json::F("Sound_WinStreakRateRetract", &SoundResourcesConfigs::Sound_WinStreakRateRetract),
      engine::json::F("Sound_WinStreakTextRateInCrease", &SoundResourcesConfigs::Sound_WinStreakTextRateInCrease),
      engine::json::F("Sound_OpenSpecialLevelUI", &SoundResourcesConfigs::Sound_OpenSpecialLevelUI),
      engine::json::F("Sound_TimedChallengeUserRaise", &SoundResourcesConfigs::Sound_TimedChallengeUserRaise),
      engine::json::F("Sound_TimedChallengeUserChampion", &SoundResourcesConfigs::Sound_TimedChallengeUserChampion),
      engine::json::F("Sound_TimedChallengeUserLoseLevel", &SoundResourcesConfigs::Sound_TimedChallengeUserLoseLevel),
      engine::json::F("Sound_EndlessGiftSuccBuyAni", &SoundResourcesConfigs::Sound_EndlessGiftSuccBuyAni),
      engine::json::F("Sound_EndlessGiftSmallLockUnlockAni", &SoundResourcesConfigs::Sound_EndlessGiftSmallLockUnlockAni),
      engine::json::F("Sound_EndlessGiftMoveAni", &SoundResourcesConfigs::Sound_EndlessGiftMoveAni),
      engine::json::F("Sound_LimitedTimeLevelBoxOpen", &SoundResourcesConfigs::Sound_LimitedTimeLevelBoxOpen),
      engine::json::F("Sound_LimitedTimeLevelTimesUp", &SoundResourcesConfigs::Sound_LimitedTimeLevelTimesUp),
      engine::json::F("Sound_CardPackUIOpen", &SoundResourcesConfigs::Sound_CardPackUIOpen),
      engine::json::F("Sound_CardPackShow", &SoundResourcesConfigs::Sound_CardPackShow),
      engine::json::F("Sound_CardPackOpen", &SoundResourcesConfigs::Sound_CardPackOpen),
      engine::json::F("Sound_SendCard", &SoundResourcesConfigs::Sound_SendCard),
      engine::json::F("Sound_CardPackFly", &SoundResourcesConfigs::Sound_CardPackFly),
      engine::json::F("Sound_CardFilpOpen", &SoundResourcesConfigs::Sound_CardFilpOpen),
      engine::json::F("Sound_CardArriveCollection", &SoundResourcesConfigs::Sound_CardArriveCollection),
      engine::json::F("Sound_CardThemeReward", &SoundResourcesConfigs::Sound_CardThemeReward),
      engine::json::F("Sound_CardFinnalReward", &SoundResourcesConfigs::Sound_CardFinnalReward),
      engine::json::F("Sound_SignInProgressIncrease", &SoundResourcesConfigs::Sound_SignInProgressIncrease),
      engine::json::F("Sound_SignInCardPackAni", &SoundResourcesConfigs::Sound_SignInCardPackAni),
      engine::json::F("Sound_CleanMarkGuideCatShow", &SoundResourcesConfigs::Sound_CleanMarkGuideCatShow),
      engine::json::F("Sound_CleanMarkGuideCatDisappear", &SoundResourcesConfigs::Sound_CleanMarkGuideCatDisappear),
      engine::json::F("Sound_TowerClimbProgressRaise", &SoundResourcesConfigs::Sound_TowerClimbProgressRaise),
      engine::json::F("Sound_TowerClimbCatRaise", &SoundResourcesConfigs::Sound_TowerClimbCatRaise),
      engine::json::F("Sound_TowerClimbNodeUnlockAndNoExpend", &SoundResourcesConfigs::Sound_TowerClimbNodeUnlockAndNoExpend),
      engine::json::F("Sound_TowerClimbNodeUnlockAndExpend", &SoundResourcesConfigs::Sound_TowerClimbNodeUnlockAndExpend),
      engine::json::F("Sound_TowerClimbNodeAppleWave", &SoundResourcesConfigs::Sound_TowerClimbNodeAppleWave),
      engine::json::F("Sound_TowerClimbProgressFall", &SoundResourcesConfigs::Sound_TowerClimbProgressFall),
      engine::json::F("Sound_TowerClimbCatFall", &SoundResourcesConfigs::Sound_TowerClimbCatFall),
      engine::json::F("Sound_MagicPotionSuccessCollectionZoomBig", &SoundResourcesConfigs::Sound_MagicPotionSuccessCollectionZoomBig),
      engine::json::F("Sound_MagicPotionHitEndPostion", &SoundResourcesConfigs::Sound_MagicPotionHitEndPostion),
      engine::json::F("Sound_MagicPotionShow", &SoundResourcesConfigs::Sound_MagicPotionShow),
      engine::json::F("Sound_MagicPotionClickBottle", &SoundResourcesConfigs::Sound_MagicPotionClickBottle),
      engine::json::F("Sound_MagicPotionClickBottleJump", &SoundResourcesConfigs::Sound_MagicPotionClickBottleJump),
      engine::json::F("Sound_MagicPotionBgScroll", &SoundResourcesConfigs::Sound_MagicPotionBgScroll),
      engine::json::F("Sound_MagicPotionBottleBreak", &SoundResourcesConfigs::Sound_MagicPotionBottleBreak),
      engine::json::F("Sound_MagicPotionBottleShake", &SoundResourcesConfigs::Sound_MagicPotionBottleShake),
      engine::json::F("Sound_MagicPotionBottlePull", &SoundResourcesConfigs::Sound_MagicPotionBottlePull),
      engine::json::F("Sound_MagicPotionRewardFlyMid", &SoundResourcesConfigs::Sound_MagicPotionRewardFlyMid),
      engine::json::F("Sound_MagicPotionRewardHit", &SoundResourcesConfigs::Sound_MagicPotionRewardHit),
      engine::json::F("Sound_MagicPotionUIShowBottles", &SoundResourcesConfigs::Sound_MagicPotionUIShowBottles),
      engine::json::F("Sound_MagicPotionUIProgressIncrease", &SoundResourcesConfigs::Sound_MagicPotionUIProgressIncrease),
      engine::json::F("Sound_MagicPotionNotEnought", &SoundResourcesConfigs::Sound_MagicPotionNotEnought),
      engine::json::F("Sound_BG", &SoundResourcesConfigs::Sound_BG));
};

// An empty record beside the table; nothing uses it.
struct SoundResourcesConfigsParameter {
  static constexpr auto Fields = engine::json::Fields();
};

}  // namespace ScriptsCode
