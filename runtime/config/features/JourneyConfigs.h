#pragma once
// The journey reward track's designer data: the nodes along the level numbers
// and the generator settings the designers use to lay a first draft of them.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/EnumTable.h"
#include "engine/text/Json.h"
#include "runtime/config/PropData.h"

namespace Zelmo {

enum class EJourneyItemType : int { None = 0, PropItem = 1, BgItem = 2 };
ENGINE_ENUM_NAMES(EJourneyItemType, {EJourneyItemType::None, "None"}, {EJourneyItemType::PropItem, "PropItem"},
                  {EJourneyItemType::BgItem, "BgItem"})

// One node. A small node (PropItem) pays propReward; a big node (BgItem) opens
// a theme: bgSmallReward names its picture in "Atlas/Journey_Atlas", bgBigReward
// the home background as "<atlas path>/<sprite name>".
struct JourneyItemConfig {
  EJourneyItemType jtype = EJourneyItemType::None;
  int targetLevel = 0;
  int endLevel = 0;
  std::vector<ScriptsCode::PropData> propReward;
  std::string bgSmallReward;
  std::string bgBigReward;
  std::string txtTheme;

  // The designers' preview colour of the node.
  engine::Color GetNodeColor() const;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("jtype", &JourneyItemConfig::jtype), engine::json::F("targetLevel", &JourneyItemConfig::targetLevel),
      engine::json::F("endLevel", &JourneyItemConfig::endLevel),
      engine::json::F("propReward", &JourneyItemConfig::propReward),
      engine::json::F("bgSmallReward", &JourneyItemConfig::bgSmallReward),
      engine::json::F("bgBigReward", &JourneyItemConfig::bgBigReward),
      engine::json::F("txtTheme", &JourneyItemConfig::txtTheme));
};

struct JourneyConfigs {
  std::vector<JourneyItemConfig> jItemsConfig;  // ascending targetLevel
  int startLvl = 10;
  int endLvl = 100;
  bool generateBigNodes = true;
  int smallNodesPerGroup = 5;
  int stepInterval = 10;
  std::vector<ScriptsCode::PropData> propPool;

  // Editor operations (no caller in the game).
  // Appends a node on every multiple of stepInterval in startLvl..endLvl, a big
  // one opening each group, small ones taking propPool's rewards in turn.
  void SimpleBatchGenerate();
  void SortConfigs();
  static bool ValidateOrder(const std::vector<JourneyItemConfig>& list);
  void ClearAll() {}

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("jItemsConfig", &JourneyConfigs::jItemsConfig), engine::json::F("startLvl", &JourneyConfigs::startLvl),
      engine::json::F("endLvl", &JourneyConfigs::endLvl),
      engine::json::F("generateBigNodes", &JourneyConfigs::generateBigNodes),
      engine::json::F("smallNodesPerGroup", &JourneyConfigs::smallNodesPerGroup),
      engine::json::F("stepInterval", &JourneyConfigs::stepInterval),
      engine::json::F("propPool", &JourneyConfigs::propPool));
};

}  // namespace Zelmo
