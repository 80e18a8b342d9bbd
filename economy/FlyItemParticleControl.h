#pragma once
// A short landing burst: plays its particle, optionally the coin sound, and
// removes its own object shortly after.
#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class ParticleSystem;
}

namespace Zelmo {

class FlyItemParticleControl : public engine::Component {
public:
  engine::Ref<engine::ParticleSystem> particle;
  float time_DelayDestroy = 0.1f;

  void PlayParticle(bool isPlaySound);
};

}  // namespace Zelmo
