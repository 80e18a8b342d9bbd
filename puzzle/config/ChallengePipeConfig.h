#pragma once
// One big-pipe template of the daily-challenge configuration: the skeleton a
// big pipe of this type is drawn with and its rectangle (0 x 0: the board's
// default size for big pipes).
#include <string>

#include "core/util/ConfigCodecs.h"
#include "engine/core/Math.h"
#include "engine/text/Json.h"

namespace ScriptsCode::Pipe {

struct ChallengePipeConfig {
  int type = 0;
  std::string pipe;  // skeleton resource path
  engine::Vector2 size;

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("type", &ChallengePipeConfig::type),
                           engine::json::F("pipe", &ChallengePipeConfig::pipe),
                           engine::json::F("size", &ChallengePipeConfig::size));
};

}  // namespace ScriptsCode::Pipe
