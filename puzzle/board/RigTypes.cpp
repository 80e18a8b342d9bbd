/*
 * Turns an animation state into the clip name that skeleton data is searched by, with the stage
 * appended when there is one.
 */
#include "puzzle/board/RigTypes.h"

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
  // A negative stage leaves the name bare: rig_in with -1 gives "rig_in", while rig_wave with 3
  // gives "rig_wave3". Stage 0 still adds its digit.
  if (stage >= 0) name += std::to_string(stage);
  return name;
}

}  // namespace ScriptsCode
