#pragma once
// Sits next to a particle system: decides what happens to the effect when
// the system stops (back to the framework pool, hidden, or destroyed),
// runs timed one-shot events while it plays, and can destroy it after a
// delay. With a control object (mPoolObject_) pooling, hiding and the
// destroy mode act on that object instead of this one. The defaults (pool
// mode, forced callback stop) switch looping off, so a hand-placed effect
// that no pool made lives one cycle and is destroyed when it stops.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object/Component.h"
#include "engine/particles/ParticleSystem.h"
#include "runtime/effects/PSE_Events.h"

namespace ZelmoCoreEx::Extention {

class ParticleSystemExtend : public engine::Component {
public:
  ParticleSystemExtend();
  // Keeps the settings and gives the copy its own events; the triggers and
  // the stopped callback are the original's own and stay with it.
  ParticleSystemExtend(const ParticleSystemExtend& other);

  bool isDestoryWhenStop_ = false;
  bool isInvisibleWhenStop_ = false;
  bool isUsePoolMode_ = true;
  bool isForceUseCallBackStopActionMode_ = true;
  engine::Ref<engine::GameObject> mPoolObject_;  // the control object, when set
  engine::Ref<engine::ParticleSystem> mMainPS_;
  std::vector<std::shared_ptr<PSE_EventBase>> mEventList_;
  std::unordered_map<std::string, std::function<void()>> mTriggerActionSaver_;
  std::function<void()> OnParticleSystemStoppedCallback;
  float mDestoryDelay = 0;
  bool isDelayDelete = false;

  // Replaces an earlier action of the same name.
  void AddTriggerAction(const std::string& name, std::function<void()> action);
  void TriggerAtion(const std::string& name);
  void RemoveTriggerAction(const std::string& name) { mTriggerActionSaver_.erase(name); }
  void RemoveAllTriggerAction() { mTriggerActionSaver_.clear(); }
  // Rewinds the system and re-arms every event (only once the system is known).
  void ResetEvents();
  // Destroys this object delay seconds from now; the control object moves
  // to the top of the hierarchy, keeping its world place, and stays.
  void DelayDestory(float delay);

  // Editor hooks: the named mode on switches the other two off.
  void CheckDestoryMode();
  void CheckPoolMode();
  void CheckInvisibleMode();

  // The engine reports the stop here (the callback stop action).
  void OnParticleSystemStopped();

protected:
  void Start() override;
  void Update() override;

private:
  engine::GameObject* ControlObject() const;
};

}  // namespace ZelmoCoreEx::Extention
