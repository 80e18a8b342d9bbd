/*
 * Fires the timed events of a playback: ParticleSystemExtend passes the playback time to DoEvent
 * from its update, and an event acts at the first call at or past its time. The fired flag then
 * blocks later calls until Reset. With a time of 0.5, a call at 0.48 does nothing and one at 0.52
 * fires.
 */
#include "runtime/effects/PSE_Events.h"

#include "core/extensions/VectorExtension.h"
#include "engine/core/Random.h"
#include "engine/object/Transform.h"
#include "runtime/audio/SoundManager.h"
#include "runtime/effects/ParticleSystemExtend.h"
#include "runtime/effects/PoolManager.h"

namespace ZelmoCoreEx::Extention {

void PSE_Event_StringTrigger::DoEvent(ParticleSystemExtend& pse, float curTime, engine::Vector3, engine::Vector3) {
  if (mHadTriggered_ || curTime < mTriggerTime_) return;
  mHadTriggered_ = true;
  pse.TriggerAtion(mTriggerName_);
}

void PSE_Event_PlaySound::DoEvent(ParticleSystemExtend&, float curTime, engine::Vector3, engine::Vector3) {
  if (mPlayed_ || curTime < mPlayTime_) return;
  // Marked played even when no sound manager exists, so the sound is skipped, not played late.
  mPlayed_ = true;
  auto* sound = Sound::SoundManager::GetInstance();
  if (!sound) return;
  std::shared_ptr<engine::AudioClip> clip = mAudioClip_;
  if (mUseRandomAudioClip_ && !mAudioClipRandom_.empty()) {
    clip = mAudioClipRandom_[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(mAudioClipRandom_.size())))];
  }
  sound->PlaySound(clip, !mNotEffectByTimeScale_);
}

void PSE_Event_CreatePrefab::DoEvent(ParticleSystemExtend&, float curTime, engine::Vector3 worldPos, engine::Vector3) {
  if (mPlayed_ || curTime < mCreateTime_) return;
  mPlayed_ = true;
  engine::GameObject* copy = Pool::PoolManager::GetInstance()->GetPoolObject(mPrefabObject.get(), true);
  // Null without a template or when the copy fails; the event still counts as fired.
  if (!copy) return;
  copy->transform()->SetPosition(worldPos + VectorExtension::Random(mRandomPosition_));
}

}  // namespace ZelmoCoreEx::Extention
