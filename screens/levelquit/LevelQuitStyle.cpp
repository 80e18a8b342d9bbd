/*
 * Works out which ladders a player would lose on by leaving the level, and applies those losses.
 * The first function only asks the managers; the second changes them.
 */
#include "game/state/GameManager.h"
#include "modes/timedchallenge/TimedChallengeManager.h"
#include "modes/towerclimb/TowerClimbManager.h"
#include "modes/winstreak/WinStreakManager.h"
#include "screens/levelquit/LevelQuitTypes.h"

namespace Zelmo {

// Each ladder owns one bit, so a streak and a tower at stake give 1 | 4 = 5. Outside Normal mode
// nothing is at stake.
ELevelQuitWindowStyle CurrentLevelQuitStyle() {
  GameManager* game = GameManager::Instance();
  if (game->gameMode != GameMode::Normal) return ELevelQuitWindowStyle::None;
  int bits = 0;
  if (game->WinStreakManager && game->WinStreakManager->IsShowWSGiveUpUI()) bits |= 1;
  if (game->TimedChallengeManager && game->TimedChallengeManager->IsShowTimedChallengeLevelLoseUI()) bits |= 2;
  if (game->TowerClimbManager && game->TowerClimbManager->IsShowTowerClimbDecreaseUI()) bits |= 4;
  return static_cast<ELevelQuitWindowStyle>(bits);
}

// Does not look at the game mode or style, so callers check both first. A ladder without a manager
// is passed over.
void RunLadderLosses() {
  GameManager* game = GameManager::Instance();
  if (game->WinStreakManager) game->WinStreakManager->ResetRate();
  if (game->TimedChallengeManager) {
    game->TimedChallengeManager->UpdateTimedChallengePlayerData(TimedChallenge::ETimeChallengeLevelOperation::Decrease);
  }
  if (game->TowerClimbManager && game->TowerClimbManager->IsShowTowerClimbDecreaseUI()) {
    game->TowerClimbManager->DecreaseTowerClimb();
  }
}

}  // namespace Zelmo
