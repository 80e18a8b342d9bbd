// The committed level files as the game meets them: read by the level-data
// holder without a logged error, every record through the tool's checks and
// a sample of them proven with the game's rules (`levelgen check` proves
// them all).
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "puzzle/level/DataManager.h"
#include "puzzle/level/LevelFileCutter.h"
#include "tests/levelgen/LevelgenFixture.h"
#include "tools/levelgen/ContentCheck.h"
#include "tools/levelgen/ContentGenerator.h"
#include "tools/levelgen/LevelDifficulty.h"
#include "tools/levelgen/LevelSolver.h"
#include "tools/levelgen/LogCapture.h"

namespace levelgen_test {
namespace {

// The holder's files come from the asset folder on disk.
class DiskHost : public ILevelDataHost {
public:
  const levelgen::LevelContext* context = nullptr;
  // The getters below return these at call time, so a test switches month, opening or variant by
  // writing the fields between calls.
  int month = 1, abNew = 0, ab100 = 0, variant = 1, special = 0, limited = 0;
  bool bigPipeLevel1 = false;

  std::shared_ptr<const engine::TextAsset> LoadTextAsset(const std::string& path) override {
    const std::string file = levelgen::FindLevelFile(AssetRoot(), path);
    auto asset = std::make_shared<engine::TextAsset>();
    // A path with no file and a file that cannot be read give the same answer, a null asset.
    if (file.empty() || !levelgen::ReadFile(file, asset->text)) return nullptr;
    return asset;
  }
  void UnloadUnusedAssets() override {}
  int IsOpen_ABLevelData_New() const override { return abNew; }
  int IsOpen_ABLevelData_100() const override { return ab100; }
  int Get_GameDifficultyLevel_Type() const override { return 1; }
  bool IsUseSpecialLevel_Level1() const override { return bigPipeLevel1; }
  bool IsDifficultyLevel(int level) const override { return context->IsDifficultLevel(level); }
  int GetUseDifficultyLevelIndex() override { return variant; }
  int LevelIndex_Special() const override { return special; }
  int LevelIndex_UnlimitedTime() const override { return limited; }
  int CurrentMonth() const override { return month; }
};

class ShippedContentTest : public LevelgenTest {
protected:
  // The manager works through a pointer to the host, so the host must outlive it; the tests
  // declare the host first, which destroys it last.
  std::unique_ptr<DataManager> Holder(DiskHost& host) {
    host.context = &context();
    auto holder = std::make_unique<DataManager>(&host);
    // The hidden colour and the curtain keys come from the real configuration, so the holder
    // judges records by the ids the tool itself loaded.
    holder->validationContext.hiddenColorId = context().HiddenColorId();
    std::vector<int> keys;
    for (const auto& k : context().pipeCommonConfigs.PipeCurtainKeyConfigs) keys.push_back(k.keyId);
    holder->validationContext.curtainKeyIds = keys;
    return holder;
  }
  // Errors, and the holder's findings on a record (logged as warnings).
  static std::string Errors(const levelgen::LogCapture& log) {
    std::string s;
    for (const auto& l : log.lines())
      if (l.level >= engine::LogLevel::Error || l.text.find("[DataManager]") != std::string::npos) s += l.text + "\n";
    return s;
  }
};

TEST_F(ShippedContentTest, EveryNormalLevelAndOpeningStartsWithoutALoggedError) {
  // 0: the base file; 1, 2: the _New and _New2 openings; 3: _3; 4: big-pipe level 1.
  for (int opening = 0; opening <= 4; ++opening) {
    // Each opening gets its own host and holder, so nothing loaded for one can answer for the
    // next.
    DiskHost host;
    host.abNew = opening == 1 ? 1 : opening == 2 ? 2 : 0;
    host.ab100 = opening == 3 ? 1 : 0;
    host.bigPipeLevel1 = opening == 4;
    auto holder = Holder(host);
    // The capture starts before the load, so complaints from loading the files count as well as
    // those from setting a level.
    levelgen::LogCapture log;
    holder->LoadLevelConfigData_New();
    ASSERT_TRUE(holder->LoadABLevelData());
    ASSERT_TRUE(holder->normalLevelData);
    const int levels = static_cast<int>(holder->normalLevelData->size());
    ASSERT_GE(levels, 1500);
    for (int level = 1; level <= (opening == 0 ? levels : 100); ++level) {
      // Runs through variants 1 to 5 as the level rises: level 7 asks for 3, level 10 for 1. The
      // index check below proves that the holder took that variant.
      host.variant = 1 + level % 5;
      // With the big pipe in use, level 1 goes through its own call and the normal path starts at
      // level 2.
      if (opening == 4 && level == 1) {
        ASSERT_TRUE(holder->SetLevel1_UseBigPipe());
        continue;
      }
      ASSERT_TRUE(holder->SetNormalLevelData(level)) << "level " << level;
      if (context().IsDifficultLevel(level)) {
        EXPECT_EQ(holder->normallevelData->levelId, level);
        EXPECT_EQ(holder->normallevelData->index, host.variant) << "level " << level;
      }
    }
    EXPECT_EQ(Errors(log), "") << "opening " << opening;
  }
}

TEST_F(ShippedContentTest, EverySpecialAndDailyRecordStartsWithoutALoggedError) {
  DiskHost host;
  auto holder = Holder(host);
  levelgen::LogCapture log;
  holder->LoadSpecialLevel();
  ASSERT_GE(holder->GetSpecialLevelDataCount(), 60);
  ASSERT_GE(holder->GetLimitedTimeLevelDataCount(), 60);
  // The argument stays 0 because the host's index picks the record; the loop moves that index
  // directly.
  for (host.special = 0; host.special < holder->GetSpecialLevelDataCount(); ++host.special)
    ASSERT_TRUE(holder->SetGoldLevelData(0)) << host.special;
  for (host.limited = 0; host.limited < holder->GetLimitedTimeLevelDataCount(); ++host.limited)
    ASSERT_TRUE(holder->SetLimitedTimeLevelData(0)) << host.limited;
  for (host.month = 1; host.month <= 12; ++host.month) {
    // The daily records belong to a month, so the configuration is loaded again each time the
    // month changes.
    holder->LoadLevelConfigData_New();
    for (int day = 1; day <= levelgen::DaysInMonth(host.month); ++day) {
      ASSERT_TRUE(holder->SetDailyChallengeLevelData(day)) << host.month << "/" << day;
      EXPECT_EQ(holder->dailyChallengeData->levelId, day);
    }
  }
  EXPECT_EQ(Errors(log), "");
}

TEST_F(ShippedContentTest, EveryRecordPassesTheChecksAndASampleIsProven) {
  levelgen::CheckOptions options;
  options.threads = 4;
  options.proveEvery = 37;  // `levelgen check` proves every record
  options.measureDifficulty = false;
  const auto result = levelgen::CheckShippedContent(context(), AssetRoot(), options);
  std::string errors;
  // Twenty errors are enough to read; the verdict rests on result.ok, which this cut does not
  // touch.
  for (size_t i = 0; i < result.errors.size() && i < 20; ++i) errors += result.errors[i] + "\n";
  EXPECT_TRUE(result.ok) << errors;
  // A floor under the sample, so a run that proves next to nothing cannot pass.
  EXPECT_GT(result.proven, 90);
}

TEST_F(ShippedContentTest, DifficultVariantsGrowHarderWithTheirNumber) {
  std::string text;
  ASSERT_TRUE(levelgen::ReadFile(levelgen::FindLevelFile(AssetRoot(), levelgen::LevelFilePaths::Difficult), text));
  // The five variants of a level lie together. The middle start is rounded down to a whole group:
  // with 103 records, 51 / 5 * 5 gives 50. The last start, size() - 5, needs at least five
  // records.
  const auto records = Data::LevelFileCutter::CutBraces(text);
  // Three difficult levels, early, middle and late.
  for (const size_t first : {size_t{0}, records.size() / 2 / 5 * 5, records.size() - 5}) {
    // Below a difficulty of 0, so the first variant can pass the strict comparison.
    int last = -1;
    for (size_t i = first; i < first + 5; ++i) {
      const auto record = Read<Data::NewLevelData>(records[i]);
      EXPECT_EQ(record.index, static_cast<int>(i - first) + 1);
      const auto solved = levelgen::SolveLevel(context(), levelgen::LevelKind::Normal, record, {});
      // Asserted before measuring, because the difficulty is computed from the length of this
      // solution.
      ASSERT_TRUE(solved.solved()) << records[i];
      const int d = levelgen::MeasureDifficulty(context(), levelgen::LevelKind::Normal, record,
                                                static_cast<int>(solved.moves.size()))
                        .value;
      EXPECT_GT(d, last) << "level " << record.levelId << " variant " << record.index;
      last = d;
    }
  }
}

}  // namespace
}  // namespace levelgen_test
