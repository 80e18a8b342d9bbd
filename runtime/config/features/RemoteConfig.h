#pragma once
// The designers' remote-configuration asset ("RemoteConfigs/RemoteConfig"),
// held by the resource manager: the key of the strategy record and the
// record used when no remote value arrives.
#include <string>

#include "engine/text/Json.h"
#include "runtime/config/features/StrategyConfig.h"

namespace Zelmo::RemoteConfigs {

struct RemoteConfig {
  std::string key_StrategyConfig = "StrategyConfig";
  StrategyConfig Default_StrategyConfig;

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("key_StrategyConfig", &RemoteConfig::key_StrategyConfig),
                           engine::json::F("Default_StrategyConfig", &RemoteConfig::Default_StrategyConfig));
};

}  // namespace Zelmo::RemoteConfigs
