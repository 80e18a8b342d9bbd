#pragma once
// The studio library's number texts: Roman numerals, short counts
// ("123.4k") and byte sizes ("0.1K"), plus seconds to ticks.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Brantle::Util {

class MathUtil {
public:
  static constexpr std::array<std::string_view, 13> RomanCharacters = {"M",  "CM", "D",  "CD", "C",  "XC", "L",
                                                                       "XL", "X",  "IX", "V",  "IV", "I"};
  static constexpr std::array<int, 13> RomanCharacterNumbers = {1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};

  // Empty for 0 and below; 4000 and more repeat "M".
  static std::string IntToRomanString(int value);
  static std::string CountToShortStr(double count);
  static std::string ByteToString(double count);
  // sec * 10^7 in single precision, truncated (saturating at the long range).
  static int64_t SecToTicks(float sec);
  static int64_t Min(int64_t a, int64_t b) { return a < b ? a : b; }
  static int64_t Max(int64_t a, int64_t b) { return a > b ? a : b; }
};

}  // namespace Brantle::Util
