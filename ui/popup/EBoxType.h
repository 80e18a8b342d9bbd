#pragma once
// The skin of a reward box; the value's name is the box skeleton's skin.
#include "engine/text/EnumTable.h"

namespace ScriptsCode::UI {

enum class EBoxType {
  None = 0,
  BoxSkin_Red = 1,
  BoxSkin_Purple = 2,
  BoxSkin_Blue = 3,
  BoxSkin_Diamond = 4,
};
ENGINE_ENUM_NAMES(EBoxType, {EBoxType::None, "None"}, {EBoxType::BoxSkin_Red, "BoxSkin_Red"},
                  {EBoxType::BoxSkin_Purple, "BoxSkin_Purple"}, {EBoxType::BoxSkin_Blue, "BoxSkin_Blue"},
                  {EBoxType::BoxSkin_Diamond, "BoxSkin_Diamond"})

}  // namespace ScriptsCode::UI
