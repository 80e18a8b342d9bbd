#pragma once
// Development switches, set on the scene object. With the master switch
// IsDebug off (the default) none of them changes the game, except the test
// labels of levelTest and the two journey switches. The predicates below
// keep that rule in one place for the readers.
#include <string>

#include "core/singletons/BehaviourSingleton.h"
#include "engine/core/Log.h"
#include "game/state/GameMode.h"

class DebugManager : public BehaviourSingleton<DebugManager> {
public:
  bool IsDebug = false;
  // With IsDebug and above 0: the launch level, over the saved one. 0 by
  // default, so a debug launch keeps the player's progress.
  int Level = 0;
  GameMode SpecialMode = GameMode::None;    // with IsDebug: the kind of every due special level
  int LevelIndex_Difficult = 0;             // with IsDebug and above 0: the difficult variant
  bool isWinPourWaterOneTime = false;       // with IsDebug: any pour fills, a completion wins
  bool IsGetJourneyBgItemReward = false;    // the result window treats the journey's big reward as reached
  bool IsGetAllFinishedJourneyReward = false;  // the old players' journey catch-up is offered again
  bool levelTest = false;                   // test labels in a level
  bool IsUseTestLevelData = false;          // nothing reads the switches from here on
  std::string testLevelData;
  bool resetDailyQuestData = false;
  bool isUnLimitedUseProp = false;
  bool NotchScreenDebug = false;
  bool IsGetJourneyPropItemReward = false;
  bool IsTestFireStore = false;
  std::string Language = "en";

  // The level that replaces the saved one at launch, or 0 for none.
  int DebugLaunchLevel() const { return IsDebug && Level > 0 ? Level : 0; }
  // The special-level kind forced on every due special level, or None.
  GameMode ForcedSpecialMode() const {
    return IsDebug && (SpecialMode == GameMode::SpecialLevel_Gold || SpecialMode == GameMode::SpecialLevel_LimitedTime)
               ? SpecialMode
               : GameMode::None;
  }
  // The difficult-level variant to force, or 0 for none.
  int ForcedDifficultVariant() const { return IsDebug && LevelIndex_Difficult > 0 ? LevelIndex_Difficult : 0; }
  bool WinOnAnyPour() const { return IsDebug && isWinPourWaterOneTime; }

  // Whether this build carries the development aids: compiled in
  // (POURWELL_DEV_AIDS: on in Debug builds, off in Release ones) and the
  // development library linked into the binary, which says so at start-up.
  // Without them nothing may turn the debug switch on or move the launch level.
  static bool DevelopmentAidsBuilt() {
#ifdef POURWELL_DEV_AIDS
    return DevelopmentAidsInstalled();
#else
    return false;
#endif
  }
  // Called once by the development library as the binary starts.
  static void MarkDevelopmentAidsInstalled() { DevelopmentAidsInstalled() = true; }
  // The one line a release build logs for a development aid it was asked for
  // and ignores: "[pourwell] <what> is ignored in release builds".
  static void LogIgnoredInRelease(const std::string& what) {
    engine::Debug::LogWarning("[pourwell] " + what + " is ignored in release builds");
  }

protected:
  void Start() override {}

private:
  static bool& DevelopmentAidsInstalled() {
    static bool installed = false;
    return installed;
  }
};
