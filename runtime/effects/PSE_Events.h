#pragma once
// The timed one-shot events of a particle extension: each fires once per
// playback when the playback time reaches its time, and Reset() re-arms it.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/object/GameObject.h"

namespace ZelmoCoreEx::Extention {

class ParticleSystemExtend;

class PSE_EventBase {
public:
  virtual ~PSE_EventBase() = default;
  virtual void Reset() {}
  virtual void DoEvent(ParticleSystemExtend& /*pse*/, float /*curTime*/, engine::Vector3 /*worldPos*/,
                       engine::Vector3 /*locaPos*/) {}
  // A copy for a copied effect: every copy fires its own events.
  virtual std::shared_ptr<PSE_EventBase> Clone() const { return std::make_shared<PSE_EventBase>(*this); }
};

// Calls the extension's trigger of that name.
class PSE_Event_StringTrigger : public PSE_EventBase {
public:
  std::string mTriggerName_;
  float mTriggerTime_ = 0;
  bool mHadTriggered_ = false;

  void Reset() override { mHadTriggered_ = false; }
  void DoEvent(ParticleSystemExtend& pse, float curTime, engine::Vector3 worldPos, engine::Vector3 locaPos) override;
  std::shared_ptr<PSE_EventBase> Clone() const override { return std::make_shared<PSE_Event_StringTrigger>(*this); }
};

// Plays one clip through the framework sound manager.
class PSE_Event_PlaySound : public PSE_EventBase {
public:
  bool mPlayed_ = false;
  float mPlayTime_ = 0;
  std::shared_ptr<engine::AudioClip> mAudioClip_;
  bool mUseRandomAudioClip_ = false;
  // A clip drawn from these when random; an empty list plays mAudioClip_.
  std::vector<std::shared_ptr<engine::AudioClip>> mAudioClipRandom_;
  bool mNotEffectByTimeScale_ = false;

  void Reset() override { mPlayed_ = false; }
  void DoEvent(ParticleSystemExtend& pse, float curTime, engine::Vector3 worldPos, engine::Vector3 locaPos) override;
  std::shared_ptr<PSE_EventBase> Clone() const override { return std::make_shared<PSE_Event_PlaySound>(*this); }
};

// Takes a pooled copy of the template and puts it at the effect's world
// position plus an offset of up to half of mRandomPosition_ each way.
class PSE_Event_CreatePrefab : public PSE_EventBase {
public:
  bool mPlayed_ = false;
  float mCreateTime_ = 0;
  engine::Vector3 mRandomPosition_{};
  engine::Ref<engine::GameObject> mPrefabObject;

  void Reset() override { mPlayed_ = false; }
  void DoEvent(ParticleSystemExtend& pse, float curTime, engine::Vector3 worldPos, engine::Vector3 locaPos) override;
  std::shared_ptr<PSE_EventBase> Clone() const override { return std::make_shared<PSE_Event_CreatePrefab>(*this); }
};

}  // namespace ZelmoCoreEx::Extention
