/*
 * Builds text from a format string with numbered items such as {0,8:F2} and a list of arguments.
 * FormatArgs scans the string, copies the plain text and hands each item to FormatOne, which
 * chooses a formatter by the argument's kind. Most numeric formats first turn the value into a
 * Number, a string of decimal digits with a scale, then round it and lay it out as general,
 * scientific or fixed text. Reals are rounded by std::to_chars on the way in, integers by
 * RoundNumber. Dates walk a pattern letter by letter. A malformed item or an unsuitable spec ends
 * in a thrown FormatError, so the caller gets no partial result.
 */
#include "engine/text/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace detail {
namespace {

// Also bounds the stack buffers below, because to_chars results are used without a check. The
// longest case is P99 on the largest double: a sign, 309 digits, a point and 101 decimals make 412
// characters, which fits in 512.
constexpr int kMaxPrecision = 99;
constexpr int kItemLimit = 1'000'000;  // largest argument index or alignment we take
// Fifteen digits hide binary noise: 0.1 + 0.2 prints as 0.3 by default, while R prints
// 0.30000000000000004.
constexpr int kDoubleGeneralDigits = 15;
constexpr int kDoubleRoundTripDigits = 17;
constexpr int kFloatRoundTripDigits = 9;

// Being noreturn, it can end a branch of a function that returns a value, as the default case in
// FormatDecimal does. Position is a byte offset into the whole format string.
[[noreturn]] void Fail(std::string_view format, std::size_t position, std::string_view why) {
  throw FormatError("Format: " + std::string(why) + " at position " + std::to_string(position) + " in \"" +
                    std::string(format) + "\"");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A decimal value as digits: 0.d1 d2 d3 ... x 10^scale. Digits carry no
// leading or trailing zeros; zero has no digits.
struct Number {
  bool negative = false;
  bool floating = false;  // reals keep the sign of a value that rounds to zero
  // Holds characters, not values 0 to 9.
  std::string digits;
  // 123.45 is digits 12345 with scale 3, and 0.00012 is digits 12 with scale -3.
  int scale = 0;
};

// Restores the rules of Number after parsing or rounding. Each leading zero removed lowers the
// scale by one, while trailing zeros go without touching it. A real that became zero keeps its
// minus, so -0.001 under F2 prints as -0.00; an integer zero loses it.
void Normalize(Number& n) {
  std::size_t lead = 0;
  while (lead < n.digits.size() && n.digits[lead] == '0') ++lead;
  n.digits.erase(0, lead);
  n.scale -= static_cast<int>(lead);
  while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
  if (n.digits.empty()) {
    n.scale = 0;
    if (!n.floating) n.negative = false;
  }
}

// Reads what std::to_chars wrote: [-]digits[.digits][e[+-]digits].
Number ParseChars(const char* s, const char* end, bool floating) {
  Number n;
  n.floating = floating;
  if (s < end && *s == '-') {
    n.negative = true;
    ++s;
  }
  int intDigits = 0;
  while (s < end && IsDigit(*s)) {
    n.digits.push_back(*s++);
    ++intDigits;
  }
  if (s < end && *s == '.') {
    ++s;
    while (s < end && IsDigit(*s)) n.digits.push_back(*s++);
  }
  int exponent = 0;
  if (s < end && (*s == 'e' || *s == 'E')) {
    ++s;
    // from_chars does not accept a leading plus, which to_chars writes for exponents such as e+05.
    if (s < end && *s == '+') ++s;
    std::from_chars(s, end, exponent);
  }
  // Leading zeros are still counted here, and Normalize corrects for them: 0.05 arrives as digits
  // 005 with scale 1 and becomes digits 5 with scale -1.
  n.scale = intDigits + exponent;
  Normalize(n);
  return n;
}

Number FromInteger(std::uint64_t magnitude, bool negative) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
  Number n;
  n.negative = negative;
  n.digits.assign(buf, r.ptr);
  // Must be set before Normalize drops the trailing zeros: 1200 becomes digits 12 with scale 4.
  n.scale = static_cast<int>(n.digits.size());
  Normalize(n);
  return n;
}

std::uint64_t Magnitude(std::int64_t v) {
  // Subtracts as unsigned because negating the smallest int64 would overflow; that value correctly
  // gives 2^63.
  return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// Keeps `pos` digits, rounding the rest half up (away from zero). Exact for
// integer digits; reals arrive already rounded, so it leaves them alone.
void RoundNumber(Number& n, int pos) {
  if (pos >= static_cast<int>(n.digits.size())) return;
  // The first digit lies below the place after the last one kept, so the value is under half a
  // unit and rounds to zero.
  if (pos < 0) {
    n.digits.clear();
  } else {
    const bool up = n.digits[static_cast<std::size_t>(pos)] >= '5';
    n.digits.resize(static_cast<std::size_t>(pos));
    if (up) {
      // Carries by cutting trailing nines and raising the digit before them: 1996 kept to 2 digits
      // goes 19, then 2, with the scale still 4, which is 2000. If every kept digit is a nine, 1
      // replaces them and the scale grows: 999 kept to 2 digits becomes 1000.
      std::size_t i = n.digits.size();
      while (i > 0 && n.digits[i - 1] == '9') --i;
      if (i > 0) {
        n.digits.resize(i);
        ++n.digits[i - 1];
      } else {
        n.digits.assign(1, '1');
        ++n.scale;
      }
    }
  }
  Normalize(n);
}

// The printer rounds exact halves to even; we want them away from zero. When
// |v| sits exactly halfway between two values with their last digit at 10^q,
// step it one ulp outwards: far less than the digit spacing, so the printer
// then rounds the right way.
double AwayFromZeroAtTie(double v, int q) {
  // Zero must leave here, since its mantissa has no set bit and the loop below would not end.
  if (v == 0 || !std::isfinite(v)) return v;
  int e2 = 0;
  const double f = std::frexp(std::fabs(v), &e2);
  // Scales the fraction by 2^53, which turns the mantissa into an integer without losing a bit.
  std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(f, 53));
  int e = e2 - 53;
  while ((m & 1) == 0) {
    m >>= 1;
    ++e;
  }
  // |v| = m * 2^e with m odd; a tie needs |v| / 10^q = odd / 2.
  if (e != q - 1) return v;
  // For q of zero or less the exponent test is enough: 0.125 at two decimals is 1 * 2^-3 with q =
  // -2, a tie, and prints as 0.13. For positive q, m must also be a multiple of 5^q: 250 kept to
  // one digit is 125 * 2^1 with q = 2, 125 divides by 25, and the result is 300.
  if (q > 0) {
    if (q > 22) return v;  // 5^q would exceed every 53-bit mantissa
    std::uint64_t five = 1;
    for (int k = 0; k < q; ++k) five *= 5;
    if (m % five != 0) return v;
  }
  return std::nextafter(v, v > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity());
}

// Reads the exponent from the shortest scientific text instead of taking a logarithm: 250 prints
// as 2.5e+02, which gives 2.
int DecimalExponent(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  const char* e = std::find(buf, r.ptr, 'e');
  int exponent = 0;
  if (e != r.ptr) {
    const char* s = e + 1;
    if (s < r.ptr && *s == '+') ++s;
    std::from_chars(s, r.ptr, exponent);
  }
  return exponent;
}

// v rounded to `decimals` digits after the point.
Number RealFixed(double v, int decimals) {
  char buf[512];
  // The last digit kept after the point stands at 10^-decimals, hence the negated argument.
  const double w = AwayFromZeroAtTie(v, -decimals);
  auto r = std::to_chars(buf, buf + sizeof buf, w, std::chars_format::fixed, decimals);
  return ParseChars(buf, r.ptr, true);
}

// v rounded to `significant` digits.
Number RealSignificant(double v, int significant) {
  char buf[512];
  // The last digit kept stands at 10^(exponent - (significant - 1)): for 1234 kept to 3 digits
  // that is 10^1.
  const double w = v == 0 ? v : AwayFromZeroAtTie(v, DecimalExponent(v) - (significant - 1));
  auto r = std::to_chars(buf, buf + sizeof buf, w, std::chars_format::scientific, significant - 1);
  return ParseChars(buf, r.ptr, true);
}

// Stays a template so that a float is printed as a float: 0.1f gives 1e-01, but widened to double
// it would need 0.10000000149011612.
template <class R>
Number RealShortest(R v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  return ParseChars(buf, r.ptr, true);
}

// The sign is written even for positive exponents. minDigits only pads, so 5 becomes +05 for G and
// +005 for E, and a longer exponent is kept whole.
void AppendExponent(std::string& out, int exponent, char expChar, int minDigits) {
  out += expChar;
  out += exponent < 0 ? '-' : '+';
  std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  if (static_cast<int>(digits.size()) < minDigits) out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
  out += digits;
}

std::string FormatGeneral(const Number& n, int maxDigits, char expChar) {
  std::string out;
  if (n.negative) out += '-';
  int digPos = n.scale;
  bool scientific = false;
  // Chooses the layout by size: 0.0001 has scale -3 and stays plain, 0.00001 has scale -4 and
  // becomes 1E-05. In scientific form one digit goes before the point, which is why the exponent
  // is scale - 1.
  if (digPos > maxDigits || digPos < -3) {
    digPos = 1;
    scientific = true;
  }
  std::size_t i = 0;
  if (digPos > 0) {
    do {
      // Number drops trailing zeros, so they are put back here: digits 12 with scale 4 print as
      // 1200.
      out += i < n.digits.size() ? n.digits[i++] : '0';
    } while (--digPos > 0);
  } else {
    out += '0';
  }
  if (i < n.digits.size() || digPos < 0) {
    out += '.';
    while (digPos < 0) {
      out += '0';
      ++digPos;
    }
    while (i < n.digits.size()) out += n.digits[i++];
  }
  if (scientific) AppendExponent(out, n.scale - 1, expChar, 2);
  return out;
}

std::string FormatScientific(const Number& n, int decimals, char expChar) {
  std::string out;
  if (n.negative) out += '-';
  out += n.digits.empty() ? '0' : n.digits[0];
  std::size_t i = 1;
  if (decimals > 0) {
    out += '.';
    for (int k = 0; k < decimals; ++k) out += i < n.digits.size() ? n.digits[i++] : '0';
  }
  AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, expChar, 3);
  return out;
}

// Does no rounding; the caller must already have cut n to the wanted decimals, or the extra digits
// are simply left off.
std::string FormatFixed(const Number& n, int decimals, bool grouped) {
  std::string whole;
  int digPos = n.scale;
  std::size_t i = 0;
  if (digPos > 0) {
    for (int k = 0; k < digPos; ++k) whole += i < n.digits.size() ? n.digits[i++] : '0';
  } else {
    whole = "0";
  }
  std::string out;
  if (n.negative) out += '-';
  if (grouped) {
    // The first group has one to three digits, and three when the length divides evenly, so no
    // comma leads: 1234567 starts with a group of 1 and gives 1,234,567.
    const std::size_t lead = whole.size() % 3 == 0 ? 3 : whole.size() % 3;
    out.append(whole, 0, lead);
    for (std::size_t k = lead; k < whole.size(); k += 3) {
      out += ',';
      out.append(whole, k, 3);
    }
  } else {
    out += whole;
  }
  if (decimals > 0) {
    out += '.';
    // A negative scale means zeros between the point and the first digit: 0.05 has scale -1, so F3
    // writes one zero, then 5, then a padding 0.
    if (digPos < 0) {
      const int zeros = std::min(-digPos, decimals);
      out.append(static_cast<std::size_t>(zeros), '0');
      decimals -= zeros;
    }
    for (int k = 0; k < decimals; ++k) out += i < n.digits.size() ? n.digits[i++] : '0';
  }
  return out;
}

// "D2" -> ('D', 2); "" -> (0, -1); anything else is not a standard format.
struct Spec {
  // Keeps the case as written, since it decides between e and E in exponents and between lower and
  // upper hex digits.
  char letter = 0;
  int precision = -1;
};

Spec ParseNumericSpec(std::string_view spec, std::string_view format, std::size_t at) {
  Spec s;
  if (spec.empty()) return s;
  // Only a letter with an optional precision is accepted; a picture pattern such as 0.00 fails
  // here.
  if (!IsAlpha(spec[0])) Fail(format, at, "unsupported number format \"" + std::string(spec) + "\"");
  s.letter = spec[0];
  if (spec.size() > 1) {
    int p = 0;
    for (std::size_t k = 1; k < spec.size(); ++k) {
      if (!IsDigit(spec[k])) Fail(format, at, "unsupported number format \"" + std::string(spec) + "\"");
      p = p * 10 + (spec[k] - '0');
      // Checked after each digit, so p cannot overflow however long the spec is.
      if (p > kMaxPrecision) Fail(format, at, "precision above 99 in \"" + std::string(spec) + "\"");
    }
    s.precision = p;
  }
  return s;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Hex(std::uint64_t bits, int bytes, int minDigits, bool upper) {
  // Cuts sign-extended bits to the value's own width, so -1 held in one byte prints as FF. Eight
  // bytes skip the mask because shifting a 64-bit value by 64 is undefined.
  if (bytes < 8) bits &= (std::uint64_t{1} << (bytes * 8)) - 1;
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, bits, 16);
  std::string out(buf, r.ptr);
  if (upper) {
    for (char& c : out) c = Upper(c);
  }
  if (static_cast<int>(out.size()) < minDigits) out.insert(0, static_cast<std::size_t>(minDigits) - out.size(), '0');
  return out;
}

// F, N, P, E and G over an exact or pre-rounded number.
std::string FormatDecimal(Number n, Spec s, bool forReal, std::string_view format, std::size_t at) {
  switch (Upper(s.letter)) {
    case 'F':
    case 'N': {
      const int p = s.precision < 0 ? 2 : s.precision;
      // Scale counts the digits before the point, so scale + p is the number to keep. An integer
      // loses nothing here, as its digits never outnumber its scale.
      RoundNumber(n, n.scale + p);
      return FormatFixed(n, p, Upper(s.letter) == 'N');
    }
    case 'P': {
      const int p = s.precision < 0 ? 2 : s.precision;
      // Multiplies by 100 by moving the point, which adds no rounding error: 0.125 under P1 gives
      // 12.5%. Zero must keep scale 0, or it would print as 00.00%.
      if (!n.digits.empty()) n.scale += 2;
      RoundNumber(n, n.scale + p);
      return FormatFixed(n, p, true) + "%";
    }
    case 'E': {
      const int p = s.precision < 0 ? 6 : s.precision;
      RoundNumber(n, p + 1);
      return FormatScientific(n, p, s.letter);
    }
    case 'G': {
      const int p = s.precision <= 0 ? (forReal ? kDoubleGeneralDigits : static_cast<int>(n.digits.size())) : s.precision;
      // For G the precision is both the digits kept and the limit for plain layout: 12345 under G2
      // keeps 12 with scale 5, and so prints as 1.2E+04.
      RoundNumber(n, p);
      return FormatGeneral(n, p, s.letter == 'g' ? 'e' : 'E');
    }
    default:
      Fail(format, at, std::string("format \"") + s.letter + "\" does not apply to this value");
  }
}

std::string FormatInteger(bool negative, std::uint64_t magnitude, std::uint64_t bits, int bytes, Spec s,
                          std::string_view format, std::size_t at) {
  const char L = Upper(s.letter);
  // No letter, plain G and D share this path, but only D can carry a positive precision. Zeros are
  // added before the sign, so -7 under D4 gives -0007.
  if (L == 0 || (L == 'G' && s.precision <= 0) || L == 'D') {
    std::string digits = std::to_string(magnitude);
    if (s.precision > static_cast<int>(digits.size())) {
      digits.insert(0, static_cast<std::size_t>(s.precision) - digits.size(), '0');
    }
    return negative ? "-" + digits : digits;
  }
  if (L == 'X') return Hex(bits, bytes, s.precision, s.letter == 'X');
  if (L == 'R') Fail(format, at, "format \"R\" does not apply to integers");
  // Works on decimal digits instead of a double, so a large 64-bit value keeps all its digits.
  return FormatDecimal(FromInteger(magnitude, negative), s, false, format, at);
}

template <class R>
std::string FormatReal(R value, Spec s, std::string_view format, std::size_t at) {
  constexpr bool isFloat = std::is_same_v<R, float>;
  const double v = static_cast<double>(value);
  const char L = Upper(s.letter);
  // Tested before NaN and infinity, so an unsuitable letter fails for every value, not just for
  // finite ones.
  if (L != 0 && L != 'F' && L != 'N' && L != 'P' && L != 'E' && L != 'G' && L != 'R') {
    Fail(format, at, std::string("format \"") + s.letter + "\" does not apply to real numbers");
  }
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // Floats use the shortest round-trip text by default, doubles only under R. In this branch the
  // precision is ignored.
  const bool shortest = L == 'R' || ((L == 0 || L == 'G') && s.precision <= 0 && isFloat);
  if (shortest) {
    Number n = RealShortest(value);
    const int roundTrip = isFloat ? kFloatRoundTripDigits : kDoubleRoundTripDigits;
    // The limit for plain layout is at least 9 digits for float and 17 for double: the float 1e10
    // has scale 11 and prints as 1E+10.
    return FormatGeneral(n, std::max(static_cast<int>(n.digits.size()), roundTrip), s.letter == 'r' ? 'e' : 'E');
  }
  switch (L) {
    case 0:
      return FormatGeneral(RealSignificant(v, kDoubleGeneralDigits), kDoubleGeneralDigits, 'E');
    case 'F':
    case 'N':
      return FormatDecimal(RealFixed(v, s.precision < 0 ? 2 : s.precision), s, true, format, at);
    case 'P':
      // Rounds two places further because FormatDecimal then moves the point by two: 0.12345 under
      // P1 is rounded to 0.123 and prints as 12.3%.
      return FormatDecimal(RealFixed(v, (s.precision < 0 ? 2 : s.precision) + 2), s, true, format, at);
    case 'E':
      return FormatDecimal(RealSignificant(v, (s.precision < 0 ? 6 : s.precision) + 1), s, true, format, at);
    default: {  // G
      const int p = s.precision <= 0 ? kDoubleGeneralDigits : s.precision;
      return FormatDecimal(RealSignificant(v, p), s, true, format, at);
    }
  }
}

// ---- dates ----

constexpr std::string_view kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
// Days are indexed from 0 for Sunday, whereas months are numbered from 1.
constexpr std::string_view kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Width is a minimum and leaves out the sign: -5 at width 2 gives -05.
void AppendPadded(std::string& out, long long value, int width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (value < 0) out += '-';
  if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
  out += digits;
}

// An out-of-range month gives a question mark instead of reading past the table, and the callers'
// substr(0, 3) still works on it.
std::string_view MonthName(int month) { return (month >= 1 && month <= 12) ? kMonthNames[month - 1] : "?"; }
std::string_view DayName(int day) { return (day >= 0 && day <= 6) ? kDayNames[day] : "?"; }

// An empty result means the letter is unknown. GMT and Z are quoted literals in these patterns; no
// time is converted.
std::string_view StandardDatePattern(char c) {
  switch (c) {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'm':
    case 'M': return "MMMM dd";
    case 'o':
    case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff";
    case 'r':
    case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'U': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'y':
    case 'Y': return "yyyy MMMM";
    default: return {};
  }
}

std::string FormatDate(const DateParts& d, std::string_view pattern, std::string_view format, std::size_t at) {
  if (pattern.empty()) pattern = "G";
  // A single character names a standard pattern, so a lone custom letter needs a percent sign: on
  // the 7th, d means MM/dd/yyyy but %d gives 7.
  if (pattern.size() == 1) {
    const std::string_view standard = StandardDatePattern(pattern[0]);
    if (standard.empty()) Fail(format, at, "unknown date format \"" + std::string(pattern) + "\"");
    pattern = standard;
  }
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    char ch = pattern[i];
    std::size_t run = 1;
    bool single = false;  // after '%': exactly one specifier letter
    if (ch == '%') {
      if (i + 1 >= pattern.size() || pattern[i + 1] == '%') Fail(format, at, "'%' must be followed by a date specifier");
      ++i;
      ch = pattern[i];
      single = true;
    }
    if (!single) {
      while (i + run < pattern.size() && pattern[i + run] == ch) ++run;
    }
    const int n = static_cast<int>(run);
    switch (ch) {
      case 'y':
        if (n <= 2) {
          // In 2005, yy gives 05 and y gives 5, while three or more letters print the full year.
          AppendPadded(out, d.year % 100, n);
        } else {
          AppendPadded(out, d.year, n);
        }
        break;
      case 'M':
        if (n <= 2) {
          AppendPadded(out, d.month, n);
        } else if (n == 3) {
          out += MonthName(d.month).substr(0, 3);
        } else {
          out += MonthName(d.month);
        }
        break;
      case 'd':
        if (n <= 2) {
          AppendPadded(out, d.day, n);
        } else if (n == 3) {
          out += DayName(d.dayOfWeek).substr(0, 3);
        } else {
          out += DayName(d.dayOfWeek);
        }
        break;
      // Longer runs count as two letters, so HHHH is still one two-digit field.
      case 'H': AppendPadded(out, d.hour, std::min(n, 2)); break;
      // Midnight and noon both show as 12, and 13 shows as 1.
      case 'h': AppendPadded(out, d.hour % 12 == 0 ? 12 : d.hour % 12, std::min(n, 2)); break;
      case 'm': AppendPadded(out, d.minute, std::min(n, 2)); break;
      case 's': AppendPadded(out, d.second, std::min(n, 2)); break;
      case 't':
        if (n == 1) {
          out += d.hour < 12 ? "A" : "P";
        } else {
          out += d.hour < 12 ? "AM" : "PM";
        }
        break;
      case 'f':
      case 'F': {
        if (n > 7) Fail(format, at, "more than seven fraction digits in a date format");
        long long fraction = d.ticks % 10'000'000;
        // The remainder takes the sign of ticks, so this moves a negative one into the range 0 to
        // 9999999.
        if (fraction < 0) fraction += 10'000'000;
        // Cuts digits without rounding: a fraction of 1239999 under fff is divided by ten four
        // times and gives 123.
        for (int k = n; k < 7; ++k) fraction /= 10;
        std::string digits;
        AppendPadded(digits, fraction, n);
        if (ch == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
          // A fraction that vanishes takes its point along, so ss.FFF prints just the seconds when
          // there is no fraction.
          if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += digits;
        break;
      }
      case 'g': out += "A.D."; break;
      case 'K': break;  // our dates carry no zone
      case 'z': Fail(format, at, "time-zone offsets are not available in date formats");
      case ':': out.append(run, ':'); break;
      case '/': out.append(run, '/'); break;
      case '\'':
      case '"': {
        std::size_t k = i + 1;
        bool closed = false;
        while (k < pattern.size()) {
          if (pattern[k] == '\\' && k + 1 < pattern.size()) {
            out += pattern[k + 1];
            k += 2;
            continue;
          }
          if (pattern[k] == ch) {
            closed = true;
            break;
          }
          out += pattern[k++];
        }
        if (!closed) Fail(format, at, "unterminated quote in a date format");
        // Continues past the closing quote and skips the shared step below, because run counted
        // only repeated quote marks, not the quoted text.
        i = k + 1;
        continue;
      }
      case '\\':
        if (i + 1 >= pattern.size()) Fail(format, at, "'\\' at the end of a date format");
        out += pattern[i + 1];
        i += 2;
        continue;
      default: out.append(run, ch); break;
    }
    i += run;
  }
  return out;
}

std::string FormatOne(const FormatArg& a, std::string_view spec, std::string_view format, std::size_t at) {
  using K = FormatArg::Kind;
  switch (a.kind) {
    // A non-empty name takes precedence over text. The spec is ignored for text and for bool.
    case K::Text: return a.name.empty() ? std::string(a.text) : a.name;
    case K::Bool: return a.b ? "True" : "False";
    case K::Date: return FormatDate(a.date, spec, format, at);
    case K::Signed: {
      const Spec s = ParseNumericSpec(spec, format, at);
      return FormatInteger(a.i < 0, Magnitude(a.i), static_cast<std::uint64_t>(a.i), a.bytes, s, format, at);
    }
    case K::Unsigned: return FormatInteger(false, a.u, a.u, a.bytes, ParseNumericSpec(spec, format, at), format, at);
    case K::Enum: {
      Spec s = ParseNumericSpec(spec, format, at);
      const char L = Upper(s.letter);
      if (L == 0 || L == 'G' || L == 'F') return a.name;
      // The sign of i counts only when b is set; otherwise the value is read as unsigned from u.
      const bool negative = a.b && a.i < 0;
      if (L == 'D') return FormatInteger(negative, negative ? Magnitude(a.i) : a.u, a.u, a.bytes, s, format, at);
      // Pads to at least the full width of the type: 10 in a two-byte enum gives 000A.
      if (L == 'X') return Hex(a.u, a.bytes, std::max(s.precision, a.bytes * 2), s.letter == 'X');
      Fail(format, at, std::string("format \"") + s.letter + "\" does not apply to enums");
    }
    case K::Double: return FormatReal(a.d, ParseNumericSpec(spec, format, at), format, at);
    case K::Float: return FormatReal(a.f, ParseNumericSpec(spec, format, at), format, at);
  }
  return {};
}

// Width in characters: UTF-8 continuation bytes do not count.
std::size_t TextWidth(std::string_view s) {
  std::size_t n = 0;
  // Continuation bytes have 10 as their top two bits, so a two-byte letter counts once.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

}  // namespace

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 8 * args.size());
  std::size_t pos = 0;
  const std::size_t len = format.size();
  while (pos < len) {
    const char ch = format[pos];
    if (ch == '}') {
      // Doubled braces are handled before items are parsed, so {{0}} prints {0} and uses no
      // argument.
      if (pos + 1 < len && format[pos + 1] == '}') {
        out += '}';
        pos += 2;
        continue;
      }
      Fail(format, pos, "a lone '}' (write \"}}\" for a brace)");
    }
    if (ch != '{') {
      const std::size_t next = std::min(format.find_first_of("{}", pos), len);
      out.append(format, pos, next - pos);
      pos = next;
      continue;
    }
    if (pos + 1 < len && format[pos + 1] == '{') {
      out += '{';
      pos += 2;
      continue;
    }
    // Remembers the opening brace, so an error in the spec points at the item and not at its end.
    const std::size_t itemAt = pos;
    ++pos;
    if (pos >= len || !IsDigit(format[pos])) Fail(format, pos, "expected an argument number after '{'");
    int index = 0;
    while (pos < len && IsDigit(format[pos])) {
      index = index * 10 + (format[pos] - '0');
      // Testing after each digit keeps the int from overflowing; 999999 passes and 1000000 fails.
      if (index >= kItemLimit) Fail(format, pos, "argument number too large");
      ++pos;
    }
    while (pos < len && format[pos] == ' ') ++pos;
    int width = 0;
    bool leftAlign = false;
    if (pos < len && format[pos] == ',') {
      ++pos;
      while (pos < len && format[pos] == ' ') ++pos;
      if (pos < len && format[pos] == '-') {
        leftAlign = true;
        ++pos;
      }
      if (pos >= len || !IsDigit(format[pos])) Fail(format, pos, "expected an alignment number after ','");
      while (pos < len && IsDigit(format[pos])) {
        width = width * 10 + (format[pos] - '0');
        if (width >= kItemLimit) Fail(format, pos, "alignment too large");
        ++pos;
      }
      while (pos < len && format[pos] == ' ') ++pos;
    }
    std::string_view spec;
    if (pos < len && format[pos] == ':') {
      const std::size_t start = ++pos;
      // The spec runs to the first closing brace, with no escape for braces and with blanks kept
      // as part of it.
      while (pos < len && format[pos] != '}') {
        if (format[pos] == '{') Fail(format, pos, "'{' inside a format item");
        ++pos;
      }
      spec = format.substr(start, pos - start);
    }
    if (pos >= len || format[pos] != '}') Fail(format, pos, "expected '}' to close the item");
    ++pos;
    // Checked only as an item is reached; arguments that no item uses are accepted silently.
    if (static_cast<std::size_t>(index) >= args.size()) {
      throw FormatError("Format: item {" + std::to_string(index) + "} has no argument (" +
                        std::to_string(args.size()) + " given) in \"" + std::string(format) + "\"");
    }
    const std::string text = FormatOne(args[static_cast<std::size_t>(index)], spec, format, itemAt);
    const std::size_t w = TextWidth(text);
    // Width is a minimum, so longer text is not cut, and the comparison keeps the unsigned
    // subtraction from wrapping. 42 gets three blanks before it under {0,5} and after it under
    // {0,-5}.
    const std::size_t pad = static_cast<std::size_t>(width) > w ? static_cast<std::size_t>(width) - w : 0;
    if (!leftAlign) out.append(pad, ' ');
    // Goes straight to the output and is not scanned again, so braces inside an argument stay as
    // they are.
    out += text;
    if (leftAlign) out.append(pad, ' ');
  }
  return out;
}

}  // namespace detail

// Gives the same text as a plain {0} item. The empty format and position would only serve error
// messages, and an empty spec raises none.
std::string ToString(double value) {
  detail::FormatArg a;
  a.kind = detail::FormatArg::Kind::Double;
  a.d = value;
  return detail::FormatOne(a, {}, {}, 0);
}

// Kept apart from the double form so that 0.1f prints as 0.1 through the shortest float text.
std::string ToString(float value) {
  detail::FormatArg a;
  a.kind = detail::FormatArg::Kind::Float;
  a.f = value;
  return detail::FormatOne(a, {}, {}, 0);
}

}  // namespace engine
