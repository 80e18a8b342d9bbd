/*
 * Exercises Preferences, a static table of typed values that is saved as prefs.json in the
 * persistent-data directory. The fixture points that directory at a scratch folder and drops the
 * table, and the next access loads the file again. Most tests therefore set values, save, relaunch
 * and read back, or plant a file first and watch what the load keeps, sets aside or logs.
 */
#include "engine/io/Preferences.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "IoTestSupport.h"
#include "engine/core/Clock.h"
#include "engine/io/Files.h"

using engine::Files;
using engine::LogLevel;
using engine::Preferences;
using iotest::ReadFile;
using iotest::WriteFile;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The path must be set before a test first reads or saves a preference, or the table would
    // come from the user's own data directory.
    Files::SetPersistentDataPath(dir.path());
    Preferences::ResetForTests();
  }
  void TearDown() override {
    Files::testing::ClearFaults();
    Preferences::ResetForTests();
    Files::SetPersistentDataPath("");
  }
  // Drops the table so the next call reads the file, as a new run would.
  static void Relaunch() { Preferences::ResetForTests(); }
  iotest::TempDir dir;
  // Built from dir, so it has to stay declared after it: members are initialised in the order of
  // declaration.
  std::string file = dir / "prefs.json";
};

TEST_F(PreferencesTest, ValuesSurviveARelaunchWithTheirTypes) {
  Preferences::SetInt("level", 42);
  // The smallest int is written as a subtraction because 2147483648 does not fit an int, and the
  // minus sign would apply to it only afterwards.
  Preferences::SetInt("min", -2147483647 - 1);
  Preferences::SetFloat("volume", 0.1f);
  // A float without a fraction must not come back as an int, so the file has to keep the two
  // apart. GetInt("whole") below relies on that.
  Preferences::SetFloat("whole", 2.0f);
  Preferences::SetString("name", "水 \"quoted\"");
  ASSERT_TRUE(Preferences::Save());
  Relaunch();

  EXPECT_EQ(Preferences::GetInt("level"), 42);
  EXPECT_EQ(Preferences::GetInt("min"), -2147483647 - 1);
  // The comparison is exact, so the saved text must carry enough digits to restore the same float.
  EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
  EXPECT_EQ(Preferences::GetFloat("whole"), 2.0f);
  EXPECT_EQ(Preferences::GetString("name"), "水 \"quoted\"");
  // A key answers only for its own type.
  EXPECT_EQ(Preferences::GetInt("whole", -1), -1);
  EXPECT_EQ(Preferences::GetFloat("level", -1.0f), -1.0f);
  EXPECT_EQ(Preferences::GetString("level", "d"), "d");
  EXPECT_EQ(Preferences::GetInt("missing", 7), 7);
}

TEST_F(PreferencesTest, DeletionsAreSavedAndNothingIsWrittenUntilSave) {
  Preferences::SetInt("a", 1);
  Preferences::SetInt("b", 2);
  // The setters change just the table in memory; the file appears with the first Save().
  EXPECT_FALSE(Files::Exists(file));
  ASSERT_TRUE(Preferences::Save());

  Preferences::DeleteKey("a");
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_TRUE(Preferences::HasKey("b"));
  ASSERT_TRUE(Preferences::Save());
  // Without the relaunch the checks would see the table in memory and prove nothing about the
  // file.
  Relaunch();
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_EQ(Preferences::GetInt("b"), 2);

  Preferences::DeleteAll();
  ASSERT_TRUE(Preferences::Save());
  Relaunch();
  EXPECT_FALSE(Preferences::HasKey("b"));
  EXPECT_FALSE(Files::Exists(file + ".tmp"));
}

// An unusable file goes aside as rejected saves do (the newest few kept),
// so the next save cannot overwrite it. 100,000 nested brackets once
// crashed every launch while the warning printed the value.
TEST_F(PreferencesTest, AnUnusableFileIsKeptAsideAndPreferencesStartEmpty) {
  // In order: a cut-off object, valid JSON that is not an object, bytes that are not UTF-8, very
  // deep unclosed nesting, and a well-formed object refused for its depth alone.
  const std::vector<std::string> bad = {"{\"a\": 1", "[1, 2]", "\xff\xfe garbage", std::string(100000, '['),
                                        "{\"a\":" + std::string(65, '[') + std::string(65, ']') + "}"};
  std::vector<std::string> aside;
  engine::Clock::UseFake(1'772'445'600'000);
  for (const std::string& text : bad) {
    SCOPED_TRACE(text.substr(0, 20));
    engine::Clock::AdvanceFake(1);  // one copy a second: the names stay apart
    Relaunch();
    WriteFile(file, text);
    iotest::LogCapture log;
    // This first access loads the file, so the planted text and the log capture must both be in
    // place before it.
    EXPECT_FALSE(Preferences::HasKey("a"));
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("[Preferences]"));
    // The bound holds for the 100,000-byte case too, so the line cannot carry the whole content.
    EXPECT_LT(log.lines[0].text.size(), 400u);
    EXPECT_FALSE(Files::Exists(file));
    const std::string& line = log.lines[0].text;
    const auto kept = line.find(file + ".rejected-");
    ASSERT_NE(kept, std::string::npos) << line;
    // The name of the kept copy is taken from the log line up to its end, so the message has to
    // finish with that path.
    aside.push_back(line.substr(kept));
    EXPECT_EQ(ReadFile(aside.back()), text);

    Preferences::SetInt("a", 5);
    // Saving must work again at once, now that the bad file no longer occupies the path.
    ASSERT_TRUE(Preferences::Save());
    Relaunch();
    EXPECT_EQ(Preferences::GetInt("a"), 5);
    Files::DeleteFile(file);
  }
  // Only the newest copies stay.
  for (std::size_t i = 0; i < aside.size(); ++i) {
    // True for the last kRejectedCopiesKept entries. If that were 3, indexes 2, 3 and 4 of five
    // would remain. Adding on the left avoids an unsigned subtraction that could wrap.
    EXPECT_EQ(Files::Exists(aside[i]), i + Files::kRejectedCopiesKept >= aside.size()) << aside[i];
  }
  engine::Clock::UseReal();
}

TEST_F(PreferencesTest, UnusableValuesAreDroppedAndTheRestKept) {
  // 3000000000 lies beyond the int range, which ends at 2147483647. Together with its negative,
  // the list and the null this makes four dropped values, one warning each, while the file itself
  // stays in use.
  WriteFile(file, R"({"ok": 3, "big": 3000000000, "neg": -3000000000, "list": [1], "none": null, "t": "x"})");
  iotest::LogCapture log;
  EXPECT_EQ(Preferences::GetInt("ok"), 3);
  EXPECT_EQ(Preferences::GetString("t"), "x");
  EXPECT_FALSE(Preferences::HasKey("big"));
  EXPECT_FALSE(Preferences::HasKey("neg"));
  EXPECT_FALSE(Preferences::HasKey("list"));
  EXPECT_FALSE(Preferences::HasKey("none"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 4);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The warning shows a value shortened, however large or deep it is.
TEST_F(PreferencesTest, AnUnusableValueIsShownShortened) {
  // Sixty levels are still parsed, unlike the 65 that get a whole file refused above, so just this
  // value is dropped.
  std::string deep = std::string(60, '[') + std::string(60, ']');
  std::string wide = "[";
  for (int i = 0; i < 100000; ++i) wide += "1,";
  wide += "1]";
  // The third entry has a 5000-character key, so the key must be shortened in the message as well
  // as the value.
  WriteFile(file, "{\"deep\": " + deep + ", \"wide\": " + wide + ", \"" + std::string(5000, 'k') + "\": true}");
  iotest::LogCapture log;
  EXPECT_FALSE(Preferences::HasKey("deep"));
  ASSERT_EQ(log.Count(LogLevel::Warning), 3);
  for (const auto& line : log.lines) EXPECT_LT(line.text.size(), 250u) << line.text.substr(0, 300);
  EXPECT_TRUE(log.Contains("Ignoring key \"deep\": unsupported value [[[...]]]"));
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheOldFileAndTriesAgainLater) {
  Preferences::SetInt("a", 1);
  ASSERT_TRUE(Preferences::Save());
  const std::string before = ReadFile(file);

  Preferences::SetInt("a", 2);
  iotest::LogCapture log;
  // The faults stop the save at its successive steps: writing the temp file, syncing it, and
  // renaming it over the old one. After each of them the old file must be intact and the temp file
  // gone.
  for (auto op : {Files::testing::Operation::Write, Files::testing::Operation::Fsync,
                  Files::testing::Operation::Rename}) {
    Files::testing::InjectFault(op, ENOSPC);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_FALSE(Files::Exists(file + ".tmp"));
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 3);

  // A failed save must not mark the table as saved, or this call would find nothing to do and the
  // 2 would be lost.
  EXPECT_TRUE(Preferences::Save());  // still unsaved, so it writes now
  Relaunch();
  EXPECT_EQ(Preferences::GetInt("a"), 2);
}

TEST_F(PreferencesTest, TextThatIsNotUtf8DoesNotBreakTheSave) {
  // The literal is split because b is a hex digit and would otherwise become part of the escape.
  Preferences::SetString("bad", "a\xff" "b");
  Preferences::SetInt("n", 1);
  ASSERT_TRUE(Preferences::Save());
  Relaunch();
  // Just the key is checked: the invalid byte need not come back unchanged, but it must not cost
  // the other entries.
  EXPECT_TRUE(Preferences::HasKey("bad"));
  EXPECT_EQ(Preferences::GetInt("n"), 1);
}

}  // namespace
