#include "runtime/effects/TeskParticleInfo.h"

#include "engine/core/StateReset.h"

namespace Brantle::Particles {

std::uint32_t TeskParticleInfo::NextId() {
  // Tests start their ids from 0 again.
  static const bool reset = [] {
    engine::StateReset::Add("TeskParticleInfo._uid", [] { TeskParticleInfo::_uid = 0; });
    return true;
  }();
  (void)reset;
  return _uid++;
}

}  // namespace Brantle::Particles
