#pragma once
// The hand-written development level asset ("LevelConfigs/Level_" + level):
// each list is a comma-separated text. Nothing in play reads it.
#include <string>

#include "engine/text/Json.h"

namespace Data {

struct TestLevelConfig {
  std::string ids;
  std::string markIds;
  std::string clothIds;
  std::string BaseIds;
  std::string PackageIds;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("ids", &TestLevelConfig::ids), engine::json::F("markIds", &TestLevelConfig::markIds),
      engine::json::F("clothIds", &TestLevelConfig::clothIds), engine::json::F("BaseIds", &TestLevelConfig::BaseIds),
      engine::json::F("PackageIds", &TestLevelConfig::PackageIds));
};

}  // namespace Data
