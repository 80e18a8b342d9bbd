/*
 * Tests a set of small helpers that have little to do with each other: number ranges, a stepper
 * for nested routines, string checks and path cutting, and directory operations. The routine test
 * drives a scripted enumerator that writes each step to a journal, so the order of calls can be
 * compared as a whole. The directory tests work on the real file system, inside the data directory
 * of a headless app, and read that app's log to see what was refused.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/util/BrantleRangeFloat.h"
#include "core/util/EditorCoroutine.h"
#include "core/util/IOExtentions.h"
#include "core/util/RangeFloat.h"
#include "core/util/RangeInt.h"
#include "core/util/StringExtention.h"
#include "engine/io/Files.h"
#include "engine/testing/HeadlessApp.h"

using ZelmoCoreEx::StringExtention;

namespace {

namespace fs = std::filesystem;

TEST(RangeTest, BoundsOfTheThreeRanges) {
  // A fixed seed makes the 200 draws below repeat from run to run, so seeing both values is not
  // left to luck.
  engine::Random::InitState(1);
  // The upper bound of the integer range is excluded: 3 to 5 yields 3 or 4. Equal bounds return
  // that bound, and the float ranges allow their upper end.
  const ZelmoCoreEx::RangeInt ints(3, 5);
  bool saw3 = false, saw4 = false;
  for (int i = 0; i < 200; ++i) {
    const int v = ints.GetRandomValue();
    ASSERT_TRUE(v == 3 || v == 4) << v;
    saw3 |= v == 3;
    saw4 |= v == 4;
  }
  EXPECT_TRUE(saw3 && saw4);
  EXPECT_EQ(ZelmoCoreEx::RangeInt(5, 5).GetRandomValue(), 5);
  const ZelmoCoreEx::RangeFloat floats(1, 2);
  for (int i = 0; i < 100; ++i) {
    const float v = floats.GetRandomValue();
    ASSERT_TRUE(v >= 1 && v <= 2);
  }
  const Brantle::RangeFloat studio(2, 4);
  // The factor is clamped to 0..1 before blending, so 1.5 gives 4 and -1 gives 2. Inside the
  // range, 0.25 gives 2 + 0.25 * 2 = 2.5.
  EXPECT_FLOAT_EQ(studio.GetLerp(1.5f), 4);
  EXPECT_FLOAT_EQ(studio.GetLerp(-1), 2);
  EXPECT_FLOAT_EQ(studio.GetLerp(0.25f), 2.5f);
  const float r = studio.GetRandom();
  EXPECT_TRUE(r >= 2 && r <= 4);
}

// A routine of named steps; a step may yield a nested routine.
struct Steps : ZelmoCoreEx::IEnumerator {
  // The journal is borrowed, not owned, and must outlive the routine. A null entry in the yields
  // is a plain step with nothing nested.
  Steps(std::string n, std::vector<std::shared_ptr<ZelmoCoreEx::IEnumerator>> y, std::vector<std::string>* j)
      : name(std::move(n)), yields(std::move(y)), journal(j) {}
  bool MoveNext() override {
    if (at >= yields.size()) {
      // Written again on each call after the end, which lets a test see a finished routine being
      // asked once more.
      journal->push_back(name + " done");
      return false;
    }
    journal->push_back(name + " step " + std::to_string(at));
    // The index moves on after the journal line, so the line carries the number of the step being
    // taken.
    current = yields[at++];
    return true;
  }
  std::shared_ptr<ZelmoCoreEx::IEnumerator> Current() const override { return current; }
  std::string name;
  std::vector<std::shared_ptr<ZelmoCoreEx::IEnumerator>> yields;
  std::vector<std::string>* journal;
  size_t at = 0;
  std::shared_ptr<ZelmoCoreEx::IEnumerator> current;
};

TEST(EditorCoroutineTest, NestedRoutinesStepInOrder) {
  std::vector<std::string> journal;
  auto inner = std::make_shared<Steps>("inner", std::vector<std::shared_ptr<ZelmoCoreEx::IEnumerator>>{nullptr, nullptr}, &journal);
  auto outer = std::make_shared<Steps>("outer", std::vector<std::shared_ptr<ZelmoCoreEx::IEnumerator>>{inner}, &journal);
  ZelmoCoreEx::EditorCoroutine routine(outer);
  std::vector<bool> answers;
  // The first call takes outer's step and picks up inner, the next two take inner's steps. The
  // fourth finds inner finished but still answers true, because outer is left to resume. The last
  // two ask outer, which has ended, and answer false.
  for (int i = 0; i < 6; ++i) {
    answers.push_back(routine.MoveNext());
    if (i == 0) {
      // Checked right after the first call, when inner has been yielded but has not stepped yet.
      EXPECT_TRUE(routine.Find(inner.get()));
    }
  }
  EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true, false, false}));
  EXPECT_EQ(journal, (std::vector<std::string>{"outer step 0", "inner step 0", "inner step 1", "inner done",
                                               "outer done", "outer done"}));
  EXPECT_FALSE(routine.Find(inner.get()));
  EXPECT_TRUE(routine.Find(outer.get()));  // the finished outer routine stays
  try {
    routine.Reset();
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "This Operation Is Not Supported.");
  }
}

TEST(StringExtentionTest, IdentifierTests) {
  // The columns are the expected answers of the four checks, in the order they are called below. A
  // space fails the first check but passes the code check, a single trailing newline is tolerated,
  // and empty text fails all four.
  struct Case {
    const char* text;
    bool word, upper, lower, code;
  } cases[] = {
      {"Abc_1", true, true, false, true},
      {"abc", true, false, true, true},
      {"A", true, false, false, true},
      {"a b", false, false, false, true},
      {"Abc\n", true, true, false, true},
      {"", false, false, false, false},
      {"a/b", false, false, false, false},
      {"a*", false, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringExtention::IsStringOnlyContainEnglishNumber(c.text), c.word) << c.text;
    EXPECT_EQ(StringExtention::IsStringOnlyContainEnglishNumberAndStartWithUpperLetter(c.text), c.upper) << c.text;
    EXPECT_EQ(StringExtention::IsStringOnlyContainEnglishNumberAndStartWithLowerLetter(c.text), c.lower) << c.text;
    EXPECT_EQ(StringExtention::IsStringCanUseToGenerateCode(c.text), c.code) << c.text;
  }
}

TEST(StringExtentionTest, PathPiecesAndSharedBuilder) {
  // The result is what lies between the last separator, of either kind, and the last dot. If one
  // of the two is missing the answer is empty, so a bare icon.png gives nothing.
  EXPECT_EQ(StringExtention::GetFileNamePath("C:\\art\\ui\\icon.png"), "icon");
  EXPECT_EQ(StringExtention::GetFileNamePath("art/README"), "");
  EXPECT_EQ(StringExtention::GetFileNamePath("a/b.c.d"), "b.c");
  EXPECT_EQ(StringExtention::GetFileNamePath("icon.png"), "");
  // Everything before Assets is cut off; a path without that folder throws instead of returning an
  // empty string.
  EXPECT_EQ(StringExtention::GetAssetPathFromWindowPath("/home/me/Project/Assets/UI/a.prefab"), "Assets/UI/a.prefab");
  EXPECT_THROW(StringExtention::GetAssetPathFromWindowPath("/home/me"), std::invalid_argument);

  const std::string first = StringExtention::Format("Lv{0} {1:D2}", 3, 7);
  const std::string second = StringExtention::Combine({"a", "b", "c"});
  EXPECT_EQ(first, "Lv3 07");  // taken out before the builder was reused
  EXPECT_EQ(second, "abc");
}

class IOExtentionsTest : public ::testing::Test {
protected:
  engine::testing::HeadlessApp app;
};

TEST_F(IOExtentionsTest, DirectoryHelpersInsideTheDataDirectory) {
  const std::string dir = (app.dataDir() / "cache" / "clips").string();
  EXPECT_EQ(ZelmoCoreEx::IOExtentions::CreateDirIfNotExists(dir), dir);
  EXPECT_TRUE(fs::is_directory(dir));
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // directory is emptied.
  std::ofstream(dir + "/a.bin") << "x";
  ZelmoCoreEx::IOExtentions::EmptyDirIfExists(dir);
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_TRUE(fs::is_empty(dir));

  const std::string file = ZelmoCoreEx::IOExtentions::CombinePath(dir, "b.bin");
  EXPECT_EQ(file, dir + "/b.bin");
  std::ofstream(file) << "y";
  EXPECT_TRUE(ZelmoCoreEx::IOExtentions::DeleteFileIfExists(file));
  // A second delete finds no file and answers false, without logging an error.
  EXPECT_FALSE(ZelmoCoreEx::IOExtentions::DeleteFileIfExists(file));

  ZelmoCoreEx::IOExtentions::DeleteDirIfExists(dir);
  EXPECT_FALSE(fs::exists(dir));
  ZelmoCoreEx::IOExtentions::DeleteDirIfExists(dir);  // already gone: nothing
  EXPECT_TRUE(app.log().Errors().empty());
}

TEST_F(IOExtentionsTest, PathsOutsideTheGameFoldersAreRefused) {
  // The process id keeps test runs that share a temporary directory apart.
  const fs::path outside = fs::temp_directory_path() / ("pourwell-outside-" + std::to_string(::getpid()));
  fs::create_directories(outside);
  std::ofstream(outside / "keep.txt") << "z";
  // Begins with the data directory but climbs out through "..", so comparing unresolved prefixes
  // would accept it.
  const std::string escape = (app.dataDir() / ".." / outside.filename()).string();
  // These are real delete calls, the root directory included; the refusal is what keeps them from
  // the disk. Take care when changing the path check.
  for (const std::string& path : {outside.string(), escape, std::string("/")}) {
    ZelmoCoreEx::IOExtentions::DeleteDirIfExists(path);
    ZelmoCoreEx::IOExtentions::EmptyDirIfExists(path);
    EXPECT_FALSE(ZelmoCoreEx::IOExtentions::DeleteFileIfExists(path + "/keep.txt"));
  }
  EXPECT_TRUE(fs::exists(outside / "keep.txt"));
  // Three paths times three calls, each logging one refusal.
  EXPECT_EQ(app.log().Count("[IOExtentions] refused a path outside the game's folders"), 9);
  // Cleans up through the standard library, since the helpers refuse this directory.
  fs::remove_all(outside);
}

}  // namespace
