/*
 * Starts the particle and at once schedules the removal of the whole object, so each burst object
 * is meant for one play.
 */
#include "economy/FlyItemParticleControl.h"

#include "economy/RewardFeedback.h"
#include "engine/particles/ParticleSystem.h"
#include "runtime/config/SoundResourcesConfigs.h"

namespace Zelmo {

void FlyItemParticleControl::PlayParticle(bool isPlaySound) {
  if (particle) particle->Play();
  Destroy(gameObject(), time_DelayDestroy);
  if (isPlaySound) RewardFeedback::PlaySound(RewardFeedback::Sounds().Sound_CoinGet);
}

}  // namespace Zelmo
