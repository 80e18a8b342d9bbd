#pragma once
// The endless gift chain's saved record: when the season ends (Unix seconds,
// 0 before the first), the configuration indices of the seven visible slots
// (first slot first) and the index the next appended slot takes.
#include <cstdint>
#include <vector>

#include "engine/text/Json.h"
#include "game/save/BaseStoreData.h"

namespace Zelmo {

struct EndlessGiftLocalData : ScriptsCode::BaseStoreData {
  int64_t ActiveResetTime = 0;
  std::vector<int> GiftList;
  int NextGiftIndex = 0;

  void Reset() {
    ActiveResetTime = 0;
    GiftList.clear();
    NextGiftIndex = 0;
  }

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("ActiveResetTime", &EndlessGiftLocalData::ActiveResetTime),
                           engine::json::F("GiftList", &EndlessGiftLocalData::GiftList),
                           engine::json::F("NextGiftIndex", &EndlessGiftLocalData::NextGiftIndex));
};

}  // namespace Zelmo
