/*
 * Plays the configured mid-flight sound, read from the shared settings on each call.
 */
#include "collections/magicpotion/FlyRewardControl.h"

#include "economy/RewardFeedback.h"
#include "engine/anim/MethodTable.h"
#include "modes/winstreak/WinStreakClips.h"
#include "runtime/config/SoundResourcesConfigs.h"

void FlyRewardControl::PlaySound() {
  Zelmo::winstreak::PlaySound(Zelmo::RewardFeedback::Sounds().Sound_MagicPotionRewardFlyMid);
}

// The string must equal the event name in the clip.
void FlyRewardControl::RegisterMethods() { engine::MethodTable::Register<FlyRewardControl>("PlaySound", &FlyRewardControl::PlaySound); }
