/*
 * Converts between ticks and the saved text, using whole-number arithmetic for the fraction so
 * that no tick is lost to rounding. Writing trims the seven fraction digits and parsing pads them
 * back.
 */
#include "game/save/IsoDateTime.h"

#include <cstdio>

namespace ScriptsCode {

std::string IsoDateTime::ToIsoText() const {
  char text[64];
  int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(),
                        Second());
  std::string result(text, static_cast<std::size_t>(n));
  // For example, 2,500,000 ticks past the second become the digits 2500000 and are written as
  // ".25".
  int64_t fraction = Ticks() % TicksPerSecond;
  if (fraction != 0) {
    // Seven digits, most significant first.
    char digits[7];
    for (int i = 6; i >= 0; --i) {
      digits[i] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    // The trimming loop needs no empty check, because a non-zero fraction has a digit that stops
    // it.
    std::string_view kept(digits, 7);
    while (kept.back() == '0') kept.remove_suffix(1);
    result += '.';
    result += kept;
  }
  return result;
}

std::optional<IsoDateTime> IsoDateTime::ParseIso(std::string_view text) {
  auto digits = [&](std::size_t pos, std::size_t count) -> std::optional<int> {
    if (pos + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  auto at = [&](std::size_t pos, char c) { return pos < text.size() && text[pos] == c; };

  if (text.size() < 19) return std::nullopt;
  auto year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
  auto hour = digits(11, 2), minute = digits(14, 2), second = digits(17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  if (!at(4, '-') || !at(7, '-') || !at(10, 'T') || !at(13, ':') || !at(16, ':')) return std::nullopt;

  int64_t fraction = 0;
  if (text.size() > 19) {
    // Length 20 would be a dot with no digits. Length 27 is the dot plus seven digits, at most
    // 9,999,999, which also fits the int that digits() builds.
    if (text[19] != '.' || text.size() == 20 || text.size() > 27) return std::nullopt;
    std::size_t count = text.size() - 20;
    auto value = digits(20, count);
    if (!value) return std::nullopt;
    fraction = *value;
    // Scales the digits to ticks: ".25" gives 25 with a count of 2, and five multiplications by
    // ten make 2,500,000.
    for (std::size_t i = count; i < 7; ++i) fraction *= 10;
  }
  // The sub-second argument is 0 here; the fraction is added to the ticks once the parts are
  // accepted.
  auto whole = engine::DateTime::TryFromParts(*year, *month, *day, *hour, *minute, *second, 0,
                                              engine::DateTimeKind::Local);
  if (!whole) return std::nullopt;
  return IsoDateTime(engine::DateTime(whole->Ticks() + fraction, engine::DateTimeKind::Local));
}

}  // namespace ScriptsCode
