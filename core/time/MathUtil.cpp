/*
 * Writes numbers as Roman numerals or as shortened text with a unit, and turns seconds into ticks.
 * CountToShortStr and ByteToString choose a scale by size and leave the scaling to Shortened.
 */
#include "core/time/MathUtil.h"

#include <cmath>

#include "core/detail/Convert.h"
#include "engine/text/Format.h"

namespace Brantle::Util {
namespace {

// floor(count * 0.1^e) / 10 in its general text form, then the suffix.
std::string Shortened(double count, int e, std::string_view suffix) {
  // e is one less than the unit's power of ten, and the division by 10 gives back one decimal:
  // 123456 with e = 2 becomes 1234, then 123.4. Flooring keeps 999999 at "999.9k".
  const double value = std::floor(count * std::pow(0.1, e)) / 10;
  return engine::ToString(value) + std::string(suffix);
}

}  // namespace

std::string MathUtil::IntToRomanString(int value) {
  std::string out;
  for (size_t i = 0; i < RomanCharacters.size() && value > 0; ++i) {
    const int number = RomanCharacterNumbers[i];
    // Works because the table descends and includes the subtractive pairs: 1994 takes M, CM, XC
    // and IV.
    for (int n = value / number; n > 0; --n) out += RomanCharacters[i];
    value %= number;
  }
  return out;
}

std::string MathUtil::CountToShortStr(double count) {
  if (count < 100000) return engine::ToString(count);
  if (count < 1e6) return Shortened(count, 2, "k");
  if (count < 1e9) return Shortened(count, 5, "m");
  if (count < 1e12) return Shortened(count, 8, "b");
  if (count < 1e15) return Shortened(count, 11, "t");
  return Shortened(count, 14, "aa");
}

std::string MathUtil::ByteToString(double count) {
  // Units step by 1000 and start early, so 100 reads "0.1K".
  if (count < 100) return engine::ToString(count) + "B";
  if (count < 1e5) return Shortened(count, 2, "K");
  if (count < 1e8) return Shortened(count, 5, "MB");
  if (count < 1e11) return Shortened(count, 8, "G");
  return Shortened(count, 11, "T");
}

int64_t MathUtil::SecToTicks(float sec) {
  return core::detail::SaturatingInt64(static_cast<double>(sec * 10000000.0f));
}

}  // namespace Brantle::Util
