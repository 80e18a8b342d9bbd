#pragma once
// The studio library's float range: random values include both ends, and
// GetLerp walks from min to max with a clamped factor.
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace Brantle {

struct RangeFloat {
  float min = 0;
  float max = 0;

  constexpr RangeFloat() = default;
  constexpr RangeFloat(float min_, float max_) : min(min_), max(max_) {}
  float GetRandom() const { return engine::Random::Range(min, max); }
  constexpr float GetLerp(float v) const { return min + engine::Mathf::Clamp01(v) * (max - min); }
};

}  // namespace Brantle
