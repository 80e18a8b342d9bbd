#pragma once
// The configuration of the shop's sign-in ladder. Its feature adds the members it reads;
// until then the JSON may hold them already (unknown keys are ignored).
#include "engine/text/Json.h"

namespace Zelmo {

struct ShopSignInConfig {
  static constexpr auto Fields = engine::json::Fields();
};

}  // namespace Zelmo
