#pragma once
// A framework float range; random values include both ends.
#include "engine/core/Random.h"

namespace ZelmoCoreEx {

struct RangeFloat {
  float mMin_ = 0;
  float mMax_ = 0;

  constexpr RangeFloat() = default;
  constexpr RangeFloat(float min, float max) : mMin_(min), mMax_(max) {}
  float GetRandomValue() const { return engine::Random::Range(mMin_, mMax_); }
};

}  // namespace ZelmoCoreEx
