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

}  // namespace Zelmo::RemoteConfigs
