// Every board the shipped normal level files build with rows, laid out with
// the shipped layout tables, and again after each pipe the add-pipe prop may
// bring: the pipes stay inside the band between the level screen's top bar
// and its prop bar (with the room a pour into the top row rises into) and
// inside the board's width with their gaps as configured, and each pipe
// count is drawn as large as its most crowded board allows. Limited-time
// boards, whose rows move apart, stay in the same band: their score panel
// stands in the prop bar's place.
#include <algorithm>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "BoardFixture.h"
#include "puzzle/level/LevelFileCutter.h"
#include "puzzle/level/LevelRecordReader.h"
#include "tests/support/ChallengePipeHost.h"
#include "tests/support/ShippedAssets.h"

namespace {

using namespace pourwell_test;

// The level screen at 1080 x 1920, in the board's units (y up from the
// centre): the top bar's lower edge and the prop bar's upper edge.
constexpr float kBandTop = 960 - 40 - 240;
constexpr float kBandBottom = -960 + 40 + 260;
constexpr float kLift = 48;  // a selected pipe rises this much
constexpr float kLargestScale = 1.15f;
constexpr float kSkipTop = -557;        // the coin level's Skip button, over the prop bar
constexpr float kAnimalHeight = 100;    // the duckling or the piggy bank on the big pipe's rim  // a few pipes alone are not blown up further

using testsupport::ReadWholeFile;
using testsupport::ShippedAssetRoot;

class ShippedLayout : public BoardTest {
protected:
  ShippedLayout() {
    std::string error;
    PipeCommonConfigs shipped;
    const std::string tables = ReadWholeFile(ShippedAssetRoot() / "Configs" / "PipeCommonConfigs.json");
    EXPECT_TRUE(engine::json::FromText(tables, shipped, &error)) << error;
    board.pipeCommonConfigs = shipped;
    board.colorListCount = 17;
    const auto consts = nlohmann::json::parse(ReadWholeFile(ShippedAssetRoot() / "Configs" / "GameConstConfigs.json"));
    addable = consts.value("MaxValue_UseAddPipePropCount", 3);
  }

  struct Fill {
    float most = 0;  // the fullest of the count's boards: its widest row's or its block's share of the room
    float scale = 0;
  };

  // Checks the board as it stands; notes how much of the room it takes.
  // Added pipes come from the prop bar, which a limited-time level hides:
  // such boards only count for the fill of their pipe count.
  void Check(const std::string& where, bool added = false) {
    SCOPED_TRACE(where);
    const bool three = board.Is3RowBoard();
    const auto& c = board.pipeCommonConfigs;
    const float boundary = three ? c.GetPipeLayoutBoundaryValue_3() : c.GetPipeLayoutBoundaryValue_2();
    const float W = board.PlayAreaSize.x;
    float top = -1e9f, bottom = 1e9f;
    std::map<int, float> rowWidth;
    for (const auto& p : board.Pipes) {
      const float w = p->rectSize.x * p->scale, h = p->rectSize.y * p->scale;
      const auto at = p->localPosition;
      EXPECT_GE(at.x - w / 2, -W / 2 + boundary - 0.5f) << "pipe " << p->ID;
      EXPECT_LE(at.x + w / 2, W / 2 - boundary + 0.5f) << "pipe " << p->ID;
      top = std::max(top, at.y);
      bottom = std::min(bottom, at.y - h);
      rowWidth[p->PipeRow] = std::max(rowWidth[p->PipeRow], 2 * std::abs(at.x) + w);
    }
    // On the screen: the board stands centred, or lowered for the pours into its top row.
    const float scale = board.Pipes.front()->scale;
    const float drop = board.RowBoardDrop();
    const float highest = top - drop + std::max(kLift, BoardModel::PourRise * scale);
    const float lowest = bottom - drop;
    const bool limited = host.mode == GameMode::SpecialLevel_LimitedTime;
    if (!limited || !added) {
      EXPECT_LE(highest, kBandTop + 0.5f) << "under the top bar";
      EXPECT_GE(lowest, kBandBottom - 0.5f) << "over the prop bar";
    }
    float widest = 0;
    for (const auto& [row, width] : rowWidth) widest = std::max(widest, width);
    // A limited-time board's rows are as tall as a normal board's once its own offset is taken out.
    const float apart = limited && three ? 2 * c.GetPipeLayoutBoundaryValue_3Row_LimitedTimeLevel() : 0;
    const float share = std::max(widest / (W - 2 * boundary), (highest - lowest - apart) / (kBandTop - kBandBottom));
    Fill& f = fills[{three, board.PipeCount()}];
    f.most = std::max(f.most, share);
    f.scale = scale;
  }

  int addable = 3;
  std::map<std::pair<bool, int>, Fill> fills;
};

TEST_F(ShippedLayout, EveryShippedBoardFillsTheBandBetweenTheBars) {
  LogLines log;
  int boards = 0;
  for (const char* name : {"NormalLevelData", "NormalLevelData_2", "NormalLevelData_3", "NormalLevelData_New",
                           "NormalLevelData_New2", "ABDifficultLevelData", "SpecialLevelData_LimitedTimeLevel"}) {
    const std::string file = name;
    const std::string text = ReadWholeFile(ShippedAssetRoot() / "LevelConfigs" / (file + ".txt"));
    ASSERT_FALSE(text.empty()) << file;
    const bool lines = file.rfind("NormalLevelData", 0) == 0;
    const auto records = lines ? Data::LevelFileCutter::CutLines(text) : Data::LevelFileCutter::CutBraces(text);
    host.mode = file.rfind("SpecialLevelData_LimitedTime", 0) == 0 ? GameMode::SpecialLevel_LimitedTime
                                                                    : GameMode::Normal;
    for (size_t i = 0; i < records.size(); ++i) {
      if (file == "NormalLevelData_2" && i == 0) continue;  // the big-pipe first level places its own pipes
      const std::string where = file + " record " + std::to_string(i + 1);
      ASSERT_EQ(Build(records[i]), EBoardBuildResult::Built) << where;
      ++boards;
      Check(where);
      for (int added = 1; added <= addable; ++added) {
        if (!board.AddNewPiecePipe(4)) break;
        Check(where + " and " + std::to_string(added) + " added pipes", true);
      }
    }
  }
  EXPECT_GT(boards, 3000);
  EXPECT_FALSE(log.Has("间距不够")) << "a row squeezed its gaps";
  EXPECT_FALSE(log.Has("may cause bottle to exceed bounds"));
  // Each count is as large as its fullest board allows (or as large as pipes get).
  for (const auto& [key, fill] : fills) {
    SCOPED_TRACE(::testing::Message() << key.second << " pipes" << (key.first ? ", three rows" : ""));
    EXPECT_LE(fill.scale, kLargestScale + 0.005f);
    if (fill.scale >= kLargestScale - 0.005f) continue;
    EXPECT_GE(fill.most, 0.93f) << "scale " << fill.scale;
  }
}

// Big-pipe boards (the daily challenge's days, the coin levels) stand as
// their records place them, with the big pipe's rim at the top bar: the
// board is lowered, or shrunk where the room below runs out, so the animal
// on the rim stays under the top bar and the lowest pipe over the prop bar,
// or over the coin level's Skip.
TEST(ShippedBigPipeLayout, EveryBoardKeepsItsAnimalUnderTheTopBarAndItsPipesOverTheBottom) {
  LogLines log;
  testsupport::ChallengePipeHost<TestHost> host;
  const auto daily = nlohmann::json::parse(ReadWholeFile(ShippedAssetRoot() / "Configs" / "DailyChallengeConfigs.json"));
  std::string error;
  ASSERT_TRUE(engine::json::FromText(daily["ChallengePipeConfigs"].dump(), host.configs, &error)) << error;
  BoardModel board;
  board.SetHost(&host);
  board.CreateStandardPipe();

  std::vector<std::pair<std::filesystem::path, GameMode>> files = {
      {ShippedAssetRoot() / "LevelConfigs" / "SpecialLevelData_GoldLevel.txt", GameMode::SpecialLevel_Gold}};
  for (const auto& entry : std::filesystem::directory_iterator(ShippedAssetRoot() / "DaliyChallengeLevelConfigs"))
    files.emplace_back(entry.path(), GameMode::DailyChallenge);
  int boards = 0, shrunk = 0;
  for (const auto& [file, mode] : files) {
    host.mode = mode;
    const float bottomBar = mode == GameMode::SpecialLevel_Gold ? kSkipTop : kBandBottom;
    const auto records = Data::LevelFileCutter::CutBraces(ReadWholeFile(file));
    for (size_t i = 0; i < records.size(); ++i) {
      SCOPED_TRACE(file.filename().string() + " record " + std::to_string(i + 1));
      Data::DailyChallengeLevelData record;
      ASSERT_TRUE(Data::ReadLevelRecord(records[i], record).ok());
      record.Init();
      board.Init();
      ASSERT_EQ(board.InitDailyChallengePipes(&record), EBoardBuildResult::Built);
      ASSERT_NE(board.specialPipe, nullptr);
      const BoardModel::BoardFit fit = board.BigPipeBoardFit();
      const auto onScreen = [&](float y) { return fit.scale * y - fit.drop; };
      EXPECT_LE(onScreen(board.specialPipe->localPosition.y + kAnimalHeight), kBandTop + 0.5f);
      for (const auto& p : board.Pipes)
        EXPECT_GE(onScreen(p->localPosition.y - p->rectSize.y * p->scale), bottomBar - 0.5f) << "pipe " << p->ID;
      EXPECT_GE(fit.scale, 0.85f);
      shrunk += fit.scale < 1;
      ++boards;
    }
  }
  EXPECT_GT(boards, 300);
  EXPECT_GT(shrunk, 0);  // the two-row days need it
}

}  // namespace
