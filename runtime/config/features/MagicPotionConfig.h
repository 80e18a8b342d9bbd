#pragma once
// The configuration of the potion recipe game. Its feature adds the members it reads;
// until then the JSON may hold them already (unknown keys are ignored).
#include "engine/text/Json.h"

namespace UI::Window::MagicPotion {

struct MagicPotionConfig {
  static constexpr auto Fields = engine::json::Fields();
};

}  // namespace UI::Window::MagicPotion
