/*
 * Reads numbers and flags from text with fixed, locale-free rules. Both integer readers share one
 * template that checks all characters before doing any arithmetic, while the double reader first
 * rebuilds the text in a plain form and then leaves the conversion to std::from_chars. Malformed
 * text and integer overflow leave as exceptions, so a returned value is a complete parse of the
 * whole text.
 */
#include "core/detail/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace core::detail {
namespace {

constexpr const char* kFormatMessage = "Input string was not in a correct format.";

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// The digits are checked in a pass of their own, so a long text with a stray letter is reported as
// malformed, not as an overflow.
template <class Int>
Int ParseInteger(std::string_view text, const char* overflowMessage) {
  std::string_view s = TrimWhite(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) throw std::invalid_argument(kFormatMessage);
  for (char c : s) {
    if (c < '0' || c > '9') throw std::invalid_argument(kFormatMessage);
  }
  // Accumulate as a negative number so the type's minimum fits.
  Int value = 0;
  for (char c : s) {
    const Int digit = static_cast<Int>(c - '0');
    // Tests the step before taking it, since signed overflow is undefined. For int32_t at
    // -214748364, digit 8 gives the limit -214748364 and passes, ending exactly at the minimum;
    // digit 9 gives -214748363 and throws.
    if (value < (std::numeric_limits<Int>::min() + digit) / 10) throw std::overflow_error(overflowMessage);
    value = static_cast<Int>(value * 10 - digit);
  }
  if (!negative) {
    // The minimum has no positive counterpart: "-2147483648" is returned as an int32_t, but
    // "2147483648" must throw here.
    if (value == std::numeric_limits<Int>::min()) throw std::overflow_error(overflowMessage);
    value = static_cast<Int>(-value);
  }
  return value;
}

}  // namespace

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view TrimWhite(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  return text;
}

int32_t ParseInt32(std::string_view text) {
  return ParseInteger<int32_t>(text, "Value was either too large or too small for an Int32.");
}

int64_t ParseInt64(std::string_view text) {
  return ParseInteger<int64_t>(text, "Value was either too large or too small for an Int64.");
}

double ParseDouble(std::string_view text) {
  std::string_view s = TrimWhite(text);
  bool negative = false;
  std::string_view body = s;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (EqualsIgnoreCase(body, "Infinity")) {
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  // Compared with the signed text, unlike Infinity above, so "-NaN" falls through and is rejected
  // for having no digits.
  if (EqualsIgnoreCase(s, "NaN")) return std::numeric_limits<double>::quiet_NaN();

  // Rebuild a plain "digits.digitsEexp" text without group separators.
  std::string clean;
  size_t i = 0;
  bool digits = false;
  // Group positions are not checked: "1,2,34" reads as 1234. After the point a comma ends the
  // digits and the text is rejected.
  while (i < body.size() && ((body[i] >= '0' && body[i] <= '9') || body[i] == ',')) {
    if (body[i] != ',') {
      clean += body[i];
      digits = true;
    }
    ++i;
  }
  if (i < body.size() && body[i] == '.') {
    clean += '.';
    ++i;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
      clean += body[i++];
      digits = true;
    }
  }
  // Lets "5." and ".5" through but rejects a lone "." or an empty text.
  if (!digits) throw std::invalid_argument(kFormatMessage);
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    clean += 'e';
    ++i;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) clean += body[i++];
    bool expDigits = false;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
      clean += body[i++];
      expDigits = true;
    }
    if (!expDigits) throw std::invalid_argument(kFormatMessage);
  }
  if (i != body.size()) throw std::invalid_argument(kFormatMessage);

  double value = 0;
  auto [ptr, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Too large reads as an infinity, too small as zero.
    const bool tiny = clean.find("e-") != std::string::npos;
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (ec != std::errc() || ptr != clean.data() + clean.size()) {
    throw std::invalid_argument(kFormatMessage);
  }
  // The sign is applied last, because from_chars accepts no leading plus; "-0" therefore gives
  // negative zero.
  return negative ? -value : value;
}

// Trims NUL characters as well as white space, which TrimWhite does not. Numbers such as "1"
// throw, and the message quotes the untrimmed text.
bool ParseBool(std::string_view text) {
  std::string_view s = text;
  while (!s.empty() && (IsWhite(s.front()) || s.front() == '\0')) s.remove_prefix(1);
  while (!s.empty() && (IsWhite(s.back()) || s.back() == '\0')) s.remove_suffix(1);
  if (EqualsIgnoreCase(s, "True")) return true;
  if (EqualsIgnoreCase(s, "False")) return false;
  throw std::invalid_argument("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
}

}  // namespace core::detail
