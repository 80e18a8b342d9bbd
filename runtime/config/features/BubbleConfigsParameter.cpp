/*
 * Looks up bubble records by id and removes those whose reward cannot be paid out. DropUnpayable
 * should run before a pointer from GetBubbleData is kept, because erasing shifts or destroys the
 * records such a pointer refers to.
 */
#include "runtime/config/features/BubbleConfigsParameter.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/EnumTable.h"

namespace ScriptsCode {

// Scans from the front, so with duplicate ids the first record wins. An unknown id gives null,
// which callers must check.
const BubbleData* BubbleConfigsParameter::GetBubbleData(int id) const {
  for (const auto& data : bubbleDatas) {
    if (data.id == id) return &data;
  }
  return nullptr;
}

void BubbleConfigsParameter::DropUnpayable() {
  auto unpayable = [](const BubbleData& data) {
    const PropType type = data.propData.Type;
    // None needs its own test because it is a named enum value; IsDefined catches numbers that
    // match no name. A count of 0 or less is refused too.
    const bool bad =
        type == PropType::CardPackage || type == PropType::None || !engine::IsDefined(type) || data.propData.Count < 1;
    if (bad) {
      engine::Debug::LogError("[BubbleConfigs] bubble " + std::to_string(data.id) + " (" + engine::EnumToString(type) +
                              " x" + std::to_string(data.propData.Count) + ") cannot be paid; it is left out");
    }
    return bad;
  };
  // remove_if runs the test once per record, so each dropped bubble is logged once, and the
  // survivors keep their order.
  bubbleDatas.erase(std::remove_if(bubbleDatas.begin(), bubbleDatas.end(), unpayable), bubbleDatas.end());
}

}  // namespace ScriptsCode
