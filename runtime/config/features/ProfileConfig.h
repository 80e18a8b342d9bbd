#pragma once
// The configuration of heads and achievements: the heads a player may pick
// (sprites of "Atlas/Head_Atlas") and one achievement row per profile counter.
#include <string>
#include <vector>

#include "engine/text/Json.h"

namespace UI::Window::Profile {

struct HeadItemConfig {
  int id = 0;
  std::string spriteName;
  int Id() const { return id; }
  const std::string& SpriteName() const { return spriteName; }

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("id", &HeadItemConfig::id), engine::json::F("spriteName", &HeadItemConfig::spriteName));
};

struct AchievementItemConfig {
  int id = 0;
  std::string achievementName;  // the profile counter the row shows
  std::string achievementDes;   // a localisation key, or the text itself
  std::string spriteName;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("id", &AchievementItemConfig::id),
      engine::json::F("achievementName", &AchievementItemConfig::achievementName),
      engine::json::F("achievementDes", &AchievementItemConfig::achievementDes),
      engine::json::F("spriteName", &AchievementItemConfig::spriteName));
};

struct ProfileConfig {
  std::vector<HeadItemConfig> headItemConfig;
  std::vector<AchievementItemConfig> achievementItemsConfig;

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("headItemConfig", &ProfileConfig::headItemConfig),
                           engine::json::F("achievementItemsConfig", &ProfileConfig::achievementItemsConfig));
};

}  // namespace UI::Window::Profile
