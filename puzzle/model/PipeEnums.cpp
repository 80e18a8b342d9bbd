/*
 * Gives the pipe enums their names as text, one switch per enum, with the names spelled exactly as
 * the enumerators are. The results are string literals, so the caller neither frees nor copies
 * them.
 */
#include "puzzle/model/PipeEnums.h"

namespace ScriptsCode::Pipe {

const char* ToString(PipeStatusEnum status) {
  // Without a default label, compilers can warn when a new enumerator has no case here.
  switch (status) {
    case PipeStatusEnum::Normal: return "Normal";
    case PipeStatusEnum::Selected: return "Selected";
    case PipeStatusEnum::Preparing: return "Preparing";
    case PipeStatusEnum::WaterUping: return "WaterUping";
    case PipeStatusEnum::Pouring: return "Pouring";
    case PipeStatusEnum::Returning: return "Returning";
    case PipeStatusEnum::Completed: return "Completed";
    case PipeStatusEnum::BackWaterUping: return "BackWaterUping";
    case PipeStatusEnum::WaterFillingFull: return "WaterFillingFull";
    case PipeStatusEnum::PlayingWaveEnd: return "PlayingWaveEnd";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "?";
}

const char* ToString(EPipeType type) {
  switch (type) {
    case EPipeType::None: return "None";
    case EPipeType::Normal: return "Normal";
    case EPipeType::Special: return "Special";
    case EPipeType::Short: return "Short";
  }
  return "?";
}

const char* ToString(EWaitCheckLostState state) {
  switch (state) {
    case EWaitCheckLostState::None: return "None";
    case EWaitCheckLostState::unlockCutainAinimation: return "unlockCutainAinimation";
    case EWaitCheckLostState::ShortPipe: return "ShortPipe";
    case EWaitCheckLostState::ScrollUnlockAnimation: return "ScrollUnlockAnimation";
  }
  return "?";
}

}  // namespace ScriptsCode::Pipe
