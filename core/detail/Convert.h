#pragma once
// Conversions from reals to 32-bit integers that the platform leaves
// unchecked. Out of range they are undefined in C++, so they are defined
// here: truncation or flooring that saturates at the int range (NaN gives 0),
// and the checked round-half-to-even that throws std::overflow_error.
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace core::detail {

// Toward zero, saturating.
inline int32_t SaturatingInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

inline int64_t SaturatingInt64(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
  if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

// a * b, saturating at the int range.
inline int32_t SaturatingMul(int32_t a, int32_t b) {
  const int64_t product = static_cast<int64_t>(a) * b;
  if (product > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (product < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(product);
}

// Nearest whole number, halves to the even neighbour.
inline double RoundHalfEven(double value) { return std::nearbyint(value); }

// Rounded half to even, then checked against the int range.
inline int32_t CheckedRoundToInt32(double value) {
  const double rounded = RoundHalfEven(value);
  if (std::isnan(rounded) || rounded > 2147483647.0 || rounded < -2147483648.0) {
    throw std::overflow_error("Value was either too large or too small for an Int32.");
  }
  return static_cast<int32_t>(rounded);
}

}  // namespace core::detail
