/*
 * Looks up palette entries by ids that count from 1, so id 1 is element 0. Lookups hand out
 * pointers into the vectors, which stop being valid when a vector is resized or replaced.
 */
#include "puzzle/config/ColorList.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "puzzle/level/RecordText.h"

namespace ScriptsCode::Pipe {

const ColorAndMat* ColorList::GetColorAndMat(int colorId) const {
  if (colorId < 1 || colorId > Count()) {
    engine::Debug::LogError(Data::text::Format(" 谁的颜色配置错误了， 颜色ID: {0} ", colorId));
    return nullptr;
  }
  return &colorList[colorId - 1];
}

const FullColor* ColorList::GetFullColor(int colorId) const {
  if (colorId < 1 || colorId > static_cast<int>(fullColorList.size())) return nullptr;
  return &fullColorList[colorId - 1];
}

std::vector<const ColorAndMat*> ColorList::GetLimitedTimeColors(int startColorId, int allColorValue) const {
  std::vector<const ColorAndMat*> taken;
  // The limit is tested before taking, so zero or less yields an empty list. The filter reads the
  // colorId stored in the entry, not its place.
  for (const auto& entry : colorList) {
    if (static_cast<int>(taken.size()) >= allColorValue) break;
    if (entry.colorId >= startColorId) taken.push_back(&entry);
  }
  return taken;
}

void ColorList::RefreshFullColor() {
  for (size_t i = 0; i < fullColorList.size(); ++i) fullColorList[i].colorId = static_cast<int>(i) + 1;
  const size_t both = std::min(colorList.size(), fullColorList.size());
  for (size_t i = 0; i < both; ++i) fullColorList[i].lineColor = colorList[i].color;
}

}  // namespace ScriptsCode::Pipe
