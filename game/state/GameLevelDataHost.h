#pragma once
// The level-data holder's view of the running game: the A/B values, the
// difficult-level variants of the game state, the debug switches, the saved
// play indexes and the "hardlevel_start" trace.
#include "puzzle/level/ILevelDataHost.h"

class GameLevelDataHost : public ILevelDataHost {
public:
  int IsOpen_ABLevelData_New() const override;
  int IsOpen_ABLevelData_100() const override;
  int Get_GameDifficultyLevel_Type() const override;
  bool IsUseSpecialLevel_Level1() const override;

  bool IsDifficultyLevel(int level) const override;
  int GetUseDifficultyLevelIndex() override;
  void SetLevelindex_curDifficultLevelUse(int variant) override;

  bool IsDebug() const override;
  int LevelIndex_Difficult() const override;

  void DifficultLevelStartTrace(const std::string& level) override;

  int LevelIndex_Special() const override;
  int LevelIndex_UnlimitedTime() const override;
  std::string InstallVersion() const override;
};
