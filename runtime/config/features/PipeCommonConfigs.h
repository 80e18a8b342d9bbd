#pragma once
// The configuration of the board layout. Its feature adds the members it reads;
// until then the JSON may hold them already (unknown keys are ignored).
#include "engine/text/Json.h"

struct PipeCommonConfigs {
  static constexpr auto Fields = engine::json::Fields();
};
