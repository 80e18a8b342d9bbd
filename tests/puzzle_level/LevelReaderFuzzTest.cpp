// Damaged level files: realistic records with bytes flipped, dropped or
// doubled go through the cutter, the reader, Init, the row split and the
// check without a crash or a sanitizer report, and a failed read leaves the
// record it was given as it was.
#include <gtest/gtest.h>

#include <random>

#include "LevelFixtureFiles.h"
#include "LevelTestSupport.h"
#include "puzzle/level/LevelFileCutter.h"
#include "puzzle/level/LevelRecordReader.h"
#include "puzzle/level/LevelRows.h"
#include "puzzle/level/LevelValidator.h"

namespace {

using namespace pourwell_test;

std::string Mutate(std::string text, std::mt19937& rng) {
  static const char kBytes[] = "{}[],:\"_|-0123456789 x\r\n\t";
  const int edits = 1 + static_cast<int>(rng() % 4);
  for (int e = 0; e < edits && !text.empty(); ++e) {
    const size_t at = rng() % text.size();
    switch (rng() % 3) {
      case 0: text[at] = kBytes[rng() % (sizeof kBytes - 1)]; break;
      case 1: text.erase(at, 1 + rng() % 3); break;
      default: text.insert(at, 1, kBytes[rng() % (sizeof kBytes - 1)]); break;
    }
  }
  return text;
}

class LevelReaderFuzz : public QuietTest {};

TEST_F(LevelReaderFuzz, DamagedRecordsReadSafelyOrNotAtAll) {
  LevelFixtureSizes sizes;
  sizes.normal = 60;
  sizes.months = {1};
  sizes.gold = sizes.limitedTime = 20;
  const auto files = MakeLevelFixture(sizes);
  std::vector<std::string> records = Data::LevelFileCutter::CutLines(files.at("LevelConfigs/NormalLevelData"));
  for (const char* path : {"LevelConfigs/SpecialLevelData_GoldLevel", "LevelConfigs/SpecialLevelData_LimitedTimeLevel"})
    for (auto& r : Data::LevelFileCutter::CutBraces(files.at(path))) records.push_back(std::move(r));

  Data::LevelValidationContext context;
  context.hiddenColorId = 17;
  context.curtainKeyIds = std::vector<int>{1, 2, 3};
  std::mt19937 rng(99);
  int read = 0, refused = 0;
  for (int round = 0; round < 1500; ++round) {
    const std::string text = Mutate(records[rng() % records.size()], rng);

    Data::NewLevelData normal;
    normal.levelId = -77;  // a failed read must not touch it
    if (Data::ReadLevelRecord(text, normal).ok()) {
      ++read;
      normal.Init();
      Data::LevelRows::Split(normal.PipeCount(), normal.rowDatas);
      Data::LevelValidator::Validate(normal, context);
    } else {
      ++refused;
      EXPECT_EQ(normal.levelId, -77) << text;
      EXPECT_FALSE(normal.ids);
    }
    Data::DailyChallengeLevelData big;
    if (Data::ReadLevelRecord(text, big).ok()) {
      big.Init();
      EXPECT_EQ(big.PipeCount(), big.ids ? static_cast<int>(big.ids->size() / 4) : 0);
    }
  }
  // Both paths must be exercised, or this checks little.
  EXPECT_GT(read, 150);
  EXPECT_GT(refused, 150);
}

TEST_F(LevelReaderFuzz, DamagedBraceFilesCutIntoWholeObjects) {
  LevelFixtureSizes sizes;
  sizes.normal = 20;
  sizes.months = {1};
  sizes.gold = 30;
  const std::string file = MakeLevelFixture(sizes).at("LevelConfigs/SpecialLevelData_GoldLevel");
  std::mt19937 rng(5);
  for (int round = 0; round < 200; ++round) {
    for (const auto& record : Data::LevelFileCutter::CutBraces(Mutate(file, rng))) {
      ASSERT_FALSE(record.empty());
      EXPECT_EQ(record.front(), '{');
      EXPECT_EQ(record.back(), '}');
      EXPECT_EQ(record.find_first_of("\r\n\t"), std::string::npos);
    }
  }
}

}  // namespace
