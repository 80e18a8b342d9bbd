/*
 * Puts a saved timed-challenge record back to its starting state, with rewards taken from the
 * shared game configuration.
 */
#include "game/save/TimedChallengeLocalData.h"

#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/GameCommonConfigs.h"

namespace TimedChallenge {

void TimedChallengeLocalData::Reset() {
  CurStep = 0;
  ActiveResetTime = 0;
  IsInitNameData = false;
  UserData = TimedChallengePlayerData();
  NPCDataList.clear();
  NPCNamePool.clear();
  // Without loaded resources or configuration the list becomes empty and does not keep the old
  // rewards.
  auto* resources = GameResourceManager::I();
  RewardList = resources && resources->GameCommonConfigs ? resources->GameCommonConfigs->TimedChallengeConfig.StepRewards(0)
                                                         : std::vector<ScriptsCode::PropData>{};
}

}  // namespace TimedChallenge
