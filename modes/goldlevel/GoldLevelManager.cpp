/*
 * Owns the parsed coin settings and the coins of the level in play, and answers for both even when
 * nothing was parsed. Queries go to specialLevelData, or fall back to a fixed answer. The
 * per-level amounts live here until ClearData_SpecialLevel.
 */
#include "modes/goldlevel/GoldLevelManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "modes/goldlevel/SpecialLevelWin.h"
#include "runtime/assets/GameResourceManager.h"

void GoldLevelManager::Init() {
  auto* resources = GameResourceManager::I();
  if (!resources || !resources->LevelConfigs) {
    engine::Debug::LogError("[GoldLevelManager] no level configuration: no special levels");
    // Drops settings from an earlier Init too, so IsUseSpecialLevel answers false from here on.
    specialLevelData.reset();
    return;
  }
  Init(resources->LevelConfigs->specialLevelConfigs);
}

void GoldLevelManager::Init(const SpecialLevelConfigs_Gold& config, SpecialLevelData_Gold::Sources sources) {
  specialLevelData = std::make_unique<SpecialLevelData_Gold>(config, std::move(sources));
  specialLevelData->Init();
}

bool GoldLevelManager::IsUseSpecialLevel(int level) {
  return specialLevelData && specialLevelData->IsUseSpecialLevel(level);
}

int GoldLevelManager::GetProductGoldCount() const {
  return specialLevelData ? specialLevelData->GetProductGoldCount() : 0;
}

int GoldLevelManager::GetGoldRewardCount_SmallPipe() const {
  return specialLevelData ? specialLevelData->GetGoldRewardCount_SmallPipe() : 1;
}

int GoldLevelManager::GetGoldRewardCount_BigPipe() {
  if (!specialLevelData) return 0;
  // Zero means not drawn, so a draw of 0 or less isn't kept: the next ask draws again.
  if (gainGoldCount_BigPipe <= 0) gainGoldCount_BigPipe = specialLevelData->DrawGoldRewardCount_BigPipe();
  return gainGoldCount_BigPipe;
}

// Without this reset the next coin level would reuse the last big-pipe draw and add to the old
// layer coins.
void GoldLevelManager::ClearData_SpecialLevel() {
  gainGoldCount_AllLitttlePipe = 0;
  gainGoldCount_BigPipe = 0;
}

bool GoldLevelManager::SkipLevel() { return specialwin::FinishAsWon("GoldLevelManager"); }
