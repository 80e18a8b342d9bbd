#pragma once
// The one reader of the game's A/B switches. Each getter resolves its A/B
// value afresh (remote configuration and the A/B service may change it
// during the run), writes one information line for most keys and turns the
// number into the form its readers want. Nothing is cached but the record.
//
// The record holds the asset defaults from construction on; the launch step
// "ABTest_Init" (setGameABConfig) takes the designer asset's record, so a
// getter asked earlier answers the built-in defaults instead of failing.
#include <string>

#include "core/singletons/BrantleSingleton.h"
#include "services/ab/GameABTestConfig.h"

namespace Brantle {

class GameABTestManager : public Singleton<GameABTestManager> {
public:
  GameABTestConfig gameABTestConfig;

  // Takes the record of the designer asset (the launch's "ABTest_Init").
  void setGameABConfig();
  void Init() { setGameABConfig(); }

  // Key 1: the variant index for a level from "level_variant,..."; -1 when
  // the list is empty or has no entry for the level.
  int GetUseABLevelIndex(int level) const;
  int Get_GameDifficultyLevel_Type() const;
  int GetGameABLifeSystemConfig() const;
  int IsOpen_ABLevelData_100() const;
  int IsOpen_ABLevelData_New() const;
  int GetGameAddPropPriceABConfig() const;
  int GetGameABPipeRigConfig() const;
  int GetIsOpenSpecialLevel() const;
  int GetSpecialOpenLevel() const;
  int GetABDailyChallengeOpenLevel() const;
  int GetDailyChallenge_IsOpen_EnterGame() const;
  int GetGoToShopType() const;
  int GetGiveGiftShowType() const;
  bool IsOpenDailyChallengeUnlock() const;
  int GetPlayDailyChallengeTimes_PassDay() const;
  std::string GetGameEndBoxReward() const;
  std::string GetGameEndBoxReward_PointerBox() const;
  int Get_GameEnd_Box_Type() const;
  bool IsGameEnd_Box_Close_BottleLimit() const;  // value != 0
  int GetInterstitialAdBehavior() const;
  int GetGameContentPreviewABConfig() const;
  int GetGameResultAdBtnStartShowLevel() const;  // 10 for the value 1, else 20
  int GetGameUIIsShowLeftStep() const;
  bool IsSettingUIShowMarkWaterBtn() const;  // value == 1
  bool IsShowGameFailCatAnim() const;        // value == 1
  int IsShowRestartBtnAndroid() const;
  bool IsGameResultUIShowGoHomeBtn() const;  // value == 1
  bool IsNormalLevelShowCorkEffect() const;  // value > 0
  bool IsShowFullEffectColor() const;        // value > 0
  bool IsShowCheerEffect() const;            // value > 0
  int IsVibrationEnableByDefault() const;    // 1 when the value is not 0, else 0
  int GetVibrationLevel() const;
  int IsBgmEnableByDefault() const;  // the value as it is: only 1 means on
  int GetBottleFullSoundIndex() const;
  int Get_VibrationType_GetReward() const;

  // Not A/B values: the configuration flag of the big-pipe first level, and
  // the daily challenge's start interstitial (always tried).
  bool IsUseSpecialLevel_Level1() const;
  bool IsShowInterstitialAd_DailyChallenge_Start() const { return true; }
};

}  // namespace Brantle
