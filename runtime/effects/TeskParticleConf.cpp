/*
 * Registers the settings type as a config kind on each call, then loads the settings at the given
 * path.
 */
#include "runtime/effects/TeskParticleConf.h"

#include "runtime/config/ConfigAsset.h"

namespace Brantle::Particles {

std::shared_ptr<TeskParticleConf> TeskParticleConf::LoadFromResources(const std::string& path) {
  runtime::RegisterConfigKind<TeskParticleConf>();
  return engine::Resources::Load<TeskParticleConf>(path);
}

}  // namespace Brantle::Particles
