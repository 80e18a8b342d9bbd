#pragma once
// The configuration of avatars and achievements. Its feature adds the members it reads;
// until then the JSON may hold them already (unknown keys are ignored).
#include "engine/text/Json.h"

namespace UI::Window::Profile {

struct ProfileConfig {
  static constexpr auto Fields = engine::json::Fields();
};

}  // namespace UI::Window::Profile
