#pragma once
// The prop store: one entry per prop kind the player has held. The economy
// creates an entry on first use and keeps the counts.
#include <map>

#include "game/save/BaseStoreData.h"
#include "game/save/EnumKeyedTable.h"
#include "runtime/config/PropData.h"

namespace ScriptsCode {

// Prop tables are keyed by exact kind names. Code that reads or writes a
// table keyed by PropType includes this header, so every such table agrees.
template <>
inline constexpr bool StrictEnumKeys<PropType> = true;

struct PropStoreData : BaseStoreData {
  std::map<PropType, PropData> PropDataDict;

  void Reset() { PropDataDict.clear(); }

  static constexpr auto Fields = engine::json::Fields(engine::json::F("PropDataDict", &PropStoreData::PropDataDict));
};

}  // namespace ScriptsCode
