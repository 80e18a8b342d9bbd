#pragma once
// The level tool's board: the game's own BoardModel built headless from a
// level record, with a host that answers the mode and the hidden-layer
// setting, and the configuration every build reads (layout tables, palette,
// the hub's numbers). Nothing here knows a rule; the board does.
#include <memory>
#include <string>
#include <vector>

#include "puzzle/level/LevelData.h"
#include "puzzle/model/BoardModel.h"
#include "puzzle/solver/BoardSolver.h"

namespace levelgen {

using ScriptsCode::Pipe::BoardModel;
using ScriptsCode::Pipe::GameMode;
using ScriptsCode::Pipe::PipeModel;

// Where a level record is played.
enum class LevelKind {
  Normal = 0,       // normal file, overlays and difficult variants
  LimitedTime = 1,  // recoloured at every start: structural checks only
  Coin = 2,         // big-pipe records
  Daily = 3,
  BigPipeLevel1 = 4,
};

GameMode ModeOf(LevelKind kind);
bool IsBigPipeKind(LevelKind kind);

// What the game reads around a board, loaded once from the assets.
struct LevelContext {
  ScriptsCode::Pipe::PipeCommonConfigs pipeCommonConfigs;
  int colorListCount = 0;  // palette entries; the last is the hidden colour
  std::vector<int> paletteColorIds;  // colorId of each palette entry, in list order
  engine::Vector2 playAreaSize{1000, 1500};
  ScriptsCode::Pipe::PipeTemplateSizes templates;

  // Hub values (GameConstConfigs, TeachConfigs).
  int difficultStartLevel = 15;
  int difficultInterval = 5;
  int maxAddPipeCount = 3;  // MaxValue_UseAddPipePropCount
  std::vector<int> teachLevels;  // TeachConfigs entries 1..8 in their order
  bool teachLevelsFromHub = false;

  // Values the later configurations must supply (limited-time difficulty
  // levels, daily-challenge big-pipe types).
  std::vector<int> limitedTimeDifficultyLevels{1, 2, 3};
  std::vector<int> specialPipeTypes{1, 2, 3};

  // Found from the layout tables: the most pipes a board may start with
  // (its count and every count the add-pipe prop reaches have entries and
  // fit without squeezing), and whether three-row boards fit too.
  int maxBoardPipes = 14;
  bool supportsThreeRows = false;

  int HiddenColorId() const { return colorListCount; }
  bool IsDifficultLevel(int level) const {
    return difficultInterval > 0 && level >= difficultStartLevel && level % difficultInterval == 0;
  }
};

// Answers the board's questions; the rest keeps its harmless defaults.
using HeadlessHost = ScriptsCode::Pipe::SearchHost;

// A board built from one record.
class LevelBoard {
public:
  LevelBoard(const LevelContext& context, LevelKind kind, bool markWaterSetting);
  LevelBoard(const LevelBoard&) = delete;
  LevelBoard& operator=(const LevelBoard&) = delete;

  // Init and build; false when the board refuses the record.
  bool Build(const Data::NewLevelData& record);
  bool Build(const Data::DailyChallengeLevelData& record);

  BoardModel& board() { return *board_; }
  const BoardModel& board() const { return *board_; }
  HeadlessHost& host() { return host_; }
  LevelKind kind() const { return kind_; }

  // The game's win is latched and nothing is left to play: every short-pipe
  // queue used up and, on big-pipe boards, the big pipe full (not the
  // logged default win).
  bool IsCleanWin() const;

private:
  void Prepare();
  const LevelContext* context_;
  LevelKind kind_;
  HeadlessHost host_;
  std::unique_ptr<BoardModel> board_;
};

}  // namespace levelgen
