/*
 * Checks the text formatter against exact expected strings, from brace handling and alignment to
 * integers, doubles, floats, enums and dates. Each case formats its arguments first and is then
 * compared in a shared loop that reports the source line of the case. Small stand-alone types
 * replace the engine's date and enums where fixed values are handy. Malformed formats are tested
 * separately: they must throw, and the exception text must quote the format.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/text/EnumTable.h"
#include "engine/text/Format.h"

namespace {

// Shaped like engine::DateTime; the formatter takes anything with these members.
struct FakeDate {
  // The fields are filled in this order by brace initialisation. dow counts from Sunday as 0, so
  // Tuesday is 2.
  int y, mo, d, h, mi, s, ms, dow;
  int Year() const { return y; }
  int Month() const { return mo; }
  int Day() const { return d; }
  int Hour() const { return h; }
  int Minute() const { return mi; }
  int Second() const { return s; }
  int Millisecond() const { return ms; }
  int DayOfWeek() const { return dow; }
  // A tick is 100 nanoseconds, so a millisecond is 10000 ticks. The base is the same for every
  // date, which means only the fraction of a second can be read from it: 123 ms gives 1230000.
  std::int64_t Ticks() const { return 638450000000000000LL + ms * 10000LL; }  // whole seconds + ms
};

// The underlying type is int, which is why Pear prints as eight hex digits, 00000002.
enum class Fruit { Apple = 1, Pear = 2 };
ENGINE_ENUM_NAMES(Fruit, {Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"})

struct Case {
  std::string got;
  std::string want;
  // Holds the line where the case was written, since a failure inside the shared loop would
  // otherwise point at the loop.
  int line;
};
// The expected text comes first so that the format and its arguments can follow as a variable
// list. Format runs while the list is being built, so a throw would end the test before any
// comparison.
#define CASE(want, ...) Case{engine::Format(__VA_ARGS__), want, __LINE__}

void Check(std::initializer_list<Case> cases) {
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << "case at line " << c.line;
}

}  // namespace

TEST(Format, Composite) {
  const std::string s = "str";
  // A doubled brace is a literal one, so {{{0}}} reads as a brace, the item and a brace: {7}. A
  // positive width pads on the left, a negative one on the right, and text that is too long is not
  // cut. Spaces are allowed after the index, and a number format on a string has no effect.
  Check({
      CASE("plain", "plain"),
      CASE("", ""),
      CASE("a-b", "{0}-{1}", "a", "b"),
      CASE("b a b", "{1} {0} {1}", "a", "b"),
      CASE("{0}", "{{0}}", 1),
      CASE("{7}", "{{{0}}}", 7),
      CASE("a}b{c", "a}}b{{c"),
      CASE("[   42]", "[{0,5}]", 42),
      CASE("[42   ]", "[{0,-5}]", 42),
      CASE("[abcd]", "[{0,3}]", "abcd"),
      CASE("[  05]", "[{0,4:D2}]", 5),
      CASE("[  1]", "[{0 , 3 }]", 1),
      CASE("[   \xC3\xA9]", "[{0,4}]", "\xC3\xA9"),  // width counts characters, not bytes
      CASE("str str str x", "{0} {1} {2} {3}", s, std::string_view(s), s.c_str(), 'x'),
      CASE("[]", "[{0}]", static_cast<const char*>(nullptr)),
      CASE("True False", "{0} {1}", true, false),
      CASE("ignored", "{0:D5}", "ignored"),
      CASE("Apple 2 Pear 00000002 9", "{0} {1:D} {1:G} {1:X} {2}", Fruit::Apple, Fruit::Pear, static_cast<Fruit>(9)),
      CASE("\xE7\xAC\xAC 3 \xE5\x85\xB3", "\xE7\xAC\xAC {0} \xE5\x85\xB3", 3),  // UTF-8 passes through
  });
}

TEST(Format, Integers) {
  // D pads the digits and puts the sign in front, so -1 with D2 is -01. Division truncates toward
  // zero, so -75 splits into -1 and -15. Hex shows negatives in two's complement at the argument's
  // own width: -2 as 16 bits is FFFE. E writes at least three exponent digits, G at least two, and
  // P multiplies by 100.
  Check({
      CASE("42 -7 0", "{0} {1} {2}", 42, -7, 0),
      CASE("5 0 12", "{0:D1} {1:D1} {2:D1}", 5, 0, 12),
      CASE("-01 05 123 0007", "{0:D2} {1:D2} {2:D2} {3:D4}", -1, 5, 123, 7),
      CASE("-01:-15", "{0:D2}:{1:D2}", -75 / 60, -75 % 60),
      CASE("-9223372036854775808", "{0}", std::numeric_limits<std::int64_t>::min()),
      CASE("18446744073709551615", "{0:D}", std::numeric_limits<std::uint64_t>::max()),
      CASE("200 65", "{0} {1}", static_cast<unsigned char>(200), static_cast<short>(65)),
      CASE("FF 0a 00FF", "{0:X} {1:x2} {0:X4}", 255, 10),
      CASE("FFFFFFFF FFFE FF", "{0:X} {1:X} {2:X}", -1, static_cast<std::int16_t>(-2), static_cast<std::int8_t>(-1)),
      CASE("FFFFFFFFFFFFFFFF", "{0:X}", std::int64_t{-1}),
      CASE("1,234,567 -1,234 999 0", "{0:N0} {1:N0} {2:N0} {3:N0}", 1234567, -1234, 999, 0),
      CASE("1,000.00 5.00 -3.0", "{0:N} {1:F2} {2:F1}", 1000, 5, -3),
      CASE("100% 1.23E+004 1.2E+04 1.23e+004", "{0:P0} {1:E2} {1:G2} {1:e2}", 1, 12345),
      CASE("12345", "{0:G}", 12345),
  });
}

TEST(Format, RealsInGeneralForm) {
  // Plain output of a double keeps 15 significant digits, which turns 0.1 + 0.2 into 0.3, while R
  // shows enough digits to read the same value back. Scientific form starts at 1e15 at the large
  // end and below 0.0001 at the small end. With G the precision sets the upper limit: 1234 needs
  // four digits, so G3 gives 1.23E+03.
  Check({
      CASE("0.1", "{0}", 0.1),
      CASE("0.3", "{0}", 0.1 + 0.2),
      CASE("1.5 -2.25 2 0", "{0} {1} {2} {3}", 1.5, -2.25, 2.0, 0.0),
      CASE("-0", "{0}", -0.0),
      CASE("100000 123.4 1.2", "{0} {1} {2}", 100000.0, std::floor(123456 * 0.01) / 10, 1.2),
      CASE("123456789012345", "{0}", 123456789012345.0),
      CASE("1E+15", "{0}", 1e15),
      CASE("1E+16", "{0}", 1e16),
      CASE("1.23456789012346E+17", "{0}", 123456789012345680.0),
      CASE("1.00000000000001E+15", "{0}", 1000000000000005.0),  // exact half: away from zero
      CASE("0.0001 1E-05 1E-300", "{0} {1} {2}", 0.0001, 0.00001, 1e-300),
      CASE("NaN Infinity -Infinity", "{0} {1} {2}", std::nan(""), HUGE_VAL, -HUGE_VAL),
      CASE("NaN", "{0:F2}", std::nan("")),
      CASE("0.30000000000000004", "{0:R}", 0.1 + 0.2),
      CASE("1.23E+03 0.5 3E+01", "{0:G3} {1:G3} {2:G1}", 1234.0, 0.5, 25.0),
  });
  EXPECT_EQ(engine::ToString(0.1), "0.1");
  EXPECT_EQ(engine::ToString(2e20), "2E+20");
  EXPECT_EQ(engine::ToString(5), "5");
  EXPECT_EQ(engine::ToString(true), "True");
}

TEST(Format, RealsRoundHalfAwayFromZero) {
  // The exact binary value decides: 0.125 is a true half and goes up to 0.13, but 1.005 is stored
  // slightly below its half and gives 1.00. Rounding may carry into a new group, as 999.5 becomes
  // 1,000. P scales before it rounds, so 0.125 becomes 12.5 and then 13%. A negative value that
  // rounds to zero keeps its sign.
  Check({
      CASE("3 1 -3 2 0", "{0:F0} {1:F0} {2:F0} {3:F0} {4:F0}", 2.5, 0.5, -2.5, 1.5, 0.4),
      CASE("0.13 -0.13", "{0:F2} {1:F2}", 0.125, -0.125),
      CASE("1.00 2.67", "{0:F2} {1:F2}", 1.005, 2.675),  // the binary values sit below the half
      CASE("0.1 0.333333 1234567.89", "{0:F1} {1:F6} {2:F2}", 0.05, 1.0 / 3, 1234567.891),
      CASE("-0.00", "{0:F2}", -0.001),
      CASE("100000000000000000000", "{0:F0}", 1e20),
      CASE("9.99 10.0", "{0:F2} {1:F1}", 9.99, 9.99),
      CASE("1,234,567.89 1,235 1,000 -1", "{0:N2} {1:N0} {2:N0} {3:N0}", 1234567.891, 1234.5, 999.5, -0.5),
      CASE("50% 12.3% 13%", "{0:P0} {1:P1} {2:P0}", 0.5, 0.1234, 0.125),
      CASE("1.23E+003 1.235e-004 3E+001 0.000000E+000", "{0:E2} {1:e3} {2:E0} {3:E}", 1234.5, 0.000123456, 25.0, 0.0),
  });
}

TEST(Format, Floats) {
  // Floats must be formatted at their own precision: 0.1f widened to double is about 0.10000000149
  // and would not print as 0.1. They also switch to scientific form earlier, since 1e9 would stay
  // plain as a double.
  Check({
      CASE("0.1 0.33333334", "{0} {1}", 0.1f, 1.0f / 3),
      CASE("3.4028235E+38 16777216 1E+09", "{0} {1} {2}", std::numeric_limits<float>::max(), 16777216.f, 1e9f),
      CASE("3 0.10 2.5", "{0:F0} {1:F2} {2:G}", 2.5f, 0.1f, 2.5f),
  });
  EXPECT_EQ(engine::ToString(0.1f), "0.1");
  EXPECT_EQ(engine::ToString(-1.25f), "-1.25");
}

TEST(Format, Dates) {
  const FakeDate day{2024, 3, 5, 7, 8, 9, 123, 2};  // a Tuesday
  const FakeDate evening{2024, 12, 25, 19, 5, 0, 120, 3};
  const FakeDate midnight{2025, 1, 1, 0, 0, 0, 0, 3};
  // A year below 100 shows the difference between yyyy, which pads to 0025, and %y, which gives
  // 25.
  const FakeDate ancient{25, 6, 1, 12, 0, 0, 0, 5};
  // A single letter selects a standard pattern, and a leading % makes it a custom one: t prints
  // 19:05, but %t prints P. Lower-case f keeps trailing zeros. Upper-case F drops them, and the
  // dot goes too when nothing is left, so 120 ms gives 00.12 and 0 ms gives 00. Quotes and
  // backslashes mark literal text.
  Check({
      CASE("2024-03-05", "{0:yyyy-MM-dd}", day),
      CASE("2024-03-05 07:08:09", "{0:yyyy-MM-dd HH:mm:ss}", day),
      CASE("03/2024 07:08 05 Mar", "{0:MM/yyyy} {0:HH:mm} {0:dd} {0:MMM}", day),
      CASE("March 5, 2024 Tue Tuesday", "{0:MMMM d, yyyy} {0:ddd} {0:dddd}", day),
      CASE("07:05 PM P 19:05 7", "{0:hh:mm tt} {0:%t} {0:t} {0:%h}", evening),
      CASE("12 AM 24 25 0025 25 0025 June", "{0:hh tt} {1:yy} {0:%y} {2:yyyy} {2:%y} {2:y}", midnight, day, ancient),
      CASE("5 123 12 1230000", "{0:%d} {0:fff} {0:ff} {0:fffffff}", day),
      CASE("00.12 00 05", "{0:ss.FFF} {1:ss.FFF} {2:mm}", evening, midnight, evening),
      CASE("Day 05, at 7h", "{0:'Day' dd, 'at' H\\h}", day),
      CASE("03/05/2024 07:08:09", "{0}", day),
      CASE("03/05/2024|07:08:09|2024-03-05T07:08:09|March 05", "{0:d}|{0:T}|{0:s}|{0:M}", day),
      CASE("2024-03-05T07:08:09.1230000", "{0:o}", day),
      CASE("[      2024]", "[{0,10:yyyy}]", day),
  });
}

TEST(Format, EngineDateTime) {
  const auto when = engine::DateTime::FromParts(2024, 3, 5, 7, 8, 9, 123);
  // No weekday is passed in, so Tue has to be worked out from the date.
  EXPECT_EQ(engine::Format("{0:yyyy-MM-dd HH:mm:ss.fff ddd}", when), "2024-03-05 07:08:09.123 Tue");
  EXPECT_EQ(engine::Format("{0:MM/yyyy}", engine::DateTime::FromParts(1999, 12, 31)), "12/1999");
}

TEST(Format, ErrorsThrowWithTheFormatInTheMessage) {
  const FakeDate day{2024, 3, 5, 7, 8, 9, 0, 2};
  struct Bad {
    // The call is stored rather than made here, so that the throw happens inside EXPECT_THROW. The
    // date cases capture day by copy.
    std::function<std::string()> run;
    const char* why;
  };
  const Bad cases[] = {
      {[] { return engine::Format("{"); }, "lone {"},
      {[] { return engine::Format("}"); }, "lone }"},
      {[] { return engine::Format("a } b"); }, "lone } in text"},
      {[] { return engine::Format("{0", 1); }, "unclosed item"},
      {[] { return engine::Format("{0:D2", 1); }, "unclosed format"},
      {[] { return engine::Format("{a}", 1); }, "index not a number"},
      {[] { return engine::Format("{ 0}", 1); }, "space before the index"},
      {[] { return engine::Format("{-1}", 1); }, "negative index"},
      {[] { return engine::Format("{0,}", 1); }, "missing alignment"},
      {[] { return engine::Format("{0,-}", 1); }, "missing alignment after -"},
      {[] { return engine::Format("{0:{}", 1); }, "brace inside format"},
      {[] { return engine::Format("{1}", 1); }, "missing argument"},
      {[] { return engine::Format("{0}"); }, "no arguments"},
      {[] { return engine::Format("{9999999}", 1); }, "index too large"},
      {[] { return engine::Format("{0,99999999}", 1); }, "alignment too large"},
      {[] { return engine::Format("{0:Q}", 1); }, "unknown integer format"},
      {[] { return engine::Format("{0:R}", 1); }, "R on an integer"},
      {[] { return engine::Format("{0:0.00}", 1); }, "custom number format"},
      {[] { return engine::Format("{0:D100}", 1); }, "precision above 99"},
      {[] { return engine::Format("{0:D2}", 1.5); }, "D on a real"},
      {[] { return engine::Format("{0:X}", 1.5); }, "X on a real"},
      {[] { return engine::Format("{0:N}", Fruit::Apple); }, "N on an enum"},
      {[day] { return engine::Format("{0:Q}", day); }, "unknown standard date format"},
      {[day] { return engine::Format("{0:zzz}", day); }, "zone offset"},
      {[day] { return engine::Format("{0:'abc}", day); }, "unterminated quote"},
      {[day] { return engine::Format("{0:ffffffff}", day); }, "eight fraction digits"},
      {[day] { return engine::Format("{0:HH\\}", day); }, "trailing backslash"},
      {[day] { return engine::Format("{0:%}", day); }, "lone %"},
  };
  for (const auto& c : cases) {
    // The reason text is printed on failure, as the lambda itself says nothing about which case it
    // was.
    EXPECT_THROW(c.run(), engine::FormatError) << c.why;
  }
  try {
    // One argument means only index 0 exists, so asking for 1 throws; the message must contain the
    // whole format so the faulty text can be found.
    engine::Format("Level {1}", 3);
    FAIL() << "expected a FormatError";
  } catch (const engine::FormatError& e) {
    EXPECT_NE(std::string(e.what()).find("Level {1}"), std::string::npos) << e.what();
  }
}
