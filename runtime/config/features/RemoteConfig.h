#pragma once
// The configuration of the remote-configuration keys and defaults. Its feature adds the members it reads;
// until then the JSON may hold them already (unknown keys are ignored).
#include "engine/text/Json.h"

namespace Zelmo::RemoteConfigs {

struct RemoteConfig {
  static constexpr auto Fields = engine::json::Fields();
};

}  // namespace Zelmo::RemoteConfigs
