#pragma once
// The board's layout tables: pipe scale, gaps and blocker placement per pipe
// count, pour offsets and curtain key looks. Designers' data; the defaults
// here are the ones a new asset or entry starts with. Read from JSON with
// the field names as keys (assets/Configs/PipeCommonConfigs.json).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/Json.h"
#include "core/util/ConfigCodecs.h"
#include "puzzle/model/GameTypes.h"

namespace ScriptsCode::Pipe {

struct ScaleAndPositionConfig {
  engine::Vector3 scale{1, 1, 1};
  engine::Vector2 tempPosition;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("scale", &ScaleAndPositionConfig::scale),
                                                      engine::json::F("tempPosition", &ScaleAndPositionConfig::tempPosition));
};

struct ScrollScaleAndPositionConfig {
  engine::Vector3 sacle{1, 1, 1};
  std::vector<engine::Vector2> positionData;
  // Entry count - 1; (0, 0) below 1 or past the list.
  engine::Vector2 GetTempPosition(int count) const;

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("sacle", &ScrollScaleAndPositionConfig::sacle),
                           engine::json::F("positionData", &ScrollScaleAndPositionConfig::positionData));
};

struct PipeScaleConfig {
  std::string pipeCountGroup;  // "4,5,6": the pipe counts this entry serves
  float scale = 0.7f;
  std::string pipePourPositonId;
  ScaleAndPositionConfig linkConfigs;
  ScaleAndPositionConfig curtainConfigs;
  ScaleAndPositionConfig curtainKeyConfigs;
  ScrollScaleAndPositionConfig scrollConfig;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("pipeCountGroup", &PipeScaleConfig::pipeCountGroup), engine::json::F("scale", &PipeScaleConfig::scale),
      engine::json::F("pipePourPositonId", &PipeScaleConfig::pipePourPositonId),
      engine::json::F("linkConfigs", &PipeScaleConfig::linkConfigs),
      engine::json::F("curtainConfigs", &PipeScaleConfig::curtainConfigs),
      engine::json::F("curtainKeyConfigs", &PipeScaleConfig::curtainKeyConfigs),
      engine::json::F("scrollConfig", &PipeScaleConfig::scrollConfig));
};

struct PipeLayoutInfo {
  std::string pipeCountGroup;
  float IntervalX = 30;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("pipeCountGroup", &PipeLayoutInfo::pipeCountGroup),
                                                      engine::json::F("IntervalX", &PipeLayoutInfo::IntervalX));
};
using PipeLayoutInfo_3 = PipeLayoutInfo;

struct PipeLayoutConfig {
  std::vector<PipeLayoutInfo> PipeLayoutInfos;
  float boundaryValue = 0;
  float IntervalY = 60;

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("PipeLayoutInfos", &PipeLayoutConfig::PipeLayoutInfos),
                           engine::json::F("boundaryValue", &PipeLayoutConfig::boundaryValue),
                           engine::json::F("IntervalY", &PipeLayoutConfig::IntervalY));
};

struct PipeLayoutConfig_3 {
  std::vector<PipeLayoutInfo_3> PipeLayoutInfos;
  float boundaryValue = 40;
  float IntervalY = 60;
  float IntervalY_LimitedTimeLevel = 80;

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("PipeLayoutInfos", &PipeLayoutConfig_3::PipeLayoutInfos),
                           engine::json::F("boundaryValue", &PipeLayoutConfig_3::boundaryValue),
                           engine::json::F("IntervalY", &PipeLayoutConfig_3::IntervalY),
                           engine::json::F("IntervalY_LimitedTimeLevel", &PipeLayoutConfig_3::IntervalY_LimitedTimeLevel));
};

struct LayoutConfig_Pipe_3 {
  std::vector<PipeScaleConfig> PipeScaleConfigs;
  PipeLayoutConfig_3 PipeLayoutConfigs;

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("PipeScaleConfigs", &LayoutConfig_Pipe_3::PipeScaleConfigs),
                           engine::json::F("PipeLayoutConfigs", &LayoutConfig_Pipe_3::PipeLayoutConfigs));
};

struct PipePositionConfig {
  std::string Id;
  std::vector<engine::Vector2> pourWaterOffsets_Right;
  std::vector<engine::Vector2> pourWaterOffsets_Left;

  // Where a pipe pouring layerCount layers stands beside its target: entry
  // layerCount - 1 of the side's list, (0, 0) when the list has no such entry.
  engine::Vector2 GetPourOffset(int layerCount, bool toTheRight) const;

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("Id", &PipePositionConfig::Id),
                           engine::json::F("pourWaterOffsets_Right", &PipePositionConfig::pourWaterOffsets_Right),
                           engine::json::F("pourWaterOffsets_Left", &PipePositionConfig::pourWaterOffsets_Left));
};

struct PipeCurtainKeyConfig {
  int keyId = 0;
  std::string keyColor;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("keyId", &PipeCurtainKeyConfig::keyId),
                                                      engine::json::F("keyColor", &PipeCurtainKeyConfig::keyColor));
};

// Where a short pipe's base sits; nothing in the game reads it.
struct ShortPipeBaseConfig {
  engine::Vector2 tempPosition_HaveBase;
  engine::Vector2 tempPosition_NoBase;

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("tempPosition_HaveBase", &ShortPipeBaseConfig::tempPosition_HaveBase),
                           engine::json::F("tempPosition_NoBase", &ShortPipeBaseConfig::tempPosition_NoBase));
};

class PipeCommonConfigs {
public:
  std::vector<PipeScaleConfig> PipeScaleConfigs;
  PipeLayoutConfig PipeLayoutConfigs;
  std::vector<PipePositionConfig> PipePositionConfigs;
  std::vector<PipePositionConfig> ShortPipePositionConfigs;
  ::ScriptsCode::Pipe::LayoutConfig_Pipe_3 LayoutConfig_Pipe_3;
  std::vector<PipeCurtainKeyConfig> PipeCurtainKeyConfigs;
  std::string ShortPipePrefab;  // resource path of the template short pipes are made from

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

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("PipeScaleConfigs", &PipeCommonConfigs::PipeScaleConfigs),
      engine::json::F("PipeLayoutConfigs", &PipeCommonConfigs::PipeLayoutConfigs),
      engine::json::F("PipePositionConfigs", &PipeCommonConfigs::PipePositionConfigs),
      engine::json::F("ShortPipePositionConfigs", &PipeCommonConfigs::ShortPipePositionConfigs),
      engine::json::F("LayoutConfig_Pipe_3", &PipeCommonConfigs::LayoutConfig_Pipe_3),
      engine::json::F("PipeCurtainKeyConfigs", &PipeCommonConfigs::PipeCurtainKeyConfigs),
      engine::json::F("ShortPipePrefab", &PipeCommonConfigs::ShortPipePrefab));
};

}  // namespace ScriptsCode::Pipe
