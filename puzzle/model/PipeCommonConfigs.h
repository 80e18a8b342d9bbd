#pragma once
// The board's layout tables: pipe scale, gaps and blocker placement per pipe
// count, pour offsets and curtain key looks. Designers' data; the defaults
// here are the ones a new asset or entry starts with.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "puzzle/model/GameTypes.h"

namespace ScriptsCode::Pipe {

struct ScaleAndPositionConfig {
  engine::Vector3 scale{1, 1, 1};
  engine::Vector2 tempPosition;
};

struct ScrollScaleAndPositionConfig {
  engine::Vector3 sacle{1, 1, 1};
  std::vector<engine::Vector2> positionData;
  // Entry count - 1; (0, 0) below 1 or past the list.
  engine::Vector2 GetTempPosition(int count) const;
};

struct PipeScaleConfig {
  std::string pipeCountGroup;  // "4,5,6": the pipe counts this entry serves
  float scale = 0.7f;
  std::string pipePourPositonId;
  ScaleAndPositionConfig linkConfigs;
  ScaleAndPositionConfig curtainConfigs;
  ScaleAndPositionConfig curtainKeyConfigs;
  ScrollScaleAndPositionConfig scrollConfig;
};

struct PipeLayoutInfo {
  std::string pipeCountGroup;
  float IntervalX = 30;
};
using PipeLayoutInfo_3 = PipeLayoutInfo;

struct PipeLayoutConfig {
  std::vector<PipeLayoutInfo> PipeLayoutInfos;
  float boundaryValue = 0;
  float IntervalY = 60;
};

struct PipeLayoutConfig_3 {
  std::vector<PipeLayoutInfo_3> PipeLayoutInfos;
  float boundaryValue = 40;
  float IntervalY = 60;
  float IntervalY_LimitedTimeLevel = 80;
};

struct LayoutConfig_Pipe_3 {
  std::vector<PipeScaleConfig> PipeScaleConfigs;
  PipeLayoutConfig_3 PipeLayoutConfigs;
};

struct PipePositionConfig {
  std::string Id;
  std::vector<engine::Vector2> pourWaterOffsets_Right;
  std::vector<engine::Vector2> pourWaterOffsets_Left;
};

struct PipeCurtainKeyConfig {
  int keyId = 0;
  std::string keyColor;
};

class PipeCommonConfigs {
public:
  std::vector<PipeScaleConfig> PipeScaleConfigs;
  PipeLayoutConfig PipeLayoutConfigs;
  std::vector<PipePositionConfig> PipePositionConfigs;
  std::vector<PipePositionConfig> ShortPipePositionConfigs;
  ::ScriptsCode::Pipe::LayoutConfig_Pipe_3 LayoutConfig_Pipe_3;
  std::vector<PipeCurtainKeyConfig> PipeCurtainKeyConfigs;

  // Lookups by pipe count take the first entry whose group lists the count
  // as a whole number; a miss logs "没有配置 {0}  缩放数据，检查配置".
  float GetPipeScale(int count) const;       // 0.48 on a miss
  float GetPipeScale_3Row(int count) const;  // 0.48 on a miss
  const PipeScaleConfig* GetPipeScaleConfigByPipeCount(int count, bool is3RowPipes) const;
  std::string GetPipePositionId(int count, GameMode mode) const;  // "1" on a miss or outside Normal mode
  float GetPipeLayoutInterval_X(int count) const;       // 20 on a miss
  float GetPipeLayoutInterval_X_3Row(int count) const;  // 20 on a miss
  float GetPipeLayoutBoundaryValue_2() const { return PipeLayoutConfigs.boundaryValue; }
  float GetPipeLayoutBoundaryValue_3() const { return LayoutConfig_Pipe_3.PipeLayoutConfigs.boundaryValue; }
  float GetPipeLayoutBoundaryValue_3Row_LimitedTimeLevel() const {
    return LayoutConfig_Pipe_3.PipeLayoutConfigs.IntervalY_LimitedTimeLevel;
  }
  float GetPipeLayoutInterval_Y() const { return PipeLayoutConfigs.IntervalY; }
  float GetPipeLayoutInterval_Y_3Row() const { return LayoutConfig_Pipe_3.PipeLayoutConfigs.IntervalY; }
  const PipePositionConfig* GetPipePositionConfigs(int count, bool isShortPipe, GameMode mode) const;
  // keyColor of the first entry with that key id; none logs "没有 keyId== {0} 配置".
  std::optional<std::string> GetContainKeyColor(int keyId) const;

  // Whether a group text lists the count: comma-separated whole numbers,
  // spaces around each ignored. A malformed group is logged and matches nothing.
  static bool GroupHasCount(std::string_view group, int count);
};

}  // namespace ScriptsCode::Pipe
