#pragma once
// The pipe skeleton set asset: the skeletons of the normal, small and short
// pipes and the neck image (taken when the pipe-skeleton A/B value is 1),
// plus the per-style pipe entries nothing in play reads. Resources are named
// by their resource paths.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/Json.h"
#include "core/util/ConfigCodecs.h"

namespace ScriptsCode::Pipe {

struct PipeConfig {
  int id = 0;
  bool unlocked = false;
  float pourAnimOffset = 0;
  std::vector<engine::Vector2> pourPivotArr;
  float waterField = 0;
  engine::Vector2 corkFrontTargetPos;
  engine::Vector2 corkBackTargetPos;
  std::string PipeSprite;
  std::string MaskSprite;
  std::string CorkFrontSprite;
  std::string CorkBackSprite;
  float lineWith = 8;
  float lineWith_Tap = 16;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("id", &PipeConfig::id), engine::json::F("unlocked", &PipeConfig::unlocked),
      engine::json::F("pourAnimOffset", &PipeConfig::pourAnimOffset),
      engine::json::F("pourPivotArr", &PipeConfig::pourPivotArr),
      engine::json::F("waterField", &PipeConfig::waterField),
      engine::json::F("corkFrontTargetPos", &PipeConfig::corkFrontTargetPos),
      engine::json::F("corkBackTargetPos", &PipeConfig::corkBackTargetPos),
      engine::json::F("PipeSprite", &PipeConfig::PipeSprite), engine::json::F("MaskSprite", &PipeConfig::MaskSprite),
      engine::json::F("CorkFrontSprite", &PipeConfig::CorkFrontSprite),
      engine::json::F("CorkBackSprite", &PipeConfig::CorkBackSprite),
      engine::json::F("lineWith", &PipeConfig::lineWith), engine::json::F("lineWith_Tap", &PipeConfig::lineWith_Tap));
};

struct PipeConfigs {
  std::string commonPipe;    // skeleton of the normal pipe
  std::string smallPipe;     // skeleton of the small pipe of big-pipe boards
  std::string shortPipe;     // skeleton of the short pipe
  std::string pipeNeckIcon;  // the neck image
  std::vector<PipeConfig> pipeConfigs;
  int test = 2;

  // The skeleton for a pipe's skeleton resource type: 1 normal, 2 small,
  // 3 short; nothing for any other type or an unset path.
  std::optional<std::string> GetSkeletonPath(int resourceType) const {
    const std::string* path = resourceType == 1   ? &commonPipe
                              : resourceType == 2 ? &smallPipe
                              : resourceType == 3 ? &shortPipe
                                                  : nullptr;
    if (!path || path->empty()) return std::nullopt;
    return *path;
  }

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("commonPipe", &PipeConfigs::commonPipe), engine::json::F("smallPipe", &PipeConfigs::smallPipe),
      engine::json::F("shortPipe", &PipeConfigs::shortPipe),
      engine::json::F("pipeNeckIcon", &PipeConfigs::pipeNeckIcon),
      engine::json::F("pipeConfigs", &PipeConfigs::pipeConfigs), engine::json::F("test", &PipeConfigs::test));
};

}  // namespace ScriptsCode::Pipe
