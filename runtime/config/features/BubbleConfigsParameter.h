#pragma once
// The rewards a navigation page's free bubble can carry, by id. Designer
// content; the list is empty in a new configuration.
#include <vector>

#include "engine/text/Json.h"
#include "runtime/config/PropData.h"

namespace ScriptsCode {

struct BubbleData {
  int id = 0;
  PropData propData;

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("id", &BubbleData::id), engine::json::F("propData", &BubbleData::propData));
};

struct BubbleConfigsParameter {
  std::vector<BubbleData> bubbleDatas;

  // The first entry with that id, or null.
  const BubbleData* GetBubbleData(int id) const;

  // Drops, with a log line each, the entries a claim could not pay: a card
  // pack or no kind (the claim grants through AddProp, which refuses packs,
  // and keeps only kind and count) and counts below 1.
  void DropUnpayable();

  static constexpr auto Fields = engine::json::Fields(engine::json::F("bubbleDatas", &BubbleConfigsParameter::bubbleDatas));
};

}  // namespace ScriptsCode
