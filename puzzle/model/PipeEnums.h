#pragma once
// The pipe's enums: status, type, pour side and the animations that hold the
// lose check back, with their name tables for log lines.
namespace ScriptsCode {

enum class EDirection { None = 0, left = 1, right = 2 };

namespace Pipe {

enum class PipeStatusEnum {
  Normal = 0,
  Selected = 1,
  Preparing = 2,
  WaterUping = 3,
  Pouring = 4,
  Returning = 5,
  Completed = 6,
  BackWaterUping = 7,
  WaterFillingFull = 8,
  PlayingWaveEnd = 9,
};

enum class EPipeType { None = 0, Normal = 1, Special = 2, Short = 3 };

enum class EWaitCheckLostState { None = 0, unlockCutainAinimation = 1, ShortPipe = 2, ScrollUnlockAnimation = 3 };

const char* ToString(PipeStatusEnum status);
const char* ToString(EPipeType type);
const char* ToString(EWaitCheckLostState state);

// Busy: the pipe takes part in a pour, a fill or a refill.
constexpr bool IsBusyStatus(PipeStatusEnum s) {
  return s == PipeStatusEnum::Preparing || s == PipeStatusEnum::WaterUping || s == PipeStatusEnum::Pouring ||
         s == PipeStatusEnum::Returning || s == PipeStatusEnum::WaterFillingFull ||
         s == PipeStatusEnum::PlayingWaveEnd;
}

}  // namespace Pipe
}  // namespace ScriptsCode
