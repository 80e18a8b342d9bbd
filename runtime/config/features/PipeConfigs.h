#pragma once
// The configuration of the pipe skeletons and per-pipe data. Its feature adds the members it reads;
// until then the JSON may hold them already (unknown keys are ignored).
#include "engine/text/Json.h"

struct PipeConfigs {
  static constexpr auto Fields = engine::json::Fields();
};
