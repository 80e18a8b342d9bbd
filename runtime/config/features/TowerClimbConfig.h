#pragma once
// The tower climb's designer data: how many days a season lasts, the box
// sprites (open and closed, in "Atlas/Task") of each box kind, and the tower:
// the nodes in climbing order, each at a climb level with its kind
// (checkpoint or not), its box and its rewards. Levels rise strictly along
// the list and are above 0; the last node is the top.
#include <string>
#include <vector>

#include "engine/text/EnumTable.h"
#include "engine/text/Json.h"
#include "runtime/config/PropData.h"

namespace Zelmo {

enum class TowerNodeKind : int { None = 0, Stay = 1, NotStay = 2 };
ENGINE_ENUM_NAMES(TowerNodeKind, {TowerNodeKind::None, "None"}, {TowerNodeKind::Stay, "Stay"},
                  {TowerNodeKind::NotStay, "NotStay"})

enum class TowerBoxKind : int { None = 0, Box1 = 1, Box2 = 2 };
ENGINE_ENUM_NAMES(TowerBoxKind, {TowerBoxKind::None, "None"}, {TowerBoxKind::Box1, "Box1"},
                  {TowerBoxKind::Box2, "Box2"})

struct TowerBoxSheet {
  TowerBoxKind _boxKind = TowerBoxKind::None;
  std::string _boxOpenIconName;
  std::string _boxCloseIconName;

  TowerBoxKind BoxKind() const { return _boxKind; }
  const std::string& BoxOpenIconName() const { return _boxOpenIconName; }
  const std::string& BoxCloseIconName() const { return _boxCloseIconName; }

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("_boxKind", &TowerBoxSheet::_boxKind),
                           engine::json::F("_boxOpenIconName", &TowerBoxSheet::_boxOpenIconName),
                           engine::json::F("_boxCloseIconName", &TowerBoxSheet::_boxCloseIconName));
};

struct TowerNodeConfig {
  int _level = 0;
  TowerNodeKind _towerNodeKind = TowerNodeKind::None;
  TowerBoxKind _boxKind = TowerBoxKind::None;
  std::vector<ScriptsCode::PropData> _rewards;

  int Level() const { return _level; }
  TowerNodeKind GetTowerNodeKind() const { return _towerNodeKind; }
  TowerBoxKind GetTowerBoxKind() const { return _boxKind; }
  const std::vector<ScriptsCode::PropData>& Rewards() const { return _rewards; }

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("_level", &TowerNodeConfig::_level),
                           engine::json::F("_towerNodeKind", &TowerNodeConfig::_towerNodeKind),
                           engine::json::F("_boxKind", &TowerNodeConfig::_boxKind),
                           engine::json::F("_rewards", &TowerNodeConfig::_rewards));
};

struct TowerClimbConfig {
  int _days = 0;
  std::vector<TowerBoxSheet> _boxSheets;
  std::vector<TowerNodeConfig> _nodeConfigs;

  int Days() const { return _days; }
  const std::vector<TowerBoxSheet>& BoxSheets() const { return _boxSheets; }
  const std::vector<TowerNodeConfig>& NodeConfigs() const { return _nodeConfigs; }

  // The open or closed sprite of the first sheet of that kind; "" for None
  // or a kind without a sheet.
  std::string GetBoxImageName(TowerBoxKind kind, bool isOpen) const {
    if (kind == TowerBoxKind::None) return {};
    for (const auto& sheet : _boxSheets) {
      if (sheet._boxKind == kind) return isOpen ? sheet._boxOpenIconName : sheet._boxCloseIconName;
    }
    return {};
  }

  static constexpr auto Fields = engine::json::Fields(engine::json::F("_days", &TowerClimbConfig::_days),
                                                      engine::json::F("_boxSheets", &TowerClimbConfig::_boxSheets),
                                                      engine::json::F("_nodeConfigs", &TowerClimbConfig::_nodeConfigs));
};

}  // namespace Zelmo
