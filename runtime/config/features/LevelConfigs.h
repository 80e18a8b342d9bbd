#pragma once
// The configuration of the special-level schedules. Its feature adds the members it reads;
// until then the JSON may hold them already (unknown keys are ignored).
#include "engine/text/Json.h"

struct LevelConfigs {
  static constexpr auto Fields = engine::json::Fields();
};
