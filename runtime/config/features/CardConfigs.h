#pragma once
// The configuration of the card collection. Its feature adds the members it reads;
// until then the JSON may hold them already (unknown keys are ignored).
#include "engine/text/Json.h"

namespace Card::Data {

struct CardConfigs {
  static constexpr auto Fields = engine::json::Fields();
};

}  // namespace Card::Data
