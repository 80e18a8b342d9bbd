#pragma once
// One flight's description: which icon to show and, for unlimited lives, how
// many units the icon's text reads. The count is not the number of icons.
#include "runtime/config/PropData.h"

namespace Zelmo {

struct FlyItemData {
  ScriptsCode::PropType propType = ScriptsCode::PropType::None;
  int count = 0;

  FlyItemData() = default;
  explicit FlyItemData(ScriptsCode::PropType type, int count_ = 0) : propType(type), count(count_ > 0 ? count_ : 0) {}
};

}  // namespace Zelmo
