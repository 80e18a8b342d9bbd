// What the test panel's fields accept, one table per field.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "devaids/GameTestInput.h"
#include "game/save/PlayData.h"

namespace {

using Card::Data::ECardPackageQuality;
namespace input = Zelmo::GameTestInput;

// An empty expected value, written {}, means that the field refuses the text.
template <class T>
struct Case {
  const char* text;
  std::optional<T> expected;
};

TEST(GameTestInput, NumbersTakeBlanksAroundASignAndDigitsWithinTheIntRange) {
  // The whole text has to be one decimal number: inner blanks, a second sign, hex, fractions and
  // trailing letters are refused. The limits are exact, so 2147483647 passes and 2147483648 does
  // not.
  const Case<int> cases[] = {
      {"50", 50},          {" 50 ", 50},       {"\t7\t", 7},      {"+12", 12},
      {"-3", -3},          {"0", 0},           {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int>::min()},
      {"2147483648", {}},  {"abc", {}},        {"", {}},          {"  ", {}},
      {"5 0", {}},         {"4a", {}},         {"+-3", {}},       {"--3", {}},
      {"0x10", {}},        {"1.5", {}},        {"+", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(input::ParseInteger(c.text), c.expected) << '"' << c.text << '"';
}

TEST(GameTestInput, TheLevelFieldTakesLevelsTheGameCanPlayAndCountOn) {
  // The row for kMaxLevel spells out its digits, so it has to be edited together with the
  // constant.
  const Case<int> cases[] = {
      {"50", 50}, {" 50 ", 50}, {"1", 1}, {"-3", {}}, {"0", {}}, {"abc", {}},
      // At the int limit the next win would overflow; past the last level the save repairs it.
      {"2147483647", {}}, {"10000000", ScriptsCode::PlayData::kMaxLevel}, {"10000001", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(input::ParseLevel(c.text), c.expected) << '"' << c.text << '"';
}

TEST(GameTestInput, ThePackFieldTakesADefinedGradeAndASmallCountOneSpaceApart) {
  // The defaults let refused rows give only the text and the flag.
  struct PackCase {
    const char* text;
    bool accepted;
    ECardPackageQuality grade = ECardPackageQuality::None;
    int count = 0;
  };
  // Stricter than the number fields: exactly one space, and no blanks at the ends. The count runs
  // from 1 to 20, and the grade has to be a defined one, which rules out 0 and 9.
  const PackCase cases[] = {
      {"2 3", true, ECardPackageQuality::Blue, 3},
      {"1 1", true, ECardPackageQuality::Green, 1},
      {"4 20", true, ECardPackageQuality::Orange, 20},
      {"2", false}, {"2 x", false}, {"9 1", false}, {"0 1", false}, {"-1 1", false},
      {"2 0", false}, {"2 -3", false}, {"2 21", false}, {"2  3", false}, {" 2 3", false},
      {"2 3 ", false}, {"2 3 4", false}, {"", false}, {"2,3", false},
  };
  for (const auto& c : cases) {
    const auto pack = input::ParsePack(c.text);
    ASSERT_EQ(pack.has_value(), c.accepted) << '"' << c.text << '"';
    // A refused row passes the assertion with no value, so there is nothing left to compare.
    if (!pack) continue;
    EXPECT_EQ(pack->grade, c.grade) << c.text;
    EXPECT_EQ(pack->count, c.count) << c.text;
  }
}

TEST(GameTestInput, TheThemeFieldTakesAThemeOfTheCollection) {
  constexpr int kThemes = 9;
  // Themes are numbered from 1 up to the count passed in, so a count of 0 accepts none.
  const Case<int> cases[] = {{"0", {}}, {"1", 1}, {" 9 ", 9}, {"10", {}}, {"-1", {}}, {"x", {}}};
  for (const auto& c : cases) EXPECT_EQ(input::ParseTheme(c.text, kThemes), c.expected) << '"' << c.text << '"';
  EXPECT_EQ(input::ParseTheme("1", 0), std::nullopt) << "no themes configured";
}

}  // namespace
