/*
 * Turns enum values into names and text back into values, using tables declared beside the enums.
 * The sample enums cover negative, combined, narrow, aliased and table-less cases. Printing falls
 * back to the number when no name fits, and parsing accepts numbers as well as names, so an enum
 * without a table still works in both directions.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/text/EnumTable.h"

namespace shop {
// Gold, Hint and Shuffle are separate bits, so parsing can combine them; 3 has no entry of its own
// and serves as the undefined value.
enum class PropType { None = 0, Gold = 1, Hint = 2, Shuffle = 4, Big = 100, Minus = -3 };
ENGINE_ENUM_NAMES(PropType, {PropType::None, "None"}, {PropType::Gold, "Gold"}, {PropType::Hint, "Hint"},
                  {PropType::Shuffle, "Shuffle"}, {PropType::Big, "Big"}, {PropType::Minus, "Minus"})

enum class Tiny : std::uint8_t { Zero = 0, Max = 255 };
ENGINE_ENUM_NAMES(Tiny, {Tiny::Zero, "Zero"}, {Tiny::Max, "Max"})

enum class Unnamed { A = 1 };

struct Holder {
  // Alias repeats the value of On, which tests which name wins when printing.
  enum class Mode { Off = 0, On = 1, Alias = 1 };
  ENGINE_ENUM_NAMES_IN_CLASS(Mode, {Mode::Off, "Off"}, {Mode::On, "On"}, {Mode::Alias, "Alias"})
};
}  // namespace shop

using shop::PropType;

TEST(EnumTable, NamesValuesAndNumbers) {
  EXPECT_EQ(engine::EnumToString(PropType::Hint), "Hint");
  // 7 is 1 + 2 + 4, but a combination is printed as its number and not split into names.
  EXPECT_EQ(engine::EnumToString(static_cast<PropType>(7)), "7");
  EXPECT_EQ(engine::EnumToString(PropType::Minus), "Minus");
  EXPECT_EQ(engine::EnumToString(static_cast<shop::Tiny>(9)), "9");
  EXPECT_EQ(engine::EnumToString(shop::Unnamed::A), "1");  // no table: numbers only
  EXPECT_EQ(engine::EnumToString(shop::Holder::Mode::On), "On");  // first name of a shared value

  EXPECT_TRUE(engine::IsDefined(PropType::Big));
  EXPECT_FALSE(engine::IsDefined(static_cast<PropType>(3)));
  EXPECT_FALSE(engine::IsDefined(shop::Unnamed::A));

  // By value as unsigned: the negative value sorts last.
  const std::vector<PropType> values = engine::EnumValues<PropType>();
  // Read as a 32-bit unsigned number, -3 is 4294967293, which puts Minus after Big.
  const std::vector<PropType> expected{PropType::None, PropType::Gold,  PropType::Hint,
                                       PropType::Shuffle, PropType::Big, PropType::Minus};
  EXPECT_EQ(values, expected);
  // The shared value is listed once per name, so two distinct values give three entries.
  EXPECT_EQ(engine::EnumValues<shop::Holder::Mode>().size(), 3u);
}

TEST(EnumTable, TryParse) {
  struct Case {
    const char* text;
    bool ignoreCase;
    std::optional<PropType> want;
  };
  // Names separated by commas are joined by OR: Gold and Shuffle give 1 | 4 = 5. One empty piece,
  // or a number among names, rejects the whole text. Spaces around the text and a single leading
  // sign are accepted.
  const Case cases[] = {
      {"Gold", true, PropType::Gold},
      {"gOLD", true, PropType::Gold},
      {"gold", false, std::nullopt},
      {"Gold", false, PropType::Gold},
      {"  Hint\t", true, PropType::Hint},
      {"2", true, PropType::Hint},
      {"99", true, static_cast<PropType>(99)},  // numbers need no name
      {"-3", true, PropType::Minus},
      {"+4", true, PropType::Shuffle},
      {" 4 ", true, PropType::Shuffle},
      {"Gold, Shuffle", true, static_cast<PropType>(5)},
      {"Gold,Hint,Shuffle", true, static_cast<PropType>(7)},
      {"Gold,,Hint", true, std::nullopt},
      {"Gold,", true, std::nullopt},
      {"Gold, 2", true, std::nullopt},
      {"", true, std::nullopt},
      {"   ", true, std::nullopt},
      {"Diamond", true, std::nullopt},
      {"1x", true, std::nullopt},
      {"+-1", true, std::nullopt},
      {"-", true, std::nullopt},
      {"99999999999", true, std::nullopt},  // does not fit int
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::TryParseEnum<PropType>(c.text, c.ignoreCase), c.want) << '"' << c.text << '"';
  }
  EXPECT_EQ(engine::TryParseEnum<shop::Tiny>("255"), shop::Tiny::Max);
  // Numbers must fit the underlying type, here 0 to 255, so 256 and -1 are refused rather than
  // wrapped.
  EXPECT_EQ(engine::TryParseEnum<shop::Tiny>("256"), std::nullopt);
  EXPECT_EQ(engine::TryParseEnum<shop::Tiny>("-1"), std::nullopt);
  // The case argument is left out and the lower-case name still matches, so ignoring case is the
  // default.
  EXPECT_EQ(engine::TryParseEnum<shop::Holder::Mode>("alias"), shop::Holder::Mode::On);
  EXPECT_EQ(engine::TryParseEnum<shop::Unnamed>("A"), std::nullopt);
  EXPECT_EQ(engine::TryParseEnum<shop::Unnamed>("1"), shop::Unnamed::A);
}
