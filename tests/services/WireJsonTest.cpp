/*
 * Checks the exact JSON text ToWireJson writes for SDK dictionaries: escaping, value kinds and key
 * order. Comparisons are on whole strings, so a change in spacing, order or escape style fails
 * even if the JSON would mean the same.
 */
#include <gtest/gtest.h>

#include "services/sdk/SdkDictionary.h"
#include "services/sdk/ZelmoSdk.h"

namespace {

using com::zelmo::sdk::SdkDictionary;
using com::zelmo::sdk::SdkList;
using com::zelmo::sdk::SdkValue;
using com::zelmo::sdk::ToWireJson;

std::string One(const std::string& key, SdkValue value) {
  SdkDictionary d;
  d.Set(key, std::move(value));
  return ToWireJson(d);
}

TEST(WireJson, EscapesTextByteForByte) {
  struct Case {
    const char* what;
    std::string key;
    std::string value;
    std::string expected;
  };
  const Case cases[] = {
      {"e acute", "k", "caf\xC3\xA9", R"({"k":"caf\u00e9"})"},
      {"quote in a key", "say\"hi", "x", R"({"say\"hi":"x"})"},
      {"backslash", "k", "a\\b", R"({"k":"a\\b"})"},
      {"non-BMP character", "k", "\xF0\x9F\x98\x80", R"({"k":"\ud83d\ude00"})"},
      {"DEL", "k", "\x7F", R"({"k":"\u007f"})"},
      {"named controls", "k", "\b\t\n\f\r", R"({"k":"\b\t\n\f\r"})"},
      {"other control", "k", std::string("\x01", 1), R"({"k":"\u0001"})"},
      {"slash and bar stay", "k", "a/b|c", R"({"k":"a/b|c"})"},
      {"broken UTF-8", "k", "\xC3", R"({"k":"\ufffd"})"},
      {"CJK", "k", "\xE5\x85\xB3", R"({"k":"\u5173"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(One(c.key, c.value), c.expected) << c.what;
}

enum class Sample { Alpha = 1, Beta = 2 };
// These names are what gets written: Beta appears in the JSON as "Beta", not as 2.
ENGINE_ENUM_NAMES(Sample, {Sample::Alpha, "Alpha"}, {Sample::Beta, "Beta"})

TEST(WireJson, WritesEveryKindOfValue) {
  EXPECT_EQ(ToWireJson(nullptr), "{}");
  EXPECT_EQ(ToWireJson(SdkDictionary{}), "{}");
  SdkDictionary inner{{"n", 1}};
  // 1 << 40 needs more than 32 bits, so narrowing would show. 0.1f must print as 0.1; widened to
  // double first, it would bring extra digits.
  SdkDictionary d{{"int", -3},
                  {"big", std::int64_t{1} << 40},
                  {"true", true},
                  {"null", nullptr},
                  {"real", 1.5},
                  {"float", 0.1f},
                  {"enum", Sample::Beta},
                  {"list", SdkList{1, "a", SdkValue()}},
                  {"dict", inner}};
  EXPECT_EQ(ToWireJson(d),
            R"({"int":-3,"big":1099511627776,"true":true,"null":null,"real":1.5,"float":0.1,"enum":"Beta",)"
            R"("list":[1,"a",null],"dict":{"n":1}})");
}

TEST(WireJson, KeepsInsertionOrderAndReplacesInPlace) {
  SdkDictionary d;
  d.Set("z", 1);
  d.Set("a", 2);
  // Setting z again changes its value but keeps its first place, ahead of a.
  d.Set("z", 3);
  EXPECT_EQ(ToWireJson(d), R"({"z":3,"a":2})");
}

TEST(WireJson, ValuesShowAsTheirPlainText) {
  // Plain text differs from the JSON form: True has a capital, and null is empty instead of the
  // word null.
  EXPECT_EQ(SdkValue(true).DisplayText(), "True");
  EXPECT_EQ(SdkValue(12).DisplayText(), "12");
  EXPECT_EQ(SdkValue().DisplayText(), "");
  EXPECT_EQ(SdkValue(Sample::Alpha).DisplayText(), "Alpha");
}

}  // namespace
