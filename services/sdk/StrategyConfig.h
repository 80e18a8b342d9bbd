#pragma once
// The remotely configured strategy record: whether the settings window shows
// its skip banner (isShowSkip 1) and the address the banner opens. Remote
// form: {"isShowSkip": number, "url": text}; missing members keep 0 and
// null, unknown ones are ignored.
#include <optional>
#include <string>

#include "engine/text/Json.h"

namespace Zelmo::RemoteConfigs {

struct StrategyConfig {
  int isShowSkip = 0;
  std::optional<std::string> url;

  int IsShowSkip() const { return isShowSkip; }
  const std::optional<std::string>& Url() const { return url; }

  bool operator==(const StrategyConfig&) const = default;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("isShowSkip", &StrategyConfig::isShowSkip),
                                                      engine::json::F("url", &StrategyConfig::url));
};

// The designers' remote-configuration asset ("RemoteConfigs/RemoteConfig"):
// the key of the strategy record and the record used when no remote value
// arrives.
struct RemoteConfigAsset {
  std::string key_StrategyConfig = "StrategyConfig";
  StrategyConfig Default_StrategyConfig;

  static constexpr const char* kPath = "RemoteConfigs/RemoteConfig";

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("key_StrategyConfig", &RemoteConfigAsset::key_StrategyConfig),
                           engine::json::F("Default_StrategyConfig", &RemoteConfigAsset::Default_StrategyConfig));
};

}  // namespace Zelmo::RemoteConfigs
