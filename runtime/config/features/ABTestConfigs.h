#pragma once
// The configuration of the default A/B values. Its feature adds the members it reads;
// until then the JSON may hold them already (unknown keys are ignored).
#include "engine/text/Json.h"

namespace Brantle {

struct ABTestConfigs {
  static constexpr auto Fields = engine::json::Fields();
};

}  // namespace Brantle
