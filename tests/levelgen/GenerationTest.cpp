// The same seed makes the same files, byte for byte, whatever the number of
// threads: a small run is compared across thread counts and with the head
// of every committed file it covers.
#include <map>
#include <string>
#include <vector>

#include "puzzle/level/LevelFileCutter.h"
#include "tests/levelgen/LevelgenFixture.h"
#include "tools/levelgen/ContentGenerator.h"

namespace levelgen_test {
namespace {

using levelgen::ContentOptions;
using levelgen::ContentResult;

ContentOptions SmallRun(int threads) {
  ContentOptions o;
  o.seed = 0x506F7572;  // the shipped seed (LevelTool's default)
  o.threads = threads;
  o.normalLevels = 16;  // the first difficult level is 15
  o.overlayLevels = 2;
  o.coinLevels = 2;
  o.dailyChallenges = false;
  return o;  // the limited-time count stays the shipped one: it sets their curve
}

std::map<std::string, std::string> Files(const ContentResult& r) {
  std::map<std::string, std::string> files;
  for (const auto& f : r.files) files[f.resourcePath] = f.text;
  return files;
}

std::vector<std::string> Records(const std::string& path, const std::string& text) {
  const bool lines = path.find("NormalLevelData") != std::string::npos;
  return lines ? Data::LevelFileCutter::CutLines(text) : Data::LevelFileCutter::CutBraces(text);
}

TEST_F(LevelgenTest, SameSeedSameFilesOnOneOrManyThreads) {
  const auto one = levelgen::GenerateContent(context(), Shipped().handMade, SmallRun(1));
  ASSERT_TRUE(one.ok) << (one.errors.empty() ? "" : one.errors.front());
  const auto many = levelgen::GenerateContent(context(), Shipped().handMade, SmallRun(6));
  ASSERT_TRUE(many.ok);
  EXPECT_EQ(Files(one), Files(many));

  // Each record of the small run is the committed file's record at the same place.
  int compared = 0;
  for (const auto& [path, text] : Files(one)) {
    std::string committed;
    const std::string file = levelgen::FindLevelFile(AssetRoot(), path);
    ASSERT_FALSE(file.empty()) << path << " is not committed";
    ASSERT_TRUE(levelgen::ReadFile(file, committed));
    const auto made = Records(path, text);
    const auto shipped = Records(path, committed);
    ASSERT_LE(made.size(), shipped.size()) << path;
    for (size_t i = 0; i < made.size(); ++i, ++compared) EXPECT_EQ(made[i], shipped[i]) << path << " record " << i + 1;
  }
  EXPECT_GT(compared, 16 + 3 * 2 + 1 + 5 + 2);
}

TEST_F(LevelgenTest, AnotherSeedMakesOtherLevels) {
  ContentOptions a = SmallRun(4);
  a.normalLevels = 4;
  a.overlayLevels = 0;
  a.coinLevels = 1;
  a.limitedTimeLevels = 1;
  ContentOptions b = a;
  b.seed = a.seed + 1;
  const auto ra = levelgen::GenerateContent(context(), {}, a);
  const auto rb = levelgen::GenerateContent(context(), {}, b);
  ASSERT_TRUE(ra.ok && rb.ok);
  EXPECT_NE(Files(ra).at(levelgen::LevelFilePaths::Normal), Files(rb).at(levelgen::LevelFilePaths::Normal));
  EXPECT_NE(Files(ra).at(levelgen::LevelFilePaths::Gold), Files(rb).at(levelgen::LevelFilePaths::Gold));
}

}  // namespace
}  // namespace levelgen_test
