#pragma once
// The preview of coming content on the level screen: each entry shows from
// its preview level until the level its content opens on, and opens the
// introduction page of its step.
#include <string>
#include <vector>

#include "engine/text/Json.h"
#include "runtime/config/features/ETeachStep.h"

namespace Zelmo {

struct GameContentConfig {
  std::string _name;
  ETeachStep _teachStep = ETeachStep::None;
  int _previewLevel = 0;
  int _contentOpenLevel = 0;
  std::string _iconName;

  const std::string& Name() const { return _name; }
  ETeachStep TeachStep() const { return _teachStep; }
  int PreviewLevel() const { return _previewLevel; }
  int ContentOpenLevel() const { return _contentOpenLevel; }
  const std::string& IconName() const { return _iconName; }

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("_name", &GameContentConfig::_name), engine::json::F("_teachStep", &GameContentConfig::_teachStep),
      engine::json::F("_previewLevel", &GameContentConfig::_previewLevel),
      engine::json::F("_contentOpenLevel", &GameContentConfig::_contentOpenLevel),
      engine::json::F("_iconName", &GameContentConfig::_iconName));
};

struct GameContentPreviewConfig {
  std::vector<GameContentConfig> _gamePreviewConfig;

  const std::vector<GameContentConfig>& GamePreviewConfig() const { return _gamePreviewConfig; }

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("_gamePreviewConfig", &GameContentPreviewConfig::_gamePreviewConfig));
};

}  // namespace Zelmo
