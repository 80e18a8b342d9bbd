/*
 * These tests check how a term is looked up: first in the table of the exact language code, then
 * in that of the bare language, and otherwise the term itself is returned. Localization keeps its
 * tables, current language and change event in static state, so the fixture clears them around
 * each test. Tests that expect complaints create a LogLines first and count what was logged by
 * level.
 */
#include <gtest/gtest.h>

#include "LogLines.h"
#include "engine/text/Localization.h"

using engine::Localization;

namespace {
class LocalizationTest : public ::testing::Test {
protected:
  void SetUp() override { Localization::Clear(); }
  void TearDown() override {
    Localization::Clear();
    // Listeners added by a test capture its local variables by reference, so they must not outlive
    // it.
    Localization::OnLanguageChanged.Clear();
  }
};
}  // namespace

TEST_F(LocalizationTest, TermsFallBackToTheTermItself) {
  EXPECT_EQ(Localization::Get("NoNetwork"), "NoNetwork");
  EXPECT_FALSE(Localization::Has("NoNetwork"));

  ASSERT_TRUE(Localization::LoadTable("en-US", R"({"NoNetwork":"No network","teach1":"Tap a tube"})"));
  ASSERT_TRUE(Localization::LoadTable("en", R"({"common_month_1":"January","teach1":"generic"})"));
  ASSERT_TRUE(Localization::LoadTable("zh-CN", R"({"NoNetwork":"\u65e0\u7f51\u7edc"})"));
  EXPECT_EQ(Localization::Get("NoNetwork"), "NoNetwork");  // no language chosen yet

  Localization::SetLanguage("English", "en-US");
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
  EXPECT_EQ(Localization::CurrentLanguageCode(), "en-US");
  EXPECT_EQ(Localization::Get("NoNetwork"), "No network");
  EXPECT_EQ(Localization::Get("teach1"), "Tap a tube");          // the exact table wins
  EXPECT_EQ(Localization::Get("common_month_1"), "January");     // then the bare language
  EXPECT_EQ(Localization::Get("teach9"), "teach9");
  EXPECT_TRUE(Localization::Has("common_month_1"));

  Localization::SetLanguage("Chinese", "zh-CN");
  EXPECT_EQ(Localization::Get("NoNetwork"), "\xE6\x97\xA0\xE7\xBD\x91\xE7\xBB\x9C");
  // Neither "zh-CN" nor "zh" has this term, and the loaded English tables are not consulted.
  EXPECT_EQ(Localization::Get("teach1"), "teach1");

  Localization::Clear();
  EXPECT_EQ(Localization::CurrentLanguageCode(), "");
  EXPECT_EQ(Localization::Get("NoNetwork"), "NoNetwork");
}

TEST_F(LocalizationTest, FormattedTermsAndBrokenFormats) {
  ASSERT_TRUE(Localization::LoadTable("en-US", R"({"desc":"Pour {0} tubes","bad":"Pour {0 tubes"})"));
  Localization::SetLanguage("English", "en-US");
  EXPECT_EQ(Localization::GetFormatted("desc", 3), "Pour 3 tubes");
  // An unknown term falls back to itself and is then used as the format.
  EXPECT_EQ(Localization::GetFormatted("missing {0}", 5), "missing 5");

  texttest::LogLines log;
  // A format that cannot be filled in is returned as it stands, with one error logged per call, so
  // this check and the next make the count of 2.
  EXPECT_EQ(Localization::GetFormatted("bad", 3), "Pour {0 tubes");
  EXPECT_EQ(Localization::GetFormatted("desc"), "Pour {0} tubes");  // argument missing
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(LocalizationTest, BadTablesAreRefusedOrTrimmedWithALog) {
  ASSERT_TRUE(Localization::LoadTable("en", R"({"a":"A"})"));
  Localization::SetLanguage("English", "en");
  texttest::LogLines log;
  EXPECT_FALSE(Localization::LoadTable("en", "{broken"));
  EXPECT_FALSE(Localization::LoadTable("en", R"(["a"])"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_EQ(Localization::Get("a"), "A");  // the old table stays

  // Values that are not texts are left out with a warning each, here "n" and "z", but the load
  // still succeeds.
  EXPECT_TRUE(Localization::LoadTable("en", R"({"b":"B","n":5,"z":null})"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
  EXPECT_EQ(Localization::Get("b"), "B");
  EXPECT_EQ(Localization::Get("n"), "n");
  EXPECT_EQ(Localization::Get("a"), "a");  // a load replaces the table
}

TEST_F(LocalizationTest, LanguageChangeRaisesTheEventOncePerChange) {
  int raised = 0;
  Localization::OnLanguageChanged += [&] { ++raised; };
  Localization::SetLanguage("English", "en-US");
  Localization::SetLanguage("English", "en-US");
  EXPECT_EQ(raised, 1);
  // The name is the same and only the code differs, which still counts as a change.
  Localization::SetLanguage("English", "en-GB");
  EXPECT_EQ(raised, 2);

  // A failing listener is logged; the switch itself stands.
  texttest::LogLines log;
  Localization::OnLanguageChanged += [] { throw std::runtime_error("listener broke"); };
  Localization::SetLanguage("Spanish", "es-ES");
  EXPECT_EQ(Localization::CurrentLanguageCode(), "es-ES");
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1);
}
