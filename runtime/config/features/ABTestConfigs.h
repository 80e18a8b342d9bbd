#pragma once
// The hub's handle on the A/B defaults asset ("ABTestConfigs/ABTestConfigs");
// services/ab reads its records (ABTestConfigsAsset). Members join as readers need them;
// until then the JSON may hold them already (unknown keys are ignored).
#include "engine/text/Json.h"

namespace Brantle {

struct ABTestConfigs {
  static constexpr auto Fields = engine::json::Fields();
};

}  // namespace Brantle
