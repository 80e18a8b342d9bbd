#pragma once
// A framework integer range; random values exclude the maximum.
#include "engine/core/Random.h"

namespace ZelmoCoreEx {

struct RangeInt {
  int mMin_ = 0;
  int mMax_ = 0;

  constexpr RangeInt() = default;
  constexpr RangeInt(int min, int max) : mMin_(min), mMax_(max) {}
  // [mMin_, mMax_); mMin_ when the range is empty.
  int GetRandomValue() const { return engine::Random::Range(mMin_, mMax_); }
};

}  // namespace ZelmoCoreEx
