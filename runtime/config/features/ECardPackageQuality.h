#pragma once
// Card package qualities, as reward records carry them. The card collection
// owns their meaning.
#include "engine/text/EnumTable.h"

namespace Card::Data {

enum class ECardPackageQuality { None = 0, Green = 1, Blue = 2, Purple = 3, Orange = 4 };
ENGINE_ENUM_NAMES(ECardPackageQuality, {ECardPackageQuality::None, "None"}, {ECardPackageQuality::Green, "Green"},
                  {ECardPackageQuality::Blue, "Blue"}, {ECardPackageQuality::Purple, "Purple"},
                  {ECardPackageQuality::Orange, "Orange"})

}  // namespace Card::Data
