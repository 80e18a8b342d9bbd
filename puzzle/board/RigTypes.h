#pragma once
// Names the pipe and column artwork is driven by: slot prefixes, animation
// states with their stage suffix rule, tracks and column states. The frame
// rules (30 frames a second, 15 frames a stage) tie the artwork to seconds.
#include <string>

namespace ScriptsCode {

enum class ERigAnimationState {
  None = -1,
  rig_full = 0,
  rig_in = 1,
  rig_out_right = 2,
  rig_out_left = 3,
  rig_stand = 4,
  rig_out_left_p = 5,
  rig_out_right_p = 6,
  rig_wave = 7,
  rig_wave_end = 8,
  rig_jump = 9,
};

const char* RigStateName(ERigAnimationState state);
// The state's name, followed by the stage in decimal when stage >= 0.
std::string RigAnimationName(ERigAnimationState state, int stage);

namespace UI {

enum class ETrackIndex { MainState = 0, WaterLineState = 1, waterWave = 2, waterSprayDisable = 3, Last = 4 };

enum class EWaterLineState { None = 0, Starting = 1, Keeping = 2, Ending = 3, TwoLine = 4 };

struct RigSlotName {
  static constexpr const char* WaterObject = "WaterObject_";
  static constexpr const char* WaterLink = "WaterLink_";
  static constexpr const char* WaterFace = "WaterFace_";
  static constexpr const char* WaterWave = "WaterWave_";
  static constexpr const char* WaterWave_end = "WaterWave_end";
  static constexpr const char* WaterLine_ = "WaterLine";
  static constexpr const char* WaterStart_left = "Waterstart_left";
  static constexpr const char* WaterStart_right = "Waterstart_right";
  static constexpr const char* pipeNeck = "pingzi_fengkou";
};


}  // namespace UI

namespace Rig {
inline constexpr int FrameNumber_OneAnimation = 15;  // frames per stage
inline constexpr int FrameNumber_OneSecond = 30;
inline constexpr float Time_PourOneWater = 0.5f;  // one stage of animation time
inline float FrameToTime(int frame) { return static_cast<float>(frame) / FrameNumber_OneSecond; }
// The tilt's "p" event of a pipe holding `stage` layers, for a pipe of `maxStage` stages.
inline int PourEventFrame(int stage, int maxStage) { return 10 + FrameNumber_OneAnimation * (maxStage - stage); }
}  // namespace Rig

}  // namespace ScriptsCode
