#pragma once
// The settings window's web links ("Configs/SettingLinks"): the terms and
// privacy page addresses, which the publisher fills in, and the hosts any
// link of the window may open. The game ships the addresses empty.
#include <string>
#include <vector>

#include "engine/text/Json.h"

namespace Zelmo {

struct SettingLinksConfig {
  static constexpr const char* kPath = "Configs/SettingLinks";

  std::string url_Terms;
  std::string url_Privacy;
  std::vector<std::string> allowedUrlHosts{"www.pourwell.games"};

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("url_Terms", &SettingLinksConfig::url_Terms),
                           engine::json::F("url_Privacy", &SettingLinksConfig::url_Privacy),
                           engine::json::F("allowedUrlHosts", &SettingLinksConfig::allowedUrlHosts));
};

}  // namespace Zelmo
