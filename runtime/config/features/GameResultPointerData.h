#pragma once
// The cells of the reward-multiplier pointer: the cell number its swing
// reports (from 1, in the panel's cell order) and the multiple it pays.
#include <vector>

#include "engine/text/Json.h"

namespace Zelmo {

struct PointerItemData {
  int index = 0;
  int count = 0;

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("index", &PointerItemData::index), engine::json::F("count", &PointerItemData::count));
};

struct GameResultPointerData {
  std::vector<PointerItemData> ItemDatas;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("ItemDatas", &GameResultPointerData::ItemDatas));
};

}  // namespace Zelmo
