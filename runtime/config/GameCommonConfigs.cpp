#include "runtime/config/GameCommonConfigs.h"

#include "engine/core/Log.h"

void GameCommonConfigs::ResolveLinks() {
  DailyChallengeConfigs.Resolve();
  GameConstConfigs.Resolve();
  RankConfigs.Resolve();
  CardConfigs.Resolve();
  EndlessGiftConfig.Resolve();
  TowerClimbConfig.Resolve();
  MagicPotionConfig.Resolve();
  BubbleConfigs.DropUnpayable();
}

void GameCommonConfigs::ReportProblems() const {
  // The result window reads the first and last gap; an empty list would
  // place every box at startLevel.
  if (LevelResultConfig.rewardInterval.empty()) {
    engine::Debug::LogError("[GameCommonConfigs] LevelResultConfig.rewardInterval is empty");
  }
  DaiyQuestConfig.ReportProblems();
}
