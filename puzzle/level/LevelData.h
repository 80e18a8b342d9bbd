#pragma once
// The level records as read from the level files: the base `LevelData`, the
// normal-board `NewLevelData` and the big-pipe `DailyChallengeLevelData`,
// with the per-pipe data `Init` builds from "ids". Absent keys keep the
// defaults written here; absent arrays and strings are empty optionals.
#include <optional>
#include <string>
#include <vector>

#include "puzzle/model/PipeData.h"

namespace Data {

// The most pipes a record may hold: the board's largest layout (the last
// pipe-count group of the layout configuration). The reader refuses a
// record past it as a whole.
inline constexpr int kLargestBoardPipes = 21;

struct PipePosition {
  float X = 0, Y = 0;
};

// "specialPosition" is written with lower-case keys.
struct SpecialPosition {
  float x = 0, y = 0;
};

class LevelData {
public:
  virtual ~LevelData() = default;

  int levelId = 0;
  std::optional<std::vector<int>> ids;

  // Built by Init, not part of the file.
  std::vector<ScriptsCode::Pipe::PipeData> pipeDatas;

  // Builds pipeDatas from "ids" (four per pipe, top slot first); false
  // without "ids". A second call replaces the list.
  virtual bool Init();

  int PipeCount() const { return static_cast<int>(pipeDatas.size()); }

protected:
  void BuildPipes(const std::optional<std::vector<int>>* markIds);
};

class NewLevelData : public LevelData {
public:
  int index = 0;
  std::optional<std::vector<int>> markIds;
  bool forceMarkOn = false;
  std::optional<std::vector<int>> clothIds;
  std::optional<std::vector<int>> BaseIds;
  std::optional<std::vector<int>> PackageIds;
  std::optional<std::vector<int>> rowDatas;
  std::optional<std::string> shortPipeData;
  std::optional<std::string> curtainData;
  std::optional<std::string> linkData;
  std::optional<std::string> scrollData;
  std::optional<std::string> labelData;
  int startColorId = 0;
  int allColorValue = 0;
  int difficultyLevel = 1;

  // Also fills each pipe's markData (missing entries 0).
  bool Init() override;

  // Entry i of a per-pipe array, 0 when the array is absent or shorter.
  static int PerPipe(const std::optional<std::vector<int>>& values, int i);
  // A blocker string that is present and not empty.
  static bool HasText(const std::optional<std::string>& text) { return text && !text->empty(); }
};

class DailyChallengeLevelData : public LevelData {
public:
  int specialColorId = 0;
  int specialPipeType = 0;
  int startValue = 0;
  int maxValue = 0;
  float smallPipeScale = 1;
  SpecialPosition specialPosition;
  std::optional<std::vector<PipePosition>> normalPositions;
  std::optional<std::vector<PipePosition>> AddPositions;
};

// Where small pipe i of a big-pipe board stands: entry i of "normalPositions";
// past its end (or without it) the error "没有找到瓶子位置数据 index= i" and (1, 1).
PipePosition SmallPipePosition(const DailyChallengeLevelData& data, int i);

}  // namespace Data
