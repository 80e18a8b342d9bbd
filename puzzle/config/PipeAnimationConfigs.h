#pragma once
// The pipe motion timings asset: lift and drop of a selected pipe, the
// pouring pipe's dip and rise, pour durations by layer count and the move to
// the target. Seconds and board units; the defaults are those of a new asset.
#include <optional>

#include "engine/anim/AnimationCurve.h"
#include "engine/text/Json.h"
#include "core/util/ConfigCodecs.h"

namespace ScriptsCode::Pipe {

struct PipeAnimationConfigs {
  float Up_Time = 0.2f;
  float Up_Hight = 48;
  std::optional<engine::AnimationCurve> Up_Curve;  // none: the tween's own ease
  float Down_Time = 0.2f;
  std::optional<engine::AnimationCurve> Down_Curve;
  float A_Time_MoveDown = 0.13f;
  float A_distance_Down = 20;
  float A_distance_Up = 30;
  float Time_Pour_1 = 0.5f;
  float Time_Pour_2 = 0.7f;
  float Time_Pour_3 = 0.9f;
  float Time_Pour_4 = 0.9f;
  float minTime_Move = 0.23f;
  float rate_MoveTime = 0.11f;  // per 1000 units beyond the free distance

  // The pour time for a number of layers; past 4 the four-layer time, below 1 the one-layer time.
  float GetPourTime(int layers) const {
    if (layers <= 1) return Time_Pour_1;
    if (layers == 2) return Time_Pour_2;
    if (layers == 3) return Time_Pour_3;
    return Time_Pour_4;
  }

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("Up_Time", &PipeAnimationConfigs::Up_Time),
      engine::json::F("Up_Hight", &PipeAnimationConfigs::Up_Hight),
      engine::json::F("Up_Curve", &PipeAnimationConfigs::Up_Curve),
      engine::json::F("Down_Time", &PipeAnimationConfigs::Down_Time),
      engine::json::F("Down_Curve", &PipeAnimationConfigs::Down_Curve),
      engine::json::F("A_Time_MoveDown", &PipeAnimationConfigs::A_Time_MoveDown),
      engine::json::F("A_distance_Down", &PipeAnimationConfigs::A_distance_Down),
      engine::json::F("A_distance_Up", &PipeAnimationConfigs::A_distance_Up),
      engine::json::F("Time_Pour_1", &PipeAnimationConfigs::Time_Pour_1),
      engine::json::F("Time_Pour_2", &PipeAnimationConfigs::Time_Pour_2),
      engine::json::F("Time_Pour_3", &PipeAnimationConfigs::Time_Pour_3),
      engine::json::F("Time_Pour_4", &PipeAnimationConfigs::Time_Pour_4),
      engine::json::F("minTime_Move", &PipeAnimationConfigs::minTime_Move),
      engine::json::F("rate_MoveTime", &PipeAnimationConfigs::rate_MoveTime));
};

}  // namespace ScriptsCode::Pipe
