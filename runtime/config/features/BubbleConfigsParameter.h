#pragma once
// The configuration of the home page's reward bubbles. Its feature adds the members it reads;
// until then the JSON may hold them already (unknown keys are ignored).
#include "engine/text/Json.h"

namespace ScriptsCode {

struct BubbleConfigsParameter {
  static constexpr auto Fields = engine::json::Fields();
};

}  // namespace ScriptsCode
