#pragma once
// The levels of the eight blocker introductions, one entry per blocker in a
// fixed order (cloth, base, package, link, curtain, short pipe, scroll row,
// label). The name is the designer's label only.
#include <string>
#include <vector>

#include "engine/text/Json.h"

namespace Zelmo {

struct teachItemData {
  std::string name;
  int level = 0;

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("name", &teachItemData::name), engine::json::F("level", &teachItemData::level));
};

struct TeachConfigs {
  std::vector<teachItemData> Datas;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("Datas", &TeachConfigs::Datas));
};

}  // namespace Zelmo
