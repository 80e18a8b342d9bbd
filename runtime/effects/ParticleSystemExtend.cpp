/*
 * Ties an effect's fate to its particle system. Start finds the system and can set it to report
 * its stop; Update hands the playback time to the events; OnParticleSystemStopped then pools,
 * hides or destroys the control object. Until Start has found the system, events, resets and stop
 * reports do nothing. A delayed destroy is counted down in Update with or without a system.
 */
#include "runtime/effects/ParticleSystemExtend.h"

#include "engine/anim/MethodTable.h"
#include "engine/core/Time.h"
#include "engine/object/Transform.h"
#include "runtime/effects/PoolManager.h"

namespace ZelmoCoreEx::Extention {

ParticleSystemExtend::ParticleSystemExtend() {
  static const bool registered = [] {
    engine::MethodTable::Register<ParticleSystemExtend>("OnParticleSystemStopped",
                                                        &ParticleSystemExtend::OnParticleSystemStopped);
    return true;
  }();
  (void)registered;
}

ParticleSystemExtend::ParticleSystemExtend(const ParticleSystemExtend& other)
    : engine::Component(other),
      isDestoryWhenStop_(other.isDestoryWhenStop_),
      isInvisibleWhenStop_(other.isInvisibleWhenStop_),
      isUsePoolMode_(other.isUsePoolMode_),
      isForceUseCallBackStopActionMode_(other.isForceUseCallBackStopActionMode_),
      mPoolObject_(other.mPoolObject_),
      mDestoryDelay(other.mDestoryDelay),
      isDelayDelete(other.isDelayDelete) {
  // Clones carry their fired flags over as they stand, and empty slots stay empty. mMainPS_ is
  // left out because Start looks up the system on the copy's own object.
  for (const auto& event : other.mEventList_) mEventList_.push_back(event ? event->Clone() : nullptr);
}

engine::GameObject* ParticleSystemExtend::ControlObject() const {
  return mPoolObject_ ? mPoolObject_.get() : gameObject();
}

void ParticleSystemExtend::Start() {
  mMainPS_ = GetComponent<engine::ParticleSystem>();
  if (!mMainPS_ || !isForceUseCallBackStopActionMode_) return;
  mMainPS_->main.stopAction = engine::ParticleSystemStopAction::Callback;
  // A looping system would not come to a stop by itself, so the stop report would not arrive.
  mMainPS_->main.loop = false;
}

void ParticleSystemExtend::Update() {
  if (mMainPS_ && !mEventList_.empty()) {
    const engine::Vector3 local = transform()->localPosition();
    const engine::Vector3 world = transform()->position();
    const float time = mMainPS_->time();
    // A copy: an event may add or remove events.
    const auto events = mEventList_;
    // An event added during the pass first runs in the next update; a removed one still runs, kept
    // alive by the copy.
    for (const auto& event : events) {
      if (event) event->DoEvent(*this, time, world, local);
    }
  }
  if (isDelayDelete) {
    // Tested before the frame's time is taken off: a delay of 0.05 with frames of 0.02 goes 0.05,
    // 0.03, 0.01, -0.01 and destroys in the fourth update.
    if (mDestoryDelay <= 0) {
      isDelayDelete = false;
      engine::GameObject::Destroy(gameObject());
    }
    mDestoryDelay -= engine::Time::deltaTime();
  }
}

void ParticleSystemExtend::AddTriggerAction(const std::string& name, std::function<void()> action) {
  mTriggerActionSaver_[name] = std::move(action);
}

void ParticleSystemExtend::TriggerAtion(const std::string& name) {
  auto it = mTriggerActionSaver_.find(name);
  if (it == mTriggerActionSaver_.end() || !it->second) return;
  const auto action = it->second;  // it may remove itself
  action();
}

void ParticleSystemExtend::ResetEvents() {
  if (!mMainPS_) return;
  // Rewinding must go with re-arming: at the old time, the re-armed events would fire again in the
  // next update.
  mMainPS_->SetTime(0);
  for (const auto& event : mEventList_) {
    if (event) event->Reset();
  }
}

void ParticleSystemExtend::DelayDestory(float delay) {
  mDestoryDelay = delay;
  isDelayDelete = true;
  if (mPoolObject_) mPoolObject_->SetParent(nullptr, true);
}

void ParticleSystemExtend::CheckDestoryMode() {
  // OnParticleSystemStopped tests the three flags separately, so two left on would both act.
  if (!isDestoryWhenStop_) return;
  isUsePoolMode_ = false;
  isInvisibleWhenStop_ = false;
}

void ParticleSystemExtend::CheckPoolMode() {
  if (!isUsePoolMode_) return;
  isDestoryWhenStop_ = false;
  isInvisibleWhenStop_ = false;
}

void ParticleSystemExtend::CheckInvisibleMode() {
  if (!isInvisibleWhenStop_) return;
  isDestoryWhenStop_ = false;
  isUsePoolMode_ = false;
}

void ParticleSystemExtend::OnParticleSystemStopped() {
  if (!mMainPS_) return;  // not started: the system is not ours yet
  // The callback may destroy this component, so its members are read again only if it still
  // exists.
  engine::Ref<ParticleSystemExtend> self(this);
  if (OnParticleSystemStoppedCallback) OnParticleSystemStoppedCallback();
  if (!self) return;
  if (isUsePoolMode_) {
    Pool::PoolManager::GetInstance()->StoreObject(ControlObject(), true);
    ResetEvents();
  }
  if (isInvisibleWhenStop_) {
    mMainPS_->SetTime(0);
    ControlObject()->SetActive(false);
    ResetEvents();
  }
  if (isDestoryWhenStop_) engine::GameObject::Destroy(ControlObject());
}

}  // namespace ZelmoCoreEx::Extention
