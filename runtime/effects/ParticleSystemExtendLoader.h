#pragma once
// Spawns a particle effect as a child of its own object when it wakes and
// makes its own object the effect's control object, so hiding or pooling
// the effect acts on the loader. Built through a template: the fields are
// set before the wake-up.
#include "engine/object/Component.h"
#include "runtime/effects/ParticleSystemExtend.h"

namespace ZelmoCoreEx::Extention {

class ParticleSystemExtendLoader : public engine::Component {
public:
  engine::Ref<ParticleSystemExtend> mParticleSystemExtend_;  // on a template object
  bool mInvisibleFirst_ = false;

  // The effect spawned at wake-up, if any.
  ParticleSystemExtend* loaded() const { return loaded_.get(); }

protected:
  void Awake() override;

private:
  engine::Ref<ParticleSystemExtend> loaded_;
};

}  // namespace ZelmoCoreEx::Extention
