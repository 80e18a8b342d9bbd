#include "puzzle/board/RigTypes.h"

#include <charconv>

#include "engine/core/Log.h"

namespace ScriptsCode {

const char* RigStateName(ERigAnimationState state) {
  switch (state) {
    case ERigAnimationState::rig_full: return "rig_full";
    case ERigAnimationState::rig_in: return "rig_in";
    case ERigAnimationState::rig_out_right: return "rig_out_right";
    case ERigAnimationState::rig_out_left: return "rig_out_left";
    case ERigAnimationState::rig_stand: return "rig_stand";
    case ERigAnimationState::rig_out_left_p: return "rig_out_left_p";
    case ERigAnimationState::rig_out_right_p: return "rig_out_right_p";
    case ERigAnimationState::rig_wave: return "rig_wave";
    case ERigAnimationState::rig_wave_end: return "rig_wave_end";
    case ERigAnimationState::rig_jump: return "rig_jump";
    case ERigAnimationState::None: break;
  }
  return "None";
}

std::string RigAnimationName(ERigAnimationState state, int stage) {
  std::string name = RigStateName(state);
  if (stage >= 0) name += std::to_string(stage);
  return name;
}

namespace UI::RigUtil {

int GetEventStage(const std::string& eventName) {
  int value = -1;
  if (eventName.size() >= 2) {
    const char* first = eventName.data() + 1;
    const char* last = eventName.data() + eventName.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec == std::errc() && end == last && value >= 0) return value;
  }
  engine::Debug::LogError("事件名称错误 eventName= " + eventName);
  return -1;
}

}  // namespace UI::RigUtil

}  // namespace ScriptsCode
